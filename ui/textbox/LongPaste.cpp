#include "ui/textbox/LongPaste.h"

#include "ui/textbox/BoxText.h"

#include <QAbstractUndoItem>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace ui {

struct LongPaste::Record {
    QPointer<QTextDocument> document;
    int slices = 0;
    // The selection the paste replaced, and where the pasted text lies, in the document.
    int anchorBefore = 0;
    int positionBefore = 0;
    int end = 0;
};

namespace {

// How long one slice should keep the window's thread, and the slice a paste starts with.
constexpr qint64 sliceNanoseconds = 25'000'000;
constexpr qsizetype firstSliceLength = 32 * 1024;
constexpr qsizetype longestSlice = 4 * 1024 * 1024;
// Lines of a long selection taken out in the first slice, and in any slice at the most. Putting
// lines back, as undoing such a slice does, takes three or four times as long as taking them out:
// a slice that takes lines out aims at a third of a slice's time.
constexpr qint64 removalNanoseconds = sliceNanoseconds / 3;
constexpr int firstRemoval = 8 * 1024;
constexpr int largestRemoval = 1024 * 1024;

// The next slice's size after one of `size` that took `took` nanoseconds: as large as its pace
// allows in `aim` nanoseconds, at most twice as large, since a slice that went fast on lines of
// one kind says little about the lines after it.
template <typename Size>
Size paced(Size size, qint64 took, qint64 aim, Size smallest, Size largest) {
    const auto atPace = Size(double(size) * double(aim) / double(std::max<qint64>(took, 1)));
    return std::clamp<Size>(atPace, smallest, std::min<Size>(2 * size, largest));
}

// Ends each slice of a paste in the document's undo stack, as the last change of its step.
class SliceMark final : public QAbstractUndoItem {
public:
    SliceMark(LongPaste &paste, std::shared_ptr<LongPaste::Record> record, int slice)
        : m_paste(&paste), m_record(std::move(record)), m_slice(slice) {}
    void undo() override {
        if (m_paste)
            m_paste->markUndone(m_record, m_slice);
    }
    void redo() override {
        if (m_paste)
            m_paste->markRedone(m_record, m_slice);
    }

private:
    QPointer<LongPaste> m_paste;
    std::shared_ptr<LongPaste::Record> m_record;
    int m_slice;
};

// Where the slice of `text` from `at` of about `length` characters ends: it splits neither a
// surrogate pair nor a CR LF.
qsizetype sliceEnd(const QString &text, qsizetype at, qsizetype length) {
    qsizetype end = std::min(at + length, text.size());
    if (end < text.size() &&
        (text[end - 1].isHighSurrogate() || (text[end - 1] == u'\r' && text[end] == u'\n')))
        ++end;
    return end;
}

// `slice` in the box's form, with '\n' for every line break, a CR LF being one.
QString boxForm(QString slice) {
    slice.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : slice) {
        if (box_text::isPastedLineBreak(c))
            c = u'\n';
    }
    return box_text::toBox(std::move(slice));
}

} // namespace

bool LongPaste::replacesLongSelection(const QTextCursor &cursor) {
    return cursor.selectionEnd() - cursor.selectionStart() >= threshold;
}

LongPaste::LongPaste(QPlainTextEdit &box) : QObject(&box), m_box(box) {}

LongPaste::~LongPaste() {
    if (m_busy)
        QGuiApplication::restoreOverrideCursor();
}

void LongPaste::start(QString text) {
    m_record = std::make_shared<Record>();
    m_record->document = m_box.document();
    m_text = std::move(text);
    m_at = 0;
    m_sliceLength = firstSliceLength;
    m_cursor = m_box.textCursor();
    m_record->anchorBefore = m_cursor.anchor();
    m_record->positionBefore = m_cursor.position();
    m_removeFrom = m_cursor.selectionStart();
    m_removeTo = m_cursor.selectionEnd();
    m_removeLines = firstRemoval;
    m_chain = Chain::Paste;
    setBusy(true);
    insertSlice(); // the first at once: the selection starts going now, as in any paste
}

