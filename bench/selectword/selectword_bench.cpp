// SelectWord over the real QPlainTextEdit adapter, the caret in the middle of the text, for a
// small and a very large text: the cost of a call must not grow with the text.
#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "ui/reading/QtReadingSurface.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Lines of ordinary words, about `bytes` characters in all.
QString textOfSize(qsizetype bytes) {
    const QString line = QString::fromUtf8(
        "prej Jeruzalemit e përqark deri në Iliri, kam shpallur ungjillin e Krishtit\n");
    QString text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

// The boxes as the window has them, holding a text of `bytes` characters.
struct Boxes {
    explicit Boxes(qsizetype bytes) {
        teksti.setLineWrapMode(QPlainTextEdit::NoWrap);
        teksti.resize(600, 400);
        fjalat.setReadOnly(true);
        timer2.setTimerType(Qt::PreciseTimer);
        timer2.setInterval(1);
        teksti.setPlainText(textOfSize(bytes));
        const QTextDocument &doc = *teksti.document();
        // Inside "Iliri," on the middle line, so both texts start on the same word.
        middleLine = doc.blockCount() / 2;
        middle = doc.findBlockByNumber(middleLine).position() + 38;
    }

    // Puts the caret at the middle word, on the same row of the view for every text size: the
    // box's own cursor handling walks the lines from the top of the view down to the caret, so
    // the caret's row, not the text's size, would otherwise decide part of the cost.
    void placeCaretInTheMiddle() {
        surface.teksti().setSelStart(middle);
        teksti.verticalScrollBar()->setValue(middleLine - std::min(middleLine, kCaretRow));
    }

    static constexpr int kCaretRow = 6; // the middle line of the 1 KB text

    QPlainTextEdit teksti;
    QLineEdit fjalat;
    QTimer timer2;
    ui::QtReadingSurface surface{teksti, fjalat, timer2, nullptr};
    reading::ReadingState readingState;
    reading::Reader reader{surface, readingState, [](std::string) {}};
    std::int32_t middle = 0;
    int middleLine = 0;
};

// The same call again and again: from a selected word SelectWord finds that word again.
void selectWordAgain(benchmark::State &state) {
    Boxes boxes(state.range(0));
    boxes.placeCaretInTheMiddle();
    for (auto _ : state) {
        boxes.reader.SelectWord();
        benchmark::DoNotOptimize(boxes.readingState.WordLength);
    }
    if (boxes.readingState.WordLength == 0)
        state.SkipWithError("no word found");
    state.SetLabel(boxes.fjalat.text().toStdString());
}

// Word after word from the middle on, as NextWord moves the caret before each call (its move is
// counted too); back to the middle near the end of the text.
void selectWordOnwards(benchmark::State &state) {
    Boxes boxes(state.range(0));
    reading::TextArea &teksti = boxes.surface.teksti();
    const std::int32_t turn = boxes.teksti.document()->characterCount() - 100;
    teksti.setSelStart(boxes.middle);
    for (auto _ : state) {
        std::int32_t next = teksti.selStart() + boxes.readingState.WordLength + 1;
        teksti.setSelStart(next < turn ? next : boxes.middle);
        boxes.reader.SelectWord();
        benchmark::DoNotOptimize(boxes.readingState.WordLength);
    }
}

BENCHMARK(selectWordAgain)
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(selectWordOnwards)
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
