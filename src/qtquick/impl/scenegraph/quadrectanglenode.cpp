#include "scenegraph/quadrectanglenode_p.h"

#include <QtQuick/QSGMaterialShader>

#include <QtGui/QMatrix4x4>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quilt::Quick
{
namespace
{
struct QuadVertex
{
    float x, y;
    // From the rectangle's centre, and its half extents.
    float px, py, ex, ey;
    // bottomRight, topRight, bottomLeft, topLeft.
    float radius[4];
    // Outline width, border width, half a device pixel, the innermost ramp's inner half.
    float lines[4];
    // Premultiplied.
    uchar fill[4], border[4], outline[4];
};

const QSGGeometry::AttributeSet& quadAttributes()
{
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 4, QSGGeometry::FloatType, QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(2, 4, QSGGeometry::FloatType, QSGGeometry::TexCoord1Attribute),
        QSGGeometry::Attribute::createWithAttributeType(3, 4, QSGGeometry::FloatType, QSGGeometry::TexCoord2Attribute),
        QSGGeometry::Attribute::createWithAttributeType(4, 4, QSGGeometry::UnsignedByteType,
                                                        QSGGeometry::ColorAttribute),
        QSGGeometry::Attribute::createWithAttributeType(5, 4, QSGGeometry::UnsignedByteType,
                                                        QSGGeometry::UnknownAttribute),
        QSGGeometry::Attribute::createWithAttributeType(6, 4, QSGGeometry::UnsignedByteType,
                                                        QSGGeometry::UnknownAttribute),
    };
    static const QSGGeometry::AttributeSet set = { int(std::size(attributes)), int(sizeof(QuadVertex)), attributes };
    return set;
}

class QuadRectangleShader : public QSGMaterialShader
{
public:
    QuadRectangleShader()
    {
        static const QString prefix = QStringLiteral(":/qt/qml/org/vyr/quilt/impl/shaders/quadrectangle");
        setShaderFileName(VertexStage, prefix + QLatin1String(".vert.qsb"));
        setShaderFileName(FragmentStage, prefix + QLatin1String(".frag.qsb"));
    }

    bool updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) override
    {
        QByteArray* buffer = state.uniformData();
        bool changed = false;
        if (state.isMatrixDirty()) {
            const QMatrix4x4 m = state.combinedMatrix();
            std::memcpy(buffer->data(), m.constData(), 64);
            changed = true;
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(buffer->data() + 64, &opacity, 4);
            changed = true;
        }
        return changed;
    }
};

void setBytes(uchar* target, const QColor& color)
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    if (color.isValid()) {
        color.getRgbF(&r, &g, &b, &a);
    }
    target[0] = colorByte(r * a);
    target[1] = colorByte(g * a);
    target[2] = colorByte(b * a);
    target[3] = colorByte(a);
}

// `top` over `bottom`, both straight; the result premultiplied, as bytes.
void setOver(uchar* target, const QColor& top, const QColor& bottom)
{
    float tr = 0.0f, tg = 0.0f, tb = 0.0f, ta = 0.0f, br = 0.0f, bg = 0.0f, bb = 0.0f, ba = 0.0f;
    if (top.isValid()) {
        top.getRgbF(&tr, &tg, &tb, &ta);
    }
    if (bottom.isValid()) {
        bottom.getRgbF(&br, &bg, &bb, &ba);
    }
    const float k = 1.0f - ta;
    target[0] = colorByte(tr * ta + br * ba * k);
    target[1] = colorByte(tg * ta + bg * ba * k);
    target[2] = colorByte(tb * ta + bb * ba * k);
    target[3] = colorByte(ta + ba * k);
}

// The one width of lines of which every side is alike, or none.
std::optional<double> uniformWidth(const QMarginsF& widths, const std::array<QColor, 4>& colors)
{
    const double w = std::max(widths.left(), 0.0);
    if (std::max(widths.top(), 0.0) != w || std::max(widths.right(), 0.0) != w || std::max(widths.bottom(), 0.0) != w) {
        return std::nullopt;
    }
    if (w > 0.0 && (colors[1] != colors[0] || colors[2] != colors[0] || colors[3] != colors[0])) {
        return std::nullopt;
    }
    return w;
}
} // namespace

QuadRectangleMaterial::QuadRectangleMaterial()
{
    setFlag(Blending);
}

QSGMaterialType* QuadRectangleMaterial::type() const
{
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* QuadRectangleMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new QuadRectangleShader;
}

int QuadRectangleMaterial::compare(const QSGMaterial*) const
{
    return 0;
}

