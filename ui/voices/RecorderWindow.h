#pragma once
// The recorder: 32 tiles, one per letter recording, and for the letter chosen Record, Stop, Play
// and the waveform of its current recording. A take is trimmed, levelled and saved into the
// voice's folder the moment it is stopped, replacing the letter's earlier recording in one step.
// A voice can be made, renamed and removed here, and a letter's recording taken back; what
// destroys a recording asks first, and the status line tells what was done. A microphone
// plugged in or pulled out while the window is open is noticed within a second or two.
// Keys: the arrows move across the tiles, R records, S stops, Space plays, Delete takes the
// letter's recording back.

#include "platform/sound/SoundRecorder.h"
#include "ui/voices/WaveformView.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace platform {
class SoundPlayer;
}

namespace ui {

class RecorderWindow : public QDialog {
    Q_OBJECT

public:
    // `voice` is the voice to record into first (empty: the first of the user's voices, if any).
    // `programFolder` holds the program's own recordings, which Play offers for a letter the
    // voice has not got yet.
    RecorderWindow(QWidget *parent, platform::SoundPlayer &player,
                   std::unique_ptr<platform::SoundRecorder> recorder,
                   std::filesystem::path voicesRoot, std::filesystem::path programFolder,
                   const QString &voice);
    ~RecorderWindow() override;

    QComboBox *voiceBox = nullptr;
    QPushButton *newVoiceButton = nullptr;
    QPushButton *renameButton = nullptr;
    QPushButton *deleteVoiceButton = nullptr;
    std::array<QToolButton *, 32> tiles{};
    QPushButton *recordButton = nullptr;
    QPushButton *stopButton = nullptr;
    QPushButton *playButton = nullptr;
    QPushButton *clearButton = nullptr;
    QPushButton *closeButton = nullptr;
    WaveformView *waveform = nullptr;
    QLabel *status = nullptr;

    // The voice recorded into; empty when there is none yet.
    QString voice() const;
    // The tile chosen, 1 to 32.
    int letter() const { return m_letter; }
    void selectLetter(int number);

    void record();
    void stopRecording();
    void play();
    // Makes a new, empty voice and records into it; returns what is wrong with the name, or an
    // empty string once the voice exists.
    QString createVoice(const QString &name);
    // Asks for a name until it is a good one or the user gives up.
    void askNewVoice();
    // Gives the voice recorded into the name `name`; returns what is wrong with the name or why
    // the folder could not be renamed, or an empty string once it is.
    QString renameVoice(const QString &name);
    void askRenameVoice();
    // Removes the voice recorded into, with all its recordings, once the user agrees.
    void deleteVoice();
    // Takes back the chosen letter's recording, once the user agrees: the program's own
    // recording plays for that letter again.
    void clearLetter();

signals:
    // A letter's recording was saved into `voice`.
    void recordingSaved(const QString &voice, int number);
    // The voice `from` is called `to` now.
    void voiceRenamed(const QString &from, const QString &to);
    // The voice `name` is gone.
    void voiceRemoved(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;
    void changeEvent(QEvent *event) override;

private:
    // Letter tiles per row of the grid; Up and Down move by a row.
    static constexpr int kColumns = 8;
    // How often the window looks whether a microphone was plugged in or pulled out, in
    // milliseconds: a change is noticed within twice this.
    static constexpr int kMicrophoneWatchInterval = 1000;

    // Makes the controls above and lays them out, `voice` chosen in the voice box if it is one
    // of the user's voices (RecorderWindowLayout.cpp).
    void createControls(const QString &voice);
    std::filesystem::path voiceFolder() const;
    std::filesystem::path letterFile(int number) const;
    void voiceChanged();
    void updateTile(int number);
    void updateControls();
    void showRecording();
    void showProgress();
    void watchMicrophone();
    bool recorded(int number) const;
    // What is wrong with `name` for a new name of a voice; empty when nothing is.
    QString nameProblem(const QString &name) const;
    // Asks `question`, offering `action` and keeping everything as it is, the default.
    bool confirm(const QString &title, const QString &question, const QString &action);
    bool hasUserFolder() const;
    QString noUserFolder() const;
    void moveSelection(int key);
    void say(std::function<QString()> message);
    // The captions and names of the controls in the language in use (RecorderWindowLayout.cpp).
    void retranslate();

    platform::SoundPlayer &m_player;
    std::unique_ptr<platform::SoundRecorder> m_recorder;
    std::filesystem::path m_voicesRoot;
    std::filesystem::path m_programFolder;
    bool m_microphone = false;
    int m_letter = 1;
    QTimer *m_progress = nullptr;
    QTimer *m_microphoneWatch = nullptr;
    std::thread m_playing;
    QLabel *m_voiceLabel = nullptr;
    std::function<QString()> m_said; // what the status line says
    QString m_inUse;                 // the voice the reading uses, if one of the user's
};

} // namespace ui
