// Dropping on the main window: a file from a file manager opens as with "Qele"; text from
// another program goes into the text box, as before.
#include "files_fixture.h"

#include "ui/files/FileDrop.h"

#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace files_test {
namespace {

struct DropResult {
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// A drag that enters `target` at its middle and is let go there, as the window system delivers
// it. Shift held proposes a move, which a file manager offers along with a copy.
DropResult dragAndDrop(QWidget *target, const QMimeData &data,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    DropResult result;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    result.enterAccepted = enter.isAccepted();
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &drop);
    result.dropAccepted = drop.isAccepted();
    result.action = drop.dropAction();
    return result;
}

// What a file manager puts on a drag of `files`: their addresses, and their paths as text.
std::unique_ptr<QMimeData> fileDrag(const QStringList &files) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(file);
    data->setUrls(urls);
    data->setText(files.join('\n'));
    return data;
}

std::unique_ptr<QMimeData> textDrag(const QString &text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

class DropTest : public FilesTest {
protected:
    // The places a user drops on: the text box, the word box, and the window around them.
    std::vector<std::pair<const char *, QWidget *>> targets() const {
        return {{"teksti", form->teksti->viewport()},
                {"fjalat", form->fjalat},
                {"shqiponjab", form->shqiponjab},
                {"window", form.get()}};
    }
};

TEST_F(DropTest, AFileOpensAsWithQeleWhereverItIsDropped) {
    write("a.txt", "alfa\r\nbeta");
    write("b.txt", "gama\n");
    for (std::size_t i = 0; i < targets().size(); ++i) {
        SetUp(); // a fresh window, whose widgets are the targets
        const auto [name, target] = targets()[i];
        SCOPED_TRACE(name);
        const QString before = form->fjalat->text();
        // Shift proposes a move; a file manager would delete the file once a move is taken.
        const DropResult result =
            dragAndDrop(target, *fileDrag({path("a.txt"), path("b.txt")}), Qt::ShiftModifier);
        EXPECT_TRUE(result.enterAccepted);
        EXPECT_TRUE(result.dropAccepted);
        EXPECT_EQ(result.action, Qt::CopyAction);
        waitForOpen();

        // The first file of the drag, as "Qele" shows it, and no address typed in anywhere.
        EXPECT_EQ(boxText(), "alfa\nbeta");
        EXPECT_EQ(form->fjalat->text(), before);
        EXPECT_TRUE(form->Majemen1->isEnabled());
        form->teksti->setPlainText("delta");
        form->Majemen1Click();
        EXPECT_EQ(read("a.txt"), "delta");
        EXPECT_EQ(read("b.txt"), "gama\n");
        write("a.txt", "alfa\r\nbeta");
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_TRUE(dialogs.answers.empty());
}

TEST_F(DropTest, AFileThatCannotBeReadShowsQelesErrorBox) {
    dragAndDrop(form->teksti->viewport(), *fileDrag({path("missing.txt")}));
    waitForOpen();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errorTitles, QStringList{"Tingaro9"});
    EXPECT_TRUE(dialogs.errors.first().startsWith(
        QStringLiteral("Skedari \"%1\" nuk mund të hapet.").arg(path("missing.txt"))));
    EXPECT_FALSE(form->Majemen1->isEnabled());
}

TEST_F(DropTest, TextGoesIntoTheTextBoxAsBefore) {
    struct Case {
        const char *name;
        std::unique_ptr<QMimeData> data;
        QString inserted;
    };
    auto link = std::make_unique<QMimeData>();
    link->setUrls({QUrl(QStringLiteral("https://example.org/tingaro9/"))});
    link->setText(QStringLiteral("https://example.org/tingaro9/"));
    std::vector<Case> cases;
    cases.push_back({"plain text", textDrag(QStringLiteral(u"Një zë")), QStringLiteral(u"Një zë")});
    cases.push_back(
        {"a web address", std::move(link), QStringLiteral("https://example.org/tingaro9/")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        form->teksti->setPlainText("abc");
        form->fjalat->clear();

        EXPECT_TRUE(dragAndDrop(form->teksti->viewport(), *c.data).dropAccepted);
        EXPECT_EQ(boxText().size(), 3 + c.inserted.size());
        EXPECT_TRUE(boxText().contains(c.inserted)) << boxText().toStdString();

        // Nowhere else to put it: the word box is read-only, and the window takes nothing.
        EXPECT_FALSE(dragAndDrop(form->fjalat, *c.data).dropAccepted);
        EXPECT_EQ(form->fjalat->text(), QString());
        EXPECT_FALSE(dragAndDrop(form->shqiponjab, *c.data).dropAccepted);
        EXPECT_FALSE(form->files().isOpening());
        EXPECT_FALSE(form->Majemen1->isEnabled());
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// While a file loads, "Qele" is off and a drop is refused, so the user sees it was not taken.
TEST_F(DropTest, RefusedWhileAFileLoads) {
    write("a.txt", "alfa\n");
    write("b.txt", "beta\n");
    startOpening("a.txt");
    ASSERT_TRUE(form->files().isOpening());
    const DropResult result = dragAndDrop(form->teksti->viewport(), *fileDrag({path("b.txt")}));
    EXPECT_FALSE(result.enterAccepted);
    EXPECT_FALSE(result.dropAccepted);
    waitForOpen();
    EXPECT_EQ(boxText(), "alfa\n");
    EXPECT_FALSE(form->files().isOpening());
}

TEST(FileDropTest, FileOfTakesTheFirstLocalFile) {
    QMimeData mixed;
    mixed.setUrls({QUrl(QStringLiteral("https://example.org/a.txt")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/një zë.txt")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt"))});
    EXPECT_EQ(ui::FileDrop::fileOf(&mixed), QStringLiteral(u"/tmp/një zë.txt"));
    QMimeData text;
    text.setText(QStringLiteral("file:///tmp/a.txt"));
    EXPECT_EQ(ui::FileDrop::fileOf(&text), QString()) << "a path typed as text is text";
    EXPECT_EQ(ui::FileDrop::fileOf(nullptr), QString());
}

} // namespace
} // namespace files_test
