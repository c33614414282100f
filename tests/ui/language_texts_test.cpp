// Every text of the windows, Qt's own dialogs included, comes from the language in use: what a
// reader sees, what a screen reader is told, and what a third language's file translates.
#include "about_windows.h"

#include "platform/files/ExecutablePath.h"
#include "reading/VoiceArchive.h"
#include "ui/about/Links.h"
#include "ui/access/AccessKeys.h"
#include "ui/language/Translations.h"
#include "ui/voices/RecorderWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using about_test::Windows;

// An object for which Qt has no accessible interface gives an empty text, so the comparison fails
// with a message instead of the test crashing on a null pointer.
QString accessibleText(QObject *object, QAccessible::Text which) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(which) : QString();
}

// "?" on the menu bar: its description is what a screen reader says it does.
QString aboutCommandDescription(Windows &w) {
    // The command is found by the object behind each child of the menu bar, not by its position,
    // so moving it does not break the search. With no interface or no match the result is empty.
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w.form1.menuBar());
    for (int i = 0; bar && i < bar->childCount(); ++i)
        if (bar->child(i)->object() == w.form1.N1)
            return bar->child(i)->text(QAccessible::Description);
    return {};
}

TEST(LanguageTexts, AccessibleNamesFollowTheLanguage) {
    struct Case {
        const char *what;
        std::function<QString(Windows &)> told;
        QString shqip;
        QString english;
    };
    // Turns a function that picks an object into one that reads its accessible name. It is generic
    // because the pickers return different pointer types, and it copies the picker because the
    // result is called after this lambda has returned.
    const auto name = [](auto pick) {
        return [pick](Windows &w) { return accessibleText(pick(w), QAccessible::Name); };
    };
    const Case cases[] = {
        {"teksti", name([](Windows &w) { return w.form1.teksti; }), "Teksti", "Text"},
        {"fjalat", name([](Windows &w) { return w.form1.fjalat; }), "Fjala", "Word"},
        {"shqiponjab", name([](Windows &w) { return w.form1.shqiponjab; }), "Shqiponja", "Eagle"},
        {"vertical scroll bar",
         name([](Windows &w) { return w.form1.teksti->verticalScrollBar(); }),
         "Rrëshqitësi vertikal i tekstit", "Vertical scroll bar of the text"},
        {"horizontal scroll bar",
         name([](Windows &w) { return w.form1.teksti->horizontalScrollBar(); }),
         "Rrëshqitësi horizontal i tekstit", "Horizontal scroll bar of the text"},
        {"status bar", name([](Windows &w) { return w.form1.StatusBar1; }), "Shiriti i gjendjes",
         "Status bar"},
        {"Lexo", name([](Windows &w) { return w.form1.lshojeb; }), "Lexo", "Start"},
        {"?", aboutCommandDescription, "Rreth Tingaro9", "About Tingaro9"},
        {"About's Image1", name([](Windows &w) { return w.form2.Image1; }),
         "Shqiponja e zezë në fushë të kuqe", "Black eagle on a red field"},
        {"About's Image2", name([](Windows &w) { return w.form2.Image2; }),
         "Tingaro9, me shqiponjën dhe shkronjat shqipe",
         "Tingaro9, with the eagle and the Albanian letters"},
    };
    // One pair of windows goes through all three rounds. The last round shows that the names come
    // back to Albanian after English, not merely that they start so.
    Windows w;
    for (const Case &c : cases)
        EXPECT_EQ(ui::withoutAccessKey(c.told(w)), c.shqip) << c.what << " at start";
    w.form1.SetLanguage("english");
    for (const Case &c : cases)
        EXPECT_EQ(ui::withoutAccessKey(c.told(w)), c.english) << c.what << " in English";
    w.form1.SetLanguage("shqip");
    for (const Case &c : cases)
        EXPECT_EQ(ui::withoutAccessKey(c.told(w)), c.shqip) << c.what << " after Shqip";
}

// Each step looks at both items, because a mark on one does not show that the other has lost its
// own.
TEST(LanguageTexts, TheLanguageMenuChecksTheLanguageInUse) {
    Windows w;
    EXPECT_TRUE(w.form1.Shqip1->isChecked());
    EXPECT_FALSE(w.form1.English1->isChecked());
    w.form1.English1->trigger();
    EXPECT_TRUE(w.form1.English1->isChecked());
    EXPECT_FALSE(w.form1.Shqip1->isChecked());
    // No language by that name: nothing changes, the mark included.
    w.form1.SetLanguage("Shqip");
    EXPECT_TRUE(w.form1.English1->isChecked());
    w.form1.Shqip1->trigger();
    EXPECT_TRUE(w.form1.Shqip1->isChecked());
    EXPECT_FALSE(w.form1.English1->isChecked());
}

