#include "ui/files/TextLoader.h"

#include "platform/files/SystemReason.h"
#include "platform/files/TextFileReader.h"
#include "platform/threads/ThreadName.h"
#include "ui/textbox/BoxText.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <latch>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>

namespace ui {

namespace {

// Characters inserted at a time at the most, so that a dropped load stops soon.
constexpr qsizetype insertChunk = 1 << 20;

// The longest start of `text` of at most `length` characters that splits no surrogate pair.
QStringView prefix(QStringView text, qsizetype length) {
    if (length >= text.size())
        return text;
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.first(length);
}

// The offset just after the first line feed that ends at `from` or later and at `to` at the
// latest, or 0 when there is none. Bytes cut there decode on their own to a start of the text of
// the whole: a line feed is a whole character in every encoding a file can have, and in UTF-16
// the offset is even, counted from the first byte after the mark.
qsizetype lineCut(QByteArrayView bytes, qsizetype from, qsizetype to,
                  platform::TextEncoding encoding) {
    to = std::min(to, bytes.size());
    if (encoding == platform::TextEncoding::Utf16LE ||
        encoding == platform::TextEncoding::Utf16BE) {
        const bool littleEndian = encoding == platform::TextEncoding::Utf16LE;
        for (qsizetype at = std::max<qsizetype>(2, from + from % 2); at <= to; at += 2) {
            const char low = littleEndian ? bytes[at - 2] : bytes[at - 1];
            const char high = littleEndian ? bytes[at - 1] : bytes[at - 2];
            if (low == '\n' && high == 0)
                return at;
        }
        return 0;
    }
    for (qsizetype at = std::max<qsizetype>(1, from); at <= to; ++at)
        if (bytes[at - 1] == '\n')
            return at;
    return 0;
}

// The layout of a document the loader fills. Qt's plain text layout lays its document out anew, a
// pass over every line, when a view takes the document or grows wider than the width it was laid
// out in, unless another view took it first: some 0.1 s for every million lines, on the window's
// thread. So each document is taken, while it is still empty, by a view that is never shown and is
// as wide as the box can be (TextLoader::prepare); the box then takes it with no such pass. While
// the loader fills the document, the layout follows no change and lays no line out (which would
// shape text off the window's thread); it is told of the whole text once, when it is in. Lines are
// laid out when the box shows them, as ever.
class LoadingLayout final : public QPlainTextDocumentLayout {
public:
    explicit LoadingLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

    // On the window's thread, once the view has taken the empty document and let it go.
    void startLoading() {
        // The view left the layout taking the first line for the widest, as wide as the view;
        // laid out narrower later, that line would set it looking through every line for the
        // widest. Laid out now, while empty, it is as narrow as a line can be.
        QPlainTextDocumentLayout::documentChanged(0, 0, document()->characterCount());
        m_loading = true;
    }

    void finishLoading() {
        m_loading = false;
        QTextDocument &document = *this->document();
        if (document.blockCount() > 1) {
            QPlainTextDocumentLayout::documentChanged(0, 0, document.characterCount());
        } else {
            // Told of a change within one line, it would lay the line out here. The lines laid
            // out while it was empty go instead (the text put in since has already dropped the
            // rest), and the box lays the line out when it shows it.
            document.firstBlock().clearLayout();
        }
    }

