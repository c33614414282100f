/*
 * Records, plays and shows one letter of one voice at a time, with the files as the record of what
 * exists: a letter is recorded when its file is in the voice's folder. The voice comes from
 * voiceBox and the letter from m_letter, counted from 1. A take goes from record() through
 * showProgress(), which draws it on a timer, to stopRecording(), which saves it under the voice
 * and letter current at that moment. Messages go through say(), which can repeat them in another
 * language. Playing runs in threads, each joining the one before, the last joined by the
 * destructor.
 */
#include "ui/voices/RecorderWindow.h"

#include "platform/files/SystemReason.h"
#include "platform/sound/SoundPlayer.h"
#include "ui/voices/RecorderAccessible.h"
#include "reading/VoiceTake.h"
#include "reading/Voices.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace ui {

RecorderWindow::RecorderWindow(QWidget *parent, platform::SoundPlayer &player,
                               std::unique_ptr<platform::SoundRecorder> recorder,
                               std::filesystem::path voicesRoot,
                               std::filesystem::path programFolder, const QString &voice)
    : QDialog(parent), m_player(player), m_recorder(std::move(recorder)),
      m_voicesRoot(std::move(voicesRoot)), m_programFolder(std::move(programFolder)),
      m_inUse(voice) {
    setObjectName("RecorderWindow");
    // Before the controls are made, so that the factory is in place when Qt first asks for the
    // accessible interface of a tile or the status line.
    installRecorderAccessibility();

    createControls(voice);
    retranslate();

    m_progress = new QTimer(this);
    m_progress->setInterval(50);

    // Connected after createControls, so that filling the list there does not run voiceChanged on
    // a half-made window; it is called once by hand below.
    connect(voiceBox, &QComboBox::currentIndexChanged, this, &RecorderWindow::voiceChanged);
    connect(newVoiceButton, &QPushButton::clicked, this, &RecorderWindow::askNewVoice);
    connect(renameButton, &QPushButton::clicked, this, &RecorderWindow::askRenameVoice);
    connect(deleteVoiceButton, &QPushButton::clicked, this, &RecorderWindow::deleteVoice);
    connect(clearButton, &QPushButton::clicked, this, &RecorderWindow::clearLetter);
    connect(recordButton, &QPushButton::clicked, this, &RecorderWindow::record);
    connect(stopButton, &QPushButton::clicked, this, &RecorderWindow::stopRecording);
    connect(playButton, &QPushButton::clicked, this, &RecorderWindow::play);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_progress, &QTimer::timeout, this, &RecorderWindow::showProgress);

    // Set before voiceChanged and updateControls run, as both go by it; without a recorder it
    // stays false.
    m_microphone = m_recorder && m_recorder->available();
    // A microphone plugged in or pulled out, or lost with the sound server, is noticed while the
    // window is open.
    m_microphoneWatch = new QTimer(this);
    m_microphoneWatch->setInterval(kMicrophoneWatchInterval);
    connect(m_microphoneWatch, &QTimer::timeout, this, &RecorderWindow::watchMicrophone);
    // watchMicrophone uses m_recorder without a test, so its timer runs only when there is one.
    if (m_recorder)
        m_microphoneWatch->start();
    // Says its hint first, so that a missing folder or microphone, the more pressing news,
    // replaces it.
    voiceChanged();
    if (!hasUserFolder()) {
        newVoiceButton->setEnabled(false);
        say([this] { return noUserFolder(); });
    } else if (!m_microphone)
        say([this] {
            return tr("Nuk u gjet asnjë mikrofon: regjistrimi nuk mund të bëhet. Gjithçka tjetër "
                      "punon si zakonisht.");
        });
    selectLetter(1);
    tiles[0]->setFocus();
}

RecorderWindow::~RecorderWindow() {
    // A take still running is dropped here; done() is what saves one.
    if (m_recorder)
        m_recorder->stop();
    // A letter still sounding ends on its own within 1.5 s.
    if (m_playing.joinable())
        m_playing.join();
}

