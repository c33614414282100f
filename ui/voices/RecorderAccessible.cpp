#include "ui/voices/RecorderAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QToolButton>

namespace ui {
namespace {

constexpr char RoleProperty[] = "tingaroRecorderRole";
constexpr int TileRole = 1;
constexpr int StatusRole = 2;

// A letter tile: chosen is selected, and the name says whether the letter is recorded.
class Tile : public QAccessibleWidget {
public:
    explicit Tile(QToolButton *tile) : QAccessibleWidget(tile, QAccessible::ListItem) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }
    QToolButton *tile() const { return static_cast<QToolButton *>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = false;
        s.checked = false;
        s.selectable = true;
        s.selected = tile()->isChecked();
        return s;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }
    void doAction(const QString &name) override {
        if (name == pressAction())
            tile()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

// The status line, a status bar named by what it says; its own accessible name describes it.
class StatusLine : public QAccessibleWidget {
public:
    explicit StatusLine(QLabel *label) : QAccessibleWidget(label, QAccessible::StatusBar) {}
    QLabel *label() const { return static_cast<QLabel *>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return label()->text().isEmpty() ? label()->accessibleName() : label()->text();
        case QAccessible::Description:
            return label()->accessibleName();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *recorderFactory(const QString &, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    switch (widget->property(RoleProperty).toInt()) {
    case TileRole:
        if (auto *tile = qobject_cast<QToolButton *>(widget))
            return new Tile(tile);
        break;
    case StatusRole:
        if (auto *label = qobject_cast<QLabel *>(widget))
            return new StatusLine(label);
        break;
    default:
        break;
    }
    return nullptr;
}

} // namespace

void installRecorderAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&recorderFactory);
        return true;
    }();
    (void)installed;
}

void markAsTile(QToolButton &tile) {
    tile.setProperty(RoleProperty, TileRole);
}

void markAsStatusLine(QLabel &status) {
    status.setProperty(RoleProperty, StatusRole);
}

void announceStatus(QLabel &status) {
    // Carried over AT-SPI as a change of the status bar's name, which is the sentence.
    QAccessibleEvent changed(&status, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void announceSelection(QToolButton *before, QToolButton *after) {
    // Each carried over AT-SPI as the tile's "selected" state, as it is now.
    if (before && before != after) {
        QAccessibleEvent removed(before, QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&removed);
    }
    if (after) {
        QAccessibleEvent added(after, QAccessible::SelectionAdd);
        QAccessible::updateAccessibility(&added);
    }
}

} // namespace ui
