#pragma once

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include "quickimplglobal.h"
#include "quickstyle.h"

namespace Quilt::Quick
{
struct RectangleLook;

// Draws what the style resolved for an element: its shadow, background
// (colour and image), border and outline, with rounded corners. By default it
// follows the Style attached to itself, so it shows the nearest Element; a
// rectangle without an Element or a Style of its own whose parent item has
// an Element shows that element through the parent's Style, so that a
// control and its background keep one Style between them.
class QUILT_QUICK_EXPORT StyledRectangle : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::QuickStyle* style READ style WRITE setStyle NOTIFY styleChanged FINAL)
    // One radius for the four corners, in place of the style's; negative
    // (the default) leaves the style's corners. A control whose own API
    // has a radius (a round button's) gives it here.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius RESET resetRadius NOTIFY radiusChanged FINAL)
    QML_ELEMENT

public:
    explicit StyledRectangle(QQuickItem* parent = nullptr);
    ~StyledRectangle() override;

    QuickStyle* style() const;
    void setStyle(QuickStyle* style);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    void resetRadius() { setRadius(-1.0); }

    // Whether `point` lies on the pixels the rectangle is drawn on.
    bool contains(const QPointF& point) const override;

Q_SIGNALS:
    void styleChanged();
    void radiusChanged();

protected:
    void componentComplete() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void findStyle();
    // Hears of the changes of m_style, another item's Style.
    void joinSharedStyle();
    void leaveSharedStyle();
    void updateImplicitSize();
    void updatePopupMask();
    // `toWindow`: the item's transform to the window. `nearHalfPixelClip`,
    // where given, tells whether a clip of an ancestor lies on half a device
    // pixel, where the snapped edges depend on where the item lies.
    QRectF snapToPixels(const QRectF& rect, const QTransform& toWindow, bool* nearHalfPixelClip = nullptr) const;
    // Whether the item moved only by whole device pixels since its node was
    // made, which leaves the snapped rectangle and its node as they were.
    bool movedByWholePixels() const;
    qreal devicePixelRatio() const;
    QSizeF devicePixelSize(const QTransform& toWindow) const;
    RectangleLook lookOf(const QRectF& rect) const;

    // Often another object's Style, which may go first.
    QPointer<QuickStyle> m_style;
    // The popup's item whose pointer area this background is.
    QPointer<QQuickItem> m_maskedPopupItem;
    qreal m_radius = -1.0;
    int m_shadowCount = 0;
    int m_backgroundCount = 0;
    bool m_hasBorder = false;
    // What the paint node is: the shader nodes' parent, one mesh, one quad,
    // or the fallback for scene graphs without shaders.
    enum class NodeKind : quint8
    {
        Shaders,
        Mesh,
        Quad,
        Fallback,
    };
    NodeKind m_nodeKind = NodeKind::Shaders;
    // Where the node was made, while a move by whole pixels keeps it: a
    // view's rows move with every frame that scrolls it. Written as the
    // scene graph synchronises, while the item's thread waits.
    QTransform m_nodeTransform;
    qreal m_nodePixelRatio = 1.0;
    bool m_nodeMovable = false;
    // Whether m_style is another item's (the parent's, or one QML gave),
    // which sends it its events (or, for a second rectangle sharing it,
    // which it hears from as a filter).
    bool m_sharedStyle = false;
    // Whether QML gave m_style: it stays wherever the rectangle is moved.
    bool m_givenStyle = false;
};
} // namespace Quilt::Quick
