#include "ui/voices/VoiceMenu.h"

#include "ui/access/AccessKeys.h"

#include "platform/settings/Settings.h"
#include "platform/sound/SoundRecorder.h"
#include "reading/LetterSounds.h"
#include "reading/VoiceArchive.h"
#include "ui/voices/RecorderWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace ui {

namespace {

std::filesystem::path folderName(const QString &name) {
    return std::filesystem::path(name.toStdString());
}

// Whether `name` is one plain folder name and a voice folder under `root`: a stored name
// cannot lead anywhere else.
bool isVoice(const std::filesystem::path &root, const QString &name) {
    if (name.isEmpty() || root.empty())
        return false;
    const reading::VoiceNameProblem problem = reading::checkVoiceName(root, name.toStdString());
    std::error_code error;
    return problem == reading::VoiceNameProblem::Exists &&
           std::filesystem::is_directory(root / folderName(name), error);
}

} // namespace

VoiceMenu::VoiceMenu(QMenuBar &bar, QAction *before, QWidget &window, platform::SoundPlayer &output,
                     platform::Settings &settings)
    : m_window(window), m_output(output), m_settings(settings),
      m_player(output, m_choice, &reading::soundFolder) {
    menu = new QMenu(QString::fromUtf8("Zëri"), &window);
    menu->setObjectName("Zeri1");
    bar.insertMenu(before, menu);

    m_group = new QActionGroup(this);
    m_group->setExclusive(true);
    programVoice = menu->addAction(QString::fromUtf8("Zëri i programit"));
    programVoice->setObjectName("ZeriProgramit1");
    programVoice->setCheckable(true);
    programVoice->setChecked(true);
    m_group->addAction(programVoice);
    connect(programVoice, &QAction::triggered, this, [this] { choose({}); });
    m_voicesEnd = menu->addSeparator();
    m_voicesEnd->setObjectName("N5");
    // Plain captions: the window gives every menu its access keys.
    recordVoice = menu->addAction(QString::fromUtf8("Regjistro zërin…"));
    recordVoice->setObjectName("RegjistroZerin1");
    exportVoice = menu->addAction(QString::fromUtf8("Eksporto…"));
    exportVoice->setObjectName("EksportoZerin1");
    importVoice = menu->addAction(QString::fromUtf8("Importo…"));
    importVoice->setObjectName("ImportoZerin1");
    connect(recordVoice, &QAction::triggered, this, &VoiceMenu::openRecorder);
    connect(exportVoice, &QAction::triggered, this, &VoiceMenu::exportAVoice);
    connect(importVoice, &QAction::triggered, this, &VoiceMenu::importAVoice);

    connect(menu, &QMenu::aboutToShow, this, &VoiceMenu::refresh);
    restore();
}

VoiceMenu::~VoiceMenu() = default;

bool VoiceMenu::english() const {
    // Access keys may mark the caption ("&Voice").
    return QString(menu->title()).remove(QLatin1Char('&')) == QLatin1String("Voice");
}

void VoiceMenu::restore() {
    const QString name = m_settings.value(platform::Settings::kVoice).toString();
    const std::filesystem::path root = voicesRoot();
    if (!isVoice(root, name))
        return; // the program's own voice, as at every start without a choice
    m_current = name;
    m_choice.set(root / folderName(name));
}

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
    for (QAction *item : m_group->actions()) {
        if (item == programVoice)
            continue;
        m_group->removeAction(item);
        menu->removeAction(item);
        item->deleteLater();
    }
    const std::filesystem::path root = voicesRoot();
    // A voice whose folder went away while in use gives way to the program's own.
    std::error_code error;
    if (!m_current.isEmpty() &&
        !std::filesystem::is_directory(root / folderName(m_current), error)) {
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
        menu->insertAction(m_voicesEnd, item);
        connect(item, &QAction::triggered, this, [this, name] { choose(name); });
    }
    assignAccessKeys(*menu);
}

namespace {

QString say(bool english, const char *shqip, const char *inEnglish) {
    return QString::fromUtf8(english ? inEnglish : shqip);
}

} // namespace

void VoiceMenu::openRecorder() {
    RecorderWindow recorder(&m_window, m_output, platform::makeSoundRecorder(), voicesRoot(),
                            reading::soundFolder(), m_current, english());
    recorder.exec();
    refresh();
}

void VoiceMenu::exportAVoice() {
    const bool en = english();
    const std::filesystem::path root = voicesRoot();
    QStringList names;
    for (const std::string &voice : reading::listVoices(root))
        names << QString::fromStdString(voice);
    const QString title = say(en, "Eksporto zërin", "Export a voice");
    if (names.isEmpty()) {
        QMessageBox::information(&m_window, title,
                                 say(en,
                                     "Nuk ka ende asnjë zë tëndin për të eksportuar. "
                                     "Regjistroje me “Regjistro zërin…”.",
                                     "There is no voice of your own to export yet. Record one "
                                     "with “Record a voice…”."));
        return;
    }
    bool ok = false;
    const QString name =
        QInputDialog::getItem(&m_window, title, say(en, "Zëri:", "Voice:"), names,
                              std::max<qsizetype>(0, names.indexOf(m_current)), false, &ok);
    if (!ok || name.isEmpty())
        return;
    QString file =
        QFileDialog::getSaveFileName(&m_window, title, QDir::home().filePath(name + ".zip"),
                                     say(en, "Arkiv zip (*.zip)", "Zip archive (*.zip)"));
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        file += QLatin1String(".zip");
    const QString failure = reading::exportVoice(
        root / folderName(name), std::filesystem::path(QFile::encodeName(file).toStdString()), en);
    if (!failure.isEmpty())
        QMessageBox::warning(&m_window, title, failure);
    else
        QMessageBox::information(
            &m_window, title,
            say(en, "Zëri “%1” u ruajt në %2.", "The voice “%1” was saved to %2.")
                .arg(name, QDir::toNativeSeparators(file)));
}

void VoiceMenu::importAVoice() {
    const bool en = english();
    const QString title = say(en, "Importo një zë", "Import a voice");
    const QString file = QFileDialog::getOpenFileName(
        &m_window, title, QDir::homePath(), say(en, "Arkiv zip (*.zip)", "Zip archive (*.zip)"));
    if (file.isEmpty())
        return;
    const std::filesystem::path archive(QFile::encodeName(file).toStdString());
    QString name;
    reading::ImportResult result = reading::importVoice(archive, voicesRoot(), name, en);
    // A name that is taken only needs another one; every other refusal is final.
    while (result.nameTaken) {
        bool ok = false;
        name = QInputDialog::getText(&m_window, title,
                                     result.error + "\n" +
                                         say(en, "Emri i ri i zërit:", "New name for the voice:"),
                                     QLineEdit::Normal, name, &ok);
        if (!ok)
            return;
        result = reading::importVoice(archive, voicesRoot(), name, en);
    }
    if (!result.error.isEmpty()) {
        QMessageBox::warning(&m_window, title, result.error);
        return;
    }
    refresh();
    QMessageBox::information(&m_window, title,
                             say(en, "Zëri “%1” u shtua. Zgjidhe te menyja “Zëri”.",
                                 "The voice “%1” was added. Choose it in the “Voice” menu.")
                                 .arg(result.name));
}

} // namespace ui
