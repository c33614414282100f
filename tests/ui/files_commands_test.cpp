// Open, save and save as: which file each command writes, and that a failure loses nothing.
#include "files_fixture.h"

#include "platform/files/SystemReason.h"

#include <QAction>
#include <QSaveFile>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace files_test {
namespace {

const QString filter = QStringLiteral("Tekst (*.txt)");

TEST_F(FilesTest, SaveAsAddsTxtOnlyWhenTheNameLacksIt) {
    struct Case {
        const char *confirmed;
        const char *written;
    };
    const Case cases[] = {
        {"notes", "notes.txt"},     {"notes.txt", "notes.txt"}, {"a.md", "a.md.txt"},
        {"NOTES.TXT", "NOTES.TXT"}, {"b.Txt", "b.Txt"},         {"c.txt.bak", "c.txt.bak.txt"},
    };
    form->teksti->setPlainText(QStringLiteral(u"Një zë\nfund"));
    int folder = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.confirmed);
        const QString sub = QString::number(folder++);
        ASSERT_TRUE(QDir(path({})).mkdir(sub));
        // An existing file of the resulting name is replaced once the user agrees.
        write(sub + "/" + c.written, "old");
        dialogs.replaceAnswers.push_back(true);
        saveAs(sub + "/" + c.confirmed);
        EXPECT_EQ(dialogs.replaceQuestions, QStringList{path(sub + "/" + c.written)});
        dialogs.replaceQuestions.clear();
        dialogs.replaceAnswers.clear();
        EXPECT_EQ(entries(sub), QStringList{c.written});
        // A text never loaded from a file: UTF-8 without a mark, LF between lines.
        EXPECT_EQ(read(sub + "/" + c.written), QByteArray("Nj\xC3\xAB z\xC3\xAB\nfund"));
        EXPECT_EQ(form->files().saveDialogFileName(), path(sub + "/" + c.confirmed));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_FALSE(form->Majemen1->isEnabled());
}

