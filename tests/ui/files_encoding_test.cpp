// Text files keep their encoding, their byte-order mark and their line breaks through an open and
// a save; no character is lost on the way.
#include "files_fixture.h"

#include "ui/reading/TextAreaAdapter.h"

#include <QClipboard>
#include <QGuiApplication>

#include <optional>
#include <string_view>

namespace files_test {
namespace {

using namespace std::string_view_literals;

QByteArray bytesOf(std::string_view bytes) {
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QString textOf(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

TEST_F(FilesTest, OpenThenSaveKeepsEveryFileAsItWas) {
    struct Case {
        const char *name;
        std::string_view bytes;
        std::u16string_view text;
        std::optional<std::string_view> saved; // nothing: the bytes read
    };
    const Case cases[] = {
        {"UTF-8 without mark, LF", "Nj\xC3\xAB z\xC3\xAB\n\xC3\xA7ka\n"sv, u"Një zë\nçka\n"sv, {}},
        {"UTF-8 with mark, CR LF", "\xEF\xBB\xBFNj\xC3\xAB\r\nz\xC3\xAB"sv, u"Një\nzë"sv, {}},
        {"UTF-16 LE, CR LF", "\xFF\xFEN\0\xEB\0\r\0\n\0\xAC\x20"sv, u"Në\n€"sv, {}},
        {"UTF-16 BE, LF", "\xFE\xFF\0N\0\xEB\0\n\xD8\x3D\xDE\x00"sv, u"Në\n\U0001F600"sv, {}},
        {"Windows-1252, CR LF", "Nj\xEB z\xEB\r\n\x80 \x9C\r\n"sv, u"Një zë\n€ œ\n"sv, {}},
        {"Windows-1252, LF", "\xC7'ka\n\xE7"sv, u"Ç'ka\nç"sv, {}},
        {"NUL bytes", "a\0b\nc\0"sv, u"a\0b\nc\0"sv, {}},
        {"no-break space",
         "a\xC2\xA0"
         "b"sv,
         u"a\u00A0b"sv,
         {}},
        {"empty", ""sv, u""sv, {}},
        {"a mark after the mark is text", "\xEF\xBB\xBF\xEF\xBB\xBFx"sv, u"\uFEFFx"sv, {}},
        {"invalid bytes after a UTF-8 mark",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b"sv,
         u"a\uFFFDb"sv,
         "\xEF\xBB\xBF"
         "a\xEF\xBF\xBD"
         "b"sv},
        {"UTF-16 of one byte",
         "\xFF\xFE"
         "A"sv,
         u"\uFFFD"sv, "\xFF\xFE\xFD\xFF"sv},
        {"UTF-16 of odd length",
         "\xFF\xFE"
         "a\0b"sv,
         u"a\uFFFD"sv,
         "\xFF\xFE"
         "a\0\xFD\xFF"sv},
        {"the first break decides", "a\rb\r\nc\nd"sv, u"a\nb\nc\nd"sv, "a\nb\nc\nd"sv},
        {"CR LF first", "a\r\nb\nc"sv, u"a\nb\nc"sv, "a\r\nb\r\nc"sv},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("f.txt", bytesOf(c.bytes));
        open("f.txt");
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
        EXPECT_EQ(boxText(), textOf(c.text));
        write("f.txt", "overwritten");
        form->Majemen1Click();
        EXPECT_EQ(read("f.txt"), bytesOf(c.saved.value_or(c.bytes)));
    }
}

// Long files are read and written in pieces; characters that straddle a piece's end survive.
TEST_F(FilesTest, LongFilesSurviveWhole) {
    const QString unicodeLine = textOf(u"ë\U0001F600 a\n"sv);
    const QString latinLine = textOf(u"ë a\n"sv);
    // Lines of 5 and 4 units, and one line of pairs that a piece of 2^16 units would split.
    const QString unicodeText = unicodeLine.repeated(30'000);
    const QString latinText = latinLine.repeated(30'000);
    const QString oneLine = textOf(u"\U0001F600a"sv).repeated(30'000);
    const QByteArray latinUtf8 = latinText.toUtf8();

    struct Case {
        const char *name;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"UTF-8", unicodeText.toUtf8(), unicodeText},
        {"UTF-8 with CR LF", QString(unicodeText).replace("\n", "\r\n").toUtf8(), unicodeText},
        {"UTF-8, one long line", oneLine.toUtf8(), oneLine},
        {"Windows-1252", latinText.toLatin1(), latinText},
        // One bad byte at the very end makes all of it code page text.
        {"UTF-8 but for the last byte", latinUtf8 + "\xFF",
         QString::fromLatin1(latinUtf8 + "\xFF")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("long.txt", c.bytes);
        open("long.txt");
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
        EXPECT_TRUE(boxText() == c.text);
        write("long.txt", "overwritten");
        form->Majemen1Click();
        EXPECT_TRUE(read("long.txt") == c.bytes);
    }
}

// A large file is decoded in parts of some megabytes cut after line feeds; a UTF-16 file's odd
// last byte can be a part of its own, and is a broken character there too.
TEST_F(FilesTest, OddLastByteOfALargeUtf16FileIsABrokenCharacter) {
    const QString lines = QString(2 * 1024 * 1024 - 1, u'a') + u'\n';
    QByteArray bytes("\xFF\xFE");
    bytes += QByteArray(reinterpret_cast<const char *>(lines.utf16()), lines.size() * 2);
    bytes += 'A';
    write("odd.txt", bytes);
    open("odd.txt");
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_TRUE(boxText() == lines + QChar(QChar::ReplacementCharacter));
}

TEST_F(FilesTest, TextTheCodePageCannotHoldIsSavedAsUtf8WithMark) {
    struct Case {
        const char *name;
        std::u16string_view added;
        std::string_view saved;
    };
    const Case cases[] = {
        {"fits the code page", u"ë€"sv, "caf\xE9\r\n\xEB\x80"sv},
        // ā has a close substitute in the code page, Ω has none; neither may be replaced.
        {"does not fit", u"ā Ω"sv,
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\r\n\xC4\x81 \xCE\xA9"sv},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("a.txt", "caf\xE9\r\n");
        open("a.txt");
        form->teksti->setPlainText(boxText() + textOf(c.added));
        form->Majemen1Click();
        EXPECT_EQ(read("a.txt"), bytesOf(c.saved));
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    }
}

TEST_F(FilesTest, SaveAsWritesTheEncodingOfTheFileLastLoaded) {
    write("a.txt", bytesOf("\xFF\xFE"
                           "a\0\r\0\n\0"sv));
    open("a.txt");
    form->teksti->setPlainText(textOf(u"ë\nz"sv));
    saveAs("b");
    EXPECT_EQ(read("b.txt"), bytesOf("\xFF\xFE\xEB\0\r\0\n\0z\0"sv));
}

// An edit can leave a text whose bytes in the file's code page read as something else: valid
// UTF-8, or a byte-order mark. Such a text is saved as UTF-8 with a mark, and opens again as it
// was.
TEST_F(FilesTest, SavedTextOpensAgainAsTheSameText) {
    struct Case {
        const char *name;
        std::string_view file;
        std::u16string_view edited; // what the box holds when it is saved
    };
    const Case cases[] = {
        // Without the second line, "THË”" is 54 48 CB 94 in the code page: the UTF-8 of "TH˔".
        {"code page text that is UTF-8", "TH\xCB\x94\r\nsht\xEBpi"sv, u"THË”"sv},
        {"code page text that starts like a UTF-16 mark",
         "\xEB"
         "a\r\n"sv,
         u"ÿþa"sv},
        {"code page text that starts like a UTF-8 mark",
         "\xEB"
         "a"sv,
         u"ï»¿abc"sv},
        {"UTF-8 text that starts with U+FEFF",
         "\xC3\xAB"
         "a"sv,
         u"\uFEFFa"sv},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("f.txt", bytesOf(c.file));
        open("f.txt");
        form->teksti->setPlainText(textOf(c.edited));
        form->Majemen1Click();
        open("f.txt");
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
        EXPECT_EQ(boxText(), textOf(c.edited)) << read("f.txt").toHex(' ').toStdString();
    }
}

// U+2029, U+2028 and U+FDD0, U+FDD1 are the text box's own separators; in a file they are
// characters like any other. They come back byte for byte, and the reading sees them where they
// are, on one line.
TEST_F(FilesTest, BoxSeparatorsInAFileStayCharacters) {
    struct Case {
        const char *name;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"UTF-8", "a\xE2\x80\xA9"
                  "b\xEF\xB7\x90"
                  "c\xEF\xB7\x91"
                  "d\xE2\x80\xA8"
                  "e\n"sv},
        {"UTF-16 LE", "\xFF\xFE"
                      "a\0\x29\x20"
                      "b\0\xD0\xFD"
                      "c\0\xD1\xFD"
                      "d\0\x28\x20"
                      "e\0\n\0"sv},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("f.txt", bytesOf(c.bytes));
        open("f.txt");
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();

        ui::TextAreaAdapter teksti(*form->teksti);
        EXPECT_EQ(teksti.lineCount(), 1);
        const std::u16string whole = u"a\u2029b\uFDD0c\uFDD1d\u2028e\r\n";
        ASSERT_EQ(teksti.wholeTextLength(), std::int32_t(whole.size()));
        for (std::int32_t i = 1; i <= teksti.wholeTextLength(); ++i)
            EXPECT_EQ(teksti.wholeTextAt(i), whole[std::size_t(i - 1)]) << "at " << i;
        teksti.select(1, 5);
        EXPECT_EQ(teksti.selectedText(), u"\u2029b\uFDD0c\uFDD1");
        form->Kopjoj1Click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QString::fromUtf16(u"\u2029b\uFDD0c\uFDD1"));

        write("f.txt", "overwritten");
        form->Majemen1Click();
        EXPECT_EQ(read("f.txt"), bytesOf(c.bytes));
    }
}

} // namespace
} // namespace files_test
