/*
 * Filters the whole application's events, swallowing the presses and double clicks meant for the
 * icon's window and handing each release there to the callback.
 */
#include "ui/mainwindow/TrayIconClicks.h"

#include <QApplication>
#include <QMouseEvent>

#include <cstring>

namespace ui {

TrayIconClicks::TrayIconClicks(QObject *parent, Released released)
    : QObject(parent), m_released(std::move(released)) {
    // The QApplication must already exist; Qt drops the filter itself when this object is
    // destroyed.
    qApp->installEventFilter(this);
}

bool TrayIconClicks::isTrayIconWindow(const QObject *object) {
    // The toolkit's own widget class for an icon embedded in an X11 notification area.
    return object && object->isWidgetType() &&
           std::strcmp(object->metaObject()->className(), "QSystemTrayIconSys") == 0;
}

bool TrayIconClicks::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A quick second press arrives as a double click, so it is held back too.
    case QEvent::MouseButtonDblClick:
        if (isTrayIconWindow(watched))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (isTrayIconWindow(watched)) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Calling an empty std::function would throw; the release is swallowed either way.
            if (m_released)
                m_released(mouse->button(), mouse->globalPosition().toPoint());
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
