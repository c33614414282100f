#include "ui/textbox/BoxText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace ui {

namespace box_text {
namespace {

struct StandIn {
    char16_t character;
    char16_t standIn;
};

// Low surrogates from the end of their range, where no text written by anyone lands by mistake.
constexpr StandIn kStandIns[] = {
    {0x2028, 0xDFFC}, // LINE SEPARATOR
    {0x2029, 0xDFFD}, // PARAGRAPH SEPARATOR
    {0xFDD0, 0xDFFE}, // the document's start-of-frame mark
    {0xFDD1, 0xDFFF}, // its end-of-frame mark
};

bool isStandIn(char16_t unit) {
    return unit >= 0xDFFC && unit <= 0xDFFF;
}

bool needsStandIn(char16_t unit) {
    return unit == 0x2028 || unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1;
}

char16_t characterOf(char16_t standIn) {
    for (const StandIn &s : kStandIns) {
        if (s.standIn == standIn)
            return s.character;
    }
    return standIn;
}

// Whether the unit at `i` is the low half of a pair, which is never a stand-in.
bool pairedLow(QStringView text, qsizetype i) {
    return i > 0 && text[i - 1].isHighSurrogate();
}

} // namespace

QString toBox(QString text) {
    // In place: a unit's own change never makes the one before it, or itself, a high surrogate,
    // so every look back below sees the unit the text had.
    char16_t *units = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        if (isStandIn(unit)) {
            if (!pairedLow(text, i))
                units[i] = QChar::ReplacementCharacter;
            continue;
        }
        if (!needsStandIn(unit))
            continue;
        for (const StandIn &s : kStandIns) {
            if (unit == s.character)
                units[i] = s.standIn;
        }
        // An unpaired high surrogate before it would pair with the stand-in.
        if (i > 0 && QChar::isHighSurrogate(units[i - 1]))
            units[i - 1] = QChar::ReplacementCharacter;
    }
    return text;
}

QString fromBox(QString boxText, QChar lineBreak) {
    // In place, as toBox: no unit changed here is or becomes a high surrogate.
    char16_t *units = reinterpret_cast<char16_t *>(boxText.data());
    for (qsizetype i = 0; i < boxText.size(); ++i) {
        const char16_t unit = units[i];
        if (unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator)
            units[i] = lineBreak.unicode();
        else if (isStandIn(unit) && !pairedLow(boxText, i))
            units[i] = characterOf(unit);
    }
    return boxText;
}

QString textOf(const QTextDocument &document) {
    if (!hasPieces(document))
        return fromBox(document.toRawText());
    QString text;
    text.reserve(document.characterCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && !continuesLine(block))
            text += u'\n';
        text += block.text();
    }
    return fromBox(std::move(text));
}

namespace {
// Qt keeps the format of a block's break with the block after it, as its block character format.
constexpr int pieceBreakProperty = QTextFormat::UserProperty + 0x7109;
constexpr char piecesProperty[] = "tingaro9-pieces";
constexpr char joinedProperty[] = "tingaro9-joined-lines";

int countJoins(const QTextBlock &block) {
    return int(block.text().count(QChar::LineSeparator));
}
} // namespace

QTextCharFormat pieceBreakFormat() {
    QTextCharFormat format;
    format.setProperty(pieceBreakProperty, true);
    return format;
}

bool isPieceBreakFormat(const QTextCharFormat &format) {
    return format.boolProperty(pieceBreakProperty);
}

bool continuesLine(const QTextBlock &block) {
    return block.isValid() && isPieceBreakFormat(block.charFormat());
}

void markPieces(QTextDocument &document) {
    document.setProperty(piecesProperty, true);
}

bool hasPieces(const QTextDocument &document) {
    return document.property(piecesProperty).toBool();
}

bool isPastedLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

