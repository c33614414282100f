// Measures reading as a teacher does:
//   bench_teacher synth              synthesis of one word of the sample passage: median, max
//   bench_teacher gap STREAM         reads the sample passage with the word said after its letters
//                                    on SDL's disk driver, recording to STREAM (word_gap.sh then
//                                    measures the gap between each last letter and its word)
//   bench_teacher export WORDS       exports a text of WORDS words (the passage over and over):
//                                    speed against real time, peak memory growth, and how long
//                                    the window's thread waited, and worked, while it ran
//   bench_teacher start MB           how long starting an export of a text of MB megabytes holds
//                                    the window's thread, and its longest wait in the first 4 s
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
#include <QEventLoop>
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

// What the window's thread did between two ticks of a 5 ms heartbeat. A late tick is either the
// thread's own work (time on a processor, which is what keeps the window from answering) or
// the rest of the machine (time waiting for a processor, or off it: on a shared machine mostly
// the other processes' turn).
class Heartbeat {
public:
    Heartbeat() {
        m_tick.setInterval(5);
        m_tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { beat(); });
    }
    void start() {
        m_longestWait = m_longestBusy = {};
        m_since.start();
        m_last = sched();
        m_tick.start();
    }
    void stop() { m_tick.stop(); }
    void report(const char *what) const {
        std::printf("%s: the window's thread's longest wait between 5 ms ticks %.0f ms (%.1f ms of "
                    "it on a processor, %.0f ms waiting for one); its most work within one wait "
                    "%.1f ms\n",
                    what, m_longestWait.wait / 1e6, m_longestWait.onCpu / 1e6,
                    m_longestWait.queued / 1e6, m_longestBusy.onCpu / 1e6);
    }

private:
    struct Sched {
        long long onCpu = 0, queued = 0; // ns on a processor, ns runnable waiting for one
    };
    struct Gap : Sched {
        long long wait = 0;
    };
    static Sched sched() {
        Sched now;
        if (std::FILE *f = std::fopen("/proc/thread-self/schedstat", "r")) {
            if (std::fscanf(f, "%lld %lld", &now.onCpu, &now.queued) != 2)
                now = {};
            std::fclose(f);
        }
        return now;
    }
    void beat() {
        Gap gap;
        gap.wait = m_since.nsecsElapsed();
        m_since.restart();
        const Sched now = sched();
        gap.onCpu = now.onCpu - m_last.onCpu;
        gap.queued = now.queued - m_last.queued;
        m_last = now;
        if (gap.wait > m_longestWait.wait)
            m_longestWait = gap;
        if (gap.onCpu > m_longestBusy.onCpu)
            m_longestBusy = gap;
    }
    QTimer m_tick;
    QElapsedTimer m_since;
    Sched m_last;
    Gap m_longestWait, m_longestBusy;
};

int exportSpeed(int words, bool sayWords) {
    const QStringList passage = passageWords();
    QString text;
    for (int i = 0; i < words; ++i)
        text += passage[i % passage.size()] + (i % 12 == 11 ? u'\n' : u' ');
    ui::TForm1 window;
    window.teksti->setPlainText(text);
    if (sayWords)
        window.teacher().sayWord->setChecked(true);
    Heartbeat heart;
    {
        // The same watch with nothing running: what the machine's load alone costs the thread.
        // The thread waits in its event loop as the program's does: a loop of processEvents()
        // would keep it on a processor between events, and a thread that never sleeps is the
        // last the system runs on a busy machine.
        QEventLoop idle;
        QTimer::singleShot(3000, &idle, &QEventLoop::quit);
        heart.start();
        idle.exec();
        heart.stop();
        heart.report("3 s with no export");
    }
    // The second run shows the window's thread once the progress dialog has been shown once:
    // the first showing of a dialog lays out and polishes it.
    for (int run = 1; run <= 2; ++run) {
        QTemporaryDir dir;
        const QString file = dir.filePath("leximi.wav");
        const long rssBefore = peakRssKb();

        QEventLoop running;
        const auto connection = QObject::connect(&window.exporter(), &ui::ExportCommand::finished,
                                                 &running, &QEventLoop::quit);
        window.exporter().tell = [](ui::ExportCommand::Outcome outcome, const QString &message) {
            if (outcome != ui::ExportCommand::Outcome::Written)
                std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        };
        QElapsedTimer took;
        took.start();
        window.exporter().exportTo(file);
        const qint64 starting = took.elapsed();
        heart.start();
        running.exec();
        const double seconds = took.elapsed() / 1000.0;
        heart.stop();
        QObject::disconnect(connection);

        SF_INFO info{};
        SNDFILE *sound = sf_open(file.toLocal8Bit().constData(), SFM_READ, &info);
        if (!sound)
            return 1;
        sf_close(sound);
        const double audio = double(info.frames) / info.samplerate;
        std::printf("run %d: export of %d words%s: %.1f s of sound in %.2f s, %.0fx real time; "
                    "peak RSS +%.1f MB; starting it took the window's thread %lld ms\n",
                    run, words, sayWords ? " with the words said" : "", audio, seconds,
                    audio / seconds, (peakRssKb() - rssBefore) / 1024.0,
                    static_cast<long long>(starting));
        heart.report("  while it ran");
    }
    return 0;
}

// Starting an export takes the text from the box on the window's thread: how long that holds the
// thread for a large text. The export runs for 4 s, long enough to have taken all of 50 MB, and is
// then cancelled.
int exportStart(int megabytes) {
    const QStringList passage = passageWords();
    QString text;
    const qsizetype size = qsizetype(megabytes) * 1024 * 1024;
    text.reserve(size + 64);
    for (int i = 0; text.size() < size; ++i)
        text += passage[i % passage.size()] + (i % 12 == 11 ? u'\n' : u' ');
    ui::TForm1 window;
    window.teksti->setPlainText(text);
    text.clear();
    window.exporter().tell = [](ui::ExportCommand::Outcome, const QString &) {};
    Heartbeat heart;
    for (int run = 1; run <= 2; ++run) {
        QTemporaryDir dir;
        QEventLoop running;
        const auto connection = QObject::connect(&window.exporter(), &ui::ExportCommand::finished,
                                                 &running, &QEventLoop::quit);
        QElapsedTimer took;
        took.start();
        window.exporter().exportTo(dir.filePath("leximi.wav"));
        const qint64 starting = took.elapsed();
        heart.start();
        QTimer::singleShot(4000, [&window] { window.exporter().cancel(); });
        running.exec();
        heart.stop();
        QObject::disconnect(connection);
        std::printf("run %d: export of a %d MB text: the call took the window's thread %lld ms\n",
                    run, megabytes, static_cast<long long>(starting));
        heart.report("  its first 4 s");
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
    if (mode == "start")
        return exportStart(argc > 2 ? std::atoi(argv[2]) : 50);
    std::fprintf(stderr, "usage: bench_teacher synth | gap | export WORDS [words] | start MB\n");
    return 2;
}