QuadBandNode::QuadBandNode()
    : geometry(quadAttributes(), 0, 0, QSGGeometry::UnsignedShortType)
{
    geometry.setDrawingMode(QSGGeometry::DrawTriangles);
    setGeometry(&geometry);
    setMaterial(&material);
}

bool QuadRectangleNode::canDraw(const RectangleLook& look, const QSizeF& pixel, bool onPixelGrid, bool withPicture)
{
    const bool shadow = look.hasShadow && look.shadowColor.isValid() && look.shadowColor.alpha() > 0;
    if (shadow || (look.image && !withPicture) || std::abs(pixel.width() - pixel.height()) > 1e-9) {
        return false;
    }
    const std::optional<double> border = uniformWidth(look.border, look.borderColors);
    const std::optional<double> outline = uniformWidth(look.outline, look.outlineColors);
    if (!border || !outline) {
        return false;
    }
    // The mesh narrows the innermost ramp in a fill thinner than a pixel,
    // and lets borders wider than the rectangle meet in the middle.
    const double inner = std::min(look.rect.width(), look.rect.height()) - 2.0 * *border;
    if (inner < pixel.width()) {
        return false;
    }
    // Square lines on the pixel grid need no ramp: the mesh draws them in a
    // few triangles, opaque ones in the opaque pass, with no program per pixel.
    const bool square
        = look.radius.x() <= 0.0f && look.radius.y() <= 0.0f && look.radius.z() <= 0.0f && look.radius.w() <= 0.0f;
    return !(onPixelGrid && square && isWholePixels(*border, pixel.width()) && isWholePixels(*outline, pixel.width()));
}