QString RecorderWindow::voice() const {
    return voiceBox->currentText();
}

std::filesystem::path RecorderWindow::voiceFolder() const {
    if (voice().isEmpty())
        return {};
    return m_voicesRoot / std::filesystem::path(voice().toStdString());
}

// Without a voice this is a bare file name, relative to the working directory, so callers test
// voice() before they use it.
std::filesystem::path RecorderWindow::letterFile(int number) const {
    return voiceFolder() / reading::recordingFile(number);
}

// Messages outlive the call that made them, so they must capture texts by value: one about a
// letter goes on naming it after the selection has moved. An empty function clears the line.
void RecorderWindow::say(std::function<QString()> message) {
    // Kept as a function, so that a change of language says it again in the new one.
    m_said = std::move(message);
    const QString text = m_said ? m_said() : QString();
    status->setText(text);
    announceStatus(*status);
}

void RecorderWindow::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    retranslate();
    for (int number = 1; number <= reading::kRecordingCount; ++number)
        updateTile(number);
    say(m_said);
}

void RecorderWindow::voiceChanged() {
    if (m_recorder && m_recorder->recording())
        stopRecording();
    for (int number = 1; number <= reading::kRecordingCount; ++number)
        updateTile(number);
    updateControls();
    showRecording();
    // Without a microphone neither hint is said, and the line keeps what it said about that.
    if (voice().isEmpty() && m_microphone)
        say([=, this] { return tr("Krijo së pari një zë të ri me “Zë i ri…”."); });
    else if (m_microphone)
        say([=, this] {
            return tr("Zgjidh shkronjën me shigjetat; R regjistron, S ndalon dhe ruan, Hapësira e "
                      "dëgjon.");
        });
}

// Looks at the disk each time. The error_code form does not throw, and a file that cannot be
// looked up counts as not recorded.
bool RecorderWindow::recorded(int number) const {
    std::error_code error;
    return !voice().isEmpty() && std::filesystem::is_regular_file(letterFile(number), error);
}

void RecorderWindow::updateTile(int number) {
    QToolButton *tile = tiles[std::size_t(number - 1)];
    const QString letters = QString::fromStdString(reading::recordingLetters(number));
    const bool recorded = this->recorded(number);
    tile->setText(letters + (recorded ? QStringLiteral("\n✓") : QStringLiteral("\n·")));
    tile->setAccessibleName(letters + ": " +
                            (recorded ? tr("e regjistruar") : tr("ende pa regjistruar")));
    tile->setProperty("recorded", recorded);
}

// Works out each state afresh, so call it after any change to the recorder, the voice, the letter
// or its file. Play stays enabled for a letter without a recording, as play() then uses the
// program's own.
void RecorderWindow::updateControls() {
    const bool recording = m_recorder && m_recorder->recording();
    recordButton->setEnabled(m_microphone && !voice().isEmpty() && !recording);
    stopButton->setEnabled(recording);
    playButton->setEnabled(!recording);
    voiceBox->setEnabled(!recording);
    newVoiceButton->setEnabled(!recording && hasUserFolder());
    renameButton->setEnabled(!recording && !voice().isEmpty());
    deleteVoiceButton->setEnabled(!recording && !voice().isEmpty());
    clearButton->setEnabled(!recording && recorded(m_letter));
}

void RecorderWindow::showRecording() {
    waveform->setSamples(voice().isEmpty() ? std::vector<std::int16_t>{}
                                           : WaveformView::samplesOf(letterFile(m_letter)));
}

