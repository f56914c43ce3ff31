/*
 * Fills the uniform blocks of two shader nodes: the rounded fill with its optional image, and the
 * shadow it casts. Setters only store state. update() picks the shader program, writes the uniform
 * bytes at fixed offsets, binds the image texture and then hands over to ShaderNode::update(). The
 * matrix and opacity slots hold marker words, which the material shader replaces for each draw.
 * The shadow node records in m_changed whether a setter changed anything, and its update() does
 * nothing when none did.
 */
#include "scenegraph/rectanglenode_p.h"

#include "scenegraph/shadermaterial_p.h"
#include "scenegraph/shaderuniforms_p.h"

#include "backgroundimage.h"
#include "imagepropertygroup.h"

#include <QImage>

namespace Quilt::Quick
{
namespace
{
constexpr quint8 ImageChannel = 1;
constexpr quint8 ImageBinding = 1;

// Bound where an image did not load, so that the texture programs sample
// something defined: a clear pixel that leaves the fill alone.
const QImage& clearImage()
{
    // Made once, on first use, and shared by every node; the initialisation of a static local is
    // thread-safe in C++.
    static const QImage image = [] {
        QImage result(1, 1, QImage::Format_RGBA8888_Premultiplied);
        result.fill(Qt::transparent);
        return result;
    }();
    return image;
}
} // namespace

RectangleNode::RectangleNode() = default;

void RectangleNode::setColor(const QColor& color)
{
    m_color = color;
}

void RectangleNode::setRadius(const QVector4D& radius)
{
    m_radius = radius;
}

void RectangleNode::setColorSubstitution(const Quilt::ColorSubstitution* substitution)
{
    m_substitution = substitution;
}

void RectangleNode::setImage(const Quilt::Properties::ImagePropertyGroup* image)
{
    m_image = image;
}

void RectangleNode::setWindow(QQuickWindow* window)
{
    m_window = window;
}

void RectangleNode::update()
{
    // The programs by image use; static, so that a warm update allocates nothing.
    static const QString plain = QStringLiteral("rectangle");
    static const QString picture = QStringLiteral("rectangle-texture");
    static const QString mask = QStringLiteral("rectangle-mask");
    static const QString invertedMask = QStringLiteral("rectangle-invertedmask");

    const BackgroundImageLook look = backgroundImageLook(m_image);
    const bool hasImage = look.use != BackgroundImageLook::Use::None;
    // By BackgroundImageLook::Use, in its order.
    const QString* const names[] = { &plain, &picture, &mask, &invertedMask };
    const QString* name = names[int(look.use)];
    // With a substitution set, the mask colour is resolved through it; without one, it is resolved
    // on its own.
    const QColor maskColor = m_substitution ? look.maskColor.toQColor(*m_substitution) : look.maskColor.toQColor();

    setShader(*name);
    // 32 floats are 128 bytes, which is just enough for the last field written: the radii at byte
    // 112 take bytes 112 to 127.
    setUniformFloatCount(32);
    setUvCount(2);

    const QRectF r = ShaderNode::rect();
    const ShapeMetrics metrics = ShapeMetrics::of(r.size());
    UniformWriter block(uniformData());
    // Placeholders only: for each draw, the material shader writes the combined matrix over the 16
    // floats from byte 0 and the opacity over byte 64.
    block.word(0, MatrixMarker);
    block.word(64, OpacityMarker);
    block.vec2(72, metrics.aspect);
    block.vec4(80, premultipliedColor(m_color));
    block.vec4(96, premultipliedColor(maskColor));
    // The radii are divided by metrics.f, the same factor the shadow node applies to its lengths.
    block.vec4(112, m_radius / metrics.f);

    if (hasImage) {
        setTexture(ImageChannel, ImageBinding, *m_image->source(), m_window, r.size(), 0);
        ShaderMaterial* material = shaderMaterial();
        // If the binding is still empty after the image was set, the clear pixel is bound instead.
        // This way the texture, mask and inverted-mask programs never sample a missing texture.
        if (material && !material->texture(ImageBinding) && name != &plain) {
            setTexture(ImageChannel, ImageBinding, clearImage(), m_window, NearestFiltering);
        }
    }

    // The uniform bytes were rewritten in place, so the material is marked dirty for the renderer
    // to take them up.
    markDirty(DirtyMaterial);
    ShaderNode::update();
}

RectangleShadowNode::RectangleShadowNode()
{
    setShader(QStringLiteral("rectangleshadow"));
    setUniformDataSize(128);
    setUvCount(1);
}

QRectF RectangleShadowNode::rect() const
{
    return m_rect;
}

void RectangleShadowNode::setRect(const QRectF& rect)
{
    // Each setter sets m_changed only when the value differs, so repeated equal calls leave the
    // next update() with nothing to do.
    if (rect != m_rect) {
        m_rect = rect;
        m_changed = true;
    }
}

void RectangleShadowNode::setRadius(const QVector4D& radius)
{
    if (radius.x() != m_radius.x() || radius.y() != m_radius.y() || radius.z() != m_radius.z()
        || radius.w() != m_radius.w()) {
        m_radius = radius;
        m_changed = true;
    }
}

void RectangleShadowNode::setBlur(float blur)
{
    // Blur and size are compared fuzzily; the rectangle, radii, offset and colour are compared
    // exactly.
    if (!qFuzzyCompare(blur, m_blur)) {
        m_blur = blur;
        m_changed = true;
    }
}

void RectangleShadowNode::setSize(float size)
{
    if (!qFuzzyCompare(size, m_size)) {
        m_size = size;
        m_changed = true;
    }
}

void RectangleShadowNode::setOffset(const QVector2D& offset)
{
    if (offset.x() != m_offset.x() || offset.y() != m_offset.y()) {
        m_offset = offset;
        m_changed = true;
    }
}

void RectangleShadowNode::setColor(const QColor& color)
{
    if (color != m_color) {
        m_color = color;
        m_changed = true;
    }
}

void RectangleShadowNode::update()
{
    if (!m_changed) {
        return;
    }
    m_changed = false;

    // The quad grows by size plus blur on every side and moves by the offset. For example, rect
    // (0, 0, 100, 50), size 4, blur 6 and offset (2, 3) give a = 10 and the quad (-8, -7, 120,
    // 70).
    const double a = double(m_size) + double(m_blur);
    const QRectF quad(m_rect.x() - a + m_offset.x(), m_rect.y() - a + m_offset.y(), m_rect.width() + 2 * a,
                      m_rect.height() + 2 * a);
    ShaderNode::setRect(quad);

    const ShapeMetrics metrics = ShapeMetrics::of(quad.size());
    UniformWriter block(uniformData());
    block.word(0, MatrixMarker);
    block.word(64, OpacityMarker);
    block.vec2(72, metrics.aspect);
    // Lengths are scaled by the metrics of the enlarged quad rather than the casting rectangle,
    // because the quad is what the node now draws.
    block.scalar(80, m_size / metrics.f);
    block.scalar(84, m_blur / metrics.f);
    block.vec4(96, m_radius / metrics.f);
    block.vec4(112, premultipliedColor(m_color));

    markDirty(DirtyMaterial);
    ShaderNode::update();
}
} // namespace Quilt::Quick
