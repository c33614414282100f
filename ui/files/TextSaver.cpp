#include "ui/files/TextSaver.h"

#include "platform/files/TextEncoder.h"
#include "platform/files/TextFileWriter.h"
#include "ui/textbox/BoxText.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace ui {

namespace {
// A slice is small next to the text, and a turn short next to what the eye notices.
constexpr qsizetype sliceLength = 256 * 1024;
constexpr std::size_t slicesQueued = 8;
constexpr qint64 turnMs = 20;
} // namespace

TextSaver::TextSaver(Handlers handlers, QObject *parent)
    : QObject(parent), m_handlers(std::move(handlers)) {
    m_turns.setInterval(1);
    connect(&m_turns, &QTimer::timeout, this, [this] { turn(); });
}

TextSaver::~TextSaver() {
    if (!m_document)
        return;
    m_turns.stop();
    // The rest of the text, waiting for room in the queue as long as it takes.
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] {
            return m_stage != Stage::Writing || (!m_endQueued && m_slices.size() < slicesQueued);
        });
        if (m_stage == Stage::Saved || m_stage == Stage::Failed)
            break;
        takeSlice(lock);
    }
    lock.unlock();
    m_thread = {};
}

void TextSaver::start(QTextDocument &document, const QString &path,
                      const platform::TextFormat &format) {
    m_document = &document;
    m_next = document.begin();
    m_position = 0;
    m_endQueued = false;
    m_slices.clear();
    m_stage = Stage::Writing;
    m_error.clear();
    m_inPlace = false;
    m_thread = std::jthread([this, path, format] { write(path, format); });
    m_turns.start();
}

QString TextSaver::nextSlice() {
    const QTextDocument &document = *m_document;
    const int end = document.characterCount() - 1; // the last block's end, which is no character
    if (!box_text::hasPieces(document)) {
        // Taken by position, its line breaks and all: a block at a time costs a search of the
        // document's blocks each, longer the longer the text.
        int to = int(std::min<qsizetype>(end, m_position + sliceLength));
        if (to < end && document.characterAt(to - 1).isHighSurrogate())
            --to;
        QTextCursor slice(m_document);
        slice.setPosition(m_position);
        slice.setPosition(to, QTextCursor::KeepAnchor);
        m_position = to;
        if (m_position == end)
            m_next = QTextBlock();
        return box_text::fromBox(slice.selectedText());
    }
    // As box_text::textOf joins the lines, pieces of a long line without breaks between them.
    QString text;
    while (m_next.isValid() && text.size() < sliceLength) {
        if (m_next != document.begin() && !box_text::continuesLine(m_next))
            text += u'\n';
        text += m_next.text();
        m_next = m_next.next();
    }
    return box_text::fromBox(std::move(text));
}

void TextSaver::takeSlice(std::unique_lock<std::mutex> &lock) {
    if (m_stage == Stage::Restart) {
        m_stage = Stage::Writing;
        m_next = m_document->begin();
        m_position = 0;
        m_endQueued = false;
    }
    if (m_stage != Stage::Writing || m_endQueued)
        return;
    lock.unlock();
    QString slice = nextSlice();
    const bool last = !m_next.isValid();
    lock.lock();
    if (!slice.isEmpty())
        m_slices.push_back(std::move(slice));
    if (last) {
        m_slices.emplace_back(); // the end of the text
        m_endQueued = true;
    }
    m_changed.notify_all();
}

void TextSaver::turn() {
    QElapsedTimer clock;
    clock.start();
    std::unique_lock lock(m_mutex);
    if (m_stage == Stage::Saved || m_stage == Stage::Failed) {
        lock.unlock();
        m_turns.stop();
        m_thread = {};
        m_document = nullptr;
        if (m_stage == Stage::Saved)
            m_handlers.saved(m_inPlace);
        else
            m_handlers.failed(m_error);
        return;
    }
    while (m_stage == Stage::Restart ||
           (m_stage == Stage::Writing && !m_endQueued && m_slices.size() < slicesQueued &&
            clock.elapsed() < turnMs))
        takeSlice(lock);
}

void TextSaver::write(QString path, platform::TextFormat format) {
    platform::TextFileWriter file(std::move(path));
    platform::TextEncoder encoder(format);
    QString error;
    bool ok = file.open(error);
    bool inPlace = false;
    while (ok) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_slices.empty(); });
        const QString slice = std::move(m_slices.front());
        m_slices.pop_front();
        m_changed.notify_all();
        lock.unlock();
        if (!slice.isEmpty()) {
            ok = file.write(encoder.encode(slice), error);
            continue;
        }
        ok = file.write(encoder.finish(), error);
        if (ok && !encoder.holds()) {
            // Known only at the end: written again from the start, in the format that holds it.
            encoder = platform::TextEncoder(encoder.fallback());
            ok = file.restart(error);
            if (ok) {
                lock.lock();
                m_stage = Stage::Restart;
                m_changed.notify_all();
            }
            continue;
        }
        if (ok)
            ok = file.commit(error, &inPlace);
        break;
    }
    const std::lock_guard lock(m_mutex);
    m_stage = ok ? Stage::Saved : Stage::Failed;
    m_error = error;
    m_inPlace = inPlace;
    m_slices.clear();
    m_changed.notify_all();
}

} // namespace ui
