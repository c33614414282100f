// Pasting 20 MB of short lines through the main window, and undoing and redoing that paste; and
// how the time to open a text grows with its size, 50 MB against 200 MB in one run.
//   QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
//   bin/bench_files --benchmark_filter='BM_PasteLines|BM_OpenGrowth'
#include "FilesBench.h"
#include "platform/files/TextFile.h"
#include "ui/textbox/BoxText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <ctime>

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
// passage with Ctrl+V, then undone with Ctrl+Z and redone with Ctrl+Shift+Z. Each time runs until
// the box takes typing again; each *_stall_ms is the longest time the window's thread went without
// handling its events meanwhile.
void BM_PasteLines(benchmark::State &state) {
    const qsizetype size = qsizetype(state.range(0)) * 1000 * 1000;
    const QString text = platform::TextFile::decode(sampleText(28, size)).text;
    SilentPlayer player;
    ui::TForm1 form(&player);
    form.show();
    QCoreApplication::processEvents();
    QPlainTextEdit &box = *form.teksti;
    box.moveCursor(QTextCursor::End);
    const QString before = ui::box_text::textOf(*box.document());
    QGuiApplication::clipboard()->setText(text);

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
BENCHMARK(BM_PasteLines)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

// The processor time of every thread of the process so far, in milliseconds.
double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Opening {
    double ms = 0;          // from the click on Open until the whole text is in the box
    double processorMs = 0; // of all threads meanwhile
};

// Opens a file of `megabytes` of lines of 72 bytes into a new window.
Opening open(qsizetype megabytes) {
    QTemporaryDir dir;
    WindowOpening opening(writeSample(dir, 72, megabytes * 1000 * 1000));
    QElapsedTimer clock;
    const double processorBefore = processorMs();
    clock.start();
    openWhole(opening.form);
    return {double(clock.nsecsElapsed()) / 1e6, processorMs() - processorBefore};
}

// 50 MB, then 200 MB, then 50 MB again, each in a window of its own, in one process: a text four
// times as long should take no more than four times as long. ratio is the 200 MB time over the
// mean of the two 50 MB ones; processor_ratio the same for the processor time of all threads,
// which other programs on a busy machine sway less.
void BM_OpenGrowth(benchmark::State &state) {
    Opening small, large, smallAgain;
    for (auto _ : state) {
        small = open(50);
        large = open(200);
        smallAgain = open(50);
    }
    state.counters["open50_ms"] = small.ms;
    state.counters["open200_ms"] = large.ms;
    state.counters["open50_again_ms"] = smallAgain.ms;
    state.counters["ratio"] = large.ms / ((small.ms + smallAgain.ms) / 2);
    state.counters["processor_ratio"] =
        large.processorMs / ((small.processorMs + smallAgain.processorMs) / 2);
    state.counters["VmHWM_MB"] = peakMegabytes();
}
BENCHMARK(BM_OpenGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
