// Opening and saving a 50 or 200 MB text through the main window, opening or pasting a text of one
// very long line, and the decoding and encoding alone (pasting many lines, and how opening grows
// with the text, are in bench_paste.cpp). Opening reports when the text first showed
// (its first lines) and the longest time the window went without handling events while the file
// loaded. Peak memory is the process's, so run one benchmark per process to read it:
//   QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
//   bin/bench_files --benchmark_filter=BM_Open/72/0/50/
// The text has lines of the given length, CR LF between them, in UTF-8 without a mark.
#include "FilesBench.h"
#include "platform/files/TextFile.h"
#include "platform/memory/LargeBlocks.h"
#include "ui/textbox/BoxText.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>

using namespace files_bench;

namespace {

// From the click on Open until the whole text is in the box. The counters say when the box first
// showed the new text (its beginning, for a long text) and the longest time the window's thread
// went without handling its events meanwhile, read off a 1 ms timer, and the longest time that
// making the window narrower, then as wide as the screen, took afterwards. The second argument is
// 1 when the box already holds the same text, which it keeps until the new one is in; the third
// is the text's size in megabytes.
void BM_Open(benchmark::State &state) {
    QTemporaryDir dir;
    const qsizetype size = qsizetype(state.range(2)) * 1000 * 1000;
    const QString path = writeSample(dir, int(state.range(0)), size);
    WindowOpening opening(path);
    ui::TForm1 &form = opening.form;
    form.show();
    if (state.range(1) == 1) {
        openWhole(form);
    }
    QCoreApplication::processEvents();

    StallWatch watch;
    double firstShownMs = 0;
    for (auto _ : state) {
        QTextDocument *before = form.teksti->document();
        watch.start();
        form.Qele1Click();
        bool shown = false;
        while (form.files().isOpening()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!shown && form.teksti->document() != before) {
                shown = true;
                firstShownMs = watch.elapsedMs();
            }
        }
        if (!shown)
            firstShownMs = watch.elapsedMs();
        // The first paint of the whole text, and the deletion of the text it replaced, follow
        // in later turns of the event loop: watched, but not timed.
        state.PauseTiming();
        watch.finish(3000);
        state.ResumeTiming();
    }
    // The window made narrower, then as wide as the screen, with the whole text in it.
    double resizeMs = 0;
    for (const int width : {form.width() - 100, form.screen()->virtualSize().width()}) {
        QElapsedTimer resize;
        resize.start();
        form.resize(width, form.height());
        QCoreApplication::processEvents();
        resizeMs = std::max(resizeMs, double(resize.nsecsElapsed()) / 1e6);
    }
    state.counters["first_shown_ms"] = firstShownMs;
    state.counters["longest_stall_ms"] = watch.longestStallMs;
    state.counters["resize_ms"] = resizeMs;
    setCounters(state, size);
}
BENCHMARK(BM_Open)
    ->Args({72, 0, 50})
    ->Args({600, 0, 50})
    ->Args({72, 1, 50})
    ->Args({72, 1, 150})
    ->Args({72, 0, 150}) // two million lines
    ->Args({72, 0, 200})
    ->Args({3, 0, 10}) // three million lines of one letter
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One line of `MB` megabytes (no line break at all), opened into the shown window, then the caret
// sent to the line's end and the box painted there. time_to_usable_ms runs from the click on
// Open until that paint is done; longest_stall_ms is the longest time the window's thread went
// without handling its events meanwhile.
void BM_OpenLongLine(benchmark::State &state) {
    const qsizetype bytes = qsizetype(state.range(0)) * 1000 * 1000;
    QTemporaryDir dir;
    const QString path = dir.filePath("line.txt");
    {
        const QByteArray words("Nj\xC3\xAB z\xC3\xAB i qart\xC3\xAB lexon shkronj\xC3\xAB pas "
                               "shkronje \xC3\xA7"
                               "do dit\xC3\xAB. ");
        QByteArray line;
        line.reserve(bytes + words.size());
        while (line.size() + words.size() <= bytes)
            line += words;
        line += QByteArray(bytes - line.size(), 'a');
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(line);
    }
    WindowOpening opening(path);
    ui::TForm1 &form = opening.form;
    form.show();
    QCoreApplication::processEvents();

    StallWatch watch;
    double usableMs = 0;
    for (auto _ : state) {
        watch.start();
        form.Qele1Click();
        while (form.files().isOpening())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        form.teksti->viewport()->repaint();
        QCoreApplication::processEvents();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(form.teksti, &end);
        form.teksti->viewport()->repaint();
        QCoreApplication::processEvents();
        usableMs = watch.elapsedMs();
        // Events that were waiting behind the last busy stretch are handled too.
        watch.finish(50);
    }
    state.counters["time_to_usable_ms"] = usableMs;
    state.counters["longest_stall_ms"] = watch.longestStallMs;
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["VmHWM_MB"] = peakMegabytes();
}
BENCHMARK(BM_OpenLongLine)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

