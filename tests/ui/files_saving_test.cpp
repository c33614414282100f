// A long text is saved on a thread of its own: the window keeps handling its events, the text
// cannot change meanwhile, and the file gets the bytes a save of the whole text at once writes.
#include "tests/ui/files_fixture.h"
#include "ui/files/TextSaver.h"

#include <QAction>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTimer>

namespace {

using files_test::FilesTest;

// Numbered Albanian lines, more characters in all than a save does at once.
QString longText() {
    QString text;
    for (int line = 0; text.size() <= 2 * ui::TextSaver::threshold; ++line)
        text +=
            QStringLiteral("%1 Një zë i qartë lexon shkronjë pas shkronje çdo ditë.\n").arg(line);
    return text;
}

class FilesSavingTest : public FilesTest {
protected:
    // Opens `bytes` as big.txt, and counts the window's turns from then on.
    void openLong(const QByteArray &bytes) {
        write("big.txt", bytes);
        open(QStringLiteral("big.txt"));
        QObject::connect(&m_turn, &QTimer::timeout, [this] { ++turns; });
        m_turn.start(0);
    }
    void waitForSave() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form->files().isSaving(); }, 60'000))
            << "the save never finished";
    }

    int turns = 0;

private:
    QTimer m_turn;
};

TEST_F(FilesSavingTest, LongTextIsSavedWhileTheWindowTurnsAndCannotChangeMeanwhile) {
    QString withCr = longText();
    withCr.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray old = withCr.toUtf8();
    openLong(old);
    // The box changed, so the file must.
    QTextCursor end(form->teksti->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("Fund: ë"));
    const QString text = boxText();
    const QByteArray expected =
        platform::TextFile::encode(text, {platform::TextEncoding::Utf8, false, true});

    form->Majemen1Click();
    const int turnsAtClick = turns;
    ASSERT_TRUE(form->files().isSaving()) << "the click saved the text before it returned";
    EXPECT_EQ(read("big.txt"), old) << "the old file was replaced before the new one was whole";
    EXPECT_TRUE(form->teksti->isReadOnly());
    for (QAction *action : {form->Qele1, form->Majemen1, form->MajemenSi1})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    // Neither typing nor the commands reach the text or the file meanwhile.
    QTest::keyClicks(form->teksti, QStringLiteral("xyz"));
    form->Qele1Click();
    form->MajemenSi1Click();
    EXPECT_FALSE(form->files().openFile(path("big.txt")));

    waitForSave();
    EXPECT_GT(turns, turnsAtClick) << "the window handled no event while the text was saved";
    EXPECT_TRUE(read("big.txt") == expected) << "the bytes saved are not those of the text";
    EXPECT_EQ(boxText(), text);
    EXPECT_FALSE(form->teksti->isReadOnly());
    for (QAction *action : {form->Qele1, form->Majemen1, form->MajemenSi1})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("big.txt")}) << "a temporary file was left";
}

// A text read in the code page that gains a character the code page lacks, at its very end, is
// written again from its start as UTF-8 with a mark, as a save of the whole text at once does.
TEST_F(FilesSavingTest, LongTextTheCodePageCannotHoldIsWrittenAgainAsUtf8) {
    QByteArray bytes = longText().toLatin1();
    openLong(bytes);
    QTextCursor end(form->teksti->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("ā"));
    const QString text = boxText();
    const QByteArray expected =
        platform::TextFile::encode(text, {platform::TextEncoding::Ansi, false, false});
    ASSERT_TRUE(expected.startsWith("\xEF\xBB\xBF"));

    form->Majemen1Click();
    waitForSave();
    EXPECT_TRUE(read("big.txt") == expected) << "the bytes saved are not those of the text";
    EXPECT_EQ(platform::TextFile::decode(read("big.txt")).text, text);
}

TEST_F(FilesSavingTest, LongSaveThatFailsSaysWhyAndGivesTheBoxBack) {
    openLong(longText().toUtf8());
    saveAs(QStringLiteral("no-such-folder/big.txt"));
    waitForSave();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.front().startsWith(
        QStringLiteral("Skedari \"%1\" nuk mund të ruhet.").arg(path("no-such-folder/big.txt"))))
        << dialogs.errors.front().toStdString();
    EXPECT_FALSE(form->teksti->isReadOnly());
    EXPECT_TRUE(form->MajemenSi1->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A window closed while its text is being saved still writes the text the user chose to save.
TEST_F(FilesSavingTest, WindowClosedDuringALongSaveFinishesIt) {
    openLong(longText().toUtf8());
    const QByteArray expected =
        platform::TextFile::encode(boxText(), {platform::TextEncoding::Utf8, false, false});
    saveAs(QStringLiteral("copy.txt"));
    ASSERT_TRUE(form->files().isSaving());
    form.reset();
    EXPECT_TRUE(read("copy.txt") == expected);
}

} // namespace
