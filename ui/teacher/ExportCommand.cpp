/*
 * Turns the box's text into an audio file without holding up the window. exportTo fixes the
 * settings in a Job on the window's thread, then passes the text to startWorker, either at once or
 * after takeSome has gathered it over several timer turns. The worker thread has its own copies of
 * what it needs and reports back through calls queued to the window's thread. Every started export
 * ends in done, which joins the thread, drops the Job and tells the outcome. The atomic m_cancel
 * is the one member both threads use while the worker runs.
 */
#include "ui/teacher/ExportCommand.h"

#include "platform/sound/AudioFileWriter.h"
#include "platform/speech/WordSynth.h"
#include "platform/threads/ThreadName.h"
#include "platform/threads/ThreadPriority.h"
#include "reading/LetterSounds.h"
#include "reading/ReadingExport.h"
#include "reading/Voices.h"
#include "reading/WordVoice.h"
#include "ui/files/FileDialogs.h"
#include "ui/textbox/BoxText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QStatusBar>
#include <QPointer>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <map>

namespace ui {

// What an export was started with, and, for a long text, how far it has been taken from the box.
struct ExportCommand::Job {
    QString fileName;
    std::filesystem::path file;
    reading::Pace pace;
    bool sayWords = false;
    // Recording number n is at index n - 1.
    std::vector<std::filesystem::path> letterFiles;
    // Text positions: where reading starts, and where a selection ends (-1: the end of the text).
    int caret = 0;
    int end = -1;
    // Taking a long text: the document as it was, the next block to take, what is taken so far.
    QPointer<QTextDocument> document;
    // The document's revision when the export started; takeSome compares it to notice an edit
    // between two turns.
    int revision = 0;
    QTextBlock next;
    QString boxText;
};

ExportCommand::ExportCommand(QWidget &window, QPlainTextEdit &teksti, reading::VoiceFn voice,
                             std::function<reading::Pace()> pace, std::function<bool()> sayWords,
                             QStatusBar *status)
    : m_window(window), m_teksti(teksti), m_voice(std::move(voice)), m_pace(std::move(pace)),
      m_sayWords(std::move(sayWords)), m_status(status) {
    // Both hooks are plain members with defaults set here, so a caller can replace them after
    // construction.
    chooseFile = [this] { return defaultChooseFile(); };
    tell = [this](Outcome outcome, const QString &message) {
        if (outcome == Outcome::Written) {
            if (m_status)
                m_status->showMessage(message);
            return;
        }
        auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tingaro9"), message,
                                    QMessageBox::Ok, &m_window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // open() returns at once, so done can go on to emit finished while the message is still on
        // screen; the box deletes itself when closed.
        box->open();
    };
}

ExportCommand::~ExportCommand() {
    // The flag goes up before the join, so that the worker can stop early instead of finishing a
    // long text. The join is needed because the worker uses this object, and destroying a
    // std::thread that is still joinable ends the program.
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
    if (m_dialog)
        m_dialog->close();
}

QString ExportCommand::defaultChooseFile() {
    return ui::chooseFile(&m_window, QFileDialog::AcceptSave, tr("Eksporto leximin"),
                          QDir::homePath() + QStringLiteral("/leximi.wav"),
                          tr("Skedar zëri (*.wav *.flac *.ogg *.opus)"));
}

void ExportCommand::run() {
    if (running())
        return;
    const QString file = chooseFile();
    if (!file.isEmpty())
        exportTo(file);
}

void ExportCommand::exportTo(const QString &fileName) {
    if (running())
        return;
    const std::filesystem::path file = fileName.toStdU16String();
    // The format follows from the file name, so a name without a known ending is refused before
    // any state changes: no Job, no dialog, and tell is called without finished.
    if (!platform::AudioFileWriter::formatFor(file)) {
        tell(Outcome::NotWritten,
             tr("Emri i skedarit duhet të mbarojë me .wav, .flac, .ogg ose .opus."));
        return;
    }
    auto job = std::make_unique<Job>();
    job->fileName = fileName;
    job->file = file;
    // What Read would sound: from the caret on, or the selection alone, in the text as the
    // reading sees it: a long line's pieces joined, the stand-ins turned back.
    QTextDocument &document = *m_teksti.document();
    const box_text::PieceBreaks breaks(document);
    const QTextCursor cursor = m_teksti.textCursor();
    // Positions in the document also count the breaks between pieces of a long line, which the
    // exported text does not have. Both ends are converted, so that they index the string
    // startWorker cuts.
    job->caret = breaks.toText(cursor.selectionStart());
    if (cursor.hasSelection())
        job->end = breaks.toText(cursor.selectionEnd());
    job->pace = m_pace();
    job->sayWords = m_sayWords() && platform::systemWordSynth().available();
    // The voice's files are fixed now: a voice chosen meanwhile does not change this export.
    for (int number = 1; number <= reading::kRecordingCount; ++number)
        job->letterFiles.push_back(m_voice(number));

    // Cleared before the dialog and the worker exist, since an earlier export may have left it
    // set.
    m_cancel = false;
    m_dialog = new QProgressDialog(tr("Leximi po eksportohet…"), tr("Anulo"), 0, 1000, &m_window);
    m_dialog->setObjectName("EksportoProgres");
    m_dialog->setWindowTitle(tr("Eksporto leximin"));
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setMinimumDuration(0);
    // Left on, these two would let the dialog reset and hide itself on reaching 1000, while the
    // worker may still have the file to commit. done closes it instead.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    connect(m_dialog, &QProgressDialog::canceled, this, [this] { cancel(); });
    m_dialog->setValue(0);

    // From here running() is true, even in the turns before there is a thread, so a second export
    // cannot start.
    m_job = std::move(job);
    if (document.characterCount() <= takeAtOnce) {
        startWorker(box_text::textOf(document));
        return;
    }
    m_job->document = &document;
    m_job->revision = document.revision();
    m_job->next = document.begin();
    m_job->boxText.reserve(document.characterCount());
    // A zero timer runs the first slice from the event loop, after exportTo has returned and
    // waiting events have had their turn.
    QTimer::singleShot(0, this, [this] { takeSome(); });
}

void ExportCommand::takeSome() {
    Job &job = *m_job;
    QTextDocument *document = job.document;
    // The text the export was asked for is gone once it changes (an edit, a file opened).
    if (m_cancel || !document || document != m_teksti.document() ||
        document->revision() != job.revision) {
        // No worker has been started yet, so done skips the join and only cleans up and reports.
        done(int(reading::ExportEnd::Cancelled), {}, job.fileName, {});
        return;
    }
    QElapsedTimer turn;
    turn.start();
    // A turn takes about 10 ms. The clock is read once per 512 blocks, not for each block, so that
    // timing costs little.
    while (job.next.isValid() && turn.elapsed() < 10) {
        for (int i = 0; i < 512 && job.next.isValid(); ++i, job.next = job.next.next()) {
            // A break goes before a block, not after it, so the text gets none at its end. Blocks
            // "ab", "cd" and "ef", where "cd" continues the line of "ab", give "abcd", a line
            // feed, then "ef".
            if (job.next != document->begin() && !box_text::continuesLine(job.next))
                job.boxText += u'\n';
            job.boxText += job.next.text();
        }
    }
    if (job.next.isValid()) {
        QTimer::singleShot(0, this, [this] { takeSome(); });
        return;
    }
    // Only the text is moved out; the Job itself must last, as startWorker still reads the other
    // settings from it.
    startWorker(box_text::fromBox(std::move(job.boxText)));
}

void ExportCommand::startWorker(QString text) {
    const Job &job = *m_job;
    int caret = job.caret;
    if (job.end >= 0) {
        // A selection becomes the whole text, read from its start: with caret 12 and end 20, eight
        // characters are kept and caret becomes 0.
        text = text.mid(caret, job.end - caret);
        caret = 0;
    }
    // The text is the worker's alone from here: turned into the reading's form over there, so
    // that a long text costs the window's thread no more copies.
    m_worker = std::thread([this, boxText = std::move(text), caret, pace = job.pace,
                            sayWords = job.sayWords, file = job.file,
                            letterFiles = job.letterFiles, fileName = job.fileName] {
        platform::nameThisThread("tingaro-export");
        platform::lowerThisThreadsPriority();
        const std::u16string text = boxText.toStdU16String();
        platform::AudioFileWriter writer;
        std::string why;
        // Failed until shown otherwise, so a file that cannot be opened is reported with the
        // reason left in `why`.
        int end = int(reading::ExportEnd::Failed);
        std::vector<int> silent; // recordings that could not be read
        if (writer.open(file, reading::kExportRate, why)) {
            reading::ExportSources sources;
            sources.voice = [&letterFiles](int number) {
                // Numbers count from 1 and the vector from 0; a number outside the list gives an
                // empty path instead of reading past the end.
                return number >= 1 && number <= int(letterFiles.size())
                           ? letterFiles[std::size_t(number - 1)]
                           : std::filesystem::path();
            };
            sources.unplayable = [&silent](int number) { silent.push_back(number); };
            if (sayWords) {
                sources.word = [](const std::u16string &word) {
                    const std::string said = reading::speakableWord(word);
                    // A word with nothing speakable in it, like one the synthesiser fails on,
                    // gives empty samples instead of an error.
                    if (said.empty())
                        return reading::ExportSamples{};
                    const auto sound = platform::systemWordSynth().speak(said);
                    return sound ? reading::toExportRate(sound->samples, sound->rate)
                                 : reading::ExportSamples{};
                };
            }
            const auto result = reading::exportReading(
                text, caret, pace, sources,
                [&](std::span<const std::int16_t> samples) { return writer.write(samples, why); },
                [this, shown = -1](double share) mutable {
                    // One step in a thousand: a long text must not flood the window's queue.
                    const int step = int(share * 1000);
                    // Shares 0.1231 and 0.1238 both give step 123, so the second posts nothing.
                    if (step == shown)
                        return;
                    shown = step;
                    // Queued, because the dialog belongs to the window's thread and may not be
                    // touched from this one.
                    QMetaObject::invokeMethod(
                        this, [this, step] { progress(step); }, Qt::QueuedConnection);
                },
                m_cancel);
            end = int(result);
            // A reading cut short at a word that is too long still counts as written, so its file
            // is committed too. A failed commit turns either result into Failed; any other end
            // abandons the file.
            if (result == reading::ExportEnd::Done || result == reading::ExportEnd::LongWord) {
                if (!writer.commit(why))
                    end = int(reading::ExportEnd::Failed);
            } else {
                writer.abandon();
            }
        }
        const QString reason = QString::fromStdString(why);
        // The thread's last act. It must be queued: done joins this thread, which would be waiting
        // for itself if done ran here.
        QMetaObject::invokeMethod(
            this,
            [this, end, reason, fileName, silent = std::move(silent)] {
                done(end, reason, fileName, silent);
            },
            Qt::QueuedConnection);
    });
}

void ExportCommand::progress(int step) {
    if (m_dialog)
        m_dialog->setValue(step);
}

// Runs on the window's thread for cancelled, failed and written exports alike.
void ExportCommand::done(int end, const QString &why, QString file,
                         const std::vector<int> &silent) {
    if (m_worker.joinable())
        m_worker.join();
    // With the thread joined and the Job gone, running() is false before tell and finished are
    // called, so a handler of either can start the next export.
    m_job.reset();
    if (m_dialog) {
        m_dialog->close();
        m_dialog = nullptr;
    }
    const QString shown = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    bool ok = false;
    QString message;
    switch (reading::ExportEnd(end)) {
    case reading::ExportEnd::Done:
        ok = true;
        message = tr("Leximi u ruajt në %1").arg(shown);
        break;
    case reading::ExportEnd::LongWord:
        ok = true;
        message =
            tr("Leximi u ruajt në %1, deri te një fjalë shumë e gjatë për t'u lexuar.").arg(shown);
        break;
    case reading::ExportEnd::Cancelled:
        message = tr("Eksportimi u anulua; nuk u shkrua asnjë skedar.");
        break;
    case reading::ExportEnd::Failed:
        message = tr("Leximi nuk mund të ruhej në %1: %2").arg(shown, why);
        break;
    }
    Outcome outcome = ok ? Outcome::Written : Outcome::NotWritten;
    if (ok && !silent.empty()) {
        // As the live reading, which says which recording it cannot play and reads on.
        QStringList letters;
        // Sorted in a copy, so that the message lists letters by recording number, not in the
        // order the worker met them.
        std::vector<int> numbers = silent;
        std::sort(numbers.begin(), numbers.end());
        for (const int number : numbers)
            letters << QStringLiteral("%1 (%2)").arg(
                QString::fromStdString(reading::recordingLetters(number)),
                QString::fromStdString(reading::recordingFile(number)));
        message += QStringLiteral("\n\n") +
                   tr("Këto shkronja mbetën pa zë, sepse regjistrimi i tyre mungon ose "
                      "nuk mund të luhet: %1.")
                       .arg(letters.join(QStringLiteral(", ")));
        // `ok` stays true: finished reports success, and only tell hears of the silent letters.
        outcome = Outcome::SilentLetters;
    }
    if (tell)
        tell(outcome, message);
    emit finished(ok, message);
}

} // namespace ui
