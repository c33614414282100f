#pragma once
// "Export reading…": what Read would sound from the caret to the end of the text (or the
// selection alone), written to an audio file on a worker thread, with a progress dialog whose
// Cancel leaves no file behind. A long text is taken from the box a slice of lines a turn of the
// window's event loop before the worker starts (taking 50 MB at once would hold the window for
// half a second); a change to the text meanwhile cancels the export.

#include "reading/LetterSounds.h"
#include "reading/Pace.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QPlainTextEdit;
class QProgressDialog;
class QStatusBar;
class QWidget;

namespace ui {

class ExportCommand : public QObject {
    Q_OBJECT

public:
    // `pace` and `sayWords` are asked when an export starts; letters are the voice's in `voice`.
    ExportCommand(QWidget &window, QPlainTextEdit &teksti, reading::VoiceFn voice,
                  std::function<reading::Pace()> pace, std::function<bool()> sayWords,
                  QStatusBar *status);
    ~ExportCommand() override; // a running export is cancelled and waited for

    // Asks for a file name, then exports to it.
    void run();
    // Exports to `file`; returns at once, the work goes on in the background.
    void exportTo(const QString &file);
    bool running() const { return m_worker.joinable() || m_job != nullptr; }
    void cancel() { m_cancel = true; }

    // A text of more characters than this is taken from the box over several turns.
    static constexpr int takeAtOnce = 1 << 20;

    // Where the file dialog asks the name; tests answer it themselves.
    std::function<QString()> chooseFile;
    enum class Outcome {
        Written,       // the file holds the reading
        SilentLetters, // written, but some letters' recordings could not be read
        NotWritten,    // no file: refused, failed or cancelled
    };
    // How an outcome is told; by default the status bar for a written file, a message box
    // otherwise.
    std::function<void(Outcome, const QString &message)> tell;

signals:
    void finished(bool ok, const QString &message);

private:
    struct Job;
    void takeSome(); // one turn's slice of the text
    void startWorker(QString boxText);
    void progress(int step); // in thousandths
    // `file` by value: it may be the job's own, and the job ends here.
    void done(int end, const QString &why, QString file, const std::vector<int> &silent);
    QString defaultChooseFile();

    QWidget &m_window;
    QPlainTextEdit &m_teksti;
    reading::VoiceFn m_voice;
    std::function<reading::Pace()> m_pace;
    std::function<bool()> m_sayWords;
    QStatusBar *m_status;
    QProgressDialog *m_dialog = nullptr;
    std::atomic<bool> m_cancel{false};
    std::unique_ptr<Job> m_job; // from the start of an export until its worker is done
    std::thread m_worker;
};

} // namespace ui
