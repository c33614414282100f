#pragma once
// Saves the box's text on a thread of its own, so that the window stays usable while a large text
// is encoded and written. The window's thread reads the document a slice of lines at a time, in
// short turns of its event loop, and hands the slices to the writing thread through a short
// queue: no second copy of the whole text is ever made. Meanwhile the document must not change
// (FileCommands makes the box read-only and turns the file commands off).

#include "platform/files/TextFile.h"

#include <QObject>
#include <QString>
#include <QTextBlock>
#include <QTimer>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class QTextDocument;

namespace ui {

class TextSaver : public QObject {
    Q_OBJECT

public:
    // Called on the window's thread once a save is over: `saved` with whether the file was
    // written over in place, or `failed` with the system's reason (the old file then stays).
    struct Handlers {
        std::function<void(bool inPlace)> saved;
        std::function<void(const QString &error)> failed;
    };

    // A text of more characters than this is worth saving this way; a shorter one is written
    // before the eye notices.
    static constexpr int threshold = 1 << 20;

    explicit TextSaver(Handlers handlers, QObject *parent = nullptr);
    // Finishes a save under way before it goes: a text the user chose to save is written.
    ~TextSaver() override;

    // Starts saving `document`'s text to `path` in `format` (or in UTF-8 with a mark, as
    // TextFile::encode would, when the format cannot hold it).
    void start(QTextDocument &document, const QString &path, const platform::TextFormat &format);
    bool busy() const { return m_document != nullptr; }

private:
    enum class Stage { Writing, Restart, Saved, Failed };

    // One turn on the window's thread: slices for the queue, for a few milliseconds at most.
    void turn();
    // Puts the next slice in the queue, the end of the text after the last one, and starts over
    // from the first line when the writing thread asks for the text again. Called with m_mutex
    // held through `lock`, which it lets go while it reads the document.
    void takeSlice(std::unique_lock<std::mutex> &lock);
    // The text of the lines from m_next on, some hundreds of thousands of characters.
    QString nextSlice();
    void write(QString path, platform::TextFormat format);

    Handlers m_handlers;
    QTimer m_turns;
    QTextDocument *m_document = nullptr; // read only
    // Where the next slice starts, read on the window's thread only: a block (of a text of long
    // lines in pieces), or a position (of any other); an invalid block once the text is taken.
    QTextBlock m_next;
    int m_position = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_slices; // an empty slice ends the text
    bool m_endQueued = false;
    Stage m_stage = Stage::Writing;
    QString m_error;
    bool m_inPlace = false;
    std::jthread m_thread;
};

} // namespace ui
