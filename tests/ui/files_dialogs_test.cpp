// The system's file dialogs and error box behind ui::FileDialogs, answered as a user would.
#include "ui/files/FileDialogs.h"

#include "platform/settings/Settings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace files_test {
namespace {

// Runs `answer` on the modal window that the next dialog call shows.
template <typename Window> void whenShown(std::function<void(Window &)> answer) {
    // Queued, not run at once: the dialog call made next blocks in an event loop of its own, and
    // this zero timer fires inside that loop. So whenShown must come before the call it answers.
    // The lambda holds its own copy of `answer`, because whenShown has returned by then.
    QTimer::singleShot(0, [answer] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        answer(*window);
    });
}

TEST(FilesDialogs, DialogsOfferTheFilterAndReturnTheChosenPathOrNothing) {
    QTemporaryDir dir;
    QWidget parent;
    platform::Settings settings(dir.filePath("settings.conf"));
    const std::unique_ptr<ui::FileDialogs> dialogs = ui::FileDialogs::system(&parent, settings);
    const QString missing = dir.filePath("not-there.txt");

    // What the dialog looked like while open, copied out for checking after the call. The starting
    // mode and asksBeforeReplacing are values the checks below reject, so an answer that never ran
    // cannot pass for a good one.
    struct Seen {
        QStringList filters;
        QFileDialog::FileMode mode = QFileDialog::Directory;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
        bool asksBeforeReplacing = true;
    };
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        Seen seen;
        // Capturing locals by reference works because the lambda runs during the dialog call
        // below, while `seen` and `missing` still exist.
        whenShown<QFileDialog>([&](QFileDialog &dialog) {
            seen = {dialog.nameFilters(), dialog.fileMode(), dialog.acceptMode(),
                    !dialog.testOption(QFileDialog::DontConfirmOverwrite)};
            dialog.selectFile(missing);
            // Any other mode would answer a missing name with a box of its own: cancel then.
            if (dialog.fileMode() == QFileDialog::AnyFile)
                static_cast<QDialog &>(dialog).accept(); // as the Open or Save button does
            else
                dialog.reject();
        });
        const std::optional<QString> chosen = save ? dialogs->getSaveFileName("Tekst (*.txt)")
                                                   : dialogs->getOpenFileName("Tekst (*.txt)");
        // A name that does not exist is taken, in both dialogs.
        EXPECT_EQ(chosen, missing);
        EXPECT_EQ(seen.filters, QStringList{"Tekst (*.txt)"});
        EXPECT_EQ(seen.mode, QFileDialog::AnyFile);
        EXPECT_EQ(seen.acceptMode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // The dialog must not ask about replacing, since the name can still change after it
        // closes: "notes" is written as notes.txt, and the question has to be about that file.
        if (save) {
            EXPECT_FALSE(seen.asksBeforeReplacing);
        }

        // A cancel gives no value at all, which callers can tell from a chosen path.
        whenShown<QFileDialog>([](QFileDialog &dialog) { dialog.reject(); });
        EXPECT_EQ(save ? dialogs->getSaveFileName("Tekst (*.txt)")
                       : dialogs->getOpenFileName("Tekst (*.txt)"),
                  std::nullopt);
    }
}

TEST(FilesDialogs, ErrorBoxShowsTitleAndMessage) {
    QTemporaryDir dir;
    QWidget parent;
    platform::Settings settings(dir.filePath("settings.conf"));
    const std::unique_ptr<ui::FileDialogs> dialogs = ui::FileDialogs::system(&parent, settings);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // accept() ends the box and lets showError return, so the title, text and icon are read before
    // it.
    whenShown<QMessageBox>([&](QMessageBox &box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        box.accept();
    });
    dialogs->showError("Tingaro9", "Cannot open file \"x\". No such file or directory");
    EXPECT_EQ(title, "Tingaro9");
    EXPECT_EQ(text, "Cannot open file \"x\". No such file or directory");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// Both dialogs open where the last file was chosen, in this run and the next; a cancelled
// dialog and a folder that has gone since change nothing.
TEST(FilesDialogs, DialogsOpenInTheFolderOfTheLastFileChosen) {
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath("settings.conf");
    QDir(dir.path()).mkpath("first");
    QDir(dir.path()).mkpath("second");
    QWidget parent;
    // Answers one dialog and returns the folder it started in. An empty `choose` cancels. The
    // folder is read before selectFile, which can itself move the dialog to the folder of the path
    // it is given.
    const auto ask = [&](ui::FileDialogs &dialogs, bool save, const QString &choose) {
        QString openedIn;
        whenShown<QFileDialog>([&](QFileDialog &dialog) {
            openedIn = dialog.directory().absolutePath();
            if (choose.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.selectFile(choose);
            // QFileDialog makes accept() protected, while it is public in QDialog, hence the cast.
            static_cast<QDialog &>(dialog).accept();
        });
        save ? dialogs.getSaveFileName("Tekst (*.txt)") : dialogs.getOpenFileName("Tekst (*.txt)");
        return openedIn;
    };
    {
        // This scope is the first run: its settings and dialogs are gone before the same settings
        // file is read again below.
        platform::Settings settings(settingsFile);
        const std::unique_ptr<ui::FileDialogs> dialogs = ui::FileDialogs::system(&parent, settings);
        ask(*dialogs, false, dir.filePath("first/a.txt"));
        // The open dialog chose first/a.txt and the save dialog now starts in "first", so the two
        // share one remembered folder.
        EXPECT_EQ(ask(*dialogs, true, dir.filePath("second/b.txt")), dir.filePath("first"));
        EXPECT_EQ(ask(*dialogs, false, {}), dir.filePath("second"));
        // Asked twice: the first cancel shows the folder of b.txt, the second that cancelling left
        // it alone.
        EXPECT_EQ(ask(*dialogs, false, {}), dir.filePath("second"));
    }
    platform::Settings settings(settingsFile);
    const std::unique_ptr<ui::FileDialogs> dialogs = ui::FileDialogs::system(&parent, settings);
    EXPECT_EQ(ask(*dialogs, true, {}), dir.filePath("second"));
    ASSERT_TRUE(QDir(dir.filePath("second")).removeRecursively());
    // Only the vanished folder is ruled out; where the dialog starts instead is left open.
    EXPECT_NE(ask(*dialogs, true, {}), dir.filePath("second"));
}

} // namespace
} // namespace files_test