    QRectF blockBoundingRect(const QTextBlock &block) const override {
        return m_loading ? QRectF() : QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override {
        if (!m_loading)
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

private:
    bool m_loading = false;
};

// Fills a document made by TextLoader::prepare with a text given in pieces, and hands it over
// with undo on. The lines of a large file are joined several to a block (box_text::joinLines).
class DocumentBuilder {
public:
    DocumentBuilder(std::unique_ptr<QTextDocument> document, bool joinedLines)
        : m_document(std::move(document)), m_cursor(m_document.get()), m_joinedLines(joinedLines) {}

    // Adds `boxText`, text in the box's form (box_text::toBox), at the end; false when `stop`
    // came first.
    bool append(const QString &boxText, const std::stop_token &stop) {
        for (QStringView rest(boxText); !rest.isEmpty();) {
            if (stop.stop_requested())
                return false;
            const QStringView chunk = prefix(rest, insertChunk);
            // Where a piece ends depends on the line alone, not on how the text came in, so a
            // preview and the whole text are cut alike. A text of one chunk goes in as it is.
            box_text::insertInPieces(m_cursor,
                                     chunk.size() == boxText.size() ? boxText : chunk.toString(),
                                     m_column, m_joinedLines ? &m_joins : nullptr);
            rest = rest.sliced(chunk.size());
        }
        return true;
    }

    // The document; nothing when `stop` came first. Its lines get their layout objects when the
    // box first shows them.
    std::unique_ptr<QTextDocument> finish(const std::stop_token &stop) {
        if (stop.stop_requested())
            return nullptr;
        static_cast<LoadingLayout *>(m_document->documentLayout())->finishLoading();
        // After the layout, which took every block for one line.
        if (m_joinedLines) {
            box_text::markJoinedLines(*m_document, &m_joins);
            m_joins = {};
        }
        m_cursor = QTextCursor();
        m_document->setUndoRedoEnabled(true);
        m_document->setModified(false);
        return std::move(m_document);
    }

private:
    std::unique_ptr<QTextDocument> m_document;
    QTextCursor m_cursor;
    qsizetype m_column = 0; // characters of the last line so far
    bool m_joinedLines;
    box_text::BlockJoins m_joins; // of the blocks so far, when the lines are joined
};

// Whether a file's lines are joined several to a block: those with a preview. A smaller one opens
// in a fraction of a second either way, and its blocks stay its lines, for Qt's moves and
// selections by block (Ctrl+Down, a triple click).
bool joinsLines(qsizetype fileSize) {
    return fileSize > TextLoader::previewThreshold;
}

// Parts of a file are decoded, and put in the box's form, on a thread of their own while the
// load thread puts the parts before them into the document: that takes a fraction of the time
// that QTextDocument takes. A part is small enough to go into the document in one call.
constexpr qsizetype partBytes = 512 << 10;
constexpr qsizetype readAhead = 64 << 10; // read past a part's size at a time, for its last line
constexpr std::size_t partsAhead = 8;     // decoded parts waiting at most, to bound the memory

struct Whole {
    enum Outcome { Built, Stopped, NotUtf8, ReadFailed } outcome = Stopped;
    QString error; // the system's reason, when the file could not be read to its end
    std::unique_ptr<QTextDocument> document;
    bool crlf = false;
    bool startsWithPreview = false;
};

// Reads the rest of `file` part by part as it decodes it: the body starts after the mark's
// `markSize` bytes.
Whole buildWhole(std::unique_ptr<QTextDocument> document, platform::TextFileReader &file,
                 qsizetype markSize, const platform::TextFormat &format, const QString &previewText,
                 bool joinedLines, const std::stop_token &stop) {
    struct Parts {
        std::mutex mutex;
        std::condition_variable_any changed;
        std::deque<QString> ready; // in the box's form
        bool decoded = false;      // every part
        bool notUtf8 = false;
        bool outOfMemory = false;
        bool readFailed = false;
        QString readError; // the system's reason
    } parts;
    bool crlf = false;
    bool startsWithPreview = false; // set by the decoder before it hands over the first part

    std::jthread decoder([&](std::stop_token decoderStop) {
        platform::nameThisThread("tingaro9-decode");
        qsizetype blockLength = 0; // of the last block joined so far
        try {
            const auto body = [&] { return file.bytes().sliced(markSize); };
            qsizetype looked = 0; // the body is looked through up to here for a part's end
            for (qsizetype at = 0;;) {
                // A part ends at the first line feed past `at + partBytes`, or at the file's end;
                // the file is read on until either is in.
                qsizetype end = 0;
                for (;;) {
                    end = lineCut(body(), std::max(at + partBytes, looked), body().size(),
                                  format.encoding);
                    if (end != 0 || file.ended())
                        break;
                    looked = std::max(at + partBytes, body().size());
                    QString error;
                    if (!file.readTo(markSize + looked + readAhead, error)) {
                        const std::lock_guard lock(parts.mutex);
                        parts.readFailed = true;
                        parts.readError = error;
                        parts.changed.notify_all();
                        return;
                    }
                }
                if (end == 0)
                    end = body().size();
                if (end <= at)
                    break;
                std::optional<QString> text = platform::TextFile::decodePart(
                    body().sliced(at, end - at), format, at == 0 ? &crlf : nullptr);
                if (!text) {
                    const std::lock_guard lock(parts.mutex);
                    parts.notUtf8 = true;
                    parts.changed.notify_all();
                    return;
                }
                if (at == 0)
                    startsWithPreview = !previewText.isNull() && text->startsWith(previewText);
                // Put in the box's form here, beside the loader rather than in its way.
                QString boxText = box_text::toBox(std::move(*text));
                if (joinedLines)
                    box_text::joinLines(boxText, blockLength);
                std::unique_lock lock(parts.mutex);
                if (!parts.changed.wait(lock, decoderStop,
                                        [&] { return parts.ready.size() < partsAhead; }))
                    return;
                parts.ready.push_back(std::move(boxText));
                parts.changed.notify_all();
                at = end;
            }
            const std::lock_guard lock(parts.mutex);
            parts.decoded = true;
            parts.changed.notify_all();
        } catch (const std::bad_alloc &) {
            const std::lock_guard lock(parts.mutex);
            parts.outOfMemory = true;
            parts.changed.notify_all();
        }
    });

    Whole whole;
    DocumentBuilder builder(std::move(document), joinedLines);
    for (;;) {
        QString boxText;
        {
            std::unique_lock lock(parts.mutex);
            if (!parts.changed.wait(lock, stop, [&] {
                    return !parts.ready.empty() || parts.decoded || parts.notUtf8 ||
                           parts.outOfMemory || parts.readFailed;
                }))
                return whole;
            if (parts.notUtf8) {
                whole.outcome = Whole::NotUtf8;
                return whole;
            }
            if (parts.outOfMemory)
                throw std::bad_alloc();
            if (parts.readFailed) {
                whole.outcome = Whole::ReadFailed;
                whole.error = parts.readError;
                return whole;
            }
            if (parts.ready.empty())
                break;
            boxText = std::move(parts.ready.front());
            parts.ready.pop_front();
            parts.changed.notify_all();
        }
        if (!builder.append(boxText, stop))
            return whole;
    }
    decoder.join();
    whole.document = builder.finish(stop);
    if (whole.document) {
        whole.outcome = Whole::Built;
        whole.crlf = crlf;
        whole.startsWithPreview = startsWithPreview;
    }
    return whole;
}

} // namespace

TextLoader::TextLoader(Handlers handlers, QObject *parent)
    : QObject(parent), m_handlers(std::move(handlers)) {}

TextLoader::~TextLoader() = default; // m_thread, declared last, stops and joins first

std::unique_ptr<QTextDocument> TextLoader::prepare(const Style &style) {
    auto document = std::make_unique<QTextDocument>();
    auto *layout = new LoadingLayout(document.get());
    document->setDocumentLayout(layout);
    if (style.width > 0) {
        if (!m_firstView) {
            m_firstView = std::make_unique<QPlainTextEdit>();
            m_firstView->setLineWrapMode(QPlainTextEdit::NoWrap);
        }
        // A view never shown lays out nothing itself: its viewport has the width it is given.
        m_firstView->viewport()->resize(style.width, m_firstView->viewport()->height());
        m_firstView->setDocument(document.get());
        m_firstView->setDocument(nullptr);
    }
    // Set after the view has gone: it sets a wrap mode of its own.
    document->setDefaultFont(style.font);
    document->setDefaultTextOption(style.option);
    document->setUndoRedoEnabled(false);
    layout->startLoading();
    return document;
}

void TextLoader::start(const QString &path, const Style &style) {
    const std::uint64_t generation = ++m_generation;
    m_busy = true;
    // The documents go to the new thread before it touches them.
    struct Handshake {
        std::atomic<QThread *> thread = nullptr;
        std::latch started{1};
        std::latch moved{1};
    };
    std::shared_ptr<Handshake> handshake;
    std::array<QObject *, 3> moving{};
    try {
        Documents documents{prepare(style), prepare(style), prepare(style)};
        moving = {documents.preview.get(), documents.whole.get(), documents.retry.get()};
        handshake = std::make_shared<Handshake>();
        // Assigning stops the earlier load's thread and waits for it.
        m_thread = std::jthread([this, generation, path, handshake,
                                 documents = std::move(documents)](std::stop_token stop) mutable {
            // Tools show it by this name, and the end-to-end test waits for it to end.
            platform::nameThisThread("tingaro9-load");
            handshake->thread = QThread::currentThread();
            handshake->started.count_down();
            handshake->moved.wait();
            run(std::move(stop), generation, path, std::move(documents));
        });
    } catch (const std::bad_alloc &) {
        // The failure comes the way any other does, after start() has returned.
        postFailure(generation, platform::systemReason(ENOMEM));
        return;
    } catch (const std::system_error &e) {
        postFailure(generation, platform::systemReason(e.code()));
        return;
    }
    handshake->started.wait();
    for (QObject *document : moving)
        document->moveToThread(handshake->thread);
    handshake->moved.count_down();
}

void TextLoader::post(std::uint64_t generation, std::function<void()> deliver) {
    {
        const std::lock_guard lock(m_queueMutex);
        m_queue.emplace_back(generation, std::move(deliver));
    }
    QMetaObject::invokeMethod(this, "deliverNext", Qt::QueuedConnection);
}

void TextLoader::postFailure(std::uint64_t generation, const QString &error) {
    post(generation, [this, error] {
        m_busy = false;
        m_handlers.failed(error);
    });
}

void TextLoader::deliverNext() {
    std::pair<std::uint64_t, std::function<void()>> next;
    {
        const std::lock_guard lock(m_queueMutex);
        if (m_queue.empty())
            return;
        next = std::move(m_queue.front());
        m_queue.pop_front();
    }
    if (next.first == m_generation)
        next.second();
}

void TextLoader::run(std::stop_token stop, std::uint64_t generation, const QString &path,
                     Documents documents) {
    // The documents go to the thread the loader object lives on before they are posted there;
    // until a handler takes one, the holder deletes it with the posted call.
    const auto handOver = [this](std::unique_ptr<QTextDocument> document) {
        document->moveToThread(thread());
        return std::make_shared<std::unique_ptr<QTextDocument>>(std::move(document));
    };
    try {
        QString error;
        const std::unique_ptr<platform::TextFileReader> file =
            platform::TextFileReader::open(path, error);
        // The start first: the mark, and the lines of a preview. The rest is read as it is
        // decoded.
        const qsizetype previewFrom = previewThreshold / 16;
        const qsizetype previewTo = previewFrom * 4;
        if (!file || !file->readTo(previewTo + 4, error)) {
            postFailure(generation, error);
            return;
        }

        qsizetype markSize = 0;
        platform::TextFormat format = platform::TextFile::sniff(file->bytes(), &markSize);

        // The beginning goes first, decoded on its own: it is ready long before the whole.
        QString previewText;
        const bool joinedLines = joinsLines(file->openedSize());
        if (file->openedSize() > previewThreshold) {
            const QByteArrayView body = file->bytes().sliced(markSize);
            if (const qsizetype cut = lineCut(body, previewFrom, previewTo, format.encoding)) {
                previewText = platform::TextFile::decode(file->bytes().first(markSize + cut)).text;
                DocumentBuilder preview(std::move(documents.preview), joinedLines);
                QString boxText = box_text::toBox(previewText);
                qsizetype blockLength = 0;
                if (joinedLines)
                    box_text::joinLines(boxText, blockLength);
                if (!preview.append(boxText, stop))
                    return;
                std::unique_ptr<QTextDocument> document = preview.finish(stop);
                if (!document)
                    return;
                post(generation, [this, held = handOver(std::move(document))] {
                    if (m_handlers.preview)
                        m_handlers.preview(std::move(*held));
                });
            }
        }

        Whole whole = buildWhole(std::move(documents.whole), *file, markSize, format, previewText,
                                 joinedLines, stop);
        if (whole.outcome == Whole::NotUtf8) {
            // A file that is no UTF-8 is in the code page, which every byte is valid in.
            format = {platform::TextEncoding::Ansi, false};
            whole = buildWhole(std::move(documents.retry), *file, markSize, format, previewText,
                               joinedLines, stop);
        }
        if (whole.outcome == Whole::ReadFailed) {
            postFailure(generation, whole.error);
            return;
        }
        if (whole.outcome != Whole::Built)
            return;
        format.crlf = whole.crlf;
        // Decoded alone, the beginning can differ from the whole: UTF-8 at the start of a file
        // that turns out to be in the code page further on.
        const bool extendsPreview = whole.startsWithPreview;
        post(generation,
             [this, format, extendsPreview, held = handOver(std::move(whole.document))] {
                 m_busy = false;
                 m_handlers.loaded(std::move(*held), format, extendsPreview);
             });
    } catch (const std::bad_alloc &) {
        postFailure(generation, platform::systemReason(ENOMEM));
    } catch (const std::system_error &e) {
        // No thread to decode with: the process is at its limit of threads.
        postFailure(generation, platform::systemReason(e.code()));
    }
}

} // namespace ui
