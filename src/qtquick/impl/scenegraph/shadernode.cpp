/*
 * Builds a scene-graph geometry node whose vertex layout, textures and uniform bytes feed a
 * ShaderMaterial chosen by setShader. Setters only record values and raise m_layoutChanged or
 * m_geometryChanged. update() then swaps in a geometry that uses the process-wide attribute set
 * for the current layout, resizes it to the vertex and index counts, and lets updateGeometry write
 * the vertices. Textures are kept as entries keyed by channel and binding: fixed textures go to
 * the material at once, while provider textures are handed over again in preprocess() before each
 * frame. Uniform and texture calls do nothing until a material exists.
 */
#include "scenegraph/shadernode_p.h"

#include "scenegraph/shadermaterial_p.h"
#include "scenegraph/shaderuniforms_p.h"
#include "scenegraph/texturecache_p.h"

#include <QColor>
#include <QImage>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGDynamicTexture>
#include <QtQuick/QSGFlatColorMaterial>
#include <QtQuick/QSGTexture>

#include <QMutex>

#include <cstring>
#include <map>

namespace Quilt::Quick
{
namespace
{
// Only options of 0 allow the atlas, so setting any option bit, even NearestFiltering alone, loads
// a standalone texture.
QQuickWindow::CreateTextureOptions textureOptions(unsigned options)
{
    return options == 0 ? QQuickWindow::TextureCanUseAtlas : QQuickWindow::CreateTextureOptions();
}

QSGTexture::Filtering filtering(unsigned options)
{
    return (options & ShaderNode::NearestFiltering) ? QSGTexture::Nearest : QSGTexture::Linear;
}

// One attribute set per vertex layout for the whole process. The renderer
// merges two nodes into one batch only when their geometries point at the
// same attributes, so a set of each node's own would keep every node in a
// batch of its own. Render threads of several windows ask at once: locked.
// The sets live until the process ends, as long as any geometry may use them.
struct AttributeSetRegistry
{
    struct Entry
    {
        std::unique_ptr<QSGGeometry::Attribute[]> attributes;
        QSGGeometry::AttributeSet set;
    };

    QMutex mutex;
    std::map<std::pair<int, int>, std::unique_ptr<Entry>> entries;
};

// The map key is the layout, so every node with, for example, one UV channel and no colours gets a
// reference to the same set. The Entry is heap-held, so the reference stays valid while other
// layouts are added.
const QSGGeometry::AttributeSet& sharedAttributeSet(int uvCount, int colorCount)
{
    // Never destroyed: a geometry may still point at its set at exit.
    static auto* registry = new AttributeSetRegistry;
    QMutexLocker locker(&registry->mutex);
    auto& entry = registry->entries[{ uvCount, colorCount }];
    if (!entry) {
        // Location 0 is the position. Locations 1..uvCount are the UV channels, and the colour
        // attributes follow them.
        const int count = 1 + uvCount + colorCount;
        auto attributes = std::make_unique<QSGGeometry::Attribute[]>(count);
        int index = 0;
        attributes[index] = QSGGeometry::Attribute::createWithAttributeType(index, 2, QSGGeometry::FloatType,
                                                                            QSGGeometry::PositionAttribute);
        ++index;
        for (int i = 0; i < uvCount; ++i, ++index) {
            attributes[index] = QSGGeometry::Attribute::createWithAttributeType(index, 2, QSGGeometry::FloatType,
                                                                                QSGGeometry::TexCoordAttribute);
        }
        for (int i = 0; i < colorCount; ++i, ++index) {
            attributes[index] = QSGGeometry::Attribute::createWithAttributeType(index, 4, QSGGeometry::FloatType,
                                                                                QSGGeometry::UnknownAttribute);
        }
        // Each position and UV takes 2 floats and each colour takes 4. For example, uvCount 1 and
        // colorCount 2 gives 4 * (2 + 2 + 8) = 48 bytes.
        const int stride = int(sizeof(float)) * (2 + 2 * uvCount + 4 * colorCount);
        entry = std::make_unique<AttributeSetRegistry::Entry>();
        entry->set = QSGGeometry::AttributeSet { count, stride, attributes.get() };
        // Moving the unique_ptr keeps the array where it is, so set.attributes, which was taken
        // from get() above, still points at it.
        entry->attributes = std::move(attributes);
    }
    return entry->set;
}
} // namespace

ShaderNode::ShaderNode()
{
    // Each channel samples its whole texture until a bound texture or setUvRect narrows it.
    m_uvRects.fill(QRectF(0.0, 0.0, 1.0, 1.0));
    // Placeholder geometry with no vertices, used until the first update() builds the real layout.
    // Both it and the flat colour material are deleted when replaced, because of OwnsGeometry and
    // OwnsMaterial.
    setGeometry(new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0, QSGGeometry::UnsignedShortType));
    setMaterial(new QSGFlatColorMaterial);
    // UsePreprocess makes the renderer call preprocess() before each frame, which is where
    // provider textures are refreshed.
    setFlags(UsePreprocess | OwnsGeometry | OwnsMaterial);
}

