#include "styledrectangle.h"

#include <algorithm>
#include <cmath>

#include "elementquery.h"
#include "quickelement.h"
#include "quickevents.h"
#include "quicklogging_p.h"
#include "scenegraph/fallbackrectanglenode_p.h"
#include "scenegraph/meshrectanglenode_p.h"
#include "scenegraph/outlineborderrectanglenode_p.h"
#include "scenegraph/quadrectanglenode_p.h"
#include "scenegraph/rectanglenode_p.h"
#include "scenegraph/texturecache_p.h"

#include "backgroundimage.h"
#include "backgroundpropertygroup.h"
#include "borderpropertygroup.h"
#include "cornerspropertygroup.h"
#include "imagepropertygroup.h"
#include "layoutpropertygroup.h"
#include "linepropertygroup.h"
#include "offsetpropertygroup.h"
#include "outlinepropertygroup.h"
#include "shadowpropertygroup.h"
#include "stylepropertygroup.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/QQuickRenderControl>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include <atomic>
#include <cmath>

namespace Quilt::Quick
{
namespace
{
using Quilt::Properties::LinePropertyGroup;

// The library's nodes draw with shader materials, which only scene graphs
// on a graphics API run; the software renderer and its kin take the fallback.
bool runsShaders(QQuickWindow* window)
{
    QSGRendererInterface* renderer = window ? window->rendererInterface() : nullptr;
    return !renderer || QSGRendererInterface::isApiRhiBased(renderer->graphicsApi());
}

void reportShadersOff(QQuickWindow* window)
{
    static std::atomic_bool reported = false;
    if (!reported.exchange(true)) {
        const QSGRendererInterface::GraphicsApi api = window->rendererInterface()->graphicsApi();
        const char* name = api == QSGRendererInterface::Software ? "software"
            : api == QSGRendererInterface::OpenVG                ? "OpenVG"
                                                                 : "without a shader pipeline";
        qCDebug(lcQtQuick).nospace() << "Shaders are off (scene graph: " << name
                                     << "): styled rectangles are drawn with its rectangle and image nodes";
    }
}

double lineWidth(const LinePropertyGroup* line)
{
    if (!line || !line->style() || *line->style() == Quilt::Properties::LineStyle::None) {
        return 0.0;
    }
    return std::max(line->size().value_or(0.0), 0.0);
}

// The colours of a border's or an outline's sides. The sides that one
// declaration set (`border: 1px solid ...`) hold one colour between them,
// which is resolved once: a palette's colour is a lookup by name, and most
// looks have four sides of it.
template<typename Group>
void readLines(const QuickStyle* style, const Group* group, QMarginsF& widths, std::array<QColor, 4>& colors)
{
    if (!group) {
        return;
    }
    const LinePropertyGroup* sides[4] = { group->left(), group->top(), group->right(), group->bottom() };
    widths = QMarginsF(lineWidth(sides[0]), lineWidth(sides[1]), lineWidth(sides[2]), lineWidth(sides[3]));
    std::optional<Quilt::Color> last;
    QColor resolved;
    for (int i = 0; i < 4; ++i) {
        if (!sides[i]) {
            colors[i] = QColor();
            continue;
        }
        Quilt::Color color = sides[i]->color().value_or(Quilt::Color());
        if (!last || last->data() != color.data()) {
            resolved = style->resolveColor(color);
            last = std::move(color);
        }
        colors[i] = resolved;
    }
}
} // namespace

StyledRectangle::StyledRectangle(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Observing the viewport makes Qt Quick report transform changes of any
    // ancestor, which the pixel snapping depends on.
    setFlag(ItemHasContents);
    setFlag(ItemObservesViewport);
}

StyledRectangle::~StyledRectangle()
{
    leaveSharedStyle();
}

QuickStyle* StyledRectangle::style() const
{
    return m_style;
}

void StyledRectangle::setStyle(QuickStyle* style)
{
    if (style == m_style) {
        return;
    }
    leaveSharedStyle();
    m_style = style;
    m_givenStyle = style != nullptr;
    // Another item's Style (a text area's or a popup's, whose background
    // the template moves away from it) tells the rectangle of its changes,
    // or the rectangle would never show that item's hover, focus or
    // enablement.
    if (m_style && m_style->parent() != this) {
        joinSharedStyle();
    }
    update();
    Q_EMIT styleChanged();
}

void StyledRectangle::setRadius(qreal radius)
{
    if (radius < 0.0 || !std::isfinite(radius)) {
        radius = -1.0;
    }
    if (radius == m_radius) {
        return;
    }
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

void StyledRectangle::componentComplete()
{
    QQuickItem::componentComplete();
    if (m_style) {
        return;
    }
    findStyle();
    updateImplicitSize();
}

void StyledRectangle::findStyle()
{
    const auto styleOf = reinterpret_cast<QQmlAttachedPropertiesFunc>(&QuickStyle::qmlAttachedProperties);
    const auto elementOf = reinterpret_cast<QQmlAttachedPropertiesFunc>(&QuickElement::qmlAttachedProperties);
    // A Style that the document made (it binds to it) or an Element of its
    // own: the rectangle's own Style. Otherwise the Style of its own would
    // follow the parent's element, as the parent's Style does.
    QQuickItem* parent = parentItem();
    if (!qmlAttachedPropertiesObject(this, styleOf, false) && !qmlAttachedPropertiesObject(this, elementOf, false)
        && parent && qmlAttachedPropertiesObject(parent, elementOf, false)) {
        m_style = qobject_cast<QuickStyle*>(qmlAttachedPropertiesObject(parent, styleOf, true));
        if (m_style) {
            joinSharedStyle();
            Q_EMIT styleChanged();
            return;
        }
    }
    m_style = qobject_cast<QuickStyle*>(qmlAttachedPropertiesObject(this, styleOf, true));
    Q_EMIT styleChanged();
}

void StyledRectangle::joinSharedStyle()
{
    m_sharedStyle = true;
    if (!m_style->painter()) {
        m_style->setPainter(this);
    } else {
        m_style->installEventFilter(this);
    }
}

void StyledRectangle::leaveSharedStyle()
{
    if (m_sharedStyle && m_style) {
        if (m_style->painter() == this) {
            m_style->setPainter(nullptr);
        } else {
            m_style->removeEventFilter(this);
        }
    }
    m_sharedStyle = false;
}

void StyledRectangle::updateImplicitSize()
{
    Quilt::ElementQuery* query = m_style ? m_style->query() : nullptr;
    if (!query || !query->hasMatches()) {
        return;
    }
    const Quilt::Properties::LayoutPropertyGroup* layout = query->properties()->layout();
    const double width = layout ? layout->width().value_or(0.0) : 0.0;
    const double height = layout ? layout->height().value_or(0.0) : 0.0;
    setImplicitSize(width, height);
    update();
}

bool StyledRectangle::event(QEvent* event)
{
    const int type = event->type();
    if (type == QuickStyleUpdatedEvent::s_type) {
        updateImplicitSize();
        // Also without matches: a style that lost its match draws nothing.
        update();
        return false;
    }
    if (type == QuickStyleColorsChangedEvent::s_type) {
        update();
        return false;
    }
    return QQuickItem::event(event);
}

bool StyledRectangle::eventFilter(QObject* watched, QEvent* event)
{
    // The parent's Style passes its events on to the parent and to the one
    // rectangle that paints from it, not to a second one.
    if (m_sharedStyle && watched == m_style) {
        const int type = event->type();
        if (type == QuickStyleUpdatedEvent::s_type || type == QuickStyleColorsChangedEvent::s_type) {
            StyledRectangle::event(event);
        }
    }
    return QQuickItem::eventFilter(watched, event);
}

void StyledRectangle::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemTransformHasChanged && !movedByWholePixels()) {
        update();
    }
    // Moved elsewhere, it shows its new surroundings' element.
    if (change == ItemParentHasChanged && m_sharedStyle && !m_givenStyle && m_style && data.item
        && data.item != m_style->parent()) {
        leaveSharedStyle();
        findStyle();
        updateImplicitSize();
        update();
    }
    if (change == ItemParentHasChanged) {
        updatePopupMask();
    }
    QQuickItem::itemChange(change, data);
}

