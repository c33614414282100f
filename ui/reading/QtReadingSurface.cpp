#include "ui/reading/QtReadingSurface.h"

#include "ui/access/TextBoxAccessible.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

#include <chrono>
#include <thread>

namespace ui {

namespace {

// The word and the letter being read stay highlighted while the focus is elsewhere.
void keepSelectionVisible(QWidget &widget) {
    QPalette palette = widget.palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    widget.setPalette(palette);
}

} // namespace

QtReadingSurface::QtReadingSurface(QPlainTextEdit &teksti, QLineEdit &fjalat, QTimer &timer2,
                                   std::function<void()> uncheckKeyEcho)
    : m_tekstiEdit(teksti), m_fjalatEdit(fjalat), m_teksti(teksti), m_fjalat(fjalat),
      m_timer2(timer2, [this] { endReadLetter(m_tekstiEdit); }),
      m_uncheckKeyEcho(std::move(uncheckKeyEcho)) {
    keepSelectionVisible(m_tekstiEdit);
    keepSelectionVisible(m_fjalatEdit);
}

reading::TextArea &QtReadingSurface::teksti() {
    return m_teksti;
}
reading::WordBox &QtReadingSurface::fjalat() {
    return m_fjalat;
}
reading::LetterTimer &QtReadingSurface::Timer2() {
    return m_timer2;
}

void QtReadingSurface::paintNow() {
    // The word is selected in teksti and what sounds next in fjalat, which holds that word:
    // screen readers following teksti are told its caret is on what sounds.
    const auto [start, end] =
        m_teksti.documentRange(m_teksti.selStart() + m_fjalat.selStart(), m_fjalat.selLength());
    showReadLetter(m_tekstiEdit, start, end);
    // The sound that follows holds the thread; a deferred update would show each highlight one
    // letter late.
    m_tekstiEdit.viewport()->repaint();
    m_fjalatEdit.repaint();
}

void QtReadingSurface::uncheckKeyEcho() {
    if (m_uncheckKeyEcho)
        m_uncheckKeyEcho();
}

void QtReadingSurface::sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace ui
