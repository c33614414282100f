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

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTextCursor>

#include <map>

namespace ui {

ExportCommand::ExportCommand(QWidget &window, QPlainTextEdit &teksti, reading::VoiceFn voice,
                             std::function<reading::Pace()> pace, std::function<bool()> sayWords,
                             QStatusBar *status)
    : m_window(window), m_teksti(teksti), m_voice(std::move(voice)), m_pace(std::move(pace)),
      m_sayWords(std::move(sayWords)), m_status(status) {
    chooseFile = [this] { return defaultChooseFile(); };
    tell = [this](bool ok, const QString &message) {
        if (ok) {
            if (m_status)
                m_status->showMessage(message);
            return;
        }
        auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tingaro9"), message,
                                    QMessageBox::Ok, &m_window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
}

ExportCommand::~ExportCommand() {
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
    if (!platform::AudioFileWriter::formatFor(file)) {
        tell(false, tr("Emri i skedarit duhet të mbarojë me .wav, .flac, .ogg ose .opus."));
        return;
    }
    // What Read would sound: from the caret on, or the selection alone.
    const QTextCursor cursor = m_teksti.textCursor();
    QString text = m_teksti.toPlainText();
    int caret = cursor.selectionStart();
    if (cursor.hasSelection()) {
        text = text.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
        caret = 0;
    }
    text.replace(QChar::ParagraphSeparator, u'\n');

    const reading::Pace pace = m_pace();
    const bool sayWords = m_sayWords() && platform::systemWordSynth().available();
    // The voice's files are fixed now: a voice chosen meanwhile does not change this export.
    std::vector<std::filesystem::path> letterFiles;
    for (int number = 1; number <= reading::kRecordingCount; ++number)
        letterFiles.push_back(m_voice(number));

    m_cancel = false;
    m_dialog = new QProgressDialog(tr("Leximi po eksportohet…"), tr("Anulo"), 0, 1000, &m_window);
    m_dialog->setObjectName("EksportoProgres");
    m_dialog->setWindowTitle(tr("Eksporto leximin"));
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    connect(m_dialog, &QProgressDialog::canceled, this, [this] { cancel(); });
    m_dialog->setValue(0);

    m_worker = std::thread([this, text = text.toStdU16String(), caret, pace, sayWords, file,
                            letterFiles = std::move(letterFiles), fileName] {
        platform::nameThisThread("tingaro-export");
        platform::lowerThisThreadsPriority();
        platform::AudioFileWriter writer;
        std::string why;
        int end = int(reading::ExportEnd::Failed);
        if (writer.open(file, reading::kExportRate, why)) {
            reading::ExportSources sources;
            sources.voice = [&letterFiles](int number) {
                return number >= 1 && number <= int(letterFiles.size())
                           ? letterFiles[std::size_t(number - 1)]
                           : std::filesystem::path();
            };
            if (sayWords) {
                sources.word = [](const std::u16string &word) {
                    const std::string said = reading::speakableWord(word);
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
                    if (step == shown)
                        return;
                    shown = step;
                    QMetaObject::invokeMethod(
                        this, [this, step] { progress(step); }, Qt::QueuedConnection);
                },
                m_cancel);
            end = int(result);
            if (result == reading::ExportEnd::Done || result == reading::ExportEnd::LongWord) {
                if (!writer.commit(why))
                    end = int(reading::ExportEnd::Failed);
            } else {
                writer.abandon();
            }
        }
        const QString reason = QString::fromStdString(why);
        QMetaObject::invokeMethod(
            this, [this, end, reason, fileName] { done(end, reason, fileName); },
            Qt::QueuedConnection);
    });
}

void ExportCommand::progress(int step) {
    if (m_dialog)
        m_dialog->setValue(step);
}

void ExportCommand::done(int end, const QString &why, const QString &file) {
    if (m_worker.joinable())
        m_worker.join();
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
    if (tell)
        tell(ok, message);
    emit finished(ok, message);
}

} // namespace ui
