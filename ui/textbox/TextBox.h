#pragma once
// teksti's kind of box: Qt's plain text box, except that a text pasted or dropped with a line
// longer than a piece goes in in pieces (ui/textbox/BoxText.h), as a file's long line does. In one
// block, a line of some megabytes holds the window for seconds whenever it is laid out. The pieces
// of a line edit, move and copy as the one line they are. A paste from an empty clipboard does
// nothing. A long paste goes in a slice a turn, the box read-only meanwhile
// (ui/textbox/LongPaste.h). Every line break typed or pasted is a block of its own, Shift+Enter's
// and a pasted U+2028 too.

#include <QPlainTextEdit>

namespace ui {

class LongPaste;

class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

    // Whether a long paste, or its undoing or redoing, is under way: the box is read-only
    // meanwhile, and no other document may be put in it.
    bool isPasting() const;

signals:
    void pastingChanged(bool pasting);

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class PieceEditing;
    LongPaste *m_longPaste;
};

} // namespace ui