ShaderNode::~ShaderNode()
{
    // Provider connections capture this, so they are cut here. A provider that has already been
    // destroyed leaves its QPointer null and is skipped.
    for (const auto& entry : std::as_const(m_textures)) {
        if (entry.provider) {
            QObject::disconnect(entry.connection);
        }
    }
}

QRectF ShaderNode::rect() const
{
    return m_rect;
}

void ShaderNode::setRect(const QRectF& rect)
{
    if (rect == m_rect) {
        return;
    }
    m_rect = rect;
    m_geometryChanged = true;
}

QRectF ShaderNode::uvRect(int channel) const
{
    if (channel < 0 || channel >= MaximumUvCount) {
        return {};
    }
    return m_uvRects[channel];
}

void ShaderNode::setUvRect(int channel, const QRectF& rect)
{
    if (channel < 0 || channel >= MaximumUvCount || m_uvRects[channel] == rect) {
        return;
    }
    m_uvRects[channel] = rect;
    m_geometryChanged = true;
}

quint8 ShaderNode::uvCount() const
{
    return m_uvCount;
}

void ShaderNode::setUvCount(quint8 count)
{
    if (count == m_uvCount) {
        return;
    }
    // 0 becomes 1 and anything above MaximumUvCount becomes 16. Texture entries are dropped from
    // the end of the list until at most count remain, and each dropped provider is disconnected.
    m_uvCount = count == 0 ? 1 : std::min<quint8>(count, MaximumUvCount);
    while (m_textures.size() > count) {
        auto& entry = m_textures.last();
        if (entry.provider) {
            QObject::disconnect(entry.connection);
        }
        m_textures.removeLast();
    }
    m_layoutChanged = true;
}

quint8 ShaderNode::colorCount() const
{
    return m_colorCount;
}

void ShaderNode::setColorCount(quint8 count)
{
    if (count == m_colorCount) {
        return;
    }
    m_colorCount = count;
    // New colour groups start as zero vectors until setColors fills them.
    m_colors.resize(count);
    m_layoutChanged = true;
}

void ShaderNode::setColors(quint8 index, const QVector4D& topLeft, const QVector4D& topRight,
                           const QVector4D& bottomLeft, const QVector4D& bottomRight)
{
    // An index at or beyond colorCount is ignored, so call setColorCount first.
    if (index >= m_colorCount) {
        return;
    }
    m_colors[index] = { topLeft, topRight, bottomLeft, bottomRight };
    m_geometryChanged = true;
}

void ShaderNode::setColors(quint8 index, const QColor& topLeft, const QColor& topRight, const QColor& bottomLeft,
                           const QColor& bottomRight)
{
    // Colours enter the vertices premultiplied. An invalid QColor becomes all zeros.
    setColors(index, premultipliedColor(topLeft), premultipliedColor(topRight), premultipliedColor(bottomLeft),
              premultipliedColor(bottomRight));
}

int ShaderNode::vertexCount() const
{
    return m_vertexCount;
}

void ShaderNode::setVertexCount(int count)
{
    if (count == m_vertexCount) {
        return;
    }
    m_vertexCount = count;
    m_geometryChanged = true;
}

int ShaderNode::indexCount() const
{
    return m_indexCount;
}

void ShaderNode::setIndexCount(int count)
{
    if (count == m_indexCount) {
        return;
    }
    m_indexCount = count;
    m_geometryChanged = true;
}

void ShaderNode::markGeometryDirty()
{
    m_geometryChanged = true;
}

QSGMaterialType* ShaderNode::shaderType() const
{
    return m_shaderType;
}

