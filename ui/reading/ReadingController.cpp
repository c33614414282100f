#include "ui/reading/ReadingController.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace ui {

ReadingController::ReadingController(QPlainTextEdit &teksti, QLineEdit &fjalat, QTimer &timer2,
                                     QCheckBox &keyEchoBox, platform::SoundPlayer &player,
                                     reading::VoiceFn voice)
    : m_fjalat(fjalat), m_timer2(timer2),
      m_surface(teksti, fjalat, timer2, [&keyEchoBox] { keyEchoBox.setChecked(false); }),
      m_letters(player, std::move(voice)), m_reader(m_surface, m_state, [this](std::string letter) {
          m_letters.PlayLetter(std::move(letter));
      }) {
    fjalat.installEventFilter(this);
}

ReadingController::~ReadingController() {
    // No tick may reach an engine that is going away.
    m_timer2.stop();
    m_fjalat.removeEventFilter(this);
}

bool ReadingController::eventFilter(QObject *watched, QEvent *event) {
    // The box takes no focus of its own; a click on it hands the focus to the text as entering
    // it would.
    if (watched == &m_fjalat &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        m_reader.fjalatEnter();
    return QObject::eventFilter(watched, event);
}

} // namespace ui
