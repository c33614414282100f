// Measures reading as a teacher does:
//   bench_teacher synth              synthesis of one word of the sample passage: median, max
//   bench_teacher gap STREAM         reads the sample passage with the word said after its letters
//                                    on SDL's disk driver, recording to STREAM (word_gap.sh then
//                                    measures the gap between each last letter and its word)
//   bench_teacher export WORDS       exports a text of WORDS words (the passage over and over):
//                                    speed against real time, peak memory growth, and the longest
//                                    stall of the window's thread while it runs
#include "platform/sound/SoundPlayer.h"
#include "platform/speech/WordSynth.h"
#include "reading/LetterSounds.h"
#include "reading/Reader.h"
#include "reading/TextSurface.h"
#include "reading/WordVoice.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/mainwindow/SamplePassage.h"
#include "ui/teacher/ExportCommand.h"
#include "ui/teacher/TeacherMenu.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <sndfile.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QStringList passageWords() {
    return ui::samplePassage().split(QRegularExpression(QStringLiteral("\\s+")),
                                     Qt::SkipEmptyParts);
}

int synth() {
    platform::WordSynth &synth = platform::systemWordSynth();
    std::string why;
    if (!synth.available(&why)) {
        std::fprintf(stderr, "no synthesiser: %s\n", why.c_str());
        return 1;
    }
    synth.speak("fillimi"); // loading the voice is not a word's cost
    std::vector<double> ms;
    for (const QString &word : passageWords()) {
        const std::string said = reading::speakableWord(word.toStdU16String());
        if (said.empty())
            continue;
        const auto start = std::chrono::steady_clock::now();
        synth.speak(said);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("synthesis of one word (%zu words): median %.1f ms, max %.1f ms\n", ms.size(),
                ms[ms.size() / 2], ms.back());
    return 0;
}

int gap() {
    // The live path without widgets: the stepper, the letter player and the word voice on the
    // system's output (SDL's disk driver, set by the caller), pauses slept for real.
    auto output = platform::makeSystemSoundPlayer();
    reading::LetterPlayer letters(*output);
    reading::WordVoice voice(*output, platform::systemWordSynth());
    QString text = ui::samplePassage();
    text.replace(QChar::ParagraphSeparator, u'\n');
    reading::TextSurface surface(text.toStdU16String(), [](int ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
    reading::ReadingState state;
    reading::Reader reader(surface, state,
                           [&](std::string letter) { letters.PlayLetter(std::move(letter)); });
    reader.setWordSpeaker([&](const std::u16string &w) { voice.prepare(w); },
                          [&](const std::u16string &w) { voice.say(w); });
    reader.lshojebClick();
    while (surface.Timer2().enabled()) {
        // The letter timer's tick.
        std::this_thread::sleep_for(std::chrono::microseconds(1100));
        reader.Timer2Timer();
    }
    return 0;
}

int exportSpeed(int words, bool sayWords) {
    const QStringList passage = passageWords();
    QString text;
    for (int i = 0; i < words; ++i)
        text += passage[i % passage.size()] + (i % 12 == 11 ? u'\n' : u' ');
    ui::TForm1 window;
    window.teksti->setPlainText(text);
    if (sayWords)
        window.teacher().sayWord->setChecked(true);
    {
        // The same watch with nothing running: what the machine's load alone costs the thread.
        qint64 idleStall = 0;
        QElapsedTimer since;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { idleStall = std::max(idleStall, since.restart()); });
        since.start();
        tick.start();
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::printf("longest stall of the window's thread in 3 s with no export: %lld ms\n",
                    static_cast<long long>(idleStall));
    }
    // The second run shows the window's thread once the progress dialog has been shown once:
    // the first showing of a dialog lays out and polishes it.
    for (int run = 1; run <= 2; ++run) {
        QTemporaryDir dir;
        const QString file = dir.filePath("leximi.wav");
        const long rssBefore = peakRssKb();

        qint64 longestStall = 0;
        QElapsedTimer sinceTick;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout,
                         [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
        bool finished = false;
        QObject::connect(&window.exporter(), &ui::ExportCommand::finished,
                         [&](bool, const QString &) { finished = true; });
        window.exporter().tell = [](bool ok, const QString &message) {
            if (!ok)
                std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        };
        QElapsedTimer took;
        took.start();
        sinceTick.start();
        watch.start();
        window.exporter().exportTo(file);
        const qint64 starting = took.elapsed();
        sinceTick.restart();
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double seconds = took.elapsed() / 1000.0;
        watch.stop();

        SF_INFO info{};
        SNDFILE *sound = sf_open(file.toLocal8Bit().constData(), SFM_READ, &info);
        if (!sound)
            return 1;
        sf_close(sound);
        const double audio = double(info.frames) / info.samplerate;
        std::printf("export of %d words%s: %.1f s of sound in %.2f s, %.0fx real time; peak RSS "
                    "+%.1f MB; starting it took the window's thread %lld ms, then its longest "
                    "stall was %lld "
                    "ms\n",
                    words, sayWords ? " with the words said" : "", audio, seconds, audio / seconds,
                    (peakRssKb() - rssBefore) / 1024.0, static_cast<long long>(starting),
                    static_cast<long long>(longestStall));
        std::printf("(run %d)\n", run);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "synth")
        return synth();
    if (mode == "gap")
        return gap();
    if (mode == "export") {
        const int words = argc > 2 ? std::atoi(argv[2]) : 10000;
        return exportSpeed(words, argc > 3 && std::string(argv[3]) == "words");
    }
    std::fprintf(stderr, "usage: bench_teacher synth | gap | export WORDS [words]\n");
    return 2;
}
