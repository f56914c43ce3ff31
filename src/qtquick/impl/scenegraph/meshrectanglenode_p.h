#pragma once

#include "quickimplglobal.h"
#include "scenegraph/fallbackrectanglenode_p.h"

#include <QSizeF>
#include <QtQuick/QSGGeometry>
#include <QtQuick/QSGGeometryNode>
#include <QtQuick/QSGSimpleTextureNode>
#include <QtQuick/QSGTexture>
#include <QtQuick/QSGVertexColorMaterial>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace Quilt::Quick
{
// A colour channel in [0, 1] as the byte a vertex holds.
inline uchar colorByte(float value)
{
    return uchar(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Whether `length` is a whole number of device pixels `pixel` long.
inline bool isWholePixels(double length, double pixel)
{
    const double pixels = length / pixel;
    return std::abs(pixels - std::round(pixels)) <= 1e-3;
}

// The one copy of `look` that every node drawing it shares, for as long as
// one of them holds it. A window of controls of one kind draws a few looks
// many times over, and a look (its colours, lines and the path of its
// picture) weighs as much again as the node that keeps it to tell a change.
QUILT_QUICK_EXPORT std::shared_ptr<const RectangleLook> sharedLook(const RectangleLook& look);

// A picture stretched over a rectangle, drawn over its opaque fill by a
// texture node that is the first child of the rectangle's node, before the
// blended rims: the renderer then batches the picture with the pictures of
// the rectangles before, since no rim of this one comes between them.
class QUILT_QUICK_EXPORT RectanglePicture
{
public:
    // `texture` null for none. `visible` is where its pixels are not clear
    // (in the texture's pixels): the node covers only that, which shows the
    // same and keeps its bounds off the rims. Pictures of one texture (or
    // atlas) batch with each other.
    void set(QSGNode* parent, std::shared_ptr<QSGTexture> texture, const QRectF& rect, const QRect& visible);
    // Out of the tree, before `parent` goes.
    void detach(QSGNode* parent);
    const QSGSimpleTextureNode* node() const { return m_node && m_node->parent() ? m_node.get() : nullptr; }

private:
    std::unique_ptr<QSGSimpleTextureNode> m_node;
    std::shared_ptr<QSGTexture> m_texture;
};

// What the mesh and the quads share: the node itself holds the opaque part,
// in a vertex colour material that blends nothing, so that it goes to the
// opaque pass and batches with every other rectangle's; up to five blended
// bands hang below it as children, made when first needed; and a picture
// over the fill. `Band` is a geometry node with its own `geometry`.
template<typename Band> class BandedRectangleNode : public QSGGeometryNode
{
public:
    // The rectangle drawn, in item units.
    QRectF rect() const { return m_look ? m_look->rect : QRectF(); }
    // The look drawn (shared with the other nodes that draw it), null
    // before the first update.
    const std::shared_ptr<const RectangleLook>& look() const { return m_look; }

    // The translucent parts, one node per band that has any; none when
    // everything drawn is opaque.
    std::vector<const QSGGeometryNode*> blendedNodes() const
    {
        std::vector<const QSGGeometryNode*> nodes;
        for (const auto& node : m_bands) {
            if (node && node->parent() == this) {
                nodes.push_back(node.get());
            }
        }
        return nodes;
    }
    const QSGGeometry* opaqueGeometry() const { return &m_geometry; }

    // A picture stretched over `rect`, drawn over the opaque fill and before
    // the bands; null for none. `visible` is where its pixels are not clear
    // (in the texture's pixels): the node covers only that, which shows the
    // same and keeps its bounds off the bands. Pictures of one texture (or
    // atlas) batch with each other.
    void setPicture(std::shared_ptr<QSGTexture> texture, const QRectF& rect, const QRect& visible)
    {
        m_picture.set(this, std::move(texture), rect, visible);
    }
    const QSGSimpleTextureNode* pictureNode() const { return m_picture.node(); }

protected:
    BandedRectangleNode()
        : m_geometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType)
    {
        m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(&m_geometry);
        m_material.setFlag(QSGMaterial::Blending, false);
        setMaterial(&m_material);
    }

    // The bands and the picture leave the tree before they go.
    ~BandedRectangleNode() override
    {
        for (const auto& node : m_bands) {
            if (node && node->parent()) {
                removeChildNode(node.get());
            }
        }
        m_picture.detach(this);
    }

    // Band `index` in the tree, made when first needed; a band that draws
    // nothing leaves the tree and is null here.
    Band* band(std::size_t index, bool draws)
    {
        std::unique_ptr<Band>& node = m_bands[index];
        if (!draws) {
            if (node && node->parent()) {
                removeChildNode(node.get());
            }
            return nullptr;
        }
        if (!node) {
            node = std::make_unique<Band>();
        }
        if (!node->parent()) {
            appendChildNode(node.get());
        }
        return node.get();
    }

    // Whether the node must draw `look` afresh: false when it draws it
    // already at that pixel size and grid. Otherwise keeps them.
    bool changes(const RectangleLook& look, const QSizeF& pixel, bool onPixelGrid)
    {
        if (m_look && *m_look == look && m_pixel == pixel && m_onPixelGrid == onPixelGrid) {
            return false;
        }
        m_look = sharedLook(look);
        m_pixel = pixel;
        m_onPixelGrid = onPixelGrid;
        return true;
    }

    QSGGeometry m_geometry;
    QSGVertexColorMaterial m_material;
    std::array<std::unique_ptr<Band>, 5> m_bands;
    RectanglePicture m_picture;
    std::shared_ptr<const RectangleLook> m_look;
    QSizeF m_pixel;
    bool m_onPixelGrid = false;
};

// A blended band of the mesh.
struct MeshBandNode : QSGGeometryNode
{
    MeshBandNode();
    QSGGeometry geometry;
    QSGVertexColorMaterial material;
};

// A styled rectangle drawn as one triangle mesh with a colour per vertex:
// fill, border and outline, each side in its own width and colour, rounded
// corners. Edges are antialiased by a ramp one device pixel wide centred on
// them, so that edges on pixel boundaries come out exact; a square line that
// lies on pixel boundaries all round gets no ramp, which would blend nothing
// there but still cost a blended node.
//
// All nodes share one material type whose materials compare equal, so the
// renderer draws many rectangles in one batch. The node itself holds what is
// opaque and goes to the opaque pass; children hold the rest (the rims and
// translucent colours), drawn in the blended pass, one child per band: the
// top edge with both top corners, the bottom one likewise, the left and the
// right edge between them, and the middle. The renderer keeps a blended node
// apart from anything its bounds cover, even from the pieces of its own rim,
// so the bands only touch; and a rim cut so covers nothing of a control's
// label, whose text then joins the next control's in one batch, nor of a
// check mark cut to its visible part. Few pieces matter too: the renderer's
// search for what a node may join grows with the square of their number.
class QUILT_QUICK_EXPORT MeshRectangleNode : public BandedRectangleNode<MeshBandNode>
{
public:
    // Whether the mesh draws the look: not with a shadow or an image.
    static bool canDraw(const RectangleLook& look);
    // Whether the mesh with a picture over it (setPicture()) draws the look
    // as the shader nodes do: an image used as a picture whose visible
    // pixels, stretched over the rectangle as `visible` says (in the
    // picture's pixels, of `pictureSize`), lie inside the border's inner
    // edge over an opaque fill, where neither the rounded clip nor the
    // border could touch them.
    // A check mark in a box is such a picture.
    static bool canDrawWithPicture(const RectangleLook& look, const QRect& visible, const QSize& pictureSize,
                                   const QSizeF& pixel);

    // `pixel` is one device pixel in item units, across and down;
    // `onPixelGrid` says that the rectangle's edges lie on pixel boundaries,
    // where square corners need no antialiased rim.
    void update(const RectangleLook& look, const QSizeF& pixel, bool onPixelGrid = false);
};
} // namespace Quilt::Quick