// A popup takes the pointer where its background is drawn. Its item has the
// popup's geometry, which snapping leaves a fraction of a pixel beyond the
// drawn box wherever the popup does not sit on whole pixels: a press on the
// row of pixels just outside what the user sees would land on the popup and
// not close it.
void StyledRectangle::updatePopupMask()
{
    if (m_maskedPopupItem && m_maskedPopupItem->containmentMask() == this) {
        m_maskedPopupItem->setContainmentMask(nullptr);
    }
    m_maskedPopupItem = nullptr;
    QQuickItem* parent = parentItem();
    // The template gives the popup's item its background before it
    // reparents it.
    if (parent && parent->inherits("QQuickPopupItem") && parent->property("background").value<QQuickItem*>() == this) {
        m_maskedPopupItem = parent;
        parent->setContainmentMask(this);
    }
}

bool StyledRectangle::contains(const QPointF& point) const
{
    // A mask the application or a control gave wins, as on any item.
    if (containmentMask()) {
        return QQuickItem::contains(point);
    }
    const QRectF drawn = snapToPixels(boundingRect(), QQuickItemPrivate::get(this)->itemToWindowTransform());
    return point.x() >= drawn.left() && point.x() < drawn.right() && point.y() >= drawn.top()
        && point.y() < drawn.bottom();
}

