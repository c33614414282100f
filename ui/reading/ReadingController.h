#pragma once
// Reading: the engine behind Read, Stop, the letter timer and the word box, with the reading
// state it keeps for the window's whole life.

#include "reading/LetterSounds.h"
#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "ui/reading/QtReadingSurface.h"

#include <QObject>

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
    // Reads teksti into fjalat on the ticks of timer2, sounding the letters of `voice` through
    // `player`. Read unchecks `keyEchoBox`; a focus on fjalat or a click on it hands the focus
    // to teksti.
    ReadingController(QPlainTextEdit &teksti, QLineEdit &fjalat, QTimer &timer2,
                      QCheckBox &keyEchoBox, platform::SoundPlayer &player, reading::VoiceFn voice);
    ~ReadingController() override;

    reading::Reader &reader() { return m_reader; }
    reading::LetterPlayer &letters() { return m_letters; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit &m_fjalat;
    QTimer &m_timer2;
    reading::ReadingState m_state;
    QtReadingSurface m_surface;
    reading::LetterPlayer m_letters;
    reading::Reader m_reader;
};

} // namespace ui
