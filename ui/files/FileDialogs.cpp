/*
 * Runs Qt's modal file dialogs and message boxes for callers that need a file name or an answer.
 * SystemFileDialogs sends both its open and save questions through run(), which starts in the
 * folder kept in the settings and writes the new folder back once a file is chosen. chooseFile()
 * is a separate one-off question that leaves those settings alone. Both paths install
 * LocalisedListing on the dialog before it is shown, so that sizes and dates follow the default
 * locale.
 */
#include "ui/files/FileDialogs.h"

#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace ui {

namespace {

// The dialog's list of files with the size and date columns in the default locale.
class LocalisedListing final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Other roles (icons, alignment, editing) pass through unchanged, as does everything when
        // the source is no QFileSystemModel.
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        // The file model understands only its own indexes, so the proxy's index is mapped back
        // before size or date is asked for.
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn:
            // A folder leaves the switch and keeps the model's own text. For a file of 1536 bytes
            // the number reads 1.50 in English and 1,50 in a locale with a decimal comma.
            if (!files->isDir(file))
                return QLocale().formattedDataSize(files->size(file));
            break;
        case kDateColumn:
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // QFileSystemModel's columns: name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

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
        // Without this option Qt's dialog would put an overwrite question of its own, besides
        // confirmReplace().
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
        // Escape or closing the box counts as this button, so only a click on the other one
        // returns true.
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
        listFilesInTheInterfaceLocale(dialog);
        dialog.setNameFilter(filter);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOptions(options);
        const QString folder = m_settings.value(platform::Settings::kFileFolder).toString();
        // A remembered folder that has since been deleted or unmounted is passed over, and the
        // dialog picks its own starting place.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            dialog.setDirectory(folder);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty() || files.first().isEmpty())
            return std::nullopt;
        // Reached only after a confirmed choice, so cancelling keeps the earlier folder. Choosing
        // /home/a/b.txt stores /home/a.
        m_settings.setValue(platform::Settings::kFileFolder,
                            QFileInfo(files.first()).absolutePath());
        return files.first();
    }

    // Turns null if the parent widget is destroyed first; later dialogs then open without a
    // parent.
    QPointer<QWidget> m_parent;
    platform::Settings &m_settings;
};

} // namespace

QString chooseFile(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title,
                   const QString &start, const QString &filter) {
    QFileDialog dialog(parent, title, start, filter);
    listFilesInTheInterfaceLocale(dialog);
    dialog.setAcceptMode(mode);
    // Reading needs a file that exists, while saving must accept a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string for an empty list, the same result as cancelling.
    return dialog.selectedFiles().value(0);
}

void listFilesInTheInterfaceLocale(QFileDialog &dialog) {
    // The dialog is the proxy's parent and deletes it.
    dialog.setProxyModel(new LocalisedListing(&dialog));
}

// The result holds `settings` by reference, so the settings must outlive it.
std::unique_ptr<FileDialogs> FileDialogs::system(QWidget *parent, platform::Settings &settings) {
    return std::make_unique<SystemFileDialogs>(parent, settings);
}

} // namespace ui