// The texts of Qt's own dialogs as the program shows them.
struct DialogTexts {
    QStringList messageBox; // OK, Cancel
    QStringList openDialog; // look in, file name, file type, Open, Cancel
    QString saveButton;
};

// The dialogs are built anew at each call and never shown, so their texts are those of the
// language in use at that moment.
DialogTexts dialogTexts() {
    DialogTexts texts;
    QMessageBox box(QMessageBox::Critical, "Tingaro9", "x", QMessageBox::Ok | QMessageBox::Cancel);
    texts.messageBox << box.button(QMessageBox::Ok)->text()
                     << box.button(QMessageBox::Cancel)->text();

    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QFileDialog dialog;
        // The platform's own dialog would have no child widgets to look up; Qt's dialog has labels
        // and a button box that can be found by object name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(mode);
        auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
        // The accept button is a different standard button in each mode, Open or Save. An empty
        // button box gives an empty text here.
        const QString accept =
            buttons->buttons().isEmpty()
                ? QString()
                : buttons
                      ->button(mode == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                               : QDialogButtonBox::Save)
                      ->text();
        // Save mode adds only its accept button; the labels and Cancel are taken once, from the
        // open dialog.
        if (mode == QFileDialog::AcceptSave) {
            texts.saveButton = accept;
            continue;
        }
        for (const char *label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            texts.openDialog << dialog.findChild<QLabel *>(label)->text();
        texts.openDialog << accept << buttons->button(QDialogButtonBox::Cancel)->text();
    }
    return texts;
}

TEST(LanguageTexts, QtsOwnDialogsSpeakTheLanguageInUse) {
    Windows w;
    DialogTexts albanian = dialogTexts();
    EXPECT_EQ(albanian.messageBox, (QStringList{"Në rregull", "Anulo"}));
    EXPECT_EQ(
        albanian.openDialog,
        (QStringList{"Shiko në:", "&Emri i skedarit:", "Skedarë të llojit:", "&Hap", "Anulo"}));
    EXPECT_EQ(albanian.saveButton, "&Ruaj");

    w.form1.SetLanguage("english");
    DialogTexts english = dialogTexts();
    EXPECT_EQ(english.messageBox, (QStringList{"OK", "Cancel"}));
    EXPECT_EQ(english.openDialog,
              (QStringList{"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"}));
    EXPECT_EQ(english.saveButton, "&Save");

    w.form1.SetLanguage("shqip");
    albanian = dialogTexts();
    EXPECT_EQ(albanian.messageBox, (QStringList{"Në rregull", "Anulo"}));
}

TEST(LanguageTexts, MessagesOfTheLowerLayersFollowTheLanguage) {
    QTemporaryDir temp;
    const std::filesystem::path empty = (temp.path() + "/Bosh").toStdString();
    // The folder is created but left empty, so exporting it fails because there are no recordings.
    // The message takes the voice's name, "Bosh", from the last part of this path.
    std::filesystem::create_directories(empty);
    // Runs the export again at each call, so the message is composed in the language in use at
    // that time.
    const auto exportMessage = [&] {
        return reading::exportVoice(empty, (temp.path() + "/bosh.zip").toStdString());
    };
    Windows w;
    EXPECT_EQ(exportMessage(), "Zëri “Bosh” nuk ka ende asnjë regjistrim.");
    w.form1.SetLanguage("english");
    EXPECT_EQ(exportMessage(), "The voice “Bosh” has no recordings yet.");
    // Created after the switch, so this checks that a window built while English is in use starts
    // out in English.
    ui::RecorderWindow recorder(&w.form1, w.player, nullptr, temp.path().toStdString(), {}, {});
    EXPECT_EQ(recorder.windowTitle(), "Record a voice");
    EXPECT_EQ(ui::withoutAccessKey(recorder.closeButton->text()), "Close");
}

