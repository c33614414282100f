#pragma once
// Reading: the engine behind Read, Stop, the letter timer and the word box, with the reading
// state it keeps for the window's whole life.

#include "reading/LetterSounds.h"
#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "ui/reading/QtReadingSurface.h"

#include <QObject>

#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace platform {
class SoundPlayer;
}

namespace ui {

class ReadingController : public QObject {
public:
    // Reads teksti into fjalat on the ticks of timer2, sounding letters through `playLetter`.
    // Read unchecks `keyEchoBox`. `onWordBoxFocus` runs whenever fjalat gets the focus or a click.
    ReadingController(QPlainTextEdit &teksti, QLineEdit &fjalat, QTimer &timer2,
                      QCheckBox &keyEchoBox, platform::SoundPlayer &player,
                      std::function<void(std::string)> playLetter,
                      std::function<void()> onWordBoxFocus);
    ~ReadingController() override;

    reading::Reader &reader() { return m_reader; }
    reading::LetterPlayer &letters() { return m_letters; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit &m_fjalat;
    QTimer &m_timer2;
    std::function<void()> m_onWordBoxFocus;
    reading::ReadingState m_state;
    QtReadingSurface m_surface;
    reading::LetterPlayer m_letters;
    reading::Reader m_reader;
};

} // namespace ui
