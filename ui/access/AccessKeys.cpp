#include "ui/access/AccessKeys.h"

#include "ui/access/FocusRing.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>

namespace ui {
namespace {

// Only keys every keyboard layout can give with Alt: a letter outside ASCII (ë, ç) may sit on a
// key that needs AltGr, and Alt+that key would never reach the menu.
bool canBeAccessKey(QChar c) {
    return c.isDigit() ? c.unicode() < 128 : (c.unicode() < 128 && c.isLetter());
}

// Underlines access keys only while the keyboard is driving the menus and the controls; the
// toolkit's own styles on this desktop would underline them always or never.
class AccessKeyStyle : public QProxyStyle {
public:
    explicit AccessKeyStyle(const AccessKeys &keys) : m_keys(keys) {}

    // The keyboard's other cue: where the focus is, drawn so that it can be found.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element == PE_FrameFocusRect && option && painter)
            drawFocusRing(*painter, option->rect, option->palette);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        // Some styles mark a focused button only by a tint of its edge: it gets the ring round
        // its edge as well.
        if (element == CE_PushButton && option && painter && (option->state & State_HasFocus))
            drawFocusRing(*painter, option->rect, option->palette);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_UnderlineShortcut)
            return m_keys.cuesShown() ? 1 : 0;
        // AccessKeys handles a lone Alt itself: the bar must not take it as well.
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    const AccessKeys &m_keys;
};

} // namespace

QString withoutAccessKey(QString caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                plain += u'&', ++i;
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

QString withAccessKey(const QString &caption, QString &taken) {
    QString marked;
    bool assigned = false;
    for (QChar c : caption) {
        if (c == u'&') {
            marked += QStringLiteral("&&");
            continue;
        }
        if (!assigned && canBeAccessKey(c) && !taken.contains(c.toLower())) {
            taken += c.toLower();
            marked += u'&';
            assigned = true;
        }
        marked += c;
    }
    return marked;
}

namespace {

// The marked letter of a caption, in lower case; empty when it has none.
QString accessKeyOf(const QString &caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        ++i; // "&&" is a plain ampersand
    }
    return {};
}

// The items of one menu, or the titles of the bar (a menu's title is the text of its menu
// action), share their letters; each submenu has letters of its own.
void markAccessKeys(const QList<QAction *> &items) {
    QString taken;
    for (QAction *item : items) {
        if (item->isSeparator())
            continue;
        item->setText(withAccessKey(withoutAccessKey(item->text()), taken));
        if (item->menu())
            assignAccessKeys(*item->menu());
    }
}

} // namespace

void assignAccessKeys(QMenu &menu) {
    markAccessKeys(menu.actions());
}

void assignAccessKeys(QMenuBar &bar) {
    markAccessKeys(bar.actions());
}

AccessKeys::AccessKeys(QMainWindow &window, std::initializer_list<QMenu *> popups,
                       std::initializer_list<QAbstractButton *> controls)
    : QObject(&window), m_window(window), m_popups(popups), m_controls(controls),
      m_style(new AccessKeyStyle(*this)) {
    m_style->setParent(this);
    m_styled << m_window.menuBar();
    for (QAction *title : m_window.menuBar()->actions())
        if (title->menu())
            m_styled << title->menu();
    for (QMenu *popup : m_popups)
        m_styled << popup;
    for (QAbstractButton *control : m_controls)
        m_styled << control;
    for (QWidget *widget : m_styled)
        widget->setStyle(m_style);
    reassign();
    qApp->installEventFilter(this);
}

AccessKeys::~AccessKeys() {
    // Menus that outlive this object go back to the application's style.
    for (QWidget *widget : m_styled)
        if (widget)
            widget->setStyle(nullptr);
}

