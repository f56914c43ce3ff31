/*
 * Backs scene-graph materials that each draw one shader pack chosen by name. A process-wide
 * registry, locked by a mutex, maps each name to a single QSGMaterialType, so nodes using the same
 * shader share a type and can be batched. Each material holds its node's uniform bytes and its
 * textures by binding. On every draw its shader copies those bytes into the renderer's buffer, and
 * writeUniformBlock() swaps the marker words for the current matrix, opacity and viewport.
 */
#include "scenegraph/shadermaterial_p.h"

#include <QMatrix4x4>
#include <QMutex>
#include <QtQuick/QSGTexture>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace Quilt::Quick
{
namespace
{
// Every window may render on its own thread, and they all share the types.
struct MaterialTypeRegistry
{
    QMutex mutex;
    std::unordered_map<QString, std::unique_ptr<QSGMaterialType>> types;
};

MaterialTypeRegistry& registry()
{
    // Lives until the program exits, so the type pointers it hands out stay valid for every
    // material.
    static MaterialTypeRegistry instance;
    return instance;
}

const QString& shaderPrefix()
{
    static const QString prefix = QStringLiteral(":/qt/qml/org/vyr/quilt/impl/shaders/");
    return prefix;
}

void writeFloats(std::span<char> target, qsizetype word, const float* values, qsizetype count)
{
    std::memcpy(target.data() + word * 4, values, count * sizeof(float));
}
} // namespace

void writeUniformBlock(std::span<char> target, std::span<const char> source, const QMatrix4x4& matrix, float opacity,
                       const QRectF& viewport)
{
    // A shorter source leaves the rest of the target as it was; a longer source is cut to the
    // target's size.
    const std::size_t bytes = std::min(target.size(), source.size());
    if (bytes > 0) {
        std::memcpy(target.data(), source.data(), bytes);
    }

    // Trailing bytes that do not make up a whole 4-byte word are never scanned.
    const qsizetype words = qsizetype(target.size() / 4);
    for (qsizetype i = 0; i < words; ++i) {
        std::uint32_t word;
        std::memcpy(&word, target.data() + i * 4, sizeof(word));
        // Words are read with memcpy, so no alignment of the buffer is assumed. A marker is
        // replaced only if its values fit: in a 32-word block, a matrix marker at word 0 fills
        // words 0 to 15 (0 + 16 <= 32), while one at word 20 is left as it is. An opacity marker
        // needs only its own word.
        if (word == ViewportMarker && i + 4 <= words) {
            const float values[4]
                = { float(viewport.x()), float(viewport.y()), float(viewport.width()), float(viewport.height()) };
            writeFloats(target, i, values, 4);
        } else if (word == OpacityMarker) {
            writeFloats(target, i, &opacity, 1);
        } else if (word == MatrixMarker && i + 16 <= words) {
            writeFloats(target, i, matrix.constData(), 16);
        }
    }
}

ShaderMaterial::ShaderMaterial(const QString& name)
    : m_name(name)
    , m_type(typeForName(name))
{
    setFlag(Blending);
}

ShaderMaterial::ShaderMaterial(QSGMaterialType* type)
    : m_name(nameForType(type))
    , m_type(type)
{
    setFlag(Blending);
}

ShaderMaterial::~ShaderMaterial() = default;

QSGMaterialType* ShaderMaterial::typeForName(const QString& name)
{
    auto& r = registry();
    QMutexLocker locker(&r.mutex);
    // operator[] inserts an empty slot for a new name, and that slot is filled at once. Each name
    // therefore keeps one type for the life of the process.
    auto& type = r.types[name];
    if (!type) {
        type = std::make_unique<QSGMaterialType>();
    }
    return type.get();
}

QString ShaderMaterial::nameForType(QSGMaterialType* type)
{
    auto& r = registry();
    QMutexLocker locker(&r.mutex);
    // This is a linear search under the lock. A type that was never registered gives an empty
    // name, and therefore shader file names with no pack name in them.
    for (const auto& [name, candidate] : r.types) {
        if (candidate.get() == type) {
            return name;
        }
    }
    return {};
}

QString ShaderMaterial::name() const
{
    return m_name;
}

QSGMaterialType* ShaderMaterial::type() const
{
    return m_type;
}

QSGMaterialShader* ShaderMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new ShaderMaterialShader(m_name);
}

int ShaderMaterial::compare(const QSGMaterial* other) const
{
    // The renderer compares only materials that share a type(), so both sides are ShaderMaterials
    // here.
    auto material = static_cast<const ShaderMaterial*>(other);
    if (m_uniformData.size() == material->m_uniformData.size()
        && (m_uniformData.isEmpty()
            || std::memcmp(m_uniformData.constData(), material->m_uniformData.constData(), m_uniformData.size()) == 0)
        && m_textures == material->m_textures) {
        return 0;
    }
    // If the bytes or the textures differ, the result falls back to QSGMaterial's own ordering.
    return QSGMaterial::compare(other);
}

void ShaderMaterial::setUniformDataSize(qsizetype size)
{
    // A new size discards the old bytes and zeroes all of them, markers included, so the node must
    // write its whole block again. The same size keeps the bytes as they are.
    if (size == m_uniformData.size()) {
        return;
    }
    m_uniformData = QByteArray(size, '\0');
}

std::span<char> ShaderMaterial::uniformData()
{
    // Writes through the returned span go straight into the material's bytes; non-const data()
    // first detaches a shared QByteArray.
    if (m_uniformData.isEmpty()) {
        return {};
    }
    return { m_uniformData.data(), std::size_t(m_uniformData.size()) };
}

QByteArray ShaderMaterial::uniformBytes() const
{
    return m_uniformData;
}

QSGTexture* ShaderMaterial::texture(int binding) const
{
    return m_textures.value(binding);
}

void ShaderMaterial::setTexture(int binding, QSGTexture* texture)
{
    // A null texture is stored too, and it reads back as null, just like a binding that was never
    // set.
    m_textures.insert(binding, texture);
}

ShaderMaterialShader::ShaderMaterialShader(const QString& name)
{
    setShaderFileName(VertexStage, shaderPrefix() + name + QLatin1String(".vert.qsb"));
    setShaderFileName(FragmentStage, shaderPrefix() + name + QLatin1String(".frag.qsb"));
}

ShaderMaterialShader::~ShaderMaterialShader() = default;

bool ShaderMaterialShader::updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial*)
{
    // Always rewrite the block: the renderer keeps one staging buffer per
    // shader, and a batch whose buffer is new takes what it holds, so skipping
    // an equal material would hand it the matrix and opacity of another batch.
    QByteArray* buffer = state.uniformData();
    const QByteArray source = static_cast<ShaderMaterial*>(newMaterial)->uniformBytes();
    std::span<char> target(buffer->data(), std::size_t(buffer->size()));
    // Only the renderer's buffer is written. The material's own bytes keep their markers for the
    // next draw and the next batch.
    writeUniformBlock(target, { source.constData(), std::size_t(source.size()) }, state.combinedMatrix(),
                      state.opacity(), QRectF(state.viewportRect()));
    return true;
}

void ShaderMaterialShader::updateSampledImage(RenderState& state, int binding, QSGTexture** texture,
                                              QSGMaterial* newMaterial, QSGMaterial*)
{
    QSGTexture* t = static_cast<ShaderMaterial*>(newMaterial)->texture(binding);
    if (t) {
        // Pending uploads are committed to this resource batch before the renderer binds the
        // texture; a null texture is handed over as null.
        t->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
    }
    *texture = t;
}
} // namespace Quilt::Quick
