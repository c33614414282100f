#pragma once
// The file dialogs and the error box of the file commands, behind one interface so that tests can
// answer them without a modal window.

#include <QFileDialog>
#include <QString>

#include <memory>
#include <optional>

namespace platform {
class Settings;
}

namespace ui {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // A file to read, offered among the files `filter` matches ("Name (*.ext)"). The file need
    // not exist. Nothing when the dialog is cancelled.
    virtual std::optional<QString> getOpenFileName(const QString &filter) = 0;

    // A file to write; an existing file is chosen without a question (the caller asks, once it
    // knows the whole name). Nothing when cancelled.
    virtual std::optional<QString> getSaveFileName(const QString &filter) = 0;

    // Whether the existing file `path` may be replaced; the answer is no unless the user says yes.
    virtual bool confirmReplace(const QString &path) = 0;

    // Tells the user that a command failed.
    virtual void showError(const QString &title, const QString &message) = 0;
    // Tells the user something they should know about a command that worked.
    virtual void showNotice(const QString &title, const QString &message) = 0;

    // The platform's modal dialogs and message box, over `parent`. The dialogs open in the folder
    // of the last file chosen, which `settings` keeps from one run to the next.
    static std::unique_ptr<FileDialogs> system(QWidget *parent, platform::Settings &settings);
};

// Asks for a file in Qt's file dialog, as QFileDialog::getOpenFileName and getSaveFileName do, in
// the interface's language: sizes, dates and file types included. Empty when cancelled.
QString chooseFile(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title,
                   const QString &start, const QString &filter);

// Qt's file dialog writes its files' sizes and dates in the system's locale, whatever the
// interface's language: `dialog` writes them in the default locale, which the language sets.
void listFilesInTheInterfaceLocale(QFileDialog &dialog);

} // namespace ui