void QuadRectangleNode::update(const RectangleLook& look, const QSizeF& pixel, bool onPixelGrid)
{
    if (!changes(look, pixel, onPixelGrid)) {
        return;
    }

    const QRectF& r = look.rect;
    const double half = pixel.width() / 2.0;
    const double border = std::max(look.border.left(), 0.0);
    const double outline = std::max(look.outline.left(), 0.0);
    // The radii as the mesh takes them: at most half the shorter side.
    const double limit = std::max(std::min(r.width(), r.height()) / 2.0, 0.0);
    auto clampRadius = [limit](float value) {
        return float(std::clamp(double(value), 0.0, limit));
    };

    QuadVertex v {};
    v.ex = float(r.width() / 2.0);
    v.ey = float(r.height() / 2.0);
    v.radius[0] = clampRadius(look.radius.x());
    v.radius[1] = clampRadius(look.radius.y());
    v.radius[2] = clampRadius(look.radius.z());
    v.radius[3] = clampRadius(look.radius.w());
    v.lines[0] = float(outline);
    v.lines[1] = float(border);
    v.lines[2] = float(half);
    v.lines[3] = float(half);
    setBytes(v.fill, look.fill);
    setOver(v.border, border > 0.0 ? look.borderColors[0] : QColor(), look.fill);
    if (border <= 0.0) {
        std::copy(v.fill, v.fill + 4, v.border);
    }
    setBytes(v.outline, outline > 0.0 ? look.outlineColors[0] : QColor());

    // The quads reach as far as the outermost ramp. Beyond the inner ramp
    // of the border, and past the rows of the corners' centres, only the
    // fill shows: the middle. The bands end there and no further, clear of
    // a picture inside the border (a check mark).
    const double reach = outline + half;
    const QRectF q = r.adjusted(-reach, -reach, reach, reach);
    double top = r.top() + std::max({ border + half, double(v.radius[3]), double(v.radius[1]) });
    double bottom = r.bottom() - std::max({ border + half, double(v.radius[0]), double(v.radius[2]) });
    double left = r.left() + border + half;
    double right = r.right() - border - half;
    // On the pixel grid, lines a whole number of pixels wide cover whole
    // pixels: between the corners' rows their ramps blend nothing, and the
    // straight left and right sides draw opaque, as the mesh draws them, in
    // no blended node whose bounds would keep a neighbour's label (which
    // may run over them) out of its batch.
    const bool opaqueSides = onPixelGrid && isWholePixels(border, pixel.width())
        && isWholePixels(outline, pixel.width()) && v.fill[3] == 255 && v.border[3] == 255
        && (outline <= 0.0 || v.outline[3] == 255);
    if (onPixelGrid) {
        // Band ends on pixel boundaries, so that no pixel centre lies on one.
        top = r.top() + std::ceil((top - r.top()) / pixel.height() - 1e-3) * pixel.height();
        bottom = r.bottom() - std::ceil((r.bottom() - bottom) / pixel.height() - 1e-3) * pixel.height();
        left = r.left() + std::ceil((left - r.left()) / pixel.width() - 1e-3) * pixel.width();
        right = r.right() - std::ceil((r.right() - right) / pixel.width() - 1e-3) * pixel.width();
    }
    if (opaqueSides) {
        left = r.left() + border;
        right = r.right() - border;
    }
    std::array<QRectF, 5> bands;
    bool middleOpaque = false;
    if (top < bottom && left < right) {
        bands = { QRectF(QPointF(q.left(), q.top()), QPointF(q.right(), top)),
                  QRectF(QPointF(q.left(), top), QPointF(left, bottom)),
                  QRectF(QPointF(left, top), QPointF(right, bottom)),
                  QRectF(QPointF(right, top), QPointF(q.right(), bottom)),
                  QRectF(QPointF(q.left(), bottom), QPointF(q.right(), q.bottom())) };
        middleOpaque = v.fill[3] == 255;
        if (v.fill[3] == 0 || middleOpaque) {
            bands[2] = QRectF();
        }
        if (opaqueSides) {
            bands[1] = bands[3] = QRectF();
        }
    } else {
        // No room for a middle: one blended quad.
        bands[2] = q;
    }

    // The opaque quads: the middle, and the straight sides' border and
    // outline where they draw opaque.
    struct Piece
    {
        QRectF rect;
        const uchar* color;
    };
    std::array<Piece, 5> pieces {};
    int count = 0;
    if (middleOpaque) {
        pieces[count++] = { QRectF(QPointF(left, top), QPointF(right, bottom)), v.fill };
        if (opaqueSides && border > 0.0) {
            pieces[count++] = { QRectF(QPointF(r.left(), top), QPointF(left, bottom)), v.border };
            pieces[count++] = { QRectF(QPointF(right, top), QPointF(r.right(), bottom)), v.border };
        }
        if (opaqueSides && outline > 0.0) {
            pieces[count++] = { QRectF(QPointF(r.left() - outline, top), QPointF(r.left(), bottom)), v.outline };
            pieces[count++] = { QRectF(QPointF(r.right(), top), QPointF(r.right() + outline, bottom)), v.outline };
        }
    }
    m_geometry.allocate(4 * count, 6 * count);
    QSGGeometry::ColoredPoint2D* points = m_geometry.vertexDataAsColoredPoint2D();
    quint16* opaqueIndex = m_geometry.indexDataAsUShort();
    for (int p = 0; p < count; ++p) {
        const QRectF& m = pieces[p].rect;
        const uchar* c = pieces[p].color;
        const QPointF corners[4] = { m.topLeft(), m.topRight(), m.bottomRight(), m.bottomLeft() };
        for (int k = 0; k < 4; ++k) {
            points[4 * p + k].set(float(corners[k].x()), float(corners[k].y()), c[0], c[1], c[2], c[3]);
        }
        const quint16 first = quint16(4 * p);
        const quint16 quad[6]
            = { first, quint16(first + 1), quint16(first + 2), first, quint16(first + 2), quint16(first + 3) };
        std::copy(quad, quad + 6, opaqueIndex + 6 * p);
    }
    static const quint16 indices[6] = { 0, 1, 2, 0, 2, 3 };
    m_geometry.markVertexDataDirty();
    m_geometry.markIndexDataDirty();
    // The renderer batches no empty node and does not look at one again for
    // a new geometry alone: a node that starts drawing says its material
    // changed, which has it batched.
    const bool started = m_middleWasEmpty;
    m_middleWasEmpty = count == 0;
    markDirty(started && count > 0 ? DirtyGeometry | DirtyMaterial : DirtyGeometry);

    const QPointF centre = r.center();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const QRectF& area = bands[i];
        QuadBandNode* node = band(i, area.width() > 0.0 && area.height() > 0.0);
        if (!node) {
            continue;
        }
        node->geometry.allocate(4, 6);
        auto* out = static_cast<QuadVertex*>(node->geometry.vertexData());
        const QPointF corners[4] = { area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft() };
        for (int k = 0; k < 4; ++k) {
            out[k] = v;
            out[k].x = float(corners[k].x());
            out[k].y = float(corners[k].y());
            out[k].px = float(corners[k].x() - centre.x());
            out[k].py = float(corners[k].y() - centre.y());
        }
        std::copy(indices, indices + 6, node->geometry.indexDataAsUShort());
        node->geometry.markVertexDataDirty();
        node->geometry.markIndexDataDirty();
        node->markDirty(DirtyGeometry);
    }
}
} // namespace Quilt::Quick
