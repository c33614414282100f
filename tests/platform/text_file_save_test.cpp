// A save over a file whose folder takes no temporary file is written in place: a full disk or a
// file-size limit met on the way must leave the old text whole. Each case runs in a child process
// with a mount namespace of its own, on a small tmpfs that really fills up (no injected failure),
// and with its file accesses made as an ordinary user, whom the folder's permissions stop.
#include "platform/files/SystemReason.h"
#include "platform/files/TextFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

constexpr int kSkipped = 77;

struct InPlaceCase {
    const char *name;
    int oldBytes;
    int newBytes;
    long fileSizeLimit; // 0: none
    bool saved;
    int reason; // the errno the failure names
};

QByteArray lines(char letter, int bytes) {
    QByteArray text(bytes, letter);
    for (int at = 63; at < bytes; at += 64)
        text[at] = '\n';
    return text;
}

// What the child found, as its exit code: 0 when everything held, otherwise the check that did not.
int saveInLockedFolder(const std::string &mountPoint, const InPlaceCase &c) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr))
        return kSkipped;
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=128k") != 0)
        return kSkipped;
    const QString folder = QFile::decodeName(mountPoint.c_str());
    const QString path = folder + QStringLiteral("/a.txt");
    const QByteArray old = lines('o', c.oldBytes);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size())
            return kSkipped;
    }
    ::chmod(QFile::encodeName(path).constData(), 0666);
    ::chmod(mountPoint.c_str(), 0555);
    ::setfsuid(65534);
    if (::setfsuid(-1) != 65534)
        return kSkipped;
    if (c.fileSizeLimit) {
        const rlimit limit{rlim_t(c.fileSizeLimit), rlim_t(c.fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

    const QByteArray text = lines('n', c.newBytes);
    QString error;
    bool inPlace = false;
    const bool saved =
        platform::TextFile::save(path, QString::fromLatin1(text),
                                 {platform::TextEncoding::Utf8, false, false}, error, &inPlace);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 10;
    const QByteArray now = file.readAll();
    if (saved != c.saved)
        return 11;
    if (!inPlace)
        return 12;
    if (now != (c.saved ? text : old))
        return 13;
    if (!c.saved && error != platform::systemReason(c.reason))
        return 14;
    if (QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) !=
        QStringList{QStringLiteral("a.txt")})
        return 15;
    return 0;
}

class InPlaceSave : public testing::TestWithParam<InPlaceCase> {};

TEST_P(InPlaceSave, OldTextStaysWholeOnEveryFailure) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string mountPoint = QFile::encodeName(dir.path()).toStdString();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(saveInLockedFolder(mountPoint, GetParam()));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the save was ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == kSkipped)
        GTEST_SKIP() << "no mount namespace or no ordinary user here";
    // 11: saved or not, wrongly; 12: not in place; 13: the file's bytes; 14: the reason;
    // 15: something left beside the file.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(
    FullDiskAndSizeLimit, InPlaceSave,
    testing::Values(InPlaceCase{"LargerThanTheDisk", 40'000, 300'000, 0, false, ENOSPC},
                    InPlaceCase{"GrowsPastWhatIsFree", 100'000, 140'000, 0, false, ENOSPC},
                    InPlaceCase{"PastTheSizeLimit", 20'000, 60'000, 50'000, false, EFBIG},
                    InPlaceCase{"Shorter", 40'000, 100, 0, true, 0},
                    InPlaceCase{"LongerAndFits", 10'000, 60'000, 0, true, 0},
                    InPlaceCase{"Emptied", 10'000, 0, 0, true, 0}),
    [](const testing::TestParamInfo<InPlaceCase> &info) { return info.param.name; });

} // namespace
