#pragma once
// teksti's kind of box: Qt's plain text box, except that a text pasted or dropped with a line
// longer than a piece goes in in pieces (ui/textbox/BoxText.h), as a file's long line does. In one
// block, a line of some megabytes holds the window for seconds whenever it is laid out. The pieces
// of a line edit, move and copy as the one line they are. A paste from an empty clipboard does
// nothing.

#include <QPlainTextEdit>

namespace ui {

class TextBox : public QPlainTextEdit {
public:
    explicit TextBox(QWidget *parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    class PieceEditing;
};

} // namespace ui
