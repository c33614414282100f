// Files load on a thread of their own: the window stays usable, a long text shows its start
// first, and nothing of a load outlives the window or a later load.
#include "reading/Reader.h"
#include "tests/ui/files_fixture.h"
#include "ui/files/TextLoader.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QScreen>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QThread>
#include <QTimer>

#include <deque>
#include <utility>
#include <variant>
#include <vector>

namespace {

using files_test::FilesTest;

// About `bytes` bytes of numbered Albanian lines, and the text they hold.
QString sampleText(qsizetype bytes) {
    QString text;
    for (int line = 0; text.size() < bytes; ++line)
        text +=
            QStringLiteral("%1 Një zë i qartë lexon shkronjë pas shkronje çdo ditë.\n").arg(line);
    return text;
}

QByteArray crlfUtf8(const QString &text) {
    QString withCr = text;
    withCr.replace(u'\n', QStringLiteral("\r\n"));
    return withCr.toUtf8();
}

QString rawText(const QTextDocument &document) {
    return ui::box_text::textOf(document);
}

TEST_F(FilesTest, LongFileShowsItsStartFirstAndKeepsACaretPlacedThere) {
    const QString text = sampleText(16'000'000);
    write("long.txt", crlfUtf8(text));
    dialogs.answers.push_back(path("long.txt"));
    QTextDocument *const shownBefore = form->teksti->document();
    form->Qele1Click();

    // Meanwhile nothing can be typed, and open, save and save as are off and run no dialog.
    ASSERT_TRUE(form->files().isOpening());
    EXPECT_TRUE(form->teksti->isReadOnly());
    for (QAction *action : {form->Qele1, form->Majemen1, form->MajemenSi1})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    form->Qele1Click();
    form->Majemen1Click();
    form->MajemenSi1Click();
    EXPECT_EQ(dialogs.openFilters.size(), 1);
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);

    ASSERT_TRUE(QTest::qWaitFor([&] { return form->teksti->document() != shownBefore; }, 60'000));
    ASSERT_TRUE(form->files().isOpening()) << "the whole text came with no preview before it";
    const QString preview = boxText();
    EXPECT_LT(preview.size(), text.size());
    EXPECT_TRUE(text.startsWith(preview));
    QTextCursor selection = form->teksti->textCursor();
    selection.setPosition(120);
    selection.setPosition(100, QTextCursor::KeepAnchor);
    form->teksti->setTextCursor(selection);

    waitForOpen();
    EXPECT_EQ(boxText(), text);
    EXPECT_EQ(form->teksti->textCursor().anchor(), 120);
    EXPECT_EQ(form->teksti->textCursor().position(), 100);
    EXPECT_FALSE(form->teksti->isReadOnly());
    for (QAction *action : {form->Qele1, form->Majemen1, form->MajemenSi1})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The box's own editing works on the loaded text, and a save writes it where it came from.
    QTextCursor end = form->teksti->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("fund"));
    form->Majemen1Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->files().isSaving(); }, 60'000));
    EXPECT_EQ(read("long.txt"), crlfUtf8(text + QStringLiteral("fund")));
}

// Opening neither stops nor resets a reading: it goes on, through the preview into the whole text.
TEST_F(FilesTest, ReadingGoesOnWhileAFileLoads) {
    // Long enough to be still reading when the file comes, however slow the machine.
    form->teksti->setPlainText(
        QStringLiteral("një dy tre katër pesë gjashtë shtatë tetë nëntë dhjetë ").repeated(100));
    form->lshojebClick();
    ASSERT_TRUE(form->Timer2->isActive());
    write("long.txt", crlfUtf8(sampleText(4'000'000)));
    open(QStringLiteral("long.txt"));
    EXPECT_EQ(form->reader().state().ReadingOn, 1) << "the open stopped the reading";
    EXPECT_TRUE(form->Timer2->isActive());
    // The words read from now on are the new text's.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return form->fjalat->text().contains(QStringLiteral("shkronj")); }, 30'000))
        << form->fjalat->text().toStdString();
    form->nalebClick();
}

