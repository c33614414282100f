#pragma once
// teksti as the reading engine sees it: a QPlainTextEdit without line wrapping, whose caret
// positions count a line break as one and whose whole text counts it as CR LF.

#include "reading/ReadingSurface.h"

#include <QMetaObject>
#include <QTextBlock>

class QPlainTextEdit;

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
    std::u16string selectedText() const override;

    std::int32_t caretLine() const override;
    std::int32_t lineCount() const override;

    void setFocus() override;

private:
    // The block holding whole-text offset `offset` (0-based, CR LF counting two; the block's CR
    // and LF belong to it).
    QTextBlock blockAtOffset(std::int32_t offset) const;

    QPlainTextEdit &m_edit;
    // The block of the last lookup: the word locator reads neighbouring characters.
    mutable QTextBlock m_lastBlock;
    QMetaObject::Connection m_contentsChanged;
};
