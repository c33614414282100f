#pragma once
// The Voice menu: which voice reads (the program's own, then the user's voices, a check mark on
// the one in use), the recorder, and sharing a voice as a .zip. The voice chosen is kept in
// the settings and read back at start, and a voice folder that has gone since
// leaves the program's own voice in use without a word.

#include "reading/Voices.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform {
class Settings;
}

namespace ui {

class VoiceMenu : public QObject {
    Q_OBJECT

public:
    // Puts the menu into `bar` before `before` (null: at the end). `output` is the sound output
    // the reading and the key echo share; they play through player(). The voice chosen is read
    // from and stored in `settings`.
    VoiceMenu(QMenuBar &bar, QAction *before, QWidget &window, platform::SoundPlayer &output,
              platform::Settings &settings);
    ~VoiceMenu() override;

    // The output that plays the voice in use.
    reading::VoicePlayer &player() { return m_player; }

    // The voice in use: a user voice's name, or empty for the program's own.
    QString current() const { return m_current; }
    // Makes `name` the voice in use from the next letter on and remembers it; empty, or a name
    // with no folder, is the program's own voice.
    void choose(const QString &name);
    // Lists the voices anew; runs every time the menu opens.
    void refresh();

    // Where the user's voices live; tests put it elsewhere.
    std::function<std::filesystem::path()> voicesRoot = &reading::userVoicesFolder;

    QMenu *menu = nullptr;
    QAction *programVoice = nullptr;
    QAction *recordVoice = nullptr;
    QAction *exportVoice = nullptr;
    QAction *importVoice = nullptr;

    // The commands behind the last three items; each asks what it needs in dialogs of its own.
    void openRecorder();
    void exportAVoice();
    void importAVoice();

    // Whether the menu shows its English captions, which the windows it opens follow.
    bool english() const;

signals:
    // A choice holds for this run but could not be stored; `sentence` says so to the user.
    void notSaved(const QString &sentence);

private:
    void restore();

    QWidget &m_window;
    platform::SoundPlayer &m_output;
    platform::Settings &m_settings;
    reading::VoiceChoice m_choice;
    reading::VoicePlayer m_player;
    QActionGroup *m_group = nullptr;
    QAction *m_voicesEnd = nullptr; // the separator after the user's voices
    QString m_current;
};

} // namespace ui
