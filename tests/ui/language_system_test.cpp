// What comes from the system and from Qt rather than from the program's own texts follows the
// language in use too: the reason a file operation failed, the sizes, dates and types of Qt's
// file dialog, the names of keys in shortcuts.
#include "about_windows.h"

#include "platform/files/TextFile.h"
#include "platform/settings/Settings.h"
#include "platform/sound/AudioFileWriter.h"
#include "reading/VoiceArchive.h"
#include "reading/VoiceTake.h"
#include "ui/files/FileDialogs.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <ostream>
#include <vector>

// A text that differs is printed as text.
static void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using about_test::Windows;

// Each failure is produced anew in each language, and only the end of its message is compared, so
// the wording before the system's reason is left open.
TEST(LanguageSystem, TheSystemsReasonForAFailureIsInTheLanguageInUse) {
    QTemporaryDir temp;
    // This folder is never created, so a path below it fails for want of its parent.
    const QString missing = temp.filePath("mungon");
    // A named pipe exists but is no regular file, which is what two of the cases need; without it
    // they would fail for another reason, so the test stops here if it can't be made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(temp.filePath("pipe")).constData(), 0600), 0);
    struct Case {
        const char *what;
        // Captures the temporary folder and the missing path by reference, so both must outlive
        // the cases.
        std::function<QString()> failure; // the message, which ends with the reason
        QString shqip;
        QString english;
    };
    const Case cases[] = {
        {"opening a folder",
         [&] {
             QString error;
             platform::TextFile::read(temp.path(), error);
             return error;
         },
         "Është dosje", "Is a directory"},
        {"opening a pipe",
         [&] {
             QString error;
             // Nothing opens this pipe for writing, so an ordinary blocking open for reading would
             // wait forever. The read has to refuse it instead.
             platform::TextFile::read(temp.filePath("pipe"), error);
             return error;
         },
         "Nuk është skedar i zakonshëm", "Not a regular file"},
        {"saving into a missing folder",
         [&] {
             QString error;
             platform::TextFile::save(missing + "/a.txt", u"tekst", {}, error);
             return error;
         },
         "Nuk ka skedar ose dosje me këtë emër", "No such file or directory"},
        {"exporting into a missing folder",
         [&] {
             std::string why;
             platform::AudioFileWriter writer;
             writer.open((missing + "/leximi.wav").toStdString(), 22050, why);
             return QString::fromStdString(why);
         },
         "Nuk ka skedar ose dosje me këtë emër", "No such file or directory"},
        {"saving a recording into a missing folder",
         [&] {
             // A few samples make this a real take, so the missing folder is the reason expected
             // in the message.
             const std::int16_t take[] = {0, 100, -100};
             return QString::fromStdString(
                 reading::saveRecording((missing + "/01.9").toStdString(), take));
         },
         "Nuk ka skedar ose dosje me këtë emër", "No such file or directory"},
        {"importing a pipe as a voice",
         [&] {
             return reading::importVoice(temp.filePath("pipe").toStdString(),
                                         temp.filePath("voices").toStdString(), {})
                 .error;
         },
         "Nuk është skedar i zakonshëm", "Not a regular file"},
    };
    Windows w;
    for (const char *language : {"shqip", "english"}) {
        w.form1.SetLanguage(language);
        // Picks the expected column for this round; the same six failures run once per language on
        // the same windows.
        const bool shqip = QLatin1String(language) == QLatin1String("shqip");
        for (const Case &c : cases) {
            const QString said = c.failure();
            EXPECT_TRUE(said.endsWith(shqip ? c.shqip : c.english))
                << c.what << " in " << language << ": " << said.toStdString();
        }
    }
}

// What the file dialog's detail view shows: its header, and each entry's size, type and date.
struct Listing {
    QStringList header;
    // Keyed by entry name, so the order in which the dialog sorts its rows doesn't matter. The
    // list holds what is left of the row: size at 0, type at 1, date at 2.
    std::map<QString, QStringList> entries;
};

// Opens the program's own file dialog on the folder, reads its detail view from inside the modal
// loop and closes it again. The caller must give the exact number of entries, since the listing
// counts as complete only when the row count equals it.
Listing listingOf(const QString &folder, int entryCount) {
    QWidget parent;
    QTemporaryDir dir;
    platform::Settings settings(dir.filePath("settings.conf"));
    // The folder reaches the dialog through the stored setting, because getOpenFileName is given
    // only a filter. The settings file lives in a temporary folder of its own, so nothing carries
    // over between calls.
    settings.setValue(platform::Settings::kFileFolder, folder);
    const std::unique_ptr<ui::FileDialogs> dialogs = ui::FileDialogs::system(&parent, settings);
    Listing listing;
    // Queued before the dialog opens, because getOpenFileName blocks until the dialog closes. The
    // timer fires in the dialog's own event loop, while the locals captured by reference are still
    // alive.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *view = dialog->findChild<QTreeView *>("treeView");
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel *model = view->model();
        // Qt's file system model gathers file details in the background, so rows can be there
        // before their dates. The listing is ready only when the count is right and column 3 has
        // text in every row.
        const auto dated = [&] {
            const QModelIndex root = view->rootIndex();
            if (model->rowCount(root) != entryCount)
                return false;
            for (int row = 0; row < entryCount; ++row)
                if (model->index(row, 3, root).data().toString().isEmpty())
                    return false;
            return true;
        };
        // The wait keeps events running, so the model can fill in while it is polled, for up to
        // ten seconds. A timeout is only an EXPECT, so the code still goes on to close the dialog.
        EXPECT_TRUE(QTest::qWaitFor(dated, 10'000)) << "the folder was never listed";
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
            listing.header << model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            QStringList texts;
            for (int column = 0; column < 4; ++column)
                texts << model->index(row, column, view->rootIndex()).data().toString();
            // takeFirst removes the name and uses it as the key, and the assignment then stores
            // the shortened list: a row of name, size, type and date becomes name -> size, type,
            // date.
            listing.entries[texts.takeFirst()] = texts;
        }
        // Ends the modal loop; until then getOpenFileName does not return and the test stands
        // still.
        dialog->reject();
    });
    dialogs->getOpenFileName("Tekst (*.txt)");
    return listing;
}

