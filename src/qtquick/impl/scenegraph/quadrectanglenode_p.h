#pragma once

#include "quickimplglobal.h"
#include "scenegraph/fallbackrectanglenode_p.h"
#include "scenegraph/meshrectanglenode_p.h"

#include <QSizeF>
#include <QtQuick/QSGGeometry>
#include <QtQuick/QSGGeometryNode>
#include <QtQuick/QSGMaterial>
#include <QtQuick/QSGVertexColorMaterial>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Quilt::Quick
{
// The material of every quad rectangle: no values of its own, since each
// vertex carries its rectangle's shape and colours, so that all of them
// compare equal and the renderer merges their quads into one draw.
class QUILT_QUICK_EXPORT QuadRectangleMaterial : public QSGMaterial
{
public:
    QuadRectangleMaterial();

    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode renderMode) const override;
    int compare(const QSGMaterial* other) const override;
};

// A blended band of the quads: top, left, middle, right, bottom.
struct QuadBandNode : QSGGeometryNode
{
    QuadBandNode();
    QSGGeometry geometry;
    QuadRectangleMaterial material;
};

// A styled rectangle drawn in quads whose pixels the fragment program
// colours from their signed distance to the rectangle: fill, border and
// outline with rounded corners, antialiased by the same ramps as the
// triangle mesh, one device pixel wide and centred on each edge. A mesh
// pays the rasteriser for every triangle of its rounded corners and rims;
// the quads pay two triangles each.
//
// The node itself holds the opaque middle, where nothing but the fill shows,
// in the vertex colour material of the mesh's opaque part, so that it goes
// to the opaque pass and batches with meshes. Children hold the blended
// bands around it (the top and the bottom with their corners, the left and
// the right side between them) and a translucent middle: a blended node's
// bounds keep the renderer from batching what they cover, and bands so cut
// cover nothing of a control's label.
class QUILT_QUICK_EXPORT QuadRectangleNode : public BandedRectangleNode<QuadBandNode>
{
public:
    // Whether the quads draw the look as the mesh would: one colour per
    // line (each side of the border alike, and of the outline), widths
    // alike on every side, device pixels as wide as high, and a fill at
    // least a device pixel across inside the border; no shadow, no image.
    // Not square lines on the pixel grid (`onPixelGrid`), which the mesh
    // draws without ramps. `withPicture`: the image is drawn by setPicture()
    // (MeshRectangleNode::canDrawWithPicture() said so).
    static bool canDraw(const RectangleLook& look, const QSizeF& pixel, bool onPixelGrid, bool withPicture = false);

    // `pixel` is one device pixel in item units; `onPixelGrid` says that
    // the rectangle's edges lie on pixel boundaries.
    void update(const RectangleLook& look, const QSizeF& pixel, bool onPixelGrid = false);

private:
    bool m_middleWasEmpty = true;
};
} // namespace Quilt::Quick
