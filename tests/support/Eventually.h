#pragma once
// Waits for a condition that another thread or the event loop brings about, keeping Qt's event
// loop turning where there is one. The bound only catches a hang.

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace test_support {

template <typename Pred>
bool eventually(Pred pred, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace test_support
