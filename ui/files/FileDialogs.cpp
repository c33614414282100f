#include "ui/files/FileDialogs.h"

#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace ui {

namespace {

class SystemFileDialogs final : public FileDialogs {
public:
    SystemFileDialogs(QWidget *parent, platform::Settings &settings)
        : m_parent(parent), m_settings(settings) {}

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
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tingaro9"),
                        QCoreApplication::translate("ui::FileDialogs",
                                                    "Skedari \"%1\" ekziston. Ta zëvendësoj?")
                            .arg(QDir::toNativeSeparators(path)),
                        QMessageBox::NoButton, m_parent);
        QPushButton *replace = box.addButton(
            QCoreApplication::translate("ui::FileDialogs", "Zëvendësoje"), QMessageBox::YesRole);
        QPushButton *keep = box.addButton(
            QCoreApplication::translate("ui::FileDialogs", "Mos e zëvendëso"), QMessageBox::NoRole);
        box.setDefaultButton(keep);
        box.setEscapeButton(keep);
        box.exec();
        return box.clickedButton() == replace;
    }

    void showError(const QString &title, const QString &message) override {
        QMessageBox::critical(m_parent, title, message);
    }

    void showNotice(const QString &title, const QString &message) override {
        QMessageBox::information(m_parent, title, message);
    }

private:
    std::optional<QString> run(const QString &filter, QFileDialog::AcceptMode mode,
                               QFileDialog::Options options) {
        QFileDialog dialog(m_parent);
        dialog.setNameFilter(filter);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOptions(options);
        const QString folder = m_settings.value(platform::Settings::kFileFolder).toString();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            dialog.setDirectory(folder);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty() || files.first().isEmpty())
            return std::nullopt;
        m_settings.setValue(platform::Settings::kFileFolder,
                            QFileInfo(files.first()).absolutePath());
        return files.first();
    }

    QPointer<QWidget> m_parent;
    platform::Settings &m_settings;
};

} // namespace

std::unique_ptr<FileDialogs> FileDialogs::system(QWidget *parent, platform::Settings &settings) {
    return std::make_unique<SystemFileDialogs>(parent, settings);
}

} // namespace ui
