/*
 * Wraps an icon in an engine that fetches the icon's own pixmap, recolours it with tintedImage,
 * and returns it through PixmapIconEngine's paint and pixmap paths. tintedIcon builds such an
 * engine only for a non-null icon and a visible colour. tintedImage does the per-pixel work for
 * both areas by compositing a fill against the picture.
 */
#include "tintedicon.h"

#include "pixmapiconengine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace
{
class TintedIconEngine final : public PixmapIconEngine
{
public:
    TintedIconEngine(const QIcon& icon, const QColor& color)
        : m_icon(icon)
        , m_color(color)
    { }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The disabled and selected looks are derived from the tinted one,
        // as Qt derives them for any icon: tinting the icon's own disabled
        // pixmap would paint its greying over in the full colour.
        const bool derived = mode == QIcon::Disabled || mode == QIcon::Selected;
        // Active and Normal are fetched in their own mode; Disabled and Selected fetch Normal.
        const QPixmap shape = m_icon.pixmap(size, scale, derived ? QIcon::Normal : mode, state);
        // A null pixmap, such as for a state the icon lacks, is passed on as it is.
        if (shape.isNull()) {
            return shape;
        }
        QPixmap tinted = QPixmap::fromImage(tintedImage(shape.toImage(), m_color));
        // Keeping the source's ratio makes a 2x pixmap paint at the same logical size.
        tinted.setDevicePixelRatio(shape.devicePixelRatio());
        // Wrapping the tinted pixmap in a plain QIcon lets Qt generate the disabled or selected
        // look from it.
        return derived ? QIcon(tinted).pixmap(size, scale, mode, state) : tinted;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.availableSizes(mode, state);
    }

    QString iconName() override { return m_icon.name(); }
    bool isNull() override { return m_icon.isNull(); }
    QString key() const override { return QStringLiteral("QuiltTintedIcon"); }
    QIconEngine* clone() const override { return new TintedIconEngine(m_icon, m_color); }

private:
    QIcon m_icon;
    QColor m_color;
};
} // namespace

QImage tintedImage(const QImage& picture, const QColor& color, TintArea area)
{
    if (picture.isNull()) {
        return QImage();
    }
    QImage result;
    if (area == TintArea::Shape) {
        // The conversion gives the picture an alpha channel; SourceIn then paints the colour only
        // as far as each pixel's alpha reaches.
        result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(result.rect(), color);
    } else {
        result = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
        // The fill covers everything, and DestinationOut removes it where the picture is opaque:
        // alpha 255 leaves a clear pixel, alpha 0 the full colour.
        result.setDevicePixelRatio(picture.devicePixelRatio());
        result.fill(color);
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.drawImage(QPoint(), picture);
    }
    return result;
}

QIcon tintedIcon(const QIcon& icon, const QColor& color)
{
    // The same icon object is returned, untinted.
    if (icon.isNull() || !color.isValid() || color.alpha() == 0) {
        return icon;
    }
    return QIcon(new TintedIconEngine(icon, color));
}
