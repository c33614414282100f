#pragma once
// What the file benchmarks share: a main window whose dialogs always name one file and whose sound
// goes nowhere, the sample text, the longest stall of the window's thread, peak memory.
#include "platform/sound/SoundPlayer.h"
#include "ui/files/FileCommands.h"
#include "ui/files/FileDialogs.h"
#include "ui/mainwindow/Faqja0.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <unistd.h>

namespace files_bench {

inline constexpr qsizetype textBytes = 50 * 1000 * 1000;

class SilentPlayer : public platform::SoundPlayer {
public:
    void play(const std::filesystem::path &) override {}
};

class FixedDialogs : public ui::FileDialogs {
public:
    QString name;
    std::optional<QString> getOpenFileName(const QString &) override { return name; }
    std::optional<QString> getSaveFileName(const QString &) override { return name; }
    bool confirmReplace(const QString &) override { return true; } // each run saves over the last
    void showError(const QString &, const QString &message) override {
        qFatal("%s", qPrintable(message));
    }
    void showNotice(const QString &, const QString &) override {}
};

inline double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0; // kB
    return 0;
}

// Albanian-looking words, cut into lines of `lineLength` bytes with CR LF, `size` bytes in all.
inline QByteArray sampleText(int lineLength, qsizetype size = textBytes) {
    const QByteArray words("Nj\xC3\xAB z\xC3\xAB i qart\xC3\xAB "
                           "lexon shkronj\xC3\xAB pas shkronje \xC3\xA7"
                           "do dit\xC3\xAB. ");
    QByteArray out;
    out.reserve(size + lineLength);
    QByteArray line;
    qsizetype w = 0;
    while (out.size() < size) {
        line.clear();
        while (line.size() < lineLength - 2) {
            line += words[w];
            w = (w + 1) % words.size();
        }
        // Never cut a two-byte letter in half.
        if ((uchar(line.back()) & 0xC0) == 0xC0) {
            line.chop(1);
            w = (w + words.size() - 1) % words.size();
        }
        out += line;
        out += "\r\n";
    }
    return out;
}

inline void setCounters(benchmark::State &state, qsizetype size = textBytes) {
    state.counters["MB"] = double(size) / 1e6;
    state.counters["VmHWM_MB"] = peakMegabytes();
}

// The sample text with lines of `lineLength` bytes, `size` bytes in all, written to big.txt in
// `dir`.
inline QString writeSample(const QTemporaryDir &dir, int lineLength, qsizetype size = textBytes) {
    const QString path = dir.filePath("big.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(sampleText(lineLength, size));
    // On disk before any timing starts: otherwise the system writes the file back meanwhile, on
    // the processors the open runs on.
    file.flush();
    ::fsync(file.handle());
    return path;
}

// Opens the file the dialogs name and waits until the whole text is in the box.
inline void openWhole(ui::TForm1 &form) {
    form.Qele1Click();
    while (form.files().isOpening())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A main window whose open and save dialogs always name `path`, with its sound going nowhere.
struct WindowOpening {
    explicit WindowOpening(const QString &path) {
        dialogs.name = path;
        form.files().setDialogs(&dialogs);
    }
    SilentPlayer player;
    FixedDialogs dialogs;
    ui::TForm1 form{&player};
};

// The longest time the window's thread went without handling its events, read off a 1 ms timer
// that runs from start() on.
struct StallWatch {
    StallWatch() {
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longestStallMs = std::max(longestStallMs, double(now - lastTick) / 1e6);
            lastTick = now;
        });
    }
    void start() {
        clock.start();
        lastTick = 0;
        ticker.start(1);
    }
    double elapsedMs() const { return double(clock.nsecsElapsed()) / 1e6; }
    // Handles events for `ms` milliseconds more, still watched, then stops watching.
    void finish(qint64 ms) {
        const qint64 until = clock.elapsed() + ms;
        while (clock.elapsed() < until)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        ticker.stop();
    }

    QElapsedTimer clock;
    QTimer ticker;
    qint64 lastTick = 0;
    double longestStallMs = 0;
};

} // namespace files_bench
