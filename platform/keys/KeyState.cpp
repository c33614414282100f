#include "platform/keys/KeyState.h"

#include <QChar>

#include <array>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace platform {
namespace {

constexpr int firstKey = 'A';
constexpr int lastKey = 'Z';

bool isLetterKey(int virtualKey) {
    return virtualKey >= firstKey && virtualKey <= lastKey;
}
std::uint32_t bitOf(int virtualKey) {
    return std::uint32_t{1} << (virtualKey - firstKey);
}

class ApplicationKeyState;

// The presses of the program's own windows, handed from the user-interface thread to whoever
// listens. Holds no more than one bit per letter key for each listener.
class ApplicationKeys {
public:
    static ApplicationKeys &instance() {
        static ApplicationKeys keys;
        return keys;
    }

    void add(ApplicationKeyState *listener) {
        std::lock_guard lock(mutex);
        listeners.insert(listener);
    }
    void remove(ApplicationKeyState *listener) {
        std::lock_guard lock(mutex);
        listeners.erase(listener);
    }
    void keyDown(int virtualKey);
    void keyUp(int virtualKey);

    std::mutex mutex;
    std::condition_variable_any changed;
    std::set<ApplicationKeyState *> listeners;
};

class ApplicationKeyState : public KeyState {
public:
    ApplicationKeyState() { ApplicationKeys::instance().add(this); }
    ~ApplicationKeyState() override { ApplicationKeys::instance().remove(this); }

    std::uint16_t asyncKeyState(int virtualKey) override {
        if (!isLetterKey(virtualKey))
            return 0;
        auto &keys = ApplicationKeys::instance();
        std::lock_guard lock(keys.mutex);
        return takeKeyState(m_down, m_pressed, bitOf(virtualKey));
    }

    void waitForKeys(std::chrono::milliseconds timeout, std::stop_token stop) override {
        auto &keys = ApplicationKeys::instance();
        std::unique_lock lock(keys.mutex);
        keys.changed.wait_for(lock, stop, timeout, [this] { return m_pressed != 0; });
    }

    // Under ApplicationKeys::mutex.
    std::uint32_t m_down = 0;
    std::uint32_t m_pressed = 0;
};

// Only a key that was up goes down: one key event reaches the recorder once for each object it
// is delivered to (the window, then the focused widget), and the toolkit's auto-repeat sends
// presses without releases. Were each taken for a press, a listener that read the key between two
// of them would sound a single tap twice.
void ApplicationKeys::keyDown(int virtualKey) {
    if (!isLetterKey(virtualKey))
        return;
    bool pressed = false;
    {
        std::lock_guard lock(mutex);
        for (ApplicationKeyState *listener : listeners) {
            if (listener->m_down & bitOf(virtualKey))
                continue;
            listener->m_down |= bitOf(virtualKey);
            listener->m_pressed |= bitOf(virtualKey);
            pressed = true;
        }
    }
    if (pressed)
        changed.notify_all();
}

void ApplicationKeys::keyUp(int virtualKey) {
    if (!isLetterKey(virtualKey))
        return;
    std::lock_guard lock(mutex);
    for (ApplicationKeyState *listener : listeners)
        listener->m_down &= ~bitOf(virtualKey);
}

} // namespace

std::unique_ptr<KeyState> openApplicationKeyState() {
    return std::make_unique<ApplicationKeyState>();
}

std::unique_ptr<KeyState> openKeyState(bool useDisplay) {
    if (useDisplay) {
        if (auto display = openDisplayKeyState())
            return display;
    }
    return openApplicationKeyState();
}

int letterOfKeyEvent(int key, std::uint32_t scanCode) {
    if (isLetterKey(key))
        return key;
    if (key <= 0 || key > 0x10FFFF || !QChar::isLetter(char32_t(key)) ||
        QChar::script(char32_t(key)) == QChar::Script_Latin)
        return 0;
    // Linux key codes of the three letter rows, from their left end: Q is 16, A 30, Z 44.
    static constexpr std::array<std::pair<std::uint32_t, std::string_view>, 3> rows{
        {{16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}}};
    constexpr std::uint32_t offset = 8;
    for (const auto &[first, letters] : rows) {
        if (scanCode >= first + offset && scanCode < first + offset + letters.size())
            return letters[scanCode - first - offset];
    }
    return 0;
}

void noteKeyDown(int virtualKey) {
    ApplicationKeys::instance().keyDown(virtualKey);
}
void noteKeyUp(int virtualKey) {
    ApplicationKeys::instance().keyUp(virtualKey);
}

} // namespace platform