void RecorderWindow::selectLetter(int number) {
    if (number < 1 || number > reading::kRecordingCount)
        return;
    // Must come before m_letter changes, since the take is saved under it: going from letter 3 to
    // 4 while recording saves the take as letter 3.
    if (m_recorder && m_recorder->recording())
        stopRecording();
    QToolButton *before = tiles[std::size_t(m_letter - 1)];
    m_letter = number;
    tiles[std::size_t(number - 1)]->setChecked(true);
    // After setChecked, because the tile's selected state is read from its checked state.
    announceSelection(before, tiles[std::size_t(number - 1)]);
    updateControls();
    showRecording();
}

void RecorderWindow::record() {
    if (!m_recorder || voice().isEmpty() || m_recorder->recording())
        return;
    std::string why;
    if (!m_recorder->start(why)) {
        // Counts as missing until watchMicrophone finds the recorder available, or a later start
        // succeeds.
        m_microphone = false;
        updateControls();
        say([=, this] {
            return tr("Nuk u gjet asnjë mikrofon: regjistrimi nuk mund të bëhet.") +
                   (why.empty() ? QString()
                                : QStringLiteral(" (%1)").arg(QString::fromStdString(why)));
        });
        return;
    }
    m_microphone = true;
    updateControls();
    const QString letters = QString::fromStdString(reading::recordingLetters(m_letter));
    say([=, this] {
        return tr("Po regjistrohet “%1”… Thuaje shkronjën, pastaj shtyp S.").arg(letters);
    });
    m_progress->start();
}

void RecorderWindow::watchMicrophone() {
    const bool present = m_recorder->available();
    // Only a change speaks; otherwise each turn of the timer would overwrite the last message.
    if (present == m_microphone)
        return;
    // Pulled out during a take: what was heard is kept, as with Stop.
    if (!present)
        stopRecording();
    m_microphone = present;
    // Needed even after stopRecording, which set the controls while m_microphone still had its old
    // value.
    updateControls();
    if (!present)
        say([this] {
            return tr("Mikrofoni u hoq: regjistrimi nuk mund të bëhet derisa të lidhet një "
                      "mikrofon.");
        });
    else if (voice().isEmpty())
        say([this] {
            return tr("U gjet një mikrofon.") + ' ' + tr("Krijo së pari një zë të ri me “Zë i ri…”.");
        });
    else
        say([this] {
            return tr("U gjet një mikrofon.") + ' ' +
                   tr("Zgjidh shkronjën me shigjetat; R regjistron, S ndalon dhe ruan, Hapësira e "
                      "dëgjon.");
        });
}

void RecorderWindow::showProgress() {
    // The timer stops itself if the recording has ended by another way.
    if (!m_recorder || !m_recorder->recording()) {
        m_progress->stop();
        return;
    }
    std::vector<std::int16_t> take = m_recorder->snapshot();
    // Measured before the samples are moved into the waveform, which leaves the vector without a
    // known size.
    const bool full = take.size() >= platform::SoundRecorder::kMaxFrames;
    waveform->setSamples(std::move(take));
    if (full)
        stopRecording();
}

// Does nothing when no take is running, so callers need not ask first.
void RecorderWindow::stopRecording() {
    if (!m_recorder || !m_recorder->recording())
        return;
    m_progress->stop();
    const std::vector<std::int16_t> raw = m_recorder->stop();
    updateControls();
    const QString letters = QString::fromStdString(reading::recordingLetters(m_letter));
    const std::vector<std::int16_t> take = reading::finishTake(raw);
    if (take.empty()) {
        // The waveform still shows the rejected take; this puts back the recording on disk, which
        // was not touched.
        showRecording();
        say([=, this] {
            return tr("Nuk u dëgjua asgjë për “%1”; regjistrimi i mëparshëm mbetet. Provo përsëri "
                      "më afër mikrofonit.")
                .arg(letters);
        });
        return;
    }
    std::error_code error;
    // The error is not read: if the folder is missing, the saving below fails and tells why.
    std::filesystem::create_directories(voiceFolder(), error);
    const std::string failure = reading::saveRecording(letterFile(m_letter), take);
    if (!failure.empty()) {
        showRecording();
        say([=, this] {
            return tr("“%1” nuk u ruajt: %2").arg(letters, QString::fromStdString(failure));
        });
        return;
    }
    updateTile(m_letter);
    // Again, now that the file exists: clearButton depends on it.
    updateControls();
    waveform->setSamples(take);
    // Samples divided by samples a second: a take of kTakeRate / 2 samples is told as 0.50 s.
    const double seconds = double(take.size()) / reading::kTakeRate;
    say([=, this] { return tr("“%1” u ruajt (%2 s).").arg(letters).arg(seconds, 0, 'f', 2); });
    emit recordingSaved(voice(), m_letter);
}

