#pragma once
// teksti's kind of box: Qt's plain text box, except that a text pasted or dropped with a line
// longer than a piece goes in in pieces (ui/BoxText.h), as a file's long line does. In one block,
// a line of some megabytes holds the window for seconds whenever it is laid out. A paste from an
// empty clipboard does nothing.

#include <QPlainTextEdit>

namespace ui {

class TextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace ui
