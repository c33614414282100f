// Faults of the system under a save or an open: a flush that fails, a folder the user may not
// write in, a pipe put in a file's place. The system calls are replaced here, in the test program,
// by versions that fail or swap files on cue and otherwise pass on to the C library.
#include "files_fixture.h"

#include "platform/files/SystemReason.h"
#include "support/AsOrdinaryUser.h"

#include <QAction>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::atomic<bool> failFlush{false};

// A path whose next look-up by name swaps a pipe in its place, after the look-up has seen a file.
std::mutex swapMutex;
std::string swapPath;
std::string swapPipe;

void swapAfterLookUp(const char *path) {
    const std::lock_guard lock(swapMutex);
    if (path && !swapPath.empty() && swapPath == path) {
        ::rename(swapPipe.c_str(), swapPath.c_str());
        swapPath.clear();
    }
}

template <typename Function> Function *next(const char *name) {
    return reinterpret_cast<Function *>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fdatasync(int fd) {
    if (failFlush) {
        errno = EIO; // what a failing stick or network share reports
        return -1;
    }
    static auto *const real = next<int(int)>("fdatasync");
    return real(fd);
}

extern "C" int statx(int dirfd, const char *path, int flags, unsigned int mask,
                     struct statx *buffer) {
    static auto *const real =
        next<int(int, const char *, int, unsigned int, struct statx *)>("statx");
    const int result = real(dirfd, path, flags, mask, buffer);
    swapAfterLookUp(path);
    return result;
}

namespace files_test {
namespace {

TEST_F(FilesTest, FailedFlushToDiskCancelsTheSaveAndSaysWhy) {
    write("a.txt", "old\n");
    open("a.txt");
    form->teksti->setPlainText("new");
    failFlush = true;
    form->Majemen1Click();
    failFlush = false;
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains(path("a.txt")));
    EXPECT_TRUE(dialogs.errors.first().contains(platform::systemReason(EIO)))
        << dialogs.errors.first().toStdString();
    EXPECT_EQ(read("a.txt"), "old\n");
    EXPECT_EQ(entries(), QStringList{"a.txt"});
}

using test_support::AsOrdinaryUser;

TEST_F(FilesTest, WritableFileInAReadOnlyFolderIsSaved) {
    write("a.txt", "old\r\n");
    open("a.txt");
    form->teksti->setPlainText("new\nlines");
    ASSERT_EQ(::chmod(path("a.txt").toLocal8Bit().constData(), 0666), 0);
    ASSERT_EQ(::chmod(path({}).toLocal8Bit().constData(), 0555), 0);
    bool ordinary = false;
    {
        AsOrdinaryUser user;
        ordinary = user.ordinary();
        if (ordinary) {
            form->Majemen1Click();
            form->Majemen1Click();
        }
    }
    ::chmod(path({}).toLocal8Bit().constData(), 0700);
    if (!ordinary)
        GTEST_SKIP() << "running as root without the right to act as another user";
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(read("a.txt"), "new\r\nlines");
    EXPECT_EQ(entries(), QStringList{"a.txt"});
    // Saved over itself, which a crash in the middle would leave half old: the user is told once.
    ASSERT_EQ(dialogs.notices.size(), 1);
    EXPECT_TRUE(dialogs.notices.first().contains(path("a.txt")));
}

// The whole message is in the language in use, the system's reason included.
TEST_F(FilesTest, ASaveRefusedByAReadOnlyFolderIsSaidInTheLanguageInUse) {
    form->teksti->setPlainText("tekst");
    ASSERT_EQ(::chmod(path({}).toLocal8Bit().constData(), 0555), 0);
    bool ordinary = false;
    {
        AsOrdinaryUser user;
        ordinary = user.ordinary();
        if (ordinary) {
            saveAs("a.txt");
            form->SetLanguage("english");
            saveAs("a.txt");
        }
    }
    ::chmod(path({}).toLocal8Bit().constData(), 0700);
    if (!ordinary)
        GTEST_SKIP() << "running as root without the right to act as another user";
    EXPECT_EQ(dialogs.errors,
              (QStringList{"Skedari \"" + path("a.txt") + "\" nuk mund të ruhet. Leje e mohuar",
                           "Cannot save file \"" + path("a.txt") + "\". Permission denied"}));
    EXPECT_TRUE(entries().isEmpty());
}

// A pipe swapped in between a check of the name and the open would block the open until someone
// writes to it (here after ten seconds, to end the test), and its contents would be read as the
// file.
TEST_F(FilesTest, PipeSwappedInDuringAnOpenIsNeverRead) {
    write("a.txt", "text");
    const QString pipe = path("pipe");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    {
        const std::lock_guard lock(swapMutex);
        swapPath = path("a.txt").toStdString();
        swapPipe = pipe.toStdString();
    }

    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool blocked = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (done.wait_for(lock, std::chrono::seconds(10), [&] { return finished; }))
            return;
        blocked = true;
        const int fd = ::open(path("a.txt").toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            (void)!::write(fd, "pipe", 4);
            ::close(fd);
        }
    });
    open("a.txt");
    {
        const std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_all();
    watchdog.join();
    {
        const std::lock_guard lock(swapMutex);
        swapPath.clear();
    }

    EXPECT_FALSE(blocked) << "the open waited for the pipe";
    EXPECT_NE(boxText(), "pipe");
    // Either the file was opened before the swap, or what was opened is refused.
    if (dialogs.errors.isEmpty())
        EXPECT_EQ(boxText(), "text");
    else
        EXPECT_TRUE(dialogs.errors.first().contains(platform::notARegularFile()))
            << dialogs.errors.first().toStdString();
}

} // namespace
} // namespace files_test
