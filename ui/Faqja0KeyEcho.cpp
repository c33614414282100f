#include "ui/Faqja0KeyEcho.h"

#include "platform/SoundPlayer.h"
#include "reading/LetterSounds.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>

namespace {

// Tells the platform's application key state about letter keys going down and up in any of the
// program's windows.
class KeyRecorder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (const int letter = platform::letterOfKeyEvent(key->key(), key->nativeScanCode())) {
                if (event->type() == QEvent::KeyPress)
                    platform::noteKeyDown(letter);
                else if (!key->isAutoRepeat())
                    platform::noteKeyUp(letter);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TForm1::initKeyEcho() {
    m_keyEcho = new KeyEchoParts;
    KeyEchoParts &parts = *m_keyEcho;

    // The desktop's keys can be read only through an X display that Qt itself uses; elsewhere
    // (Wayland, offscreen) the echo hears the program's own windows.
    const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
    parts.openKeys = [onX11] { return platform::openKeyState(onX11); };
    platform::SoundPlayer &player = m_player ? *m_player : platform::systemSoundPlayer();
    parts.echo = std::make_unique<reading::KeyEcho>(
        parts.checked, player, [&parts] { return parts.openKeys(); }, &reading::soundFolder);

    parts.thread0.Loop = false;
    parts.thread0.priority = platform::ThreadComponent::Priority::Normal;
    parts.thread0.stopMode = platform::ThreadComponent::StopMode::Terminate;
    parts.thread0.OnRun = [echo = parts.echo.get()](platform::WorkerContext &worker) {
        echo->thread0Run(worker);
    };
    // A worker that an error ended would leave the box checked over a dead echo: uncheck it, so
    // that the box tells the truth and checking it again starts a fresh worker.
    parts.thread0.OnError = [this](std::uint64_t worker, const std::string &) {
        QMetaObject::invokeMethod(
            this,
            [this, worker] {
                if (m_keyEcho && m_keyEcho->thread0.currentWorker() == worker)
                    CheckBox3->setChecked(false);
            },
            Qt::QueuedConnection);
    };

    parts.toggled = connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) {
        m_keyEcho->checked.store(on);
        CheckBox3Click();
    });

    parts.keyRecorder = std::make_unique<KeyRecorder>();
    qApp->installEventFilter(parts.keyRecorder.get());
}

void TForm1::destroyKeyEcho() {
    if (!m_keyEcho)
        return;
    disconnect(m_keyEcho->toggled);
    qApp->removeEventFilter(m_keyEcho->keyRecorder.get());
    // Ends a running worker after its current pass and waits for it.
    delete m_keyEcho;
    m_keyEcho = nullptr;
}

TForm1::KeyEchoParts &TForm1::keyEcho() {
    return *m_keyEcho;
}

void TForm1::CheckBox3Click() {
    if (CheckBox3->isChecked())
        m_keyEcho->thread0.Start();
    if (!CheckBox3->isChecked())
        m_keyEcho->thread0.Terminate();
}
