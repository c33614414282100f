// Start-up pieces of the main window: the sample passage, the application's title, and the
// reporting of exceptions that escape an event handler or the start-up.
#include "ui/mainwindow/Application.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/mainwindow/SamplePassage.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Checks start-up behaviour that needs no running event loop. A freshly built form is compared
// with the sample passage, and the static title and plugin checks are driven by tables of inputs
// and expected results. The exception tests replace the application's error box with a recorder,
// then push failures through guarded() and run() and read what was recorded. That replacement
// lives outside the test object, so the fixture installs it before each test and removes it
// afterwards.
TEST(SamplePassage, IsTheTextBoxContentAtStart) {
    ui::TForm1 form;
    EXPECT_EQ(form.teksti->toPlainText(), ui::samplePassage());
    EXPECT_EQ(form.teksti->textCursor().position(), 0);
}

TEST(SamplePassage, HasTheDesignedShape) {
    const QString text = ui::samplePassage();
    ASSERT_TRUE(text.endsWith(u'\n'));
    // The final line break is dropped first, as split would otherwise yield a twelfth, empty entry
    // and fail both the count and the check for empty lines.
    const QStringList lines = text.chopped(1).split(u'\n');
    ASSERT_EQ(lines.size(), 11);

    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("prej Jeruzalemit e përqark ")));
    EXPECT_TRUE(lines[0].contains(" Iliri, kam "));
    EXPECT_EQ(lines[3], "8");
    EXPECT_EQ(lines[7], "9");
    for (int i = 0; i < lines.size(); ++i) {
        const bool endsInBlank = i == 1 || i == 5 || i == 9;
        EXPECT_EQ(lines[i].endsWith(u' '), endsInBlank) << "line " << i + 1;
        EXPECT_FALSE(lines[i].isEmpty()) << "line " << i + 1;
    }
    // Plain ASCII and U+00EB are the whole permitted set. A passage without any U+00EB would also
    // pass this loop, which is why its presence is asked for separately.
    for (QChar c : text)
        EXPECT_TRUE(c.unicode() < 0x80 || c == QChar(0xEB)) << "U+" << std::hex << int(c.unicode());
    EXPECT_TRUE(text.contains(QChar(0xEB)));
    // Lower-casing first lets a digraph at the start of a sentence count as well.
    for (const char *digraph : {"dh", "gj", "ll", "sh", "th"})
        EXPECT_GE(text.toLower().count(digraph), 2) << digraph;
}

TEST(ApplicationTitle, IsTheExecutableNameCutAtItsFirstDotAndCapitalised) {
    // The folders go first, so the dot in "/a.b/c/Prog" cuts nothing. "TINGARO9.bin.old" is cut to
    // "TINGARO9", then all but its first letter is lowered. In ".hidden" the first dot is the
    // first character, which leaves an empty title.
    const std::pair<QString, QString> cases[] = {
        {"/usr/bin/tingaro9", "Tingaro9"},
        {"/opt/x/TINGARO9.bin.old", "Tingaro9"},
        {"tINGARO", "Tingaro"},
        {"/a.b/c/Prog", "Prog"},
        {"/x/.hidden", ""},
    };
    for (const auto &[path, title] : cases)
        EXPECT_EQ(ui::Application::titleFromExecutable(path), title) << path.toStdString();
}

TEST(WaylandPlugin, IsFoundOnlyInAPlatformsFolderOfTheFoldersGiven) {
    // The folder and all that is created in it are removed when this object goes out of scope.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString with = root.filePath("with"), without = root.filePath("without"),
                  elsewhere = root.filePath("elsewhere");
    QDir().mkpath(with + "/platforms");
    QDir().mkpath(without + "/platforms");
    QDir().mkpath(elsewhere);
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. An empty file is enough because the check is expected to go by name and
    // place.
    QFile(with + "/platforms/libqwayland-generic.so").open(QIODevice::WriteOnly);
    QFile(without + "/platforms/libqxcb.so").open(QIODevice::WriteOnly);
    QFile(elsewhere + "/libqwayland-generic.so").open(QIODevice::WriteOnly);
    // The last two rows show that a match in a later folder counts, and that a folder that does
    // not exist does not end the search.
    const std::pair<QStringList, bool> cases[] = {
        {{}, false},
        {{without}, false},
        {{elsewhere}, false},
        {{without, with}, true},
        {{root.filePath("missing"), with}, true},
    };
    for (const auto &[folders, found] : cases)
        EXPECT_EQ(ui::Application::hasWaylandPlugin(folders), found)
            << folders.join(", ").toStdString();
}

// Records what would have been shown in the error box.
class ExceptionReportTest : public testing::Test {
protected:
    struct Box {
        QString title;
        QString message;
    };
    void SetUp() override {
        // The lambda holds a pointer to this fixture, so it must not stay installed longer than
        // the fixture lives.
        ui::Application::setExceptionBox([this](const QString &title, const QString &message) {
            boxes.push_back({title, message});
        });
    }
    // An empty function detaches the recorder before boxes is destroyed.
    void TearDown() override { ui::Application::setExceptionBox({}); }

    std::vector<Box> boxes;
};

class Thrower : public QObject {
public:
    enum class What { StdException, Integer, Nothing };
    What what = What::Nothing;
    int handled = 0;

    bool event(QEvent *e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Counted before the throw, so deliveries that fail are included in the total.
        ++handled;
        if (what == What::StdException)
            throw std::runtime_error("Skedari nuk u hap");
        if (what == What::Integer)
            throw 42;
        return true;
    }
};

TEST_F(ExceptionReportTest, AHandlerThatThrowsShowsTheBoxAndEventsGoOn) {
    Thrower thrower;
    // Each call builds a fresh event. guarded() passes on the result of sendEvent, and gives false
    // when the handler threw.
    const auto dispatch = [&] {
        QEvent e(QEvent::User);
        return ui::Application::guarded([&] { return QApplication::sendEvent(&thrower, &e); });
    };

    thrower.what = Thrower::What::StdException;
    EXPECT_FALSE(dispatch());
    thrower.what = Thrower::What::Integer;
    EXPECT_FALSE(dispatch());
    thrower.what = Thrower::What::Nothing;
    EXPECT_TRUE(dispatch());

    EXPECT_EQ(thrower.handled, 3);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, ui::Application::title());
    EXPECT_EQ(boxes[0].message, "Skedari nuk u hap");
    EXPECT_EQ(boxes[1].title, ui::Application::title());
    EXPECT_TRUE(boxes[1].message.isEmpty()); // not a std::exception: a box without text
}

TEST_F(ExceptionReportTest, AFailingStartUpShowsOneBoxAndEndsWithZero) {
    // A start-up that throws still yields exit code 0; the failure is visible only through the
    // box.
    EXPECT_EQ(ui::Application::run([&] { throw std::runtime_error("dritarja mungon"); }), 0);
    EXPECT_EQ(ui::Application::run([&] { throw "not a std::exception"; }), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].message, "dritarja mungon");
    EXPECT_TRUE(boxes[1].message.isEmpty());
}

} // namespace