qreal StyledRectangle::devicePixelRatio() const
{
    QQuickWindow* quickWindow = window();
    if (!quickWindow) {
        return 1.0;
    }
    QWindow* w = QQuickRenderControl::renderWindowFor(quickWindow);
    if (!w) {
        w = quickWindow;
    }
    return double(float(w->devicePixelRatio()));
}

QSizeF StyledRectangle::devicePixelSize(const QTransform& transform) const
{
    const double k = devicePixelRatio();
    double sx = 1.0, sy = 1.0;
    if (transform.type() <= QTransform::TxScale) {
        sx = std::abs(transform.m11());
        sy = std::abs(transform.m22());
    } else if (transform.type() < QTransform::TxProject) {
        // Rotated or sheared: the mean scale.
        sx = sy = std::sqrt(std::abs(transform.determinant()));
    }
    auto size = [k](double scale) {
        return scale * k > 1e-6 ? 1.0 / (scale * k) : 1.0;
    };
    return QSizeF(size(sx), size(sy));
}

namespace
{
// Whether `pixels` lies on half a device pixel.
bool onHalfPixel(double pixels)
{
    return std::abs(pixels - std::floor(pixels) - 0.5) < 1e-4;
}

// Keeps `snapped`, which snapping moved from `scene`, within the clips of the
// ancestors of `item`. The renderer's scissor takes a clip edge that lies on
// half a device pixel to either side, depending on how its arithmetic falls
// (on OpenGL, a Flickable in a centred dialog shows one row less at the
// bottom than the same one elsewhere): an edge snapped outwards across such
// a clip edge goes back to the whole pixel inside it, so that a border lying
// along the clip stays visible.
QRectF keepInsideClips(const QQuickItem* item, QRectF snapped, const QRectF& scene, double k, bool* nearHalfPixelClip)
{
    constexpr double slack = 1e-4;
    for (const QQuickItem* ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (!ancestor->clip()) {
            continue;
        }
        const QRectF clip = ancestor->mapRectToScene(ancestor->clipRect());
        if (nearHalfPixelClip
            && (onHalfPixel(clip.left() * k) || onHalfPixel(clip.top() * k) || onHalfPixel(clip.right() * k)
                || onHalfPixel(clip.bottom() * k))) {
            *nearHalfPixelClip = true;
        }
        if (onHalfPixel(clip.left() * k) && scene.left() >= clip.left() - slack && snapped.left() < clip.left()) {
            snapped.setLeft(std::ceil(clip.left() * k) / k);
        }
        if (onHalfPixel(clip.top() * k) && scene.top() >= clip.top() - slack && snapped.top() < clip.top()) {
            snapped.setTop(std::ceil(clip.top() * k) / k);
        }
        if (onHalfPixel(clip.right() * k) && scene.right() <= clip.right() + slack && snapped.right() > clip.right()) {
            snapped.setRight(std::floor(clip.right() * k) / k);
        }
        if (onHalfPixel(clip.bottom() * k) && scene.bottom() <= clip.bottom() + slack
            && snapped.bottom() > clip.bottom()) {
            snapped.setBottom(std::floor(clip.bottom() * k) / k);
        }
    }
    return snapped;
}
} // namespace

