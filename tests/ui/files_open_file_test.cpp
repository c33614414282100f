// A file opened by name (named on the command line, dropped on the window) is opened as one
// chosen in the open dialog: the same text, the same save target, the same error box.
#include "files_fixture.h"

#include <QAction>

namespace files_test {
namespace {

// What a user can tell apart after an open, and after editing the text and choosing "Majemen".
struct Outcome {
    QString text;
    bool saveEnabled = false;
    QStringList errorTitles;
    QStringList errors;
    QByteArray fileAfterSave;  // the file opened, as "Majemen" left it
    qsizetype saveDialogs = 0; // "Majemen" asked for a name (no save target)

    bool operator==(const Outcome &) const = default;
};

void PrintTo(const Outcome &o, std::ostream *os) {
    *os << "text=\"" << o.text.toStdString() << "\" save=" << o.saveEnabled << " errors=["
        << o.errors.join('|').toStdString() << "] file=\"" << o.fileAfterSave.toStdString()
        << "\" saveDialogs=" << o.saveDialogs;
}

class OpenFileTest : public FilesTest {
protected:
    // In a fresh window: opens `opened` first when it is given, then `name`, through the dialog
    // or by name, edits the text and saves.
    Outcome run(bool byName, const QString &name, const QString &opened = {}) {
        SetUp();
        dialogs = ScriptedDialogs();
        form->files().setDialogs(&dialogs);
        if (!opened.isEmpty())
            open(opened);
        if (byName) {
            EXPECT_TRUE(form->files().openFile(path(name)));
            waitForOpen();
        } else {
            open(name);
        }
        Outcome outcome;
        outcome.text = boxText();
        outcome.saveEnabled = form->Majemen1->isEnabled();
        outcome.errorTitles = dialogs.errorTitles;
        outcome.errors = dialogs.errors;

        form->teksti->setPlainText(QStringLiteral(u"ndryshuar ë"));
        dialogs.answers.push_back(std::nullopt); // should "Majemen" ask for a name
        form->Majemen1Click();
        outcome.saveDialogs = dialogs.saveFilters.size();
        dialogs.answers.clear();
        QFile file(path(name));
        if (file.open(QIODevice::ReadOnly))
            outcome.fileAfterSave = file.readAll();
        // Back as it was, for the other run.
        write("a.txt", "alfa\r\n\xEB");
        write("b.txt", "beta\n");
        return outcome;
    }
};

TEST_F(OpenFileTest, ByNameIsTheSameAsThroughTheDialog) {
    // a.txt: CR LF and a windows-1252 byte, which a save must keep as they were.
    write("a.txt", "alfa\r\n\xEB");
    write("b.txt", "beta\n");
    ASSERT_TRUE(QDir(path({})).mkdir("folder.txt"));
    struct Case {
        const char *name;
        const char *openedBefore;
        const char *text; // what the box shows after the open
        bool fails;
    };
    const Case cases[] = {
        {"a.txt", "", "alfa\n\u00EB", false},    {"a.txt", "b.txt", "alfa\n\u00EB", false},
        {"missing.txt", "", "", true},           {"missing.txt", "b.txt", "beta\n", true},
        {"folder.txt", "b.txt", "beta\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " after " + c.openedBefore);
        const Outcome dialog = run(false, c.name, c.openedBefore);
        const Outcome byName = run(true, c.name, c.openedBefore);
        EXPECT_EQ(byName, dialog);

        // And what that is, so that both cannot be wrong alike.
        if (std::string(c.openedBefore).empty() && c.fails)
            EXPECT_NE(byName.text, "") << "the sample passage stays";
        else
            EXPECT_EQ(byName.text, QString::fromUtf8(c.text));
        ASSERT_EQ(byName.errors.size(), c.fails ? 1 : 0);
        if (c.fails) {
            EXPECT_EQ(byName.errorTitles, QStringList{"Tingaro9"});
            EXPECT_TRUE(byName.errors.first().startsWith(
                QStringLiteral("Skedari \"%1\" nuk mund të hapet.").arg(path(c.name))))
                << byName.errors.first().toStdString();
        }
        if (!c.fails) {
            // The file opened is the save target, written as it was read.
            EXPECT_TRUE(byName.saveEnabled);
            EXPECT_EQ(byName.saveDialogs, 0);
            EXPECT_EQ(byName.fileAfterSave, QByteArray("ndryshuar \xEB"));
        }
    }
}

// While one file loads, "Qele" is off; a file named meanwhile is refused, not queued, and the
// one loading is the one shown and saved to.
TEST_F(OpenFileTest, RefusedWhileAnotherFileLoads) {
    write("a.txt", "alfa\n");
    write("b.txt", "beta\n");
    startOpening("a.txt");
    ASSERT_TRUE(form->files().isOpening());
    EXPECT_FALSE(form->files().openFile(path("b.txt")));
    waitForOpen();
    EXPECT_EQ(boxText(), "alfa\n");

    form->teksti->setPlainText("gama\n");
    form->Majemen1Click();
    EXPECT_EQ(read("a.txt"), "gama\n");
    EXPECT_EQ(read("b.txt"), "beta\n");
    EXPECT_TRUE(form->files().openFile(path("b.txt")));
    waitForOpen();
    EXPECT_EQ(boxText(), "beta\n");
}

} // namespace
} // namespace files_test
