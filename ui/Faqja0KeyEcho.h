#pragma once
// The key echo's side of the main window: thread0, the worker component behind CheckBox3, and
// what its passes need.

#include "ui/Faqja0.h"

#include "reading/KeyEcho.h"

#include <QObject>

#include <atomic>
#include <memory>

struct TForm1::KeyEchoParts {
    // CheckBox3's state as the worker reads it; written on the user-interface thread only.
    std::atomic<bool> checked{false};
    // Where each worker reads the keys. Set before the box is checked; tests put a fake here.
    reading::KeyEcho::KeyStateFactory openKeys;
    std::unique_ptr<reading::KeyEcho> echo;
    // Declared after `echo`, so that the worker has ended before the echo goes.
    platform::ThreadComponent thread0;
    // Hands the key presses of the program's own windows to the echo where the desktop's keys
    // cannot be read.
    std::unique_ptr<QObject> keyRecorder;
    QMetaObject::Connection toggled;
};