QRectF StyledRectangle::snapToPixels(const QRectF& rect, const QTransform& transform, bool* nearHalfPixelClip) const
{
    // Snapping maps through bounding boxes, which would grow a rotated (or
    // sheared) rectangle: snap only what stays axis-aligned.
    if (transform.type() > QTransform::TxScale) {
        return rect;
    }

    QQuickWindow* quickWindow = window();
    if (!quickWindow) {
        return rect;
    }
    const double k = devicePixelRatio();
    // std::round takes halves away from zero.
    using std::round;

    const QRectF s = mapRectToScene(rect);
    const double x = round(s.x() * k) / k;
    const double y = round(s.y() * k) / k;
    const double width = round((x + s.width()) * k) / k - x;
    const double height = round((y + s.height()) * k) / k - y;
    return mapRectFromScene(keepInsideClips(this, QRectF(x, y, width, height), s, k, nearHalfPixelClip));
}

bool StyledRectangle::movedByWholePixels() const
{
    if (!m_nodeMovable) {
        return false;
    }
    const QTransform now = QQuickItemPrivate::get(this)->itemToWindowTransform();
    const double k = devicePixelRatio();
    if (now.type() > QTransform::TxTranslate || k != m_nodePixelRatio) {
        return false;
    }
    const auto whole = [k](double distance) {
        const double pixels = distance * k;
        return std::abs(pixels - std::round(pixels)) < 1e-6;
    };
    return whole(now.dx() - m_nodeTransform.dx()) && whole(now.dy() - m_nodeTransform.dy());
}

namespace
{
// The part of an image that is not clear, in its pixels; kept per image, as
// every check box of a window draws the same one.
QRect visibleBounds(const QImage& image)
{
    static QMutex mutex;
    static QHash<qint64, QRect> known;
    QMutexLocker locker(&mutex);
    const auto found = known.constFind(image.cacheKey());
    if (found != known.cend()) {
        return *found;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const QRect bounds = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    // A picture loaded again (the image cache let it go) comes with a new
    // key: the old keys are forgotten now and then rather than kept forever.
    if (known.size() >= 256) {
        known.clear();
    }
    known.insert(image.cacheKey(), bounds);
    return bounds;
}
} // namespace

QSGNode* StyledRectangle::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    using namespace Quilt::Properties;

    m_nodeMovable = false;
    Quilt::ElementQuery* query = m_style ? m_style->query() : nullptr;
    const QRectF bounds = boundingRect();
    if (!query || !query->hasMatches() || !query->properties() || !query->properties()->hasAnyValue()
        || !(bounds.width() > 0.0) || !(bounds.height() > 0.0)) {
        delete oldNode;
        return nullptr;
    }
    const StylePropertyGroup* properties = query->properties();
    // Nothing that draws (a label's background, whose style gives only the
    // label's paddings and font): no node, nor the work of a look.
    if (!properties->background() && !properties->border() && !properties->outline() && !properties->shadow()) {
        delete oldNode;
        return nullptr;
    }