void ShaderNode::setShader(QSGMaterialType* type)
{
    if (type == m_shaderType) {
        return;
    }
    m_shaderType = type;
    // With OwnsMaterial set, setMaterial deletes the previous material. An override returning null
    // keeps the old material, but m_shaderType already holds the new type.
    QSGMaterial* material = createMaterial(type);
    if (!material) {
        return;
    }
    // The cast requires that any createMaterial override return a ShaderMaterial.
    m_material = static_cast<ShaderMaterial*>(material);
    setMaterial(material);
    markDirty(DirtyMaterial);
}

void ShaderNode::setShader(const QString& name)
{
    setShader(ShaderMaterial::typeForName(name));
}

ShaderMaterial* ShaderNode::shaderMaterial() const
{
    return m_material;
}

void ShaderNode::setUniformDataSize(qsizetype bytes)
{
    // Before setShader there is no material, and the size is dropped.
    if (m_material) {
        m_material->setUniformDataSize(bytes);
    }
}

void ShaderNode::setUniformFloatCount(qsizetype count)
{
    // For example, 6 floats request 24 bytes.
    setUniformDataSize(count * qsizetype(sizeof(float)));
}

std::span<char> ShaderNode::uniformData()
{
    if (!m_material) {
        return {};
    }
    return m_material->uniformData();
}

void ShaderNode::setTexture(quint8 channel, quint8 binding, const QImage& image, QQuickWindow* window, unsigned options)
{
    // Only a loaded texture replaces the binding. A failed load leaves any previous entry in
    // place.
    auto texture = TextureCache::loadTexture(window, image, textureOptions(options));
    if (texture) {
        bindTexture(channel, binding, std::move(texture), options);
    }
}

void ShaderNode::setTexture(quint8 channel, quint8 binding, const std::filesystem::path& path, QQuickWindow* window,
                            const QSizeF& size, unsigned options)
{
    auto texture = TextureCache::loadTexture(window, path, size, textureOptions(options));
    if (texture) {
        bindTexture(channel, binding, std::move(texture), options);
    }
}

void ShaderNode::setTexture(quint8 channel, quint8 binding, QSGTextureProvider* provider, unsigned options)
{
    if (!m_material) {
        return;
    }
    TextureEntry entry;
    entry.channel = channel;
    entry.binding = binding;
    entry.options = options;
    entry.provider = provider;
    if (provider) {
        // A new frame from the provider only marks the material dirty. preprocess() fetches the
        // texture itself.
        entry.connection
            = QObject::connect(provider, &QSGTextureProvider::textureChanged, [this] { markDirty(DirtyMaterial); });
    }
    // One entry exists per channel and binding pair. A replaced entry's old provider is
    // disconnected first, so it can no longer dirty this node.
    if (auto existing = findTexture(channel, binding)) {
        if (existing->provider) {
            QObject::disconnect(existing->connection);
        }
        *existing = std::move(entry);
    } else {
        m_textures.append(std::move(entry));
    }
}

qsizetype ShaderNode::textureCount() const
{
    return m_textures.size();
}

void ShaderNode::bindTexture(quint8 channel, quint8 binding, std::shared_ptr<QSGTexture> texture, unsigned options)
{
    if (!m_material) {
        return;
    }
    // The raw pointer is taken before the move. The entry's shared_ptr keeps the texture alive for
    // as long as the material uses it.
    QSGTexture* raw = texture.get();
    if (auto existing = findTexture(channel, binding)) {
        if (existing->provider) {
            QObject::disconnect(existing->connection);
        }
        *existing = TextureEntry { channel, binding, options, std::move(texture), {}, {} };
    } else {
        m_textures.append(TextureEntry { channel, binding, options, std::move(texture), {}, {} });
    }
    // The channel's UVs follow the texture's normalized sub-rect, so an atlas texture samples only
    // its own region. A full texture gives (0, 0, 1, 1).
    setUvRect(channel, raw->normalizedTextureSubRect());
    raw->setFiltering(filtering(options));
    m_material->setTexture(binding, raw);
    markDirty(DirtyMaterial);
}

ShaderNode::TextureEntry* ShaderNode::findTexture(quint8 channel, quint8 binding)
{
    for (auto& entry : m_textures) {
        if (entry.channel == channel && entry.binding == binding) {
            return &entry;
        }
    }
    return nullptr;
}