bool LongPaste::removeSome() {
    QElapsedTimer clock;
    clock.start();
    const QTextDocument &document = *m_box.document();
    // From the start of a line some lines before the end, so that the slice's lines go whole.
    const int lastLine = document.findBlock(m_removeTo).blockNumber();
    const int from =
        lastLine - m_removeLines < 0
            ? m_removeFrom
            : std::max(m_removeFrom,
                       document.findBlockByNumber(lastLine - m_removeLines).position());
    m_cursor.setPosition(from);
    m_cursor.setPosition(m_removeTo, QTextCursor::KeepAnchor);
    m_cursor.removeSelectedText();
    m_removeTo = from;
    m_removeLines =
        paced(m_removeLines, clock.nsecsElapsed(), removalNanoseconds, 1024, largestRemoval);
    return m_removeTo == m_removeFrom;
}

void LongPaste::insertSlice() {
    m_cursor.beginEditBlock();
    if (m_removeTo > m_removeFrom && !removeSome()) {
        m_box.document()->appendUndoItem(new SliceMark(*this, m_record, m_record->slices++));
        m_cursor.endEditBlock();
        schedule(Next::Slice);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const qsizetype end = sliceEnd(m_text, m_at, m_sliceLength);
    const QString slice = boxForm(m_text.sliced(m_at, end - m_at));
    if (m_at == 0) {
        m_column = m_cursor.positionInBlock();
        // The box's caret stands where the text goes in, and moves on with it.
        m_box.setTextCursor(m_cursor);
    }
    box_text::insertInPieces(m_cursor, slice, m_column);
    m_box.document()->appendUndoItem(new SliceMark(*this, m_record, m_record->slices++));
    m_cursor.endEditBlock();
    m_at = end;
    m_sliceLength =
        paced<qsizetype>(m_sliceLength, clock.nsecsElapsed(), sliceNanoseconds, 4096, longestSlice);
    m_record->end = m_cursor.position();
    schedule(m_at < m_text.size() ? Next::Slice : Next::Nothing);
}

void LongPaste::setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    m_box.setReadOnly(busy);
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    emit busyChanged(busy);
}

void LongPaste::schedule(Next next) {
    m_next = next;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &LongPaste::step, Qt::QueuedConnection);
}

void LongPaste::step() {
    m_scheduled = false;
    const Next next = std::exchange(m_next, Next::Nothing);
    // A document put in the box meanwhile has nothing more of the paste to take.
    if (!m_record || m_record->document != m_box.document()) {
        finishChain();
        return;
    }
    switch (next) {
    case Next::Slice:
        insertSlice();
        break;
    case Next::Undo:
    case Next::Redo: {
        m_markMet = false;
        QTextCursor cursor = m_box.textCursor();
        if (next == Next::Undo)
            m_box.document()->undo(&cursor);
        else
            m_box.document()->redo(&cursor);
        m_box.setTextCursor(cursor);
        if (!m_markMet) // a step of something else: the paste's own are not where they were
            finishChain();
        break;
    }
    case Next::Nothing:
        finishChain();
        break;
    }
}

void LongPaste::markUndone(const std::shared_ptr<Record> &record, int slice) {
    m_markMet = true;
    m_record = record;
    m_chain = Chain::Undo;
    setBusy(true); // at once: a key pressed meanwhile must not undo another step
    schedule(slice > 0 ? Next::Undo : Next::Nothing);
}

void LongPaste::markRedone(const std::shared_ptr<Record> &record, int slice) {
    m_markMet = true;
    m_record = record;
    m_chain = Chain::Redo;
    setBusy(true);
    schedule(slice + 1 < record->slices ? Next::Redo : Next::Nothing);
}

void LongPaste::finishChain() {
    m_text = QString();
    m_cursor = QTextCursor();
    const std::shared_ptr<Record> record = std::exchange(m_record, nullptr);
    setBusy(false);
    // After a paste the caret is where it went on with the text, or where it was put meanwhile.
    if (record && record->document == m_box.document() && m_chain != Chain::Paste) {
        QTextCursor cursor(m_box.document());
        const int last = m_box.document()->characterCount() - 1;
        if (m_chain == Chain::Undo) {
            cursor.setPosition(std::min(record->anchorBefore, last));
            cursor.setPosition(std::min(record->positionBefore, last), QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(std::min(record->end, last));
        }
        m_box.setTextCursor(cursor);
    }
    m_box.ensureCursorVisible();
}

} // namespace ui
