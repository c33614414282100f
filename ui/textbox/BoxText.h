#pragma once
// The text box's document cannot hold four characters as text: U+2029 (its own block separator)
// and U+FDD0, U+FDD1 (its frame marks) all become line breaks on the way in, and U+2028 is the
// line break the box puts between the lines of a block (see joinLines below). A file that holds
// them must still come back byte for byte, so in the box each stands for itself as one unit that
// no text read from a file holds: an unpaired low surrogate. The box's caret positions therefore
// stay the text's own, and everything that reads the box turns the stand-ins back.

#include <QString>
#include <QStringView>
#include <QTextCharFormat>

#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace ui {

namespace box_text {

// `text` as the box holds it: the four characters replaced by their stand-ins. A stand-in unit
// already in `text` (only a broken UTF-16 file has one) becomes U+FFFD, as any broken character.
QString toBox(QString text);

// The text a stretch of the box's document stands for, its line breaks (block separators and
// the breaks between the lines of a block) made `lineBreak`.
// The stretch holds whole surrogate pairs, as a block or a selection does.
QString fromBox(QString boxText, QChar lineBreak = QChar(u'\n'));

// The whole text of `document`, with one '\n' per line break and the pieces of long lines
// joined. (QTextDocument::toPlainText would also turn no-break spaces into plain ones.)
QString textOf(const QTextDocument &document);

} // namespace box_text

// A line of some megabytes would be one block of the box's document, laid out and drawn as one
// piece: seconds of work on the window's thread whenever it is shown or edited, and glyphs drawn
// over one another past the range of the painter's coordinates. Such a line is shown in pieces:
// a line longer than `pieceLength` characters becomes blocks of that many, each block after the
// first marked as continuing its line (a property of the break before it, which Qt keeps through
// editing, undo and redo, and does not give a line break typed or pasted). The text, its line
// numbers, what the reading sees and what is saved are the line's own: the breaks between pieces
// are no characters. A file's lines are cut as it loads (ui/TextLoader.h), a pasted or dropped
// text's as it goes in (ui/TextBox.h); typing may make a piece longer.
namespace box_text {

constexpr qsizetype pieceLength = 1000;

// Whether `c` breaks a line of a text pasted or dropped in the box: what Qt's own paste makes a
// new block of (a CR LF is one), and U+2028, which it would keep as a line break within a block;
// the box keeps that for the lines of a file it joined (joinLines below).
bool isPastedLineBreak(QChar c);

// Inserts `boxText`, text as the box holds it (toBox) whose only line break is '\n', at `cursor`,
// cutting lines into pieces: a piece ends once the line has `pieceLength` characters since the
// last break. `column` is how many characters of the line come before the cursor since its last
// break (its position in the block), and is kept up to date. `boxText` splits no surrogate pair
// at its end, and a pair stays in one piece.
// With `joins`, the joins of each block it ends go in `joins->ended`, and those of the block it
// leaves the cursor in, in `joins->current`, which is kept up to date as `column` is.
struct BlockJoins {
    std::vector<int> ended;
    int current = 0;
};
void insertInPieces(QTextCursor &cursor, const QString &boxText, qsizetype &column,
                    BlockJoins *joins = nullptr);

// The format of a break between pieces.
QTextCharFormat pieceBreakFormat();
bool isPieceBreakFormat(const QTextCharFormat &format);
// Whether `block` continues the line of the block before it.
bool continuesLine(const QTextBlock &block);

// Marks a document made with breaks between pieces; only such a document has any.
void markPieces(QTextDocument &document);
bool hasPieces(const QTextDocument &document);

// Where the breaks between pieces of a document are, to count places in the text rather than in
// the document: a break between pieces is a place in the document but none in the text.
class PieceBreaks {
public:
    PieceBreaks() = default;
    explicit PieceBreaks(const QTextDocument &document);

    // Breaks between pieces before document position `position`.
    int before(int position) const;
    int count() const { return int(m_breaks.size()); }
    const std::vector<int> &positions() const { return m_breaks; }
    int toText(int position) const { return position - before(position); }
    // The document position of text position `position`; at a break between pieces, the end of
    // the piece before it.
    int toDocument(int position) const;

private:
    std::vector<int> m_breaks;        // document positions of the breaks, ascending
    std::vector<int> m_textPositions; // the same in the text
};

// A text of many short lines would be as many blocks of the box's document, and Qt's document
// spends more time on each block the more blocks it holds: the time to open a file of millions of
// lines grew faster than the file, and most of it went on blocks. A large file's lines are put
// several to a block, joined by U+2028, which the box lays out as a line break within the block:
// a block takes lines until it holds `joinedLength` characters. A join is one caret position, as
// a line break is, and is a line break to everything that reads the box. Typed and pasted line
// breaks stay blocks of their own.
constexpr qsizetype joinedLength = 512;

// Turns line feeds of `boxText` (text as the box holds it, whose only line break is '\n') into
// joins where the block they end is shorter than `joinedLength`. `blockLength` is how many
// characters the block at the start of `boxText` already holds, and is kept up to date, so that a
// text given part by part is joined as it would be whole.
void joinLines(QString &boxText, qsizetype &blockLength);

// Marks a document whose lines were joined, once it is built (on any thread), and counts the joins
// of each block; the counts are kept up to date as the document changes. Each block's line count
// is set to its number of lines, so that the box scrolls by lines before it lays blocks out.
// `joins`, when given, holds the joins of every block (the loader's count as it put them in),
// which spares reading each block again.
void markJoinedLines(QTextDocument &document, const BlockJoins *joins = nullptr);
bool hasJoinedLines(const QTextDocument &document);
// The joins in `block` of a document marked as above.
int joinsIn(QTextBlock block);

} // namespace box_text

} // namespace ui
