#pragma once
// Mouse buttons on the notification-area icon, reported when they are released. The toolkit's
// icon on an X11 notification area acts when a button goes down, and opens its menu on a right
// press, which the window's restore then closes again. This filter takes the icon's presses and
// reports releases instead, so that the window comes back and the menu stays open.

#include <QObject>
#include <QPoint>

#include <functional>

namespace ui {

class TrayIconClicks : public QObject {
    Q_OBJECT

public:
    using Released = std::function<void(Qt::MouseButton button, QPoint globalPos)>;

    // Watches the whole application: the icon's window appears only once a notification area
    // takes it, which may be long after the start.
    TrayIconClicks(QObject *parent, Released released);

    // Whether `object` is the window that draws the icon in an X11 notification area.
    static bool isTrayIconWindow(const QObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Released m_released;
};

} // namespace ui
