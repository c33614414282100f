// Pasting 20 MB of short lines through the main window, and undoing and redoing that paste; and
// how the time to open a text grows with its size, 50 MB against 200 MB in one run.
//   QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
//   bin/bench_files --benchmark_filter='BM_PasteLines|Growth'
#include "FilesBench.h"
#include "platform/files/TextFile.h"
#include "ui/textbox/BoxText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace files_bench;

namespace {

// Sends `key` to the box and handles events until the box takes typing again; the time that took.
double editUntilWritable(QPlainTextEdit &box, int key, Qt::KeyboardModifiers modifiers,
                         StallWatch &watch) {
    watch.start();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&box, &press);
    while (box.isReadOnly())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = watch.elapsedMs();
    watch.finish(200); // the paint after it, watched but not timed
    return ms;
}

// 20 MB of lines of 28 bytes (some 714,000 lines) pasted at the end of the window's sample
// passage with Ctrl+V, then undone with Ctrl+Z and redone with Ctrl+Shift+Z; with a second
// argument of 1, the box already holds that text, all of it selected, and the paste replaces it.
// Each time runs until the box takes typing again; each *_stall_ms is the longest time the
// window's thread went without handling its events meanwhile.
void BM_PasteLines(benchmark::State &state) {
    const qsizetype size = qsizetype(state.range(0)) * 1000 * 1000;
    const bool overSelection = state.range(1) == 1;
    const QString text = platform::TextFile::decode(sampleText(28, size)).text;
    SilentPlayer player;
    ui::TForm1 form(&player);
    form.show();
    QCoreApplication::processEvents();
    QPlainTextEdit &box = *form.teksti;
    box.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(text);
    if (overSelection) {
        StallWatch unwatched;
        editUntilWritable(box, Qt::Key_V, Qt::ControlModifier, unwatched);
        box.selectAll();
    }
    const QString before = ui::box_text::textOf(*box.document());

    double pasteMs = 0, undoMs = 0, redoMs = 0;
    StallWatch paste, undo, redo;
    for (auto _ : state) {
        pasteMs = editUntilWritable(box, Qt::Key_V, Qt::ControlModifier, paste);
        state.PauseTiming();
        const qsizetype pasted = ui::box_text::textOf(*box.document()).size();
        undoMs = editUntilWritable(box, Qt::Key_Z, Qt::ControlModifier, undo);
        if (ui::box_text::textOf(*box.document()) != before)
            qFatal("the undo did not give the text back");
        redoMs = editUntilWritable(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, redo);
        if (ui::box_text::textOf(*box.document()).size() != pasted)
            qFatal("the redo did not paste the text again");
        state.ResumeTiming();
    }
    state.counters["paste_ms"] = pasteMs;
    state.counters["paste_stall_ms"] = paste.longestStallMs;
    state.counters["undo_ms"] = undoMs;
    state.counters["undo_stall_ms"] = undo.longestStallMs;
    state.counters["redo_ms"] = redoMs;
    state.counters["redo_stall_ms"] = redo.longestStallMs;
    setCounters(state, size);
}
BENCHMARK(BM_PasteLines)
    ->Args({20, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The processor time of every thread of the process so far, in milliseconds.
double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Opening {
    double ms = 0;          // from the start until the whole text is in
    double processorMs = 0; // of all threads meanwhile
};

// Times `fill` of 50 MB and of 200 MB by turns, in one process: 50, then 200 and 50 five times. A
// text four times as long should take no more than four times as long. ratio is the fastest
// 200 MB time over the fastest 50 MB one, median_ratio the same for the medians,
// processor_ratio for the least processor time of all threads: the fastest of several is the
// one that other programs on a busy machine held back the least.
template <typename Fill> void measureGrowth(benchmark::State &state, Fill fill) {
    std::vector<Opening> small, large;
    const auto timed = [&fill](qsizetype megabytes) {
        return fill(megabytes, [] {
            QElapsedTimer clock;
            clock.start();
            const double processorBefore = processorMs();
            return [clock, processorBefore] {
                return Opening{double(clock.nsecsElapsed()) / 1e6, processorMs() - processorBefore};
            };
        });
    };
    for (auto _ : state) {
        small.push_back(timed(50));
        for (int i = 0; i < 5; ++i) {
            large.push_back(timed(200));
            small.push_back(timed(50));
        }
    }
    const auto sorted = [](const std::vector<Opening> &openings, double Opening::*by) {
        std::vector<double> values;
        for (const Opening &o : openings)
            values.push_back(o.*by);
        std::sort(values.begin(), values.end());
        return values;
    };
    const auto median = [](const std::vector<double> &values) {
        const std::size_t half = values.size() / 2;
        return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    };
    const std::vector<double> smallMs = sorted(small, &Opening::ms);
    const std::vector<double> largeMs = sorted(large, &Opening::ms);
    state.counters["open50_ms"] = smallMs.front();
    state.counters["open200_ms"] = largeMs.front();
    state.counters["open200_slowest_ms"] = largeMs.back();
    state.counters["ratio"] = largeMs.front() / smallMs.front();
    state.counters["median_ratio"] = median(largeMs) / median(smallMs);
    state.counters["processor_ratio"] =
        sorted(large, &Opening::processorMs).front() / sorted(small, &Opening::processorMs).front();
    state.counters["VmHWM_MB"] = peakMegabytes();
}

// Opening a file of lines of 72 bytes into a new window, from the click on Open until the whole
// text is in the box.
void BM_OpenGrowth(benchmark::State &state) {
    measureGrowth(state, [](qsizetype megabytes, auto startClock) {
        QTemporaryDir dir;
        WindowOpening opening(writeSample(dir, 72, megabytes * 1000 * 1000));
        const auto stopClock = startClock();
        openWhole(opening.form);
        return stopClock();
    });
}
BENCHMARK(BM_OpenGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the window's opening rests on: the same lines put in a bare QTextDocument, a million
// characters a call with no undo and no layout, as the loader puts them. How this grows is Qt's
// own, and no change to the loader makes that part of opening grow less. With an argument above
// 1, that many lines go to a block, joined by line separators (U+2028) as a document that held
// several lines a block would hold them: how much of the growth comes from the number of blocks.
void BM_DocumentGrowth(benchmark::State &state) {
    QString chunk = platform::TextFile::decode(sampleText(72, 1 << 20)).text;
    if (const int linesPerBlock = int(state.range(0)); linesPerBlock > 1) {
        int line = 0;
        for (QChar &c : chunk)
            if (c == u'\n' && ++line % linesPerBlock != 0)
                c = QChar::LineSeparator;
    }
    measureGrowth(state, [&chunk](qsizetype megabytes, auto startClock) {
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        QTextCursor cursor(&document);
        const auto stopClock = startClock();
        for (qsizetype in = 0; in < megabytes * 1000 * 1000; in += chunk.size())
            cursor.insertText(chunk);
        return stopClock();
    });
}
BENCHMARK(BM_DocumentGrowth)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor under both: the same characters appended to one string, a million a call, with no
// document at all. Its growth is the memory's: fresh pages for twice the bytes of the text.
void BM_StringGrowth(benchmark::State &state) {
    const QString chunk = platform::TextFile::decode(sampleText(72, 1 << 20)).text;
    measureGrowth(state, [&chunk](qsizetype megabytes, auto startClock) {
        QString text;
        const auto stopClock = startClock();
        for (qsizetype in = 0; in < megabytes * 1000 * 1000; in += chunk.size())
            text += chunk;
        benchmark::DoNotOptimize(text.constData());
        return stopClock();
    });
}
BENCHMARK(BM_StringGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
