/*
 * Shows the open, save and error dialogs behind the FileDialogs interface, blocking until the user
 * answers. Both file choices go through one helper that hands back a single path or nothing, and
 * the caller owns the object it gets from the factory.
 */
#include "ui/FileDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace {

class SystemFileDialogs final : public FileDialogs {
public:
    explicit SystemFileDialogs(QWidget *parent) : m_parent(parent) {}

    std::optional<QString> getOpenFileName(const QString &filter) override {
        // AnyFile rather than ExistingFile: a name that does not exist is handed on, and
        // opening it then reports why it failed.
        return run(filter, QFileDialog::AcceptOpen, {});
    }

    std::optional<QString> getSaveFileName(const QString &filter) override {
        // The name of an existing file comes back without a question about overwriting it.
        return run(filter, QFileDialog::AcceptSave, QFileDialog::DontConfirmOverwrite);
    }

    void showError(const QString &title, const QString &message) override {
        QMessageBox::critical(m_parent, title, message);
    }

private:
    // Cancelling and accepting without a name both give nullopt, so a returned path is never
    // empty.
    std::optional<QString> run(const QString &filter, QFileDialog::AcceptMode mode,
                               QFileDialog::Options options) {
        QFileDialog dialog(m_parent);
        dialog.setNameFilter(filter);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOptions(options);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty() || files.first().isEmpty())
            return std::nullopt;
        return files.first();
    }

    // Becomes null if the parent widget is destroyed first; later dialogs then open without a
    // parent.
    QPointer<QWidget> m_parent;
};

} // namespace

std::unique_ptr<FileDialogs> FileDialogs::system(QWidget *parent) {
    return std::make_unique<SystemFileDialogs>(parent);
}
