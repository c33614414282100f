// Reading: Read, Stop, the letter timer and the word locator, hosted by the main window.
#include "ui/Faqja0.h"

#include "platform/SoundPlayer.h"
#include "reading/LetterSounds.h"
#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "ui/QtReadingSurface.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs a handler whenever the watched widget receives the keyboard focus.
class FocusInFilter : public QObject {
public:
    FocusInFilter(QObject *parent, std::function<void()> onFocusIn)
        : QObject(parent), m_onFocusIn(std::move(onFocusIn)) {}

protected:
    // The handler runs before the watched widget sees the focus event. The base call then returns
    // false, so the event still reaches the widget.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusIn)
            m_onFocusIn();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onFocusIn;
};

} // namespace

struct TForm1::ReadingParts {
    // Letters take a round trip through the form: the reader's callback calls PlayLetter, which
    // finds letters through m_reading. That pointer is assigned only after this constructor has
    // returned, so no letter may be played during construction.
    ReadingParts(TForm1 &form, platform::SoundPlayer &player)
        : surface(*form.teksti, *form.fjalat, *form.Timer2,
                  [&form] { form.CheckBox3->setChecked(false); }),
          letters(player), reader(surface, reading::readingState, [&form](std::string letter) {
              form.PlayLetter(std::move(letter));
          }) {}

    // Members are built in the order declared here. The reader is handed surface, so surface must
    // stay ahead of it; destruction runs the other way, reader first.
    QtReadingSurface surface;
    reading::LetterPlayer letters;
    reading::Reader reader;
    FocusInFilter *fjalatFocus = nullptr;
    QList<QMetaObject::Connection> connections;
};

void TForm1::initReading() {
    m_reading = new ReadingParts(*this, m_player ? *m_player : platform::systemSoundPlayer());
    m_reading->connections = {
        connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer),
        connect(lshojeb, &QPushButton::clicked, this, &TForm1::lshojebClick),
        connect(naleb, &QPushButton::clicked, this, &TForm1::nalebClick),
    };
    m_reading->fjalatFocus = new FocusInFilter(this, [this] { fjalatEnter(); });
    fjalat->installEventFilter(m_reading->fjalatFocus);
}

// The signal handlers and the focus filter reach through m_reading without a null check, so both
// are cut off and the timer stopped before it is deleted. A second call returns at once.
void TForm1::destroyReading() {
    if (!m_reading)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_reading->connections))
        disconnect(c);
    Timer2->stop();
    fjalat->removeEventFilter(m_reading->fjalatFocus);
    delete m_reading->fjalatFocus;
    delete m_reading;
    m_reading = nullptr;
}

// Call this only between initReading and destroyReading; the reference ends with m_reading.
reading::Reader &TForm1::reader() {
    return m_reading->reader;
}

void TForm1::SelectWord() {
    m_reading->reader.SelectWord();
}
void TForm1::NextWord() {
    m_reading->reader.NextWord();
}
void TForm1::PlayLetter(std::string letter) {
    m_reading->letters.PlayLetter(std::move(letter));
}
void TForm1::Timer2Timer() {
    m_reading->reader.Timer2Timer();
}
void TForm1::lshojebClick() {
    m_reading->reader.lshojebClick();
}
void TForm1::nalebClick() {
    m_reading->reader.nalebClick();
}
void TForm1::fjalatEnter() {
    m_reading->reader.fjalatEnter();
}
