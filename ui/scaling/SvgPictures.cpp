/*
 * Draws SVG files at the pixel size a screen needs. A label gets a helper object that replaces its
 * pixmap when the device pixel ratio changes; an icon gets an engine that draws afresh for the
 * size asked. No parsed drawing is kept, so each draw loads the file again.
 */
#include "ui/scaling/SvgPictures.h"

#include <QEvent>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <utility>

namespace ui {

namespace {

// Keeps a label's picture drawn for its window's screen.
class SvgLabelKeeper : public QObject {
public:
    SvgLabelKeeper(QLabel &label, QString file, QSize size)
        : QObject(&label), m_label(label), m_file(std::move(file)), m_size(size) {
        label.installEventFilter(this);
        draw();
    }

    // The ratio test keeps repeated shows cheap: a pixmap drawn at 1.0 is redrawn on a 2.0 screen,
    // but not at the next show there.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &m_label &&
            (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) &&
            m_label.pixmap().devicePixelRatio() != m_label.devicePixelRatioF())
            draw();
        return QObject::eventFilter(watched, event);
    }

private:
    void draw() { m_label.setPixmap(svgPixmap(m_file, m_size, m_label.devicePixelRatioF())); }

    QLabel &m_label;
    QString m_file;
    QSize m_size;
};

class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(const QString &file, QList<QSize> offered)
        : m_file(file), m_offered(std::move(offered)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer(m_file).render(painter, rect);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override {
        return svgPixmap(m_file, size, 1.0);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return m_offered; }
    QIconEngine *clone() const override { return new SvgIconEngine(m_file, m_offered); }
    QString key() const override { return QStringLiteral("tingaro9-svg"); }

private:
    QString m_file;
    QList<QSize> m_offered;
};

} // namespace

QPixmap svgPixmap(const QString &file, QSize size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        QSvgRenderer(file).render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }
    // Set only after painting: the rectangle above counts device pixels, and a painter on a pixmap
    // of ratio 1.5 would enlarge it by 1.5. A size of 24 by 24 then gives 36 by 36 pixels, shown
    // as 24 by 24.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void showSvg(QLabel &label, const QString &file, QSize size) {
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label is the parent and deletes the keeper with itself, so no pointer is kept here.
    new SvgLabelKeeper(label, file, size);
}

QIcon svgIcon(const QString &file, const QList<QSize> &offered) {
    return QIcon(new SvgIconEngine(file, offered));
}

} // namespace ui
