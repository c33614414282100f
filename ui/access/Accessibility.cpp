/*
 * Gives screen readers fuller answers than the toolkit does about read-only line edits, TextBox
 * widgets and menu commands that carry a description. Qt asks the factory registered here when it
 * needs an object's interface; the factory builds one or returns null, which leaves the object to
 * the toolkit. The functions at the end store descriptions and a caret position as dynamic
 * properties on the objects, and the interfaces read them back at each query. Registration has to
 * come before Qt first asks about an object, because Qt keeps the interface it got.
 */
#include "ui/access/Accessibility.h"

#include "ui/access/AccessKeys.h"
#include "ui/access/TextBoxAccessible.h"
#include "ui/textbox/TextBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace ui {
namespace {

constexpr char DescriptionProperty[] = "tingaroAccessibleDescription";
constexpr char ShownCaretProperty[] = "tingaroShownCaret";

// The toolkit calls every line edit editable, also a read-only one; a screen reader then offers
// to type into the word box. This one tells the truth and otherwise shows the same text, caret
// and selection.
class ReadOnlyLineEdit : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyLineEdit(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Asked anew at each query, so an edit made writable after this interface was built is
        // reported as editable.
        s.readOnly = edit()->isReadOnly();
        s.editable = !edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        // QAccessibleWidget has no value to give for a line edit, so the content is supplied here.
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        // The caller gets a void pointer and reads it as the text interface. With two base classes
        // that part need not start where the object does, so the cast must come before the
        // conversion to void.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- QAccessibleTextInterface -----------------------------------------------------------
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, so only index 0 exists; otherwise the caller gets
        // the empty range 0 to 0.
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = int(edit()->selectionStart());
        *end = *start + int(edit()->selectionLength());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    // `end` is exclusive while QLineEdit wants a length: 3 to 7 becomes start 3, length 4.
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override {
        // A position stored by showCaretAt() wins over the edit's real caret, which stays where it
        // is.
        const QVariant shown = edit()->property(ShownCaretProperty);
        return shown.isValid() ? shown.toInt() : int(edit()->cursorPosition());
    }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    // The screen rectangle of one character, found by its text distance from the real caret, not
    // from the one showCaretAt() reports. With characters 10 px wide and the caret at position 5
    // drawn at x = 52, offset 3 gives 52 + 30 - 50 = 32. The offset just past the last character
    // has no rectangle.
    QRect characterRect(int offset) const override {
        const QString text = edit()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        // Measured from the caret, which the box places with its own scrolling.
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
        const QRect local(x, caret.y(), metrics.horizontalAdvance(text.mid(offset, 1)),
                          caret.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        // The point is in screen coordinates, like the rectangles it is tested against; a miss or
        // an empty text gives -1.
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override {
        *start = *end = offset;
        return {};
    }
};

// A command with a caption that says nothing ("?") and a description that says what it does.
class DescribedMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DescribedMenuItem(QWidget *owner, QAction *action) : m_owner(owner), m_action(action) {}

    // Both pointers turn null when their object is destroyed. text(), rect() and state() use them
    // unchecked, so this must have answered true first.
    bool isValid() const override { return m_owner && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override {
        // Null as long as the top-level widget has no native window yet.
        return m_owner ? m_owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(m_owner);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            // The mark would otherwise be read out: "&Hap" is reported as "Hap".
            return withoutAccessKey(m_action->text());
        case QAccessible::Description:
            return m_action->property(DescriptionProperty).toString();
        case QAccessible::Accelerator:
            return m_action->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        QRect local;
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data()))
            local = bar->actionGeometry(m_action);
        else if (auto *menu = qobject_cast<QMenu *>(m_owner.data()))
            local = menu->actionGeometry(m_action);
        // actionGeometry() is relative to the bar or menu, while accessibility wants screen
        // coordinates.
        return QRect(m_owner->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!m_owner->isVisible() || !m_action->isVisible())
            s.invisible = true;
        // Moving through a bar or menu highlights an action without giving it widget focus, so the
        // highlight is what counts as focus here.
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data());
            bar && bar->activeAction() == m_action)
            s.focused = true;
        if (auto *menu = qobject_cast<QMenu *>(m_owner.data());
            menu && menu->activeAction() == m_action)
            s.focused = true;
        if (!m_action->isEnabled())
            s.disabled = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                 : nullptr;
    }

    // ---- QAccessibleActionInterface ---------------------------------------------------------
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override {
        if (name == pressAction() && m_action->isEnabled())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QWidget> m_owner;
    QPointer<QAction> m_action;
};

// Qt calls this with the object's own class name and then with those of its base classes until an
// interface comes back, so subclasses are caught too. Qt owns the returned interface and deletes
// it.
QAccessibleInterface *accessibleFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("QLineEdit")) {
        auto *edit = qobject_cast<QLineEdit *>(object);
        // Decided when the interface is first asked for: an edit has to be read-only by then to
        // get this one.
        return edit && edit->isReadOnly() ? new ReadOnlyLineEdit(edit) : nullptr;
    }
    if (className == QLatin1String("QPlainTextEdit")) {
        auto *box = dynamic_cast<TextBox *>(object);
        return box ? textBoxAccessible(box) : nullptr;
    }
    if (className == QLatin1String("QAction")) {
        auto *action = qobject_cast<QAction *>(object);
        if (!action || !action->property(DescriptionProperty).isValid())
            return nullptr;
        // The first bar or menu holding the action becomes its parent; an action in neither falls
        // through to null.
        for (QObject *owner : action->associatedObjects())
            if (qobject_cast<QMenuBar *>(owner) || qobject_cast<QMenu *>(owner))
                return new DescribedMenuItem(static_cast<QWidget *>(owner), action);
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    // The static's initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleFactory);
        return true;
    }();
    (void)installed;
}

void setAccessibleDescription(QAction &action, const QString &description) {
    // Stored before the event goes out, since a screen reader may ask for the new text at once and
    // the factory needs the property to be there. An empty description still counts as set.
    action.setProperty(DescriptionProperty, description);
    QAccessibleEvent changed(&action, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void showCaretAt(QLineEdit &edit, int position) {
    // No event is sent; the new position is seen at the next query.
    edit.setProperty(ShownCaretProperty, position);
}

void showOwnCaret(QLineEdit &edit) {
    // An invalid QVariant removes a dynamic property, so cursorPosition() falls back to the real
    // caret.
    edit.setProperty(ShownCaretProperty, QVariant());
}

} // namespace ui
