/*
 * Offers the voices the reading can use as a menu of exclusive, checkable items, and starts
 * recording, exporting and importing from the same menu. The state shared by all of it is a pair:
 * m_current holds the voice's name and m_choice its folder, both empty for the program's own
 * voice, and they must change together. At start the pair comes from the stored setting;
 * afterwards a click goes through choose(), which sets the pair, stores the name and rebuilds the
 * items. The items themselves are rebuilt from the folders on disk each time the menu is about to
 * show, so the disk, not the menu, decides which voices exist.
 */
#include "ui/voices/VoiceMenu.h"

#include "ui/access/AccessKeys.h"
#include "ui/files/FileDialogs.h"

#include "platform/settings/Settings.h"
#include "platform/sound/SoundRecorder.h"
#include "reading/LetterSounds.h"
#include "reading/VoiceArchive.h"
#include "ui/voices/RecorderWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <thread>

namespace ui {

namespace {

// Goes through UTF-8 both ways: listVoices() names are read with fromStdString(), so a listed name
// leads back to its own folder.
std::filesystem::path folderName(const QString &name) {
    return std::filesystem::path(name.toStdString());
}

// Whether `name` is one plain folder name and a voice folder under `root`: a stored name
// cannot lead anywhere else.
bool isVoice(const std::filesystem::path &root, const QString &name) {
    // With an empty root the joined path would be relative and be looked up in the working
    // directory, so that case is refused before anything else.
    if (name.isEmpty() || root.empty())
        return false;
    const reading::VoiceNameProblem problem = reading::checkVoiceName(root, name.toStdString());
    // Taking an error code keeps is_directory() from throwing: a folder that cannot be examined
    // simply counts as no voice.
    std::error_code error;
    return problem == reading::VoiceNameProblem::Exists &&
           std::filesystem::is_directory(root / folderName(name), error);
}

} // namespace

VoiceMenu::VoiceMenu(QMenuBar &bar, QAction *before, QWidget &window, platform::SoundPlayer &output,
                     platform::Settings &settings)
    : m_window(window), m_output(output), m_settings(settings) {
    menu = new QMenu(&window);
    menu->setObjectName("Zeri1");
    bar.insertMenu(before, menu);

    m_group = new QActionGroup(this);
    m_group->setExclusive(true);
    programVoice = menu->addAction(QString());
    programVoice->setObjectName("ZeriProgramit1");
    programVoice->setCheckable(true);
    programVoice->setChecked(true);
    m_group->addAction(programVoice);
    connect(programVoice, &QAction::triggered, this, [this] { choose({}); });
    m_voicesEnd = menu->addSeparator();
    m_voicesEnd->setObjectName("N5");
    // Plain captions: the window gives every menu its access keys.
    recordVoice = menu->addAction(QString());
    recordVoice->setObjectName("RegjistroZerin1");
    exportVoice = menu->addAction(QString());
    exportVoice->setObjectName("EksportoZerin1");
    importVoice = menu->addAction(QString());
    importVoice->setObjectName("ImportoZerin1");
    connect(recordVoice, &QAction::triggered, this, &VoiceMenu::openRecorder);
    connect(exportVoice, &QAction::triggered, this, &VoiceMenu::exportAVoice);
    connect(importVoice, &QAction::triggered, this, &VoiceMenu::importAVoice);

    retranslate();
    // Until the first opening the menu holds only its fixed items; a voice taken up by restore()
    // gets its ticked item here.
    connect(menu, &QMenu::aboutToShow, this, &VoiceMenu::refresh);
    restore();
}

VoiceMenu::~VoiceMenu() = default;

void VoiceMenu::retranslate() {
    menu->setTitle(tr("Zëri"));
    programVoice->setText(tr("Zëri i programit"));
    recordVoice->setText(tr("Regjistro zërin…"));
    exportVoice->setText(tr("Eksporto…"));
    importVoice->setText(tr("Importo…"));
}

void VoiceMenu::restore() {
    const QString name = m_settings.value(platform::Settings::kVoice).toString();
    const std::filesystem::path root = voicesRoot();
    if (!isVoice(root, name))
        return; // the program's own voice, as at every start without a choice
    m_current = name;
    m_choice.set(root / folderName(name));
}

// An empty name, or one that is no voice folder any more, ends in the same state: both members
// empty and an empty name stored. The new choice is in use before it is stored, so when storing
// fails it still holds for this run and only the message goes out.
void VoiceMenu::choose(const QString &name) {
    const std::filesystem::path root = voicesRoot();
    const bool exists = isVoice(root, name);
    m_current = exists ? name : QString();
    m_choice.set(exists ? root / folderName(name) : std::filesystem::path());
    if (!m_settings.setValue(platform::Settings::kVoice, m_current))
        emit notSaved(
            tr("Zgjedhja e zërit nuk u ruajt: skedari i cilësimeve nuk mund të shkruhet."));
    refresh();
}

void VoiceMenu::refresh() {
    // actions() returns a list of its own, so taking items out of the group does not disturb the
    // loop.
    for (QAction *item : m_group->actions()) {
        if (item == programVoice)
            continue;
        m_group->removeAction(item);
        menu->removeAction(item);
        // Deletion waits for the event loop because choose() gets here from the triggered signal
        // of one of these very items, which must outlive its own signal.
        item->deleteLater();
    }
    const std::filesystem::path root = voicesRoot();
    reading::removeLeftoverImports(root);
    // A voice whose folder went away while in use gives way to the program's own.
    std::error_code error;
    if (!m_current.isEmpty() &&
        !std::filesystem::is_directory(root / folderName(m_current), error)) {
        // Only the members are cleared; the stored setting keeps the name, so the voice is taken
        // up again at a later start if its folder is back by then.
        m_current.clear();
        m_choice.set({});
    }
    programVoice->setChecked(m_current.isEmpty());
    for (const std::string &voice : reading::listVoices(root)) {
        const QString name = QString::fromStdString(voice);
        // A name's own '&' is no access key.
        auto *item = new QAction(QString(name).replace(u'&', QStringLiteral("&&")), menu);
        item->setObjectName(QStringLiteral("voice:") + name);
        item->setCheckable(true);
        item->setChecked(name == m_current);
        m_group->addAction(item);
        // Inserting each item before the same separator keeps the order of listVoices(), below the
        // program's own voice.
        menu->insertAction(m_voicesEnd, item);
        connect(item, &QAction::triggered, this, [this, name] { choose(name); });
    }
    // The voice items are new after every rebuild, so the keys have to be given out again, once
    // all the items are in place.
    assignAccessKeys(*menu);
}

void VoiceMenu::openRecorder() {
    RecorderWindow recorder(&m_window, m_output, platform::makeSoundRecorder(), voicesRoot(),
                            reading::soundFolder(), m_current);
    // The voice in use keeps being used under its new name; once removed, the program's own
    // reads, and the setting follows either way.
    connect(&recorder, &RecorderWindow::voiceRenamed, this,
            [this](const QString &from, const QString &to) {
                if (from == m_current)
                    choose(to);
            });
    connect(&recorder, &RecorderWindow::voiceRemoved, this, [this](const QString &name) {
        if (name == m_current)
            choose({});
    });
    recorder.exec();
    refresh();
}

void VoiceMenu::exportAVoice() {
    const std::filesystem::path root = voicesRoot();
    QStringList names;
    for (const std::string &voice : reading::listVoices(root))
        names << QString::fromStdString(voice);
    const QString title = tr("Eksporto zërin");
    if (names.isEmpty()) {
        QMessageBox::information(&m_window, title,
                                 tr("Nuk ka ende asnjë zë tëndin për të eksportuar. "
                                    "Regjistroje me “Regjistro zërin…”."));
        return;
    }
    bool ok = false;
    const QString name =
        QInputDialog::getItem(&m_window, title, tr("Zëri:"), names,
                              std::max<qsizetype>(0, names.indexOf(m_current)), false, &ok);
    if (!ok || name.isEmpty())
        return;
    QString file = chooseFile(&m_window, QFileDialog::AcceptSave, title,
                              QDir::home().filePath(name + ".zip"), tr("Arkiv zip (*.zip)"));
    if (file.isEmpty())
        return;
    // "ana" becomes "ana.zip", while "ana.ZIP" stays as typed.
    if (!file.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        file += QLatin1String(".zip");
    const QString failure = reading::exportVoice(
        root / folderName(name), std::filesystem::path(QFile::encodeName(file).toStdString()));
    if (!failure.isEmpty())
        QMessageBox::warning(&m_window, title, failure);
    else
        QMessageBox::information(
            &m_window, title,
            tr("Zëri “%1” u ruajt në %2.").arg(name, QDir::toNativeSeparators(file)));
}

reading::ImportResult VoiceMenu::importAway(const std::filesystem::path &archive,
                                            const QString &name) {
    // Unpacking and checking 32 recordings takes a while: the window goes on meanwhile, with
    // the command off so that no second import starts over this one.
    const std::filesystem::path root = voicesRoot();
    reading::ImportResult result;
    QEventLoop waiting;
    importVoice->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    // The worker uses this function's locals by reference, so the function must not return before
    // join(). The result is read only after join(), which makes the worker's write visible here.
    std::thread worker([&] {
        result = reading::importVoice(archive, root, name);
        // The queued call is delivered by the waiting loop in this thread, so a worker that
        // finishes before exec() starts still ends the wait.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    worker.join();
    QGuiApplication::restoreOverrideCursor();
    importVoice->setEnabled(true);
    return result;
}

void VoiceMenu::importAVoice() {
    const QString title = tr("Importo një zë");
    const std::filesystem::path root = voicesRoot();
    // Checked before the file dialog, so that nobody picks an archive that could not be stored
    // anyway.
    if (root.empty()) {
        QMessageBox::warning(&m_window, title,
                             tr("Nuk u gjet dosja e përdoruesit (as $HOME, as "
                                "$XDG_DATA_HOME): zëri nuk ka ku të ruhet, prandaj nuk "
                                "u importua asgjë."));
        return;
    }
    const QString file = chooseFile(&m_window, QFileDialog::AcceptOpen, title, QDir::homePath(),
                                    tr("Arkiv zip (*.zip)"));
    if (file.isEmpty())
        return;
    const std::filesystem::path archive(QFile::encodeName(file).toStdString());
    QString name;
    reading::ImportResult result = importAway(archive, name);
    // A name that is taken or too long only needs another one, offered shortened when too long;
    // every other refusal is final.
    while (result.nameTaken || result.nameTooLong) {
        // The field is filled with the shortened name when the last one was too long, otherwise
        // with the name last tried: after "Ana" turns out to be taken, it shows "Ana" again for
        // editing.
        if (result.nameTooLong)
            name = result.shorterName;
        bool ok = false;
        name =
            QInputDialog::getText(&m_window, title, result.error + "\n" + tr("Emri i ri i zërit:"),
                                  QLineEdit::Normal, name, &ok);
        if (!ok)
            return;
        // Each new name runs the whole import again from the archive, and the fresh result decides
        // whether to ask once more.
        result = importAway(archive, name);
    }
    if (!result.error.isEmpty()) {
        QMessageBox::warning(&m_window, title, result.error);
        return;
    }
    // The new voice is only listed, not chosen: m_current stays as it was, and the message tells
    // where to pick it.
    refresh();
    QMessageBox::information(&m_window, title,
                             tr("Zëri “%1” u shtua. Zgjidhe te menyja “Zëri”.").arg(result.name));
}

} // namespace ui
