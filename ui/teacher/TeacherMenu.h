#pragma once
// The Teacher menu, for reading as a teacher does: a learner's pace, the word said after its
// letters, and larger text. What it chooses is remembered for the next start.

#include "reading/Pace.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace platform {
class Settings;
class SoundPlayer;
class WordSynth;
} // namespace platform
namespace reading {
class Reader;
class WordVoice;
} // namespace reading

namespace ui {

class TextSize;

class TeacherMenu : public QObject {
    Q_OBJECT

public:
    // Puts the menu into `bar` before `before`. Words are said through `output` (the reading's
    // own) by `synth`; when it cannot speak, the option is greyed and `status` says why. The
    // choices are read from and stored in `settings`.
    TeacherMenu(QMenuBar &bar, QAction *before, reading::Reader &reader, TextSize &textSize,
                platform::SoundPlayer &output, platform::WordSynth &synth,
                platform::Settings &settings, QStatusBar *status);
    ~TeacherMenu() override;

    QMenu *menu = nullptr;
    QMenu *paceMenu = nullptr;
    QAction *paceNormal = nullptr;
    QAction *paceSlow = nullptr;
    QAction *paceSlower = nullptr;
    QAction *sayWord = nullptr;
    QAction *textLarger = nullptr;
    QAction *textSmaller = nullptr;
    QAction *textReset = nullptr;
    QAction *exportReading = nullptr; // run by ExportCommand

    void choosePace(reading::PaceLevel level);
    void setSayWord(bool on);
    // Whether words can be said; when not, the option stays greyed. Asked once, at start.
    void checkSpeech();
    // The captions in the language in use; the window calls it when the language changes.
    void retranslate();

private:
    void remember();
    QString speechMissingText() const;

    reading::Reader &m_reader;
    TextSize &m_textSize;
    platform::SoundPlayer &m_output;
    platform::WordSynth &m_synth;
    platform::Settings &m_settings;
    QStatusBar *m_status;
    QActionGroup *m_paceGroup = nullptr;
    std::unique_ptr<reading::WordVoice> m_voice;
    bool m_restoring = false;
    std::optional<std::string> m_speechMissing; // why words cannot be said
};

} // namespace ui