TEST(LanguageSystem, TheFileDialogListsSizesTypesAndDatesInTheLanguageInUse) {
    QTemporaryDir folder;
    QFile text(folder.filePath("mesimi.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Mirë se erdhe!\n");
    // The text must reach the disk before the time is set, since a later write would replace the
    // fixed modification time with the current one.
    text.flush();
    const QDateTime written(QDate(2024, 3, 5), QTime(14, 7));
    ASSERT_TRUE(text.setFileTime(written, QFileDevice::FileModificationTime));
    text.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir("dosja"));

    // The expected sizes and dates are computed with QLocale rather than written out, so they
    // follow the locale data of the Qt in use.
    const QLocale albanian(QLocale::Albanian, QLocale::Albania);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString dateShqip = albanian.toString(written, QLocale::ShortFormat);
    const QString dateEnglish = english.toString(written, QLocale::ShortFormat);
    // If both languages wrote this date alike, the comparisons below could not tell which one the
    // dialog used.
    ASSERT_NE(dateShqip, dateEnglish);

    Windows w;
    // Two entries: mesimi.txt and the folder dosja. No language has been set yet, so this also
    // checks that the program starts in Albanian.
    Listing shqip = listingOf(folder.path(), 2);
    EXPECT_EQ(shqip.header.join(" | "), "Emri | Madhësia | Lloji | Ndryshuar më");
    // Only the folder's type is compared, because its modification time is the moment the test
    // ran.
    EXPECT_EQ(shqip.entries["dosja"].value(1), "Dosje");
    EXPECT_EQ(shqip.entries["mesimi.txt"].join(" | "), albanian.formattedDataSize(text.size()) +
                                                           " | Dokument në tekst të thjeshtë | " +
                                                           dateShqip);

    w.form1.SetLanguage("english");
    Listing inEnglish = listingOf(folder.path(), 2);
    EXPECT_EQ(inEnglish.header.join(" | "), "Name | Size | Type | Date Modified");
    EXPECT_EQ(inEnglish.entries["dosja"].value(1), "Folder");
    EXPECT_EQ(inEnglish.entries["mesimi.txt"].join(" | "),
              english.formattedDataSize(text.size()) + " | plain text document | " + dateEnglish);
}

// NativeText goes through Qt's translations, so the same key sequence must give another text once
// the language changes.
TEST(LanguageSystem, ShortcutsNameTheKeysAsTheLanguageDoes) {
    struct Case {
        QKeySequence keys;
        QString shqip;
        QString english;
    };
    // The modifiers keep their labels in Albanian, as the keys themselves show them.
    const Case cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Space), "Ctrl+Hapësirë", "Ctrl+Space"},
        {QKeySequence(Qt::Key_Delete), "Fshi", "Del"},
        {QKeySequence(Qt::SHIFT | Qt::Key_Home), "Shift+Shtëpia", "Shift+Home"},
        {QKeySequence(Qt::ALT | Qt::Key_Left), "Alt+Majtas", "Alt+Left"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "Ctrl+Shift+Z", "Ctrl+Shift+Z"},
    };
    Windows w;
    // As the menus show them: "?" is F9, the text's size Ctrl and a key.
    const auto menuShortcuts = [&] {
        // Collects the non-empty shortcuts of all the actions below the main window, sorted so
        // that the comparison doesn't depend on the order in which they are found.
        QStringList shown;
        for (QAction *action : w.form1.findChildren<QAction *>())
            if (!action->shortcut().isEmpty())
                shown << action->shortcut().toString(QKeySequence::NativeText);
        shown.sort();
        return shown;
    };
    const QStringList designed = menuShortcuts();
    EXPECT_TRUE(designed.contains("F9")) << designed.join(' ').toStdString();
    EXPECT_TRUE(designed.contains("Ctrl+0")) << designed.join(' ').toStdString();
    for (const Case &c : cases)
        EXPECT_EQ(c.keys.toString(QKeySequence::NativeText), c.shqip);

    // The list taken in Albanian must equal the one in English, so the menus can use only keys
    // named alike in both. F9 and Ctrl+0 pass; a menu shortcut on Delete would turn from "Fshi" to
    // "Del" and fail here.
    w.form1.SetLanguage("english");
    EXPECT_EQ(menuShortcuts(), designed);
    for (const Case &c : cases)
        EXPECT_EQ(c.keys.toString(QKeySequence::NativeText), c.english);
}

} // namespace