TEST_F(FilesTest, ClosingTheWindowStopsALoad) {
    write("long.txt", crlfUtf8(sampleText(4'000'000)));
    dialogs.answers.push_back(path("long.txt"));
    form->Qele1Click();
    ASSERT_TRUE(form->files().isOpening());
    form.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A long text comes laid out as the box shows it: neither taking it nor growing narrower or wider
// makes the box lay every line out anew, a pass over the lines that a text of millions of them
// would hold the window for.
TEST_F(FilesTest, BoxNeverLaysOutALongTextAnewWhenItTakesItOrChangesWidth) {
    const int screenWidth = form->screen()->virtualSize().width();
    form->resize(screenWidth / 2, form->height());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    write("long.txt", crlfUtf8(sampleText(2'000'000)));
    open(QStringLiteral("long.txt"));
    QCoreApplication::processEvents(); // the scroll bar the long text needs
    const QTextDocument &document = *form->teksti->document();
    auto &layout = *qobject_cast<QPlainTextDocumentLayout *>(document.documentLayout());
    // Out of sight, where nothing else lays it out.
    const QTextBlock far = document.findBlockByNumber(document.blockCount() / 2);

    for (const int width : {screenWidth / 2 - 40, screenWidth - 10}) {
        SCOPED_TRACE(width);
        layout.ensureBlockLayout(far);
        const int lines = far.layout()->lineCount();
        ASSERT_GT(lines, 0);
        const int viewportWidth = form->teksti->viewport()->width();
        form->resize(width, form->height());
        QCoreApplication::processEvents();
        ASSERT_NE(form->teksti->viewport()->width(), viewportWidth);
        EXPECT_EQ(far.layout()->lineCount(), lines) << "the box laid every line out anew";
    }
}

// What the screen shows of the box after a load is the text it took, though taking it lays out
// nothing anew (which is what repaints the box in Qt's own way of taking a text).
TEST_F(FilesTest, ScreenShowsTheTextTheBoxTakes) {
    QApplication::setCursorFlashTime(0); // a caret that blinks could differ between the pictures
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QString other = sampleText(2'000'000);
    other.replace(QStringLiteral("Një zë"), QStringLiteral("Dy zëra"));
    write("a.txt", crlfUtf8(sampleText(2'000'000)));
    write("b.txt", crlfUtf8(other));
    const QWidget &viewport = *form->teksti->viewport();
    for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("b.txt")}) {
        SCOPED_TRACE(name.toStdString());
        open(name);
        QTest::qWait(100); // paints
        const QPoint at = viewport.mapTo(form.get(), QPoint(0, 0));
        const QImage shown =
            form->screen()
                ->grabWindow(form->winId(), at.x(), at.y(), viewport.width(), viewport.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage held =
            form->teksti->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, held) << "the screen shows what the box held before";
    }
}