    const QTransform toWindow = QQuickItemPrivate::get(this)->itemToWindowTransform();
    bool nearHalfPixelClip = false;
    const QRectF r = snapToPixels(bounds, toWindow, &nearHalfPixelClip);
    m_nodeMovable = toWindow.type() <= QTransform::TxTranslate && !nearHalfPixelClip && window();
    m_nodeTransform = toWindow;
    m_nodePixelRatio = devicePixelRatio();
    const RectangleLook look = lookOf(r);
    // Many controls have a background that shows nothing (a check box's, a
    // switch's): a node for it would cost its memory and the renderer's
    // bookkeeping for no pixel.
    if (look.isClear()) {
        delete oldNode;
        return nullptr;
    }
    // A picture that keeps inside the border (a check mark) is drawn over
    // the mesh as a texture of its own, which batches with the others.
    const QSizeF pixel = devicePixelSize(toWindow);
    QImage picture;
    QRect visible;
    if (look.image && look.imageMode == RectangleLook::ImageMode::Picture && runsShaders(window())) {
        picture = TextureCache::loadImage(*look.image, r.size());
        visible = visibleBounds(picture);
        if (!MeshRectangleNode::canDrawWithPicture(look, visible, picture.size(), pixel)) {
            picture = QImage();
        }
    }
    // Most rectangles are a fill with lines around: one node each, which the
    // renderer draws in one batch with the next rectangle's. Rounded or
    // antialiased ones take one quad that colours its pixels by their
    // distance to the edges, rather than a mesh whose corners and rims cost
    // the rasteriser many triangles.
    const bool onPixelGrid = toWindow.type() <= QTransform::TxScale;
    const bool meshDraws = MeshRectangleNode::canDraw(look) || !picture.isNull();
    const NodeKind kind = !runsShaders(window())                                               ? NodeKind::Fallback
        : meshDraws && QuadRectangleNode::canDraw(look, pixel, onPixelGrid, !picture.isNull()) ? NodeKind::Quad
        : meshDraws                                                                            ? NodeKind::Mesh
                                                                                               : NodeKind::Shaders;
    // A clear picture needs no texture at all.
    auto pictureTexture = [&] {
        return picture.isNull() || visible.isEmpty()
            ? nullptr
            : TextureCache::loadTexture(window(), picture, QQuickWindow::TextureCanUseAtlas);
    };
    if (oldNode && kind != m_nodeKind) {
        delete oldNode;
        oldNode = nullptr;
    }
    m_nodeKind = kind;
    if (kind == NodeKind::Fallback) {
        reportShadersOff(window());
        auto* node = oldNode ? static_cast<FallbackRectangleNode*>(oldNode) : new FallbackRectangleNode;
        node->update(window(), look, devicePixelRatio());
        return node;
    }
    if (kind == NodeKind::Quad) {
        auto* node = oldNode ? static_cast<QuadRectangleNode*>(oldNode) : new QuadRectangleNode;
        node->update(look, pixel, onPixelGrid);
        node->setPicture(pictureTexture(), r, visible);
        return node;
    }
    if (kind == NodeKind::Mesh) {
        auto* node = oldNode ? static_cast<MeshRectangleNode*>(oldNode) : new MeshRectangleNode;
        // Snapping put an axis-aligned rectangle on the pixel grid.
        node->update(look, pixel, onPixelGrid);
        node->setPicture(pictureTexture(), r, visible);
        return node;
    }

    QSGNode* root = oldNode ? oldNode : new QSGNode;