TEST_F(FilesTest, SaveWritesTheFileLastOpenedNeverTheSaveAsName) {
    write("a.txt", "alfa\n");
    EXPECT_FALSE(form->Majemen1->isEnabled());

    open("a.txt");
    EXPECT_EQ(boxText(), "alfa\n");
    EXPECT_TRUE(form->Majemen1->isEnabled());
    EXPECT_EQ(form->files().openDialogFileName(), path("a.txt"));

    form->teksti->setPlainText("beta\n");
    saveAs("b");
    EXPECT_EQ(read("b.txt"), "beta\n");
    EXPECT_EQ(read("a.txt"), "alfa\n");

    // Save goes back to a.txt without a dialog.
    form->teksti->setPlainText("gama\n");
    form->Majemen1->trigger();
    EXPECT_EQ(read("a.txt"), "gama\n");
    EXPECT_EQ(read("b.txt"), "beta\n");

    // A cancelled open changes nothing, the save target included.
    open(std::nullopt);
    EXPECT_EQ(boxText(), "gama\n");
    form->teksti->setPlainText("delta\n");
    form->Majemen1Click();
    EXPECT_EQ(read("a.txt"), "delta\n");

    EXPECT_EQ(entries(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(form->files().saveDialogFileName(), path("b"));
    EXPECT_EQ(dialogs.openFilters, (QStringList{filter, filter}));
    EXPECT_EQ(dialogs.saveFilters, QStringList{filter});
    EXPECT_TRUE(dialogs.answers.empty());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// A teacher's other file must not be lost to a Save As: replacing it takes a yes. The file the
// text came from is saved over without a question, as Save does.
TEST_F(FilesTest, SaveAsAsksBeforeReplacingAnotherFile) {
    write("lesson.txt", "lesson\n");
    write("other.txt", "other\n");
    open("lesson.txt");
    form->teksti->setPlainText("new\n");

    dialogs.replaceAnswers.push_back(false);
    saveAs("other");
    EXPECT_EQ(dialogs.replaceQuestions, QStringList{path("other.txt")});
    EXPECT_EQ(read("other.txt"), "other\n");

    dialogs.replaceAnswers.push_back(true);
    saveAs("other.txt");
    EXPECT_EQ(read("other.txt"), "new\n");

    form->teksti->setPlainText("newer\n");
    saveAs("lesson.txt");
    EXPECT_EQ(read("lesson.txt"), "newer\n");
    saveAs("fresh");
    EXPECT_EQ(read("fresh.txt"), "newer\n");

    EXPECT_EQ(dialogs.replaceQuestions.size(), 2);
    EXPECT_TRUE(dialogs.replaceAnswers.empty());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

TEST_F(FilesTest, SaveBeforeAnyOpenAsksForAName) {
    form->teksti->setPlainText("tekst");
    dialogs.answers.push_back(path("first"));
    form->Majemen1Click();
    EXPECT_EQ(read("first.txt"), "tekst");
    EXPECT_FALSE(form->Majemen1->isEnabled());
}

TEST_F(FilesTest, FailedOpenKeepsTextStateAndSaveTarget) {
    write("a.txt", "alfa\n");
    ASSERT_TRUE(QDir(path({})).mkdir("folder.txt"));
    const std::pair<const char *, int> badNames[] = {{"missing.txt", ENOENT},
                                                     {"folder.txt", EISDIR}};
    for (bool openedBefore : {false, true}) {
        for (const auto &[bad, reason] : badNames) {
            SCOPED_TRACE(std::string(bad) + (openedBefore ? " after a good open" : ""));
            SetUp(); // a fresh window each time
            if (openedBefore)
                open("a.txt");
            form->teksti->setPlainText("edited");
            dialogs.errors.clear();
            dialogs.errorTitles.clear();
            dialogs.saveFilters.clear();

            open(QString::fromLatin1(bad));
            ASSERT_EQ(dialogs.errors.size(), 1);
            EXPECT_EQ(dialogs.errorTitles, QStringList{"Tingaro9"});
            EXPECT_TRUE(dialogs.errors.first().contains(path(bad)));
            EXPECT_TRUE(dialogs.errors.first().contains(platform::systemReason(reason)))
                << dialogs.errors.first().toStdString();
            EXPECT_EQ(boxText(), "edited");
            EXPECT_EQ(form->Majemen1->isEnabled(), openedBefore);
            EXPECT_EQ(form->files().openDialogFileName(), path(bad));

            // The name that failed is not the save target.
            if (openedBefore) {
                form->Majemen1Click();
                EXPECT_EQ(read("a.txt"), "edited");
                write("a.txt", "alfa\n");
            } else {
                dialogs.answers.push_back(std::nullopt);
                form->Majemen1Click();
                EXPECT_EQ(dialogs.saveFilters.size(), 1);
            }
            EXPECT_EQ(entries(), (QStringList{"a.txt", "folder.txt"}));
        }
    }
}

// A pipe with no writer would block the open for ever, and a device may never end: neither is
// read, the error box says why, and the text stays.
TEST_F(FilesTest, OpenRefusesPipesAndDevices) {
    ASSERT_EQ(mkfifo(path("pipe.txt").toLocal8Bit().constData(), 0600), 0);
    for (const QString &name : {path("pipe.txt"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(name.toStdString());
        form->teksti->setPlainText("edited");
        dialogs.errors.clear();
        dialogs.answers.push_back(name);
        form->Qele1Click();
        waitForOpen();
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors.first().contains(name));
        EXPECT_EQ(boxText(), "edited");
        EXPECT_FALSE(form->Majemen1->isEnabled());
    }
}

// Lets the process write no file larger than `bytes` while it lives, like a full disk. The
// signal such a write raises is left as it is: by default it ends the process, unsaved text and
// all, and keeping it from doing so is the program's own business.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

TEST_F(FilesTest, FailedSaveLeavesTheOldFileByteForByte) {
    const QByteArray old("old text\r\n\xEB");
    write("a.txt", old);
    write("plain.txt", old);
    ASSERT_TRUE(QDir(path({})).mkdir("folder.txt"));
    open("a.txt");
    ASSERT_TRUE(dialogs.errors.isEmpty());
    const QString bigText(64 * 1024, u'x');
    form->teksti->setPlainText(bigText);

    struct Case {
        const char *name;
        const char *saveAsName; // nothing: Save to a.txt
        int reason;             // 0: any
    };
    const Case cases[] = {
        {"target is a folder", "folder.txt", 0},
        {"path under a regular file", "plain.txt/inner", ENOTDIR},
        {"disk full", nullptr, EFBIG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.errors.clear();
        {
            FileSizeLimit limit(c.saveAsName ? RLIM_INFINITY : 4096);
            if (c.saveAsName)
                saveAs(QString::fromLatin1(c.saveAsName));
            else
                form->Majemen1Click();
        }
        ASSERT_EQ(dialogs.errors.size(), 1);
        const QString target = path(c.saveAsName ? c.saveAsName : "a.txt");
        EXPECT_TRUE(dialogs.errors.first().contains(target))
            << dialogs.errors.first().toStdString();
        EXPECT_TRUE(c.reason == 0 ||
                    dialogs.errors.first().contains(platform::systemReason(c.reason)))
            << dialogs.errors.first().toStdString();
        EXPECT_EQ(read("a.txt"), old);
        EXPECT_EQ(read("plain.txt"), old);
        EXPECT_TRUE(QFileInfo(path("folder.txt")).isDir());
        EXPECT_TRUE(entries("folder.txt").isEmpty());
        // No temporary file is left behind.
        EXPECT_EQ(entries(), (QStringList{"a.txt", "folder.txt", "plain.txt"}));
        EXPECT_EQ(form->teksti->toPlainText(), bigText);
    }
}

} // namespace
} // namespace files_test