void AccessKeys::reassign() {
    assignAccessKeys(*m_window.menuBar());
    for (QMenu *popup : m_popups)
        assignAccessKeys(*popup);
    QString taken;
    for (QAction *title : m_window.menuBar()->actions())
        taken += accessKeyOf(title->text());
    for (QAbstractButton *control : m_controls)
        control->setText(withAccessKey(withoutAccessKey(control->text()), taken));
}

bool AccessKeys::ours(QObject *watched) const {
    // A key event travels from the focus widget up to the window; it counts once, where it
    // starts. Keys of an open menu go to the menu, not to the window.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    QWidget *focus = QApplication::focusWidget();
    return focus ? widget == focus : widget == &m_window;
}

void AccessKeys::setCues(bool shown) {
    if (m_cues == shown)
        return;
    m_cues = shown;
    m_window.menuBar()->update();
    for (QAbstractButton *control : m_controls)
        control->update();
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->update();
}

void AccessKeys::openFirstMenu() {
    for (QAction *title : m_window.menuBar()->actions()) {
        QMenu *menu = title->menu();
        if (!menu || !title->isEnabled())
            continue;
        m_window.menuBar()->setActiveAction(title);
        for (QAction *item : menu->actions()) {
            if (!item->isSeparator() && item->isEnabled()) {
                menu->setActiveAction(item);
                break;
            }
        }
        return;
    }
}

bool AccessKeys::commandOnBar(int key) {
    // A command on the bar itself ("?") is reached with the arrows like the menus beside it;
    // the keys that open a menu carry it out, as they would a menu's item.
    QMenuBar &bar = *m_window.menuBar();
    QAction *current = bar.activeAction();
    if (!current || current->menu() || !current->isEnabled() || QApplication::activePopupWidget())
        return false;
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space &&
        key != Qt::Key_Down)
        return false;
    bar.setActiveAction(nullptr);
    setCues(false);
    current->trigger();
    return true;
}

bool AccessKeys::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // An arrow in an open menu may move on to a command on the bar, which then waits,
        // highlighted, with no menu open and the focus where it was.
        if (qobject_cast<QMenu *>(watched) &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            m_arrowedToBar = true;
            break;
        }
        if (m_arrowedToBar && ours(watched)) {
            m_arrowedToBar = false;
            if (commandOnBar(key->key()))
                return true;
        }
        if (key->key() == Qt::Key_Alt) {
            if (!key->isAutoRepeat() && ours(watched))
                m_altAlone = (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
            setCues(true);
            break;
        }
        m_altAlone = false;
        if (!ours(watched) || QApplication::activePopupWidget())
            break;
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_F10 && mods == Qt::NoModifier) {
            setCues(true);
            openFirstMenu();
            return true;
        }
        // Alt with a key that opens no menu types nothing, as Alt with a key that does; only
        // Ctrl+Alt (AltGr on some desktops) still types.
        if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key->text().isEmpty() &&
            key->text().at(0).isPrint())
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Alt || key->isAutoRepeat())
            break;
        // The window's own copy of the event comes before the focus widget's: only the latter
        // decides whether Alt was alone.
        if (ours(watched)) {
            const bool alone = m_altAlone;
            m_altAlone = false;
            if (alone && !QApplication::activePopupWidget()) {
                setCues(true);
                openFirstMenu();
                break;
            }
        }
        if (!QApplication::activePopupWidget())
            setCues(false);
        break;
    }
    case QEvent::MouseMove:
        // The mouse highlights bar commands too; only the arrows make one wait for a key.
        if (watched == m_window.menuBar())
            m_arrowedToBar = false;
        break;
    case QEvent::MouseButtonPress:
        m_arrowedToBar = false;
        m_altAlone = false;
        break;
    // A key taken as a control's access key never arrives as a key press: Alt was not alone.
    case QEvent::Shortcut:
        m_altAlone = false;
        break;
    case QEvent::Hide:
        // A menu closed: once none is open and Alt is up, the underlines go.
        if (m_cues && qobject_cast<QMenu *>(watched)) {
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activePopupWidget() &&
                    !(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier))
                    setCues(false);
            });
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
