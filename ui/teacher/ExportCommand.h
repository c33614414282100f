#pragma once
// "Export reading…": what Read would sound from the caret to the end of the text (or the
// selection alone), written to an audio file on a worker thread, with a progress dialog whose
// Cancel leaves no file behind.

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
    bool running() const { return m_worker.joinable(); }
    void cancel() { m_cancel = true; }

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
    void progress(int step); // in thousandths
    void done(int end, const QString &why, const QString &file, const std::vector<int> &silent);
    QString defaultChooseFile();

    QWidget &m_window;
    QPlainTextEdit &m_teksti;
    reading::VoiceFn m_voice;
    std::function<reading::Pace()> m_pace;
    std::function<bool()> m_sayWords;
    QStatusBar *m_status;
    QProgressDialog *m_dialog = nullptr;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};

} // namespace ui
