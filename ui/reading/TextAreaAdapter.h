#pragma once
// teksti as the reading engine sees it: a QPlainTextEdit without line wrapping, whose caret
// positions count a line break as one and whose whole text counts it as CR LF. Characters the box
// holds as stand-ins (ui/BoxText.h) read as themselves, the pieces a long line is shown in
// as the one line they are, and the lines of a file joined in one block as lines of their own.

#include "reading/ReadingSurface.h"
#include "ui/textbox/BoxText.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>
#include <utility>
#include <vector>

class QPlainTextEdit;

namespace ui {

class TextAreaAdapter : public reading::TextArea {
public:
    explicit TextAreaAdapter(QPlainTextEdit &edit);
    ~TextAreaAdapter() override;

    std::int32_t wholeTextLength() const override;
    char16_t wholeTextAt(std::int32_t index) const override;

    std::int32_t selStart() const override;
    void setSelStart(std::int32_t start) override;
    std::int32_t selLength() const override;
    void setSelLength(std::int32_t length) override;
    void select(std::int32_t start, std::int32_t length) override;
    std::u16string selectedText() const override;

    std::int32_t caretLine() const override;
    std::int32_t lineCount() const override;

    void setFocus() override;

    // Where the `length` positions from caret position `start` lie in the box's document: from
    // the first character's position (past a break between pieces before it) to the end of the
    // last one.
    std::pair<int, int> documentRange(std::int32_t start, std::int32_t length) const;

private:
    // A run of the box's blocks joined by breaks between pieces, as the whole text holds it: its
    // characters, then CR LF unless it is the last run. That is one line of the text, or in a
    // file whose lines the box joined, several, each of their breaks CR LF (see ui/BoxText.h).
    struct Line {
        QPointer<const QTextDocument> document; // the box's document when it was read
        std::int32_t number = -1;               // -1: nothing cached
        std::int32_t wholeStart = 0;
        std::int32_t wholeEnd = 0; // one past its LF (past its last character on the last line)
        QString text;
        QTextBlock first; // its first block
        QTextBlock next;  // the first block of the next line; invalid on the last line
    };
    const box_text::PieceBreaks &breaks() const;
    int textLength() const; // in caret positions
    // Joins before each block of a document whose lines were joined, by block number, then the
    // whole document's; empty for any other.
    const std::vector<int> &joinsBefore() const;
    int joinsBefore(const QTextBlock &block) const;
    std::int32_t lineBreaksBefore(const QTextBlock &block) const;
    std::int32_t wholeOffset(const QTextBlock &block) const;
    void loadLineAt(std::int32_t offset) const;
    void loadLine(QTextBlock block) const;
    void selectRange(std::int32_t anchor, std::int32_t position);

    QPlainTextEdit &m_edit;
    // The line of the last lookup: the word locator reads neighbouring characters. Dropped on
    // every change of the text and when the box is given another document.
    mutable Line m_line;
    // The breaks between pieces of the box's document, found again after every change.
    mutable std::optional<box_text::PieceBreaks> m_breaks;
    mutable QPointer<const QTextDocument> m_breaksDocument;
    mutable std::optional<std::vector<int>> m_joinsBefore; // the same for joins
    mutable QPointer<const QTextDocument> m_joinsDocument;
    QMetaObject::Connection m_contentsChanged;
};

} // namespace ui
