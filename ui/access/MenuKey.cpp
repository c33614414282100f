/*
 * Watches the text box through an event filter and, on Shift+F10 or a bare Menu key, pops the menu
 * up at the caret and swallows the key press.
 */
#include "ui/access/MenuKey.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>

namespace ui {

MenuKey::MenuKey(QPlainTextEdit &box, QMenu &menu) : QObject(&box), m_box(box), m_menu(menu) {
    m_box.installEventFilter(this);
}

QPoint MenuKey::menuPoint() const {
    const QRect caret = m_box.cursorRect();
    const QRect inside = m_box.viewport()->rect();
    // The caret's rectangle is in viewport coordinates and can lie outside it: with rows 0 to 299
    // shown, a bottom of 512 becomes 299.
    const QPoint at(std::clamp(caret.left(), inside.left(), inside.right()),
                    std::clamp(caret.bottom(), inside.top(), inside.bottom()));
    return m_box.viewport()->mapToGlobal(at);
}

bool MenuKey::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &m_box && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
            (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
            m_menu.popup(menuPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
