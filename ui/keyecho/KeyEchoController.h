#pragma once
// The key echo behind the check box: thread0, the worker component that sounds every letter key
// pressed while the box is checked, and what its passes need.

#include "reading/KeyEcho.h"

#include <QObject>

#include <atomic>
#include <memory>

class QCheckBox;

namespace platform {
class SoundPlayer;
}

namespace ui {

class KeyEchoController : public QObject {
public:
    // `box` is the key-echo check box; its state is read again at every click. Letters sound in
    // `voice` through `player`.
    KeyEchoController(QCheckBox &box, platform::SoundPlayer &player, reading::VoiceFn voice);
    // Ends a running worker after its current pass and waits for it.
    ~KeyEchoController() override;

    // Starts the worker when the box is checked and asks it to end when it is not.
    void boxClicked();

    // The box's state as the worker reads it.
    bool checked() const { return m_checked.load(); }
    // Where each worker reads the keys, for workers started from now on. Tests put a fake here.
    void setKeyStates(reading::KeyEcho::KeyStateFactory openKeys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox &m_box;
    // Written on the user-interface thread only.
    std::atomic<bool> m_checked{false};
    reading::KeyEcho::KeyStateFactory m_openKeys;
    reading::KeyEcho m_echo;
    // Declared after the echo, so that the worker has ended before the echo goes.
    platform::ThreadComponent m_thread0;
};

} // namespace ui
