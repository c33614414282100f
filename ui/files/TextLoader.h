#pragma once
// Loads a text file for the text box on a thread of its own, so that the window stays usable
// while a large file is read, decoded and laid out. QPlainTextEdit spends microseconds on every
// line it takes, so a file of many short lines would hold the window for seconds; here the box
// gets a document built off the window's thread, with a layout for the width the box shows it in,
// so that taking it needs no pass over its lines, whatever their number. A second thread reads and
// decodes the file part by part meanwhile.
//
// A long text is handed over twice: first a preview of its beginning, as soon as the file is
// read, then the whole. The preview is the whole text's start (but for a file whose first lines
// are UTF-8 and whose later ones are not, which `loaded` is told), so a caret or a selection
// placed in it means the same characters in the whole.
//
// The documents hold the text as the box shows it (ui/BoxText.h): the box's own separator
// characters as stand-ins, lines longer than box_text::pieceLength in pieces, and the lines of a
// file with a preview joined several to a block.

#include "platform/files/TextFile.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QTextOption>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

class QPlainTextEdit;
class QTextDocument;

namespace ui {

class TextLoader : public QObject {
    Q_OBJECT

public:
    // Called on the thread the loader object lives on (the window's), one load at a time:
    // `preview` at most once, then either `loaded` or `failed`. The documents belong to that
    // thread and to the handler. `loaded` is
    // told whether the whole text starts with the preview's.
    struct Handlers {
        std::function<void(std::unique_ptr<QTextDocument>)> preview;
        std::function<void(std::unique_ptr<QTextDocument>, platform::TextFormat,
                           bool extendsPreview)>
            loaded;
        std::function<void(const QString &error)> failed; // the system's reason
    };

    // A file of more than this many bytes comes with a preview of its first lines, some 64 KB.
    static constexpr std::int64_t previewThreshold = 1 << 20;

    explicit TextLoader(Handlers handlers, QObject *parent = nullptr);
    // Stops a load under way and waits for its thread; none of its handlers run after that.
    ~TextLoader() override;

    // How the box shows text; its documents are made with it, so that taking one lays out
    // nothing anew.
    struct Style {
        QFont font;
        QTextOption option;
        // The width the box's lines are laid out in when they look the same at any width larger
        // than the box; 0 when they do not, and the box then lays out a text it takes itself.
        int width = 0;
    };

    // Starts loading `path` into documents of `style`. A load still under way is dropped.
    void start(const QString &path, const Style &style);
    // Whether a load has started and neither `loaded` nor `failed` has run for it yet.
    bool busy() const { return m_busy; }

private:
    // Empty documents for a load to fill: for the preview, the whole text, and the whole text
    // again should it turn out not to be UTF-8.
    struct Documents {
        std::unique_ptr<QTextDocument> preview;
        std::unique_ptr<QTextDocument> whole;
        std::unique_ptr<QTextDocument> retry;
    };
    // On the window's thread: an empty document of `style` that the box can take without laying
    // it out anew (see LoadingLayout in the .cpp).
    std::unique_ptr<QTextDocument> prepare(const Style &style);
    void run(std::stop_token stop, std::uint64_t generation, const QString &path,
             Documents documents);
    // Runs `deliver` on the thread the loader object lives on unless a later load has started
    // by then. What is
    // handed over goes through a queue of our own, under a lock that thread checkers can see.
    void post(std::uint64_t generation, std::function<void()> deliver);
    void postFailure(std::uint64_t generation, const QString &error);
    Q_INVOKABLE void deliverNext();

    Handlers m_handlers;
    // Takes every document while it is still empty, and is never shown. The documents go on
    // naming it as the view they were laid out for; Qt only compares that name with the view
    // that shows them, so it may go before them.
    std::unique_ptr<QPlainTextEdit> m_firstView;
    std::mutex m_queueMutex;
    std::deque<std::pair<std::uint64_t, std::function<void()>>> m_queue;
    std::uint64_t m_generation = 0; // the current load's number; earlier loads' results are dropped
    bool m_busy = false;
    std::jthread m_thread;
};

} // namespace ui
