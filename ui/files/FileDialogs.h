#pragma once
// The file dialogs and the error box of the file commands, behind one interface so that tests can
// answer them without a modal window.

#include <QString>

#include <memory>
#include <optional>

class QWidget;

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

    // A file to write; an existing file is chosen without a question. Nothing when cancelled.
    virtual std::optional<QString> getSaveFileName(const QString &filter) = 0;

    // Tells the user that a command failed.
    virtual void showError(const QString &title, const QString &message) = 0;

    // The platform's modal dialogs and message box, over `parent`. The dialogs open in the folder
    // of the last file chosen, which `settings` keeps from one run to the next.
    static std::unique_ptr<FileDialogs> system(QWidget *parent, platform::Settings &settings);
};

} // namespace ui