// The texts a load replaces, the one shown before and the preview, are deleted, and on the
// window's thread: after a double click the box keeps text cursors into the text it showed, which
// a deletion elsewhere would race. A text of over a million lines goes in slices, a turn of the
// event loop each, the window handling its events in between.
TEST_F(FilesTest, ReplacedTextsAreDeletedOnTheWindowsThreadALongOneInSlices) {
    // Typed or pasted: a file's lines would be joined, several to a block.
    form->teksti->setPlainText(QStringLiteral("a\n").repeated(1'100'000));
    write("b.txt", crlfUtf8(sampleText(2'000'000)));
    QObject context;
    std::vector<QThread *> deletedOn;
    const auto watch = [&](QTextDocument *document) {
        QObject::connect(
            document, &QObject::destroyed, &context,
            [&deletedOn] { deletedOn.push_back(QThread::currentThread()); }, Qt::DirectConnection);
    };
    std::vector<int> sizes; // of the long text as it goes
    QObject::connect(form->teksti->document(), &QTextDocument::blockCountChanged, &context,
                     [&sizes](int lines) { sizes.push_back(lines); });
    int turns = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
    turn.start(0);
    watch(form->teksti->document());
    startOpening(QStringLiteral("b.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->teksti->document()->characterCount() > 4; }))
        << "no preview came";
    watch(form->teksti->document());
    waitForOpen();
    const int turnsBefore = turns;
    ASSERT_TRUE(QTest::qWaitFor([&] { return deletedOn.size() == 2; }, 60'000))
        << deletedOn.size() << " of the two texts replaced were deleted";
    for (QThread *thread : deletedOn)
        EXPECT_EQ(thread, QThread::currentThread());
    EXPECT_GE(sizes.size(), 2u) << "the long text went at once";
    EXPECT_GT(turns - turnsBefore, int(sizes.size())) << "the slices went in one turn";
}

// What a loader handed over, in order.
struct Preview {
    QString text;
};
struct Loaded {
    QString text;
    platform::TextFormat format;
    bool extendsPreview = false;
};
struct Failed {
    QString error;
};
using Event = std::variant<Preview, Loaded, Failed>;

class Loads : public testing::Test {
protected:
    QTemporaryDir dir;
    ui::TextLoader::Style style{QFont(QStringLiteral("DejaVu Sans Mono"), 13),
                                QTextOption(Qt::AlignRight)};
    // A deque: it never moves what it holds, which GCC 12 takes for reading uninitialized members.
    std::deque<Event> events;
    std::unique_ptr<QTextDocument> lastLoaded;
    std::unique_ptr<ui::TextLoader> loader =
        std::make_unique<ui::TextLoader>(ui::TextLoader::Handlers{
            [this](std::unique_ptr<QTextDocument> document) {
                check(*document);
                events.push_back(Preview{rawText(*document)});
            },
            [this](std::unique_ptr<QTextDocument> document, platform::TextFormat format,
                   bool extends) {
                check(*document);
                events.push_back(Loaded{rawText(*document), format, extends});
                lastLoaded = std::move(document);
            },
            [this](const QString &error) { events.push_back(Failed{error}); }});

    // A document the box can take as it is.
    void check(const QTextDocument &document) const {
        EXPECT_EQ(document.thread(), QThread::currentThread());
        EXPECT_NE(qobject_cast<QPlainTextDocumentLayout *>(document.documentLayout()), nullptr);
        EXPECT_EQ(document.defaultFont(), style.font);
        EXPECT_EQ(document.defaultTextOption().alignment(), Qt::AlignRight);
        EXPECT_TRUE(document.isUndoRedoEnabled());
        EXPECT_FALSE(document.isModified());
    }

    QString file(const QString &name, const QByteArray &bytes) const {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }

    void load(const QString &path) {
        loader->start(path, style);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !loader->busy(); }, 60'000));
    }
};

// Every encoding a file can come in gives a preview that is the start of the whole text, and
// the whole text, read and decoded in parts as it comes in, is the file's: a line longer than a
// part too.
TEST_F(Loads, PreviewIsTheStartOfTheWholeTextInEveryEncoding) {
    QString text = sampleText(4'500'000);
    text.insert(text.indexOf(u'\n', text.size() / 3) + 1, QString(1'500'000, u'x') + u'\n');
    // In UTF-16, U+0A05 U+0100 holds the bytes of a line feed at an odd offset.
    QString unicodeText = text;
    unicodeText.replace(u'\n', QStringLiteral("\u0A05\u0100\n"));
    const auto encoded = [&](QStringConverter::Encoding encoding, QByteArray mark) {
        QStringEncoder encoder(encoding);
        return mark + QByteArray(encoder(unicodeText));
    };
    QString ansiText = text;
    ansiText.replace(QStringLiteral("Një"), QStringLiteral("Nj\u00EB\u00FF"));
    QByteArray ansi = ansiText.toLatin1(); // ë and ÿ are single bytes, and no UTF-8
    // The first line break sets the file's: CR LF here, though later parts have LF only.
    const qsizetype half = text.indexOf(u'\n', text.size() / 2) + 1;
    const QByteArray mixed = crlfUtf8(text.first(half)) + text.sliced(half).toUtf8();
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-8 with CR LF", crlfUtf8(text), text},
        {"UTF-8 with CR LF, then LF", mixed, text},
        {"UTF-8 with a mark", encoded(QStringConverter::Utf8, "\xEF\xBB\xBF"), unicodeText},
        {"UTF-16 LE", encoded(QStringConverter::Utf16LE, QByteArray("\xFF\xFE", 2)), unicodeText},
        {"UTF-16 BE", encoded(QStringConverter::Utf16BE, QByteArray("\xFE\xFF", 2)), unicodeText},
        {"code page", ansi, ansiText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        load(file(QStringLiteral("t.txt"), c.bytes));
        ASSERT_EQ(events.size(), 2u);
        ASSERT_TRUE(std::holds_alternative<Preview>(events[0]));
        ASSERT_TRUE(std::holds_alternative<Loaded>(events[1]));
        const QString &preview = std::get<Preview>(events[0]).text;
        const Loaded &loaded = std::get<Loaded>(events[1]);
        EXPECT_GT(preview.size(), 1000);
        EXPECT_LT(preview.size(), c.text.size());
        EXPECT_TRUE(c.text.startsWith(preview));
        EXPECT_TRUE(loaded.extendsPreview);
        EXPECT_EQ(loaded.text, c.text);
        EXPECT_EQ(loaded.format, platform::TextFile::decode(c.bytes).format);
    }
}

// A file whose first megabytes are UTF-8 but whose last line is not is read in the code page
// throughout, so its whole text does not start with the preview's, and the box is told so.
TEST_F(Loads, FileThatIsUtf8OnlyAtItsStartSaysItsPreviewIsNotItsStart) {
    QByteArray bytes = sampleText(9'000'000).toUtf8();
    bytes.append("\xEB\n");
    load(file(QStringLiteral("mixed.txt"), bytes));
    ASSERT_EQ(events.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<Loaded>(events[1]));
    const Loaded &loaded = std::get<Loaded>(events[1]);
    EXPECT_FALSE(loaded.extendsPreview);
    EXPECT_EQ(loaded.format.encoding, platform::TextEncoding::Ansi);
    EXPECT_EQ(loaded.text, platform::TextFile::decode(bytes).text);
}

TEST_F(Loads, ShortFileComesWholeAndAMissingOneFails) {
    load(file(QStringLiteral("short.txt"), "a\r\nb"));
    load(dir.filePath(QStringLiteral("missing.txt")));
    ASSERT_EQ(events.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<Loaded>(events[0]));
    EXPECT_EQ(std::get<Loaded>(events[0]).text, QStringLiteral("a\nb"));
    EXPECT_FALSE(std::get<Loaded>(events[0]).extendsPreview);
    ASSERT_TRUE(std::holds_alternative<Failed>(events[1]));
    EXPECT_FALSE(std::get<Failed>(events[1]).error.isEmpty());
}

// A later load drops the one under way: only the later one's documents arrive, even those the
// earlier one had sent before it stopped.
TEST_F(Loads, LaterLoadDropsTheEarlierOne) {
    const QString first = file(QStringLiteral("first.txt"), sampleText(3'000'000).toUtf8());
    const QString second = file(QStringLiteral("second.txt"), "second");
    loader->start(first, style);
    QThread::msleep(300); // time for its preview, with no events handled
    load(second);
    QTest::qWait(50);
    ASSERT_EQ(events.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<Loaded>(events[0]));
    EXPECT_EQ(std::get<Loaded>(events[0]).text, QStringLiteral("second"));
}

TEST_F(Loads, NothingArrivesAfterTheLoaderIsGone) {
    loader->start(file(QStringLiteral("long.txt"), sampleText(3'000'000).toUtf8()), style);
    loader.reset();
    QTest::qWait(50);
    EXPECT_TRUE(events.empty());
}

// A box as wide as the loader was told, or narrower, shows a loaded text without laying it out
// anew: every line of it must be laid out whole when the box comes to it, a text of one line too.
TEST_F(Loads, EveryLineOfALoadedTextIsLaidOutWholeInABoxThatTakesItAsItIs) {
    style.width = 4000;
    style.option.setWrapMode(QTextOption::NoWrap); // as the box's: taking it changes nothing
    QPlainTextEdit box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(400, 300);
    for (const QString &text : {QStringLiteral("një zë"), QStringLiteral("një\ndy zë\n"), QString(),
                                sampleText(2'000'000)}) {
        SCOPED_TRACE(text.left(20).toStdString());
        lastLoaded.reset();
        load(file("text.txt", text.toUtf8()));
        ASSERT_NE(lastLoaded, nullptr);
        box.setDocument(lastLoaded.get());
        const QTextDocument &document = *lastLoaded;
        auto &layout = *qobject_cast<QPlainTextDocumentLayout *>(document.documentLayout());
        for (const QTextBlock &block :
             {document.firstBlock(), document.lastBlock().previous(), document.lastBlock()}) {
            if (!block.isValid())
                continue;
            layout.ensureBlockLayout(block);
            // A large file's block holds several lines, joined (ui/textbox/BoxText.h).
            const QStringList lines = block.text().split(QChar::LineSeparator);
            ASSERT_EQ(block.layout()->lineCount(), lines.size()) << block.blockNumber();
            EXPECT_EQ(block.lineCount(), lines.size()) << block.blockNumber();
            for (int i = 0; i < lines.size(); ++i)
                EXPECT_EQ(block.layout()->lineAt(i).textLength(),
                          lines[i].size() + (i + 1 < lines.size() ? 1 : 0))
                    << block.blockNumber() << " line " << i;
        }
        box.setDocument(nullptr);
    }
}

// Given a width, the loader lays a text out for it, and a box no wider takes the text without
// laying its lines out anew; given none (lines that depend on the box's width), the box lays the
// text out itself, as wide as it is.
TEST_F(Loads, BoxTakesATextLaidOutForItsWidthAsItIsAndLaysOutAnyOtherItself) {
    style.option.setWrapMode(QTextOption::NoWrap); // as the box's: taking it changes nothing
    QPlainTextEdit box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(400, 300);
    const QString path = file("long.txt", sampleText(200'000).toUtf8());
    for (const auto &[width, keptAsItIs] : {std::pair{4000, true}, std::pair{0, false}}) {
        SCOPED_TRACE(width);
        style.width = width;
        lastLoaded.reset();
        load(path);
        ASSERT_NE(lastLoaded, nullptr);
        const QTextDocument &document = *lastLoaded;
        auto &layout = *qobject_cast<QPlainTextDocumentLayout *>(document.documentLayout());
        const QTextBlock far = document.findBlockByNumber(document.blockCount() / 2);
        layout.ensureBlockLayout(far);
        ASSERT_EQ(far.layout()->lineCount(), 1);
        box.setDocument(lastLoaded.get());
        EXPECT_EQ(far.layout()->lineCount(), keptAsItIs ? 1 : 0);
        box.setDocument(nullptr);
    }
}

} // namespace