// One line of `MB` megabytes pasted into the shown window from the clipboard (Edit > Paste), and
// the box painted with the caret at its end, where a paste leaves it. The time runs until the box
// takes typing again; the paste goes in a slice a turn (BM_PasteLines in bench_paste.cpp tells
// how long the window's thread was kept at most).
void BM_PasteLongLine(benchmark::State &state) {
    const qsizetype length = qsizetype(state.range(0)) * 1000 * 1000;
    const QString words = QString::fromUtf8("Nj\xC3\xAB z\xC3\xAB i qart\xC3\xAB lexon. ");
    QString line = words.repeated(length / words.size() + 1);
    line.truncate(length);
    SilentPlayer player;
    ui::TForm1 form(&player);
    form.show();
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->setText(line);
    for (auto _ : state) {
        form.Ngjite1Click();
        while (form.teksti->isReadOnly())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        form.teksti->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.counters["MB"] = double(length) / 1e6;
    state.counters["VmHWM_MB"] = peakMegabytes();
}
BENCHMARK(BM_PasteLongLine)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same text put into a shown box in one call on the window's thread, already decoded: the
// least work Qt's text box does to hold it, which the loader cannot go below. BM_Open over this
// is the loader's own cost, a ratio that holds from one machine to another.
void BM_SetPlainText(benchmark::State &state) {
    const QString text = platform::TextFile::decode(sampleText(int(state.range(0)))).text;
    QPlainTextEdit box;
    box.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        box.setPlainText(text);
        QCoreApplication::processEvents(); // the first paint of the whole text
    }
    setCounters(state);
}
BENCHMARK(BM_SetPlainText)->Arg(72)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

// Memory the process holds now, in megabytes.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0; // kB
    return 0;
}

// Lets VmHWM count from now on (Linux 4.0 and later).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Saving a text of `MB` megabytes that was opened from a file, from the click on Save until the
// file is written. box_MB is what holding the opened text costs the process; save_peak_MB is the
// most the save added on top of it (the peak during the save less the memory held before it), so
// save_peak_MB / box_MB is the save's memory against the text's own in the box. longest_stall_ms
// is the longest time the window's thread went without handling its events meanwhile.
void BM_Save(benchmark::State &state) {
    QTemporaryDir dir;
    const qsizetype size = qsizetype(state.range(1)) * 1000 * 1000;
    const QString path = writeSample(dir, int(state.range(0)), size);
    WindowOpening opening(path);
    ui::TForm1 &form = opening.form;
    const double empty = residentMegabytes();
    openWhole(form);
    // The texts the open replaced go in turns of their own.
    StallWatch settle;
    settle.start();
    settle.finish(2000);
    const double holding = residentMegabytes();
    StallWatch watch;
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        watch.start();
        form.Majemen1Click();
        while (form.files().isSaving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        peak = std::max(peak, peakMegabytes());
        state.PauseTiming();
        watch.finish(100);
        state.ResumeTiming();
    }
    state.counters["box_MB"] = holding - empty;
    state.counters["save_peak_MB"] = peak - holding;
    state.counters["longest_stall_ms"] = watch.longestStallMs;
    state.counters["MB"] = double(size) / 1e6;
}
// The same save all at once on the window's thread, as a text shorter than
// ui::TextSaver::threshold is saved: the whole text taken from the box, encoded and written.
void BM_SaveAtOnce(benchmark::State &state) {
    QTemporaryDir dir;
    const qsizetype size = qsizetype(state.range(1)) * 1000 * 1000;
    const QString path = writeSample(dir, int(state.range(0)), size);
    WindowOpening opening(path);
    ui::TForm1 &form = opening.form;
    const double empty = residentMegabytes();
    openWhole(form);
    StallWatch settle;
    settle.start();
    settle.finish(2000);
    const double holding = residentMegabytes();
    StallWatch watch;
    double peak = 0;
    const platform::TextFormat format = platform::TextFile::decode(sampleText(72, 100)).format;
    for (auto _ : state) {
        resetPeak();
        watch.start();
        QString error;
        if (!platform::TextFile::save(path, ui::box_text::textOf(*form.teksti->document()), format,
                                      error))
            qFatal("%s", qPrintable(error));
        QCoreApplication::processEvents();
        peak = std::max(peak, peakMegabytes());
        state.PauseTiming();
        watch.finish(100);
        state.ResumeTiming();
    }
    state.counters["box_MB"] = holding - empty;
    state.counters["save_peak_MB"] = peak - holding;
    state.counters["longest_stall_ms"] = watch.longestStallMs;
    state.counters["MB"] = double(size) / 1e6;
}
BENCHMARK(BM_SaveAtOnce)
    ->Args({72, 50})
    ->Args({72, 200})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_Save)->Args({72, 50})->Args({72, 200})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Decode(benchmark::State &state) {
    QByteArray bytes = sampleText(72);
    if (state.range(0) == 1252)
        bytes[1] = '\xEB'; // one byte that is not UTF-8 sends the whole file to the code page
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::TextFile::decode(bytes));
    setCounters(state);
}
BENCHMARK(BM_Decode)->Arg(8)->Arg(1252)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Encode(benchmark::State &state) {
    const platform::TextFile::Decoded decoded = platform::TextFile::decode(sampleText(72));
    platform::TextFormat format = decoded.format;
    if (state.range(0) == 1252)
        format.encoding = platform::TextEncoding::Ansi;
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::TextFile::encode(decoded.text, format));
    setCounters(state);
}
BENCHMARK(BM_Encode)->Arg(8)->Arg(1252)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    platform::keepLargeBlocksMapped(); // as the program does
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
