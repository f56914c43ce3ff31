#pragma once

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

// An icon engine whose every picture comes from scaledPixmap(): painting is
// the pixmap at the painted device's ratio, and a plain pixmap the one at 1.
class PixmapIconEngine : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
};
