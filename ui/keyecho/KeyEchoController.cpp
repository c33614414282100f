#include "ui/keyecho/KeyEchoController.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>

namespace ui {

KeyEchoController::KeyEchoController(QCheckBox &box, platform::SoundPlayer &player,
                                     reading::VoiceFn voice)
    : m_box(box),
      // The desktop's keys can be read only through an X display that Qt itself uses; elsewhere
      // (Wayland, offscreen) the echo hears the program's own windows.
      m_openKeys([onX11 = QGuiApplication::platformName() == QLatin1String("xcb")] {
          return platform::openKeyState(onX11);
      }),
      m_echo(
          m_checked, player, [this] { return m_openKeys(); }, std::move(voice)) {
    m_thread0.OnRun = [this](platform::WorkerContext &worker) { m_echo.thread0Run(worker); };
    // A worker that an error ended would leave the box checked over a dead echo: uncheck it, so
    // that the box tells the truth and checking it again starts a fresh worker.
    m_thread0.OnError = [this](std::uint64_t worker, const std::string &) {
        QMetaObject::invokeMethod(
            this,
            [this, worker] {
                if (m_thread0.currentWorker() == worker)
                    m_box.setChecked(false);
            },
            Qt::QueuedConnection);
    };
    // Key presses in the program's own windows reach the echo where the desktop's cannot be read.
    qApp->installEventFilter(this);
}

KeyEchoController::~KeyEchoController() {
    qApp->removeEventFilter(this);
}

void KeyEchoController::boxClicked() {
    m_checked.store(m_box.isChecked());
    if (m_box.isChecked())
        m_thread0.Start();
    if (!m_box.isChecked())
        m_thread0.Terminate();
}

void KeyEchoController::setKeyStates(reading::KeyEcho::KeyStateFactory openKeys) {
    m_openKeys = std::move(openKeys);
}

bool KeyEchoController::eventFilter(QObject *watched, QEvent *event) {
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

} // namespace ui