void ShaderNode::preprocess()
{
    // Entries without a provider were bound once in bindTexture and are skipped here.
    for (const auto& entry : std::as_const(m_textures)) {
        QSGTextureProvider* provider = entry.provider;
        if (!provider) {
            continue;
        }
        if (m_material) {
            QSGTexture* texture = provider->texture();
            // Any option bit asks for a texture outside the atlas. This matches textureOptions,
            // which disallows the atlas for non-zero options.
            if (texture && texture->isAtlasTexture() && entry.options != 0) {
                texture = texture->removedFromAtlas();
            }
            if (texture) {
                texture->setFiltering(filtering(entry.options));
            }
            // A provider with no texture yet sets null on the binding.
            m_material->setTexture(entry.binding, texture);
        }
        // The provider's own texture is updated even when the one bound above was taken out of the
        // atlas, and even when there is no material.
        if (auto dynamic = qobject_cast<QSGDynamicTexture*>(provider->texture())) {
            dynamic->updateTexture();
        }
    }
}

void ShaderNode::update()
{
    // Neither flag is set, so the vertices written last time are still current.
    if (!m_geometryChanged && !m_layoutChanged) {
        return;
    }
    // The layout is rebuilt before the resize, because the new geometry carries only the vertex
    // count and no indices.
    if (m_layoutChanged) {
        rebuildGeometry();
    }
    QSGGeometry* g = geometry();
    // Reallocation happens only when the counts changed. For example, a node with indexCount 6 is
    // allocated again right after a rebuild.
    if (g->vertexCount() != m_vertexCount || g->indexCount() != m_indexCount) {
        g->allocate(m_vertexCount, m_indexCount);
        markDirty(DirtyGeometry);
    }
    updateGeometry(g);
    m_geometryChanged = false;
}

void ShaderNode::rebuildGeometry()
{
    // The old geometry is deleted here. 16-bit indices can address at most 65536 vertices.
    setGeometry(
        new QSGGeometry(sharedAttributeSet(m_uvCount, m_colorCount), m_vertexCount, 0, QSGGeometry::UnsignedShortType));
    markDirty(DirtyGeometry);
    m_layoutChanged = false;
}

QSGMaterial* ShaderNode::createMaterial(QSGMaterialType* type)
{
    // Subclasses override this to pick another material class. The result must be a
    // ShaderMaterial.
    return new ShaderMaterial(type);
}

void ShaderNode::updateGeometry(QSGGeometry* geometry)
{
    // With fewer than 4 vertices nothing is written. Subclasses that use more vertices override
    // this method, since only the first 4 are filled here.
    if (geometry->vertexCount() < 4) {
        return;
    }
    // Triangle strip: top-left, bottom-left, top-right, bottom-right. The
    // colour groups are stored top-left, top-right, bottom-left, bottom-right.
    static constexpr int colorOrder[4] = { 0, 2, 1, 3 };
    const QPointF corners[4] = { m_rect.topLeft(), m_rect.bottomLeft(), m_rect.topRight(), m_rect.bottomRight() };

    // Floats are written in the attribute set's order: 2 for the position, 2 per UV channel and 4
    // per colour. This matches the stride computed in sharedAttributeSet.
    auto* out = static_cast<float*>(geometry->vertexData());
    for (int v = 0; v < 4; ++v) {
        *out++ = float(corners[v].x());
        *out++ = float(corners[v].y());
        for (int i = 0; i < m_uvCount; ++i) {
            const QRectF& uv = m_uvRects[i];
            const QPointF point[4] = { uv.topLeft(), uv.bottomLeft(), uv.topRight(), uv.bottomRight() };
            *out++ = float(point[v].x());
            *out++ = float(point[v].y());
        }
        for (int c = 0; c < m_colorCount; ++c) {
            // Strip vertex 1 is bottom-left, so colorOrder maps it to stored group index 2.
            const QVector4D& color = m_colors[c][colorOrder[v]];
            *out++ = color.x();
            *out++ = color.y();
            *out++ = color.z();
            *out++ = color.w();
        }
    }
    // Flags the vertex data as changed so the renderer uploads it again.
    geometry->markVertexDataDirty();
    markDirty(DirtyGeometry);
}
} // namespace Quilt::Quick
