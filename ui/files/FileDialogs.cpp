#include "ui/files/FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>

#include <mutex>

namespace ui {

namespace {

// Qt's file dialogs keep their folder history, sizes and view in Qt's own settings file
// (~/.config/QtProject.conf), though this program stores no settings anywhere. Qt offers no switch
// for that, and the dialogs ask for that file by name, so the folder of a user's settings files
// is made one that can hold none: under a device, nothing is read and nothing can be created.
void storeNoSettings() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    });
}

class SystemFileDialogs final : public FileDialogs {
public:
    explicit SystemFileDialogs(QWidget *parent) : m_parent(parent) { storeNoSettings(); }

    std::optional<QString> getOpenFileName(const QString &filter) override {
        // AnyFile rather than ExistingFile: a name that does not exist is handed on, and
        // opening it then reports why it failed.
        return run(filter, QFileDialog::AcceptOpen, {});
    }

    std::optional<QString> getSaveFileName(const QString &filter) override {
        return run(filter, QFileDialog::AcceptSave, QFileDialog::DontConfirmOverwrite);
    }

    bool confirmReplace(const QString &path) override {
        // Qt has no Albanian translation of its own buttons: they are captioned here.
        QMessageBox box(
            QMessageBox::Warning, QStringLiteral("Tingaro9"),
            QCoreApplication::translate("FileDialogs", "Skedari \"%1\" ekziston. Ta zëvendësoj?")
                .arg(QDir::toNativeSeparators(path)),
            QMessageBox::NoButton, m_parent);
        QPushButton *replace = box.addButton(
            QCoreApplication::translate("FileDialogs", "Zëvendësoje"), QMessageBox::YesRole);
        QPushButton *keep = box.addButton(
            QCoreApplication::translate("FileDialogs", "Mos e zëvendëso"), QMessageBox::NoRole);
        box.setDefaultButton(keep);
        box.setEscapeButton(keep);
        box.exec();
        return box.clickedButton() == replace;
    }

    void showError(const QString &title, const QString &message) override {
        QMessageBox::critical(m_parent, title, message);
    }

private:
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

    QPointer<QWidget> m_parent;
};

} // namespace

std::unique_ptr<FileDialogs> FileDialogs::system(QWidget *parent) {
    return std::make_unique<SystemFileDialogs>(parent);
}

} // namespace ui