// Every text of `root` and its children a reader or a screen reader meets, with where it is.
void collectTexts(QObject *root, std::vector<std::pair<QString, QString>> &texts) {
    // Drops empty texts, so objects without a caption don't count, and joins the object's name
    // with the kind of text, so a failure tells where the text sits.
    const auto add = [&](QObject *object, const char *what, const QString &text) {
        if (!text.isEmpty())
            texts.emplace_back(object->objectName() + " " + what, ui::withoutAccessKey(text));
    };
    // findChildren searches all levels below the root but leaves out the root itself, which has a
    // title and accessible texts of its own.
    QList<QObject *> objects = root->findChildren<QObject *>();
    objects.prepend(root);
    for (QObject *object : objects) {
        if (auto *action = qobject_cast<QAction *>(object)) {
            // Separators have no caption to translate. Actions named "voice:..." have their
            // caption left out too, while their description is still collected below.
            if (!action->isSeparator() && !action->objectName().startsWith("voice:"))
                add(action, "caption", action->text());
            add(action, "description", accessibleText(action, QAccessible::Description));
        }
        auto *widget = qobject_cast<QWidget *>(object);
        // Actions and other plain objects end here; the remaining texts exist only on widgets.
        if (!widget)
            continue;
        if (widget->isWindow())
            add(widget, "title", widget->windowTitle());
        add(widget, "accessible name", widget->accessibleName());
        add(widget, "accessible description", widget->accessibleDescription());
        if (auto *menu = qobject_cast<QMenu *>(widget))
            add(menu, "title", menu->title());
        // A letter tile shows its letters, which no language changes.
        if (auto *button = qobject_cast<QAbstractButton *>(widget);
            button && !qobject_cast<QToolButton *>(widget))
            add(button, "caption", button->text());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(label, "text", label->text());
    }
}

// Installs a made-up language whose translations carry square brackets, then reads every text of
// three windows. A text without brackets that is not in the fixed list did not come through the
// translation.
TEST(LanguageTexts, AThirdLanguageIsOneFileAndReachesEveryText) {
    Windows w;
    QTemporaryDir voices;
    ui::RecorderWindow recorder(&w.form1, w.player, nullptr, voices.path().toStdString(), {}, {});
    // The designed captions that no language changes.
    QStringList fixed{"Tingaro9",
                      "Language",
                      "Shqip",
                      "English",
                      "Facebook",
                      "?",
                      "Selekcionoj te gjitha",
                      "Kopjoj",
                      "Ngjite (Paste)",
                      "OK",
                      w.form2.Label1->text(),
                      w.form2.Label3->text(),
                      w.form2.Label4->text()};
    // Link captions are names the program takes from its table, so they are expected unchanged in
    // this language too.
    for (const ui::Link &link : ui::linkTable())
        fixed << QString::fromUtf8(link.caption);

    ui::Translations pseudo(QString::fromStdString(
        (platform::executablePath().parent_path() / "test-translations").string()));
    // Without this catalogue no text would carry brackets and every check below would fail, so the
    // test stops here.
    ASSERT_TRUE(pseudo.use("xx"));
    // Qt announces a new translator through LanguageChange events. Delivering those still queued,
    // for all receivers, lets the windows renew their texts before they are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    std::vector<std::pair<QString, QString>> texts;
    for (QObject *window : std::initializer_list<QObject *>{&w.form1, &w.form2, &recorder})
        collectTexts(window, texts);
    // Guards against passing on next to nothing: if the collection found few texts, the loop below
    // would have little to reject.
    ASSERT_GT(texts.size(), 60u);
    int translated = 0;
    for (const auto &[where, text] : texts) {
        // Matches the whole text with its access key removed. A bracketed translation of a fixed
        // caption is not equal to it, so it is still counted and checked.
        if (fixed.contains(text))
            continue;
        ++translated;
        EXPECT_TRUE(text.contains('[') && text.contains(']'))
            << where.toStdString() << ": \"" << text.toStdString() << "\" bypasses the translation";
    }
    // The fixed list must not excuse nearly everything; more than forty texts have to reach the
    // bracket check.
    EXPECT_GT(translated, 40);
}

// With an empty folder no catalogue can be found. Each language is asked for twice, so a message
// repeated at the second attempt would raise the counts below.
TEST(LanguageTexts, AMissingTranslationIsSaidOnceAndTheTextsStayAsWritten) {
    QTemporaryDir empty;
    testing::internal::CaptureStderr();
    {
        // The inner block ends this object's life before the captured output is read, so whatever
        // it writes up to its end is counted.
        ui::Translations language(empty.path());
        language.useDesign();
        language.useDesign();
        // A language whose file is missing is refused with false, at the second attempt as well as
        // the first.
        EXPECT_FALSE(language.use("en"));
        EXPECT_FALSE(language.use("en"));
    }
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(said.count("qtbase_sq.qm"), 1) << said.toStdString();
    EXPECT_EQ(said.count("tingaro9_en.qm"), 1) << said.toStdString();
    // Exactly two lines in all, one for each missing file, so no other message may appear.
    EXPECT_EQ(said.count('\n'), 2) << said.toStdString();
    // Without a translator, Qt returns the source text itself, which is why the captions stay
    // readable in Albanian.
    EXPECT_EQ(QCoreApplication::translate("ui::TForm1", "Lexo"), "Lexo");
}

} // namespace