void insertInPieces(QTextCursor &cursor, const QString &boxText, qsizetype &column,
                    BlockJoins *joins) {
    const QStringView text(boxText);
    // Counts the joins from `from` to `end`, and ends the block there when `ended`.
    const auto countRun = [&](qsizetype from, qsizetype end, bool ended) {
        if (!joins)
            return;
        joins->current += int(text.sliced(from, end - from).count(QChar::LineSeparator));
        if (ended) {
            joins->ended.push_back(joins->current);
            joins->current = 0;
        }
    };
    qsizetype runStart = 0;
    qsizetype at = 0;
    qsizetype lineEnd = -1; // where the line at `at` ends: its line feed, or the end of `text`
    const auto insertRun = [&](qsizetype end) {
        if (runStart == 0 && end == text.size())
            cursor.insertText(boxText, QTextCharFormat()); // nothing cut: no copy first
        else if (end > runStart)
            cursor.insertText(text.sliced(runStart, end - runStart).toString(), QTextCharFormat());
    };
    while (at < text.size()) {
        // Looked for once a line: a line of megabytes is cut into thousands of pieces.
        if (lineEnd < at) {
            lineEnd = text.indexOf(u'\n', at);
            if (lineEnd < 0)
                lineEnd = text.size();
        }
        const bool lastLine = lineEnd == text.size();
        if (column + (lineEnd - at) <= pieceLength) {
            countRun(at, lineEnd, !lastLine);
            column = lastLine ? column + (lineEnd - at) : 0;
            at = lastLine ? text.size() : lineEnd + 1;
            continue;
        }
        qsizetype cut = at + std::max<qsizetype>(pieceLength - column, 0);
        if (cut > at && text[cut - 1].isHighSurrogate())
            --cut;
        countRun(at, cut, true);
        insertRun(cut);
        cursor.insertBlock(QTextBlockFormat(), pieceBreakFormat());
        markPieces(*cursor.document());
        column = 0;
        at = runStart = cut;
    }
    insertRun(text.size());
}

void joinLines(QString &boxText, qsizetype &blockLength) {
    char16_t *units = reinterpret_cast<char16_t *>(boxText.data());
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < boxText.size(); ++i) {
        if (units[i] != u'\n')
            continue;
        blockLength += i - lineStart;
        lineStart = i + 1;
        if (blockLength < joinedLength) {
            units[i] = QChar::LineSeparator;
            ++blockLength;
        } else {
            blockLength = 0;
        }
    }
    blockLength += boxText.size() - lineStart;
}

void markJoinedLines(QTextDocument &document, const BlockJoins *joins) {
    document.setProperty(joinedProperty, true);
    // A count that does not fit the blocks is not trusted: each block is read instead.
    if (joins && joins->ended.size() + 1 != std::size_t(document.blockCount()))
        joins = nullptr;
    std::size_t number = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++number) {
        const int count = !joins                         ? countJoins(block)
                          : number < joins->ended.size() ? joins->ended[number]
                                                         : joins->current;
        block.setUserState(count);
        block.setLineCount(count + 1);
    }
    // A changed block is counted again when it is next asked about. The signal comes on the
    // thread that changes the document, and the counts are the document's own.
    QObject::connect(
        &document, &QTextDocument::contentsChange, &document,
        [&document](int from, int, int added) {
            const QTextBlock last = document.findBlock(from + added);
            for (QTextBlock block = document.findBlock(from); block.isValid();
                 block = block.next()) {
                block.setUserState(-1);
                if (block == last)
                    break;
            }
        },
        Qt::DirectConnection);
}

bool hasJoinedLines(const QTextDocument &document) {
    return document.property(joinedProperty).toBool();
}

int joinsIn(QTextBlock block) {
    int joins = block.userState();
    if (joins < 0) {
        joins = countJoins(block);
        block.setUserState(joins);
    }
    return joins;
}

PieceBreaks::PieceBreaks(const QTextDocument &document) {
    if (!hasPieces(document))
        return;
    for (QTextBlock block = document.begin().next(); block.isValid(); block = block.next()) {
        if (continuesLine(block)) {
            m_textPositions.push_back(block.position() - 1 - int(m_breaks.size()));
            m_breaks.push_back(block.position() - 1);
        }
    }
}

int PieceBreaks::before(int position) const {
    return int(std::lower_bound(m_breaks.begin(), m_breaks.end(), position) - m_breaks.begin());
}

int PieceBreaks::toDocument(int position) const {
    return position +
           int(std::lower_bound(m_textPositions.begin(), m_textPositions.end(), position) -
               m_textPositions.begin());
}

} // namespace box_text

} // namespace ui
