#include "ui/textbox/TextBox.h"

#include "ui/textbox/BoxText.h"

#include <QMimeData>
#include <QTextCursor>

#include <utility>

namespace ui {

namespace {

bool isLineBreak(QChar c) {
    // What Qt's own paste makes a new block of.
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

bool hasLineLongerThanAPiece(const QString &text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = isLineBreak(c) ? 0 : run + 1;
        if (run > box_text::pieceLength)
            return true;
    }
    return false;
}

} // namespace

void TextBox::insertFromMimeData(const QMimeData *source) {
    // Qt's own paste looks at the first format offered without asking whether there is one, and
    // crashes on a clipboard that nobody has put anything on.
    if (!source || source->formats().isEmpty())
        return;
    if (isReadOnly() || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text(); // asked once: a clipboard of another program answers slowly
    if (!hasLineLongerThanAPiece(text)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Line breaks as Qt's paste takes them, a CR LF being one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : text) {
        if (isLineBreak(c))
            c = u'\n';
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock(); // one step to undo
    cursor.removeSelectedText();
    qsizetype column = cursor.positionInBlock();
    box_text::insertInPieces(cursor, box_text::toBox(std::move(text)), column);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace ui