void RecorderWindow::play() {
    if (m_recorder && m_recorder->recording())
        return;
    std::error_code error;
    std::filesystem::path file = letterFile(m_letter);
    const QString letters = QString::fromStdString(reading::recordingLetters(m_letter));
    if (voice().isEmpty() || !std::filesystem::is_regular_file(file, error)) {
        // Not recorded yet: the program's own recording shows what the letter is.
        file = m_programFolder / reading::recordingFile(m_letter);
        say([=, this] {
            return tr("“%1” ende pa regjistruar: dëgjohet zëri i programit.").arg(letters);
        });
    }
    // The player returns when the sound has ended; a sound started after it ends it at once, so
    // each thread joins the one before it.
    m_playing = std::thread([&player = m_player, file, previous = std::move(m_playing)]() mutable {
        player.play(file);
        if (previous.joinable())
            previous.join();
    });
}

QString RecorderWindow::noUserFolder() const {
    return tr("Nuk u gjet dosja e përdoruesit (as $HOME, as "
              "$XDG_DATA_HOME): zërat nuk kanë ku të ruhen, prandaj "
              "nuk regjistrohet asgjë.");
}

bool RecorderWindow::hasUserFolder() const {
    return !m_voicesRoot.empty() && m_voicesRoot.is_absolute();
}

// Left and Right wrap round: Left from 1 goes to the last letter. Up and Down stay put where there
// is no tile in that direction: if kColumns were 6, Down from 3 would give 9, and Up from 3 would
// stay at 3.
void RecorderWindow::moveSelection(int key) {
    int number = m_letter;
    const int count = reading::kRecordingCount;
    switch (key) {
    case Qt::Key_Left:
        number = number > 1 ? number - 1 : count;
        break;
    case Qt::Key_Right:
        number = number < count ? number + 1 : 1;
        break;
    case Qt::Key_Up:
        number = number > kColumns ? number - kColumns : number;
        break;
    case Qt::Key_Down:
        number = number + kColumns <= count ? number + kColumns : number;
        break;
    default:
        return;
    }
    selectLetter(number);
    tiles[std::size_t(number - 1)]->setFocus();
}

// Takes these keys before the tile does: a tool button would treat Space as a click, and arrows
// would move the focus without choosing the letter. Other keys go on as usual.
bool RecorderWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && watched->parent() == this &&
        qobject_cast<QToolButton *>(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            moveSelection(key);
            return true;
        case Qt::Key_Space:
            play();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecorderWindow::keyPressEvent(QKeyEvent *event) {
    // Shift is not among these, so Shift+R records as R does; combinations with the others are
    // left to the dialog.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QDialog::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_R:
        record();
        return;
    case Qt::Key_S:
        stopRecording();
        return;
    case Qt::Key_Space:
        play();
        return;
    case Qt::Key_Delete:
        clearLetter();
        return;
    default:
        // Keeps the dialog's own keys working, Escape to close among them.
        QDialog::keyPressEvent(event);
    }
}

// closeButton, Escape and the window's close button all arrive here through reject().
void RecorderWindow::done(int result) {
    // Closing while recording keeps the take: it is stopped and saved as with Stop.
    stopRecording();
    QDialog::done(result);
}

} // namespace ui