    // Held while the nodes below read it.
    const std::shared_ptr<const Quilt::ColorSubstitution> substitution = m_style->colorSubstitution();
    const ShadowPropertyGroup* shadow = properties->shadow();
    const BackgroundPropertyGroup* background = properties->background();
    const int shadows = shadow ? 1 : 0;
    const int backgrounds = background ? 1 : 0;
    const bool border = properties->border() || properties->outline();
    if (!oldNode || root->childCount() != shadows + backgrounds + (border ? 1 : 0) || shadows != m_shadowCount
        || backgrounds != m_backgroundCount || border != m_hasBorder) {
        while (QSGNode* child = root->firstChild()) {
            root->removeChildNode(child);
            delete child;
        }
        m_shadowCount = shadows;
        m_backgroundCount = backgrounds;
        m_hasBorder = border;
        auto append = [root](QSGNode* node) {
            node->setFlag(QSGNode::OwnedByParent);
            root->appendChildNode(node);
        };
        for (int i = 0; i < shadows; ++i) {
            append(new RectangleShadowNode);
        }
        for (int i = 0; i < backgrounds; ++i) {
            append(new RectangleNode);
        }
        if (border) {
            append(new OutlineBorderRectangleNode);
        }
    }

    QSGNode* child = root->firstChild();
    if (shadow) {
        auto node = static_cast<RectangleShadowNode*>(child);
        node->setRect(r);
        node->setRadius(look.radius);
        node->setBlur(float(look.shadowBlur));
        node->setSize(float(look.shadowSize));
        node->setOffset(QVector2D(look.shadowOffset));
        node->setColor(look.shadowColor);
        node->update();
        child = child->nextSibling();
    }
    if (background) {
        auto node = static_cast<RectangleNode*>(child);
        node->setRect(r);
        node->setRadius(look.radius);
        node->setColor(look.fill);
        node->setImage(background->image());
        node->setColorSubstitution(substitution.get());
        node->setWindow(window());
        node->update();
        child = child->nextSibling();
    }
    if (border) {
        auto node = static_cast<OutlineBorderRectangleNode*>(child);
        node->setRect(r);
        node->setBorder(properties->border());
        node->setOutline(properties->outline());
        node->setColorSubstitution(substitution.get());
        node->setRadius(look.radius);
        node->update();
    }
    return root;
}

RectangleLook StyledRectangle::lookOf(const QRectF& rect) const
{
    using namespace Quilt::Properties;

    const StylePropertyGroup* properties = m_style->query()->properties();

    RectangleLook look;
    look.rect = rect;
    if (m_radius >= 0.0) {
        // A radius beyond half the smaller side would bend the sides inward.
        const float given = float(std::min({ m_radius, rect.width() / 2.0, rect.height() / 2.0 }));
        look.radius = QVector4D(given, given, given, given);
    } else if (const CornersPropertyGroup* corners = properties->corners()) {
        const CornerRadii radii = corners->radii();
        look.radius
            = QVector4D(float(radii.bottomRight), float(radii.topRight), float(radii.bottomLeft), float(radii.topLeft));
    }
    if (const ShadowPropertyGroup* shadow = properties->shadow()) {
        look.hasShadow = true;
        look.shadowSize = shadow->size().value_or(0.0);
        look.shadowBlur = shadow->blur().value_or(0.0);
        look.shadowOffset = shadow->offset() ? shadow->offset()->toVector2D().toPointF() : QPointF();
        look.shadowColor = m_style->resolveColor(shadow->color().value_or(Quilt::Color()));
    }
    if (const BackgroundPropertyGroup* background = properties->background()) {
        look.fill = m_style->resolveColor(background->color().value_or(Quilt::Color()));
        const ImagePropertyGroup* image = background->image();
        if (const BackgroundImageLook drawn = backgroundImageLook(image); drawn.use != BackgroundImageLook::Use::None) {
            look.image = image->source();
            if (drawn.use != BackgroundImageLook::Use::Picture) {
                look.imageMode = drawn.use == BackgroundImageLook::Use::Mask ? RectangleLook::ImageMode::Mask
                                                                             : RectangleLook::ImageMode::InvertedMask;
                look.maskColor = m_style->resolveColor(drawn.maskColor);
            }
        }
    }
    readLines(m_style, properties->border(), look.border, look.borderColors);
    readLines(m_style, properties->outline(), look.outline, look.outlineColors);
    return look;
}
} // namespace Quilt::Quick
