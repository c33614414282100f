#pragma once
// A long paste goes into the box a slice at a time, one slice per turn of the event loop, so that
// the window goes on handling its events: in one call, the box takes some microseconds a line,
// seconds for a text of a million lines. Meanwhile the box is read-only, as while a file loads.
//
// The paste stays one step to undo and to redo. Each slice is a step of the document's own,
// ended by a mark; undoing the last slice's mark goes on undoing the slices before it, one a turn,
// and redoing the first slice goes on redoing the rest, the box read-only until the whole paste
// is undone or redone. Undone, the paste gives back the selection it replaced, selected.
//
// A long selection that a paste replaces goes the same way, a slice of lines a turn from its end,
// before the pasted text goes in: taking out a million lines at once would hold the window as long
// as putting them in.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCursor>

#include <memory>

class QPlainTextEdit;
class QTextDocument;

namespace ui {

class LongPaste : public QObject {
    Q_OBJECT

public:
    // A pasted text of this many characters or more goes in in slices; a shorter one at once.
    static constexpr qsizetype threshold = 256 * 1024;

    // Whether a paste at `cursor` goes in slices, whatever its length: its selection has this
    // many characters or more.
    static bool replacesLongSelection(const QTextCursor &cursor);

    explicit LongPaste(QPlainTextEdit &box);
    ~LongPaste() override;

    // Pastes `text`, with any of the line breaks Qt's paste knows, in place of the box's
    // selection. The box must not be read-only.
    void start(QString text);
    // Whether a paste, or the undoing or redoing of one, is under way.
    bool busy() const { return m_busy; }

    // What a paste's marks know of it; shared by them and the paste.
    struct Record;
    // Called by the marks, from within the document's undo and redo.
    void markUndone(const std::shared_ptr<Record> &record, int slice);
    void markRedone(const std::shared_ptr<Record> &record, int slice);

signals:
    void busyChanged(bool busy);

private:
    enum class Next { Nothing, Slice, Undo, Redo };
    void setBusy(bool busy);
    void schedule(Next next);
    void step();
    void insertSlice();
    // Takes out the end of what is left of the selection the paste replaces, as much as one
    // slice's time allows; whether all of it is out.
    bool removeSome();
    void finishChain();

    QPlainTextEdit &m_box;
    bool m_busy = false;
    bool m_scheduled = false;
    Next m_next = Next::Nothing;

    // The paste under way.
    QString m_text;     // as pasted
    qsizetype m_at = 0; // characters of it already in
    qsizetype m_column = 0;
    qsizetype m_sliceLength = 0;
    // What is left of the selection to take out, and how many lines of it the next slice takes.
    int m_removeFrom = 0;
    int m_removeTo = 0;
    int m_removeLines = 0;
    QTextCursor m_cursor;
    // The paste under way, or being undone or redone, and which of them.
    std::shared_ptr<Record> m_record;
    enum class Chain { Paste, Undo, Redo } m_chain = Chain::Paste;
    bool m_markMet = false; // whether the last step undone or redone was one of a paste's
};

} // namespace ui
