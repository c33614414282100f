#pragma once
// The keyboard's way to a right-click menu: Shift+F10 or the Menu key opens it where the caret
// is, as a click would where the mouse is.

#include <QObject>

class QMenu;
class QPlainTextEdit;

namespace ui {

class MenuKey : public QObject {
public:
    // Opens `menu` from `box`'s keyboard; both outlive this object.
    MenuKey(QPlainTextEdit &box, QMenu &menu);

    // Where the menu opens: below the caret, kept inside the box when the caret is scrolled out.
    QPoint menuPoint() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit &m_box;
    QMenu &m_menu;
};

} // namespace ui
