/*
 * Tests for the scene-graph rectangle nodes that run without a window. Each test builds a node,
 * sets its rect, colour, radii, image, border or outline, and calls update(). It then reads back
 * the chosen material's name, the raw uniform block (byte offsets decoded through floatAt, wordAt
 * and the helpers below) and the vertex records or geometry. Data-driven tests pair a _data slot,
 * which adds rows, with a body that reads each row through QFETCH. The last two tests cover
 * RectangleLook sharing across QuadRectangleNode and MeshRectangleNode, and sharedLook called from
 * several threads.
 */
#include "scenegraphtesting.h"

#include <meshrectanglenode_p.h>
#include <outlineborderrectanglenode_p.h>
#include <quadrectanglenode_p.h>
#include <rectanglenode_p.h>
#include <shadermaterial_p.h>

#include <borderpropertygroup.h>
#include <imagepropertygroup.h>
#include <linepropertygroup.h>
#include <outlinepropertygroup.h>

#include <QtTest/QtTest>

#include <thread>

using namespace Quilt::Quick;
using Quilt::Color;
using Quilt::Properties::BorderPropertyGroup;
using Quilt::Properties::ImageFlag;
using Quilt::Properties::ImageFlags;
using Quilt::Properties::ImagePropertyGroup;
using Quilt::Properties::LinePropertyGroup;
using Quilt::Properties::LineStyle;
using Quilt::Properties::OutlinePropertyGroup;
using QuiltTest::floatAt;
using QuiltTest::wordAt;

namespace
{
// Size and style are passed through as given, so std::nullopt leaves them unset. The colour is set
// only when valid, so the default QColor() leaves the group's colour unset.
std::unique_ptr<LinePropertyGroup> line(std::optional<double> size, const QColor& color = QColor(),
                                        std::optional<LineStyle> style = LineStyle::Solid)
{
    auto result = std::make_unique<LinePropertyGroup>();
    result->setSize(size);
    result->setStyle(style);
    if (color.isValid()) {
        result->setColor(Color::rgba(color.red(), color.green(), color.blue(), color.alpha()));
    }
    return result;
}

// Side widths (left, top, right, bottom), 0 leaving the side out.
template<typename Group> std::unique_ptr<Group> lines(const QVector4D& widths)
{
    // The checks are "> 0", so a negative component also leaves its side out. Each line added
    // keeps line()'s defaults: Solid style and no colour.
    auto group = std::make_unique<Group>();
    if (widths.x() > 0) {
        group->setLeft(line(widths.x()));
    }
    if (widths.y() > 0) {
        group->setTop(line(widths.y()));
    }
    if (widths.z() > 0) {
        group->setRight(line(widths.z()));
    }
    if (widths.w() > 0) {
        group->setBottom(line(widths.w()));
    }
    return group;
}

QVector2D vec2At(std::span<const char> data, std::size_t offset)
{
    return { floatAt(data, offset), floatAt(data, offset + 4) };
}

QVector4D vec4At(std::span<const char> data, std::size_t offset)
{
    // A vec4 read at 80 spans bytes 80..95, four floats 4 bytes apart.
    return { floatAt(data, offset), floatAt(data, offset + 4), floatAt(data, offset + 8), floatAt(data, offset + 12) };
}

bool fuzzyEqual(const QVector4D& a, const QVector4D& b)
{
    // Compares the length of the difference instead of using qFuzzyCompare, which fails near zero,
    // so expected values such as QVector4D() still work.
    return (a - b).length() < 1e-4f;
}

QString shaderName(ShaderNode& node)
{
    // Returns an empty string when no material is set, so a name comparison fails instead of
    // dereferencing null.
    return node.shaderMaterial() ? node.shaderMaterial()->name() : QString();
}

void comparePoint(const OutlineBorderRectangleNode::Vertex& v, QPointF position, QPointF uv)
{
    // Positions must match exactly; only the uv gets a 1e-5 tolerance, and the failure message
    // prints the actual uv.
    QCOMPARE(QPointF(v.x, v.y), position);
    QVERIFY2(qAbs(v.u - uv.x()) < 1e-5 && qAbs(v.v - uv.y()) < 1e-5,
             qPrintable(QStringLiteral("uv (%1, %2)").arg(v.u).arg(v.v)));
}
} // namespace

// QTest runs each private slot as a test function; a slot ending in _data supplies the rows for
// the slot of the same name without that suffix.
class tst_RectangleNodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rectangleUniforms_data();
    void rectangleUniforms();
    void rectangleProgram_data();
    void rectangleProgram();
    void shadowQuad();
    void unchangedShadowStaysClean();
    void borderInnerPoints_data();
    void borderInnerPoints();
    void borderRadiusLimitedToHalfSide();
    void borderProgram_data();
    void borderProgram();
    void borderCornerColours();
    void borderUniforms();
    void crossingInsetsFit();
    void equalLooksShareOneCopy();
    void sharedLooksAcrossThreads();
};

// The rows expect the aspect as the longer side over the shorter: 100x50 gives (2,1) and 50x100
// gives (1,2). "f" is the divisor expected for the radius. For the tiny side the aspect is 10/1e-6
// = 1e7, but the expected divisor is 1e-4, not the 1e-6 height.
void tst_RectangleNodes::rectangleUniforms_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QVector2D>("aspect");
    QTest::addColumn<float>("f");

    QTest::newRow("wide") << QRectF(0, 0, 100, 50) << QVector2D(2, 1) << 50.0f;
    QTest::newRow("tall") << QRectF(5, 5, 50, 100) << QVector2D(1, 2) << 50.0f;
    QTest::newRow("square") << QRectF(0, 0, 20, 20) << QVector2D(1, 1) << 20.0f;
    QTest::newRow("tiny side") << QRectF(0, 0, 10, 1e-6) << QVector2D(1e7f, 1) << 1e-4f;
}

void tst_RectangleNodes::rectangleUniforms()
{
    QFETCH(QRectF, rect);
    QFETCH(QVector2D, aspect);
    QFETCH(float, f);

    RectangleNode node;
    node.setRect(rect);
    node.setColor(QColor(255, 0, 0, 128));
    // Only the fourth radius is set, so the radius check reads the last float of the radii vec4.
    node.setRadius(QVector4D(0, 0, 0, 10));
    node.update();

    QCOMPARE(shaderName(node), QStringLiteral("rectangle"));
    const auto block = node.uniformData();
    // The block is read as: a matrix marker word at 0, an opacity marker word at 64, the aspect
    // vec2 at 72, the colour vec4 at 80 and the radii vec4 at 112.
    QCOMPARE(block.size(), std::size_t(128));
    QCOMPARE(wordAt(block, 0), quint32(MatrixMarker));
    QCOMPARE(wordAt(block, 64), quint32(OpacityMarker));
    QVERIFY(qFuzzyCompare(vec2At(block, 72).x(), aspect.x()));
    QVERIFY(qFuzzyCompare(vec2At(block, 72).y(), aspect.y()));
    // The colour is premultiplied: red 255 times alpha 128/255 gives 128/255 in the red channel,
    // with alpha also 128/255.
    QVERIFY(fuzzyEqual(vec4At(block, 80), QVector4D(128 / 255.0f, 0, 0, 128 / 255.0f) * 1.0f));
    // 112 + 12 is the fourth radius; for the "wide" row, 10 / 50 = 0.2.
    QVERIFY(qFuzzyCompare(floatAt(block, 112 + 12), 10 / f));
    QCOMPARE(node.uvCount(), quint8(2));

    const QSGGeometry* g = node.geometry();
    // The first two floats are the first vertex's position, which equals the rect's top-left, for
    // example (5, 5) in the "tall" row.
    const auto* v = static_cast<const float*>(g->vertexData());
    QCOMPARE(v[0], float(rect.x()));
    QCOMPARE(v[1], float(rect.y()));
}

void tst_RectangleNodes::rectangleProgram_data()
{
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<QString>("source");
    QTest::addColumn<std::optional<ImageFlags>>("flags");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QVector4D>("maskColor");

    // This is the premultiplied form of the mask colour (255, 0, 0, 128) that rectangleProgram
    // sets on the image.
    const QVector4D halfRed(128 / 255.0f, 0, 0, 128 / 255.0f);
    // Per the rows, a missing image or a missing source gives the plain program. A source with
    // unset flags gives the texture program with a zero mask colour. Any set flags write the mask
    // colour. Mask picks rectangle-mask, even when combined with InvertedMask.
    QTest::newRow("no image") << false << QString() << std::optional<ImageFlags>() << "rectangle" << QVector4D();
    QTest::newRow("image without source")
        << true << QString() << std::optional<ImageFlags>(ImageFlag::Mask) << "rectangle" << QVector4D();
    QTest::newRow("unset flags") << true << "/nonexistent/a.png" << std::optional<ImageFlags>() << "rectangle-texture"
                                 << QVector4D();
    QTest::newRow("no flags") << true << "/nonexistent/a.png" << std::optional<ImageFlags>(ImageFlags())
                              << "rectangle-texture" << halfRed;
    QTest::newRow("stretch") << true << "/nonexistent/a.png" << std::optional<ImageFlags>(ImageFlag::StretchBoth)
                             << "rectangle-texture" << halfRed;
    QTest::newRow("mask") << true << "/nonexistent/a.png" << std::optional<ImageFlags>(ImageFlag::Mask)
                          << "rectangle-mask" << halfRed;
    QTest::newRow("inverted mask") << true << "/nonexistent/a.png" << std::optional<ImageFlags>(ImageFlag::InvertedMask)
                                   << "rectangle-invertedmask" << halfRed;
    QTest::newRow("both masks") << true << "/nonexistent/a.png"
                                << std::optional<ImageFlags>(ImageFlag::Mask | ImageFlag::InvertedMask)
                                << "rectangle-mask" << halfRed;
}

void tst_RectangleNodes::rectangleProgram()
{
    QFETCH(bool, hasImage);
    QFETCH(QString, source);
    QFETCH(std::optional<ImageFlags>, flags);
    QFETCH(QString, program);
    QFETCH(QVector4D, maskColor);

    ImagePropertyGroup image;
    if (!source.isEmpty()) {
        // The source is set only for non-empty strings, so the first two rows leave it unset; the
        // path given does not exist.
        image.setSource(std::filesystem::path(source.toStdString()));
    }
    image.setFlags(flags);
    image.setMaskColor(Color::rgba(255, 0, 0, 128));

    RectangleNode node;
    node.setRect(QRectF(0, 0, 40, 20));
    node.setImage(hasImage ? &image : nullptr);
    node.update();
    QCOMPARE(shaderName(node), program);
    // The mask colour is read at byte 96 and compared with each row's expectation, which is zero
    // where the flags are unset.
    QVERIFY(fuzzyEqual(vec4At(node.uniformData(), 96), maskColor));
    // Without a window no texture can be made; nothing is bound.
    QCOMPARE(node.shaderMaterial()->texture(1), nullptr);

    // Switching back to a plain fill replaces the material.
    node.setImage(nullptr);
    // The material switch only appears after update(); setImage alone does not change the shader
    // name checked here.
    node.update();
    QCOMPARE(shaderName(node), QStringLiteral("rectangle"));
}

void tst_RectangleNodes::shadowQuad()
{
    RectangleShadowNode node;
    QCOMPARE(shaderName(node), QStringLiteral("rectangleshadow"));
    node.setRect(QRectF(0, 0, 100, 50));
    node.setSize(4);
    node.setBlur(2);
    node.setOffset(QVector2D(1, 3));
    node.setRadius(QVector4D(6.2f, 0, 0, 0));
    node.setColor(QColor(0, 0, 0, 51));
    node.update();

    // The drawn area grows by size + blur = 6 on each side and is then shifted by the offset: left
    // 0 - 6 + 1 = -5, top 0 - 6 + 3 = -3, width 100 + 12 = 112, height 50 + 12 = 62. rect() still
    // returns the item's rectangle.
    QCOMPARE(node.ShaderNode::rect(), QRectF(-5, -3, 112, 62));
    QCOMPARE(node.rect(), QRectF(0, 0, 100, 50));
    const auto block = node.uniformData();
    QCOMPARE(wordAt(block, 0), quint32(MatrixMarker));
    QCOMPARE(wordAt(block, 64), quint32(OpacityMarker));
    // The aspect comes from the grown 112x62 area, whose shorter side 62 also divides the size
    // (4/62) and the blur (2/62).
    QVERIFY(qFuzzyCompare(vec2At(block, 72).x(), 112.0f / 62.0f));
    QCOMPARE(vec2At(block, 72).y(), 1.0f);
    QVERIFY(qFuzzyCompare(floatAt(block, 80), 4.0f / 62.0f));
    QVERIFY(qFuzzyCompare(floatAt(block, 84), 2.0f / 62.0f));
    // The first radius is normalised the same way: 6.2 / 62 = 0.1. Alpha 51/255 = 0.2 at byte 112.
    QVERIFY(qFuzzyCompare(floatAt(block, 96), 0.1f));
    QVERIFY(fuzzyEqual(vec4At(block, 112), QVector4D(0, 0, 0, 0.2f)));

    const auto* v = static_cast<const float*>(node.geometry()->vertexData());
    QCOMPARE(QPointF(v[0], v[1]), QPointF(-5, -3));
}

void tst_RectangleNodes::unchangedShadowStaysClean()
{
    // The recording renderer collects (node, dirty state) pairs in changes while the node sits
    // under its root.
    QuiltTest::RecordingRenderer renderer;
    auto* node = new RectangleShadowNode;
    renderer.root.appendChildNode(node);

    auto apply = [node](float blur) {
        node->setRect(QRectF(0, 0, 100, 50));
        node->setSize(4);
        node->setBlur(blur);
        node->setOffset(QVector2D(1, 3));
        node->setRadius(QVector4D(1, 2, 3, 4));
        node->setColor(QColor(Qt::black));
        node->update();
    };
    apply(2);
    // Clearing after the first apply leaves only what the second, identical apply reports, which
    // must be nothing.
    renderer.changes.clear();
    apply(2);
    QVERIFY(renderer.changes.isEmpty());

    // Changing only the blur must mark this node's material dirty.
    apply(3);
    bool materialDirty = false;
    for (const auto& [changed, state] : std::as_const(renderer.changes)) {
        materialDirty |= changed == node && (state & QSGNode::DirtyMaterial);
    }
    QVERIFY(materialDirty);
}

// Outer corners get uv 0 or 1. An inner point's uv is its distance from the nearest outer edge
// divided by the rect's size. For the second row, outer = rect grown by the outline: (10-5, 20-6)
// to (110+7, 70+8). Inner = rect shrunk by border + 1: (12, 23) to (106, 65). Its uv is
// ((12-5)/100, (23-14)/50) = (0.07, 0.18) and (1 - 11/100, 1 - 13/50) = (0.89, 0.74).
void tst_RectangleNodes::borderInnerPoints_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QVector4D>("borderWidths");
    QTest::addColumn<QVector4D>("outlineWidths");
    QTest::addColumn<QRectF>("outer");
    QTest::addColumn<QRectF>("inner"); // P_tl to P_br
    QTest::addColumn<QRectF>("innerUv");

    QTest::newRow("bare") << QRectF(0, 0, 100, 50) << QVector4D() << QVector4D() << QRectF(0, 0, 100, 50)
                          << QRectF(QPointF(1, 1), QPointF(99, 49)) << QRectF(QPointF(0.01, 0.02), QPointF(0.99, 0.98));
    QTest::newRow("border and outline") << QRectF(10, 20, 100, 50) << QVector4D(1, 2, 3, 4) << QVector4D(5, 6, 7, 8)
                                        << QRectF(QPointF(5, 14), QPointF(117, 78))
                                        << QRectF(QPointF(12, 23), QPointF(106, 65))
                                        << QRectF(QPointF(0.07, 0.18), QPointF(0.89, 0.74));
}

void tst_RectangleNodes::borderInnerPoints()
{
    QFETCH(QRectF, rect);
    QFETCH(QVector4D, borderWidths);
    QFETCH(QVector4D, outlineWidths);
    QFETCH(QRectF, outer);
    QFETCH(QRectF, inner);
    QFETCH(QRectF, innerUv);

    const auto border = lines<BorderPropertyGroup>(borderWidths);
    const auto outline = lines<OutlinePropertyGroup>(outlineWidths);
    OutlineBorderRectangleNode node;
    node.setRect(rect);
    node.setBorder(border.get());
    node.setOutline(outline.get());
    // The radii are tiny but not zero.
    node.setRadius(QVector4D(1e-3f, 1e-3f, 1e-3f, 1e-3f));
    node.update();

    const auto& v = node.vertices();
    // The outer corners are records 0, 9, 13 and 21. Each inner corner is repeated in four
    // records, which the loops below check together.
    comparePoint(v[0], outer.topLeft(), { 0, 0 });
    comparePoint(v[9], outer.topRight(), { 1, 0 });
    comparePoint(v[13], outer.bottomLeft(), { 0, 1 });
    comparePoint(v[21], outer.bottomRight(), { 1, 1 });
    for (int i : { 3, 4, 11, 24 }) {
        comparePoint(v[i], inner.topLeft(), innerUv.topLeft());
    }
    for (int i : { 6, 7, 16, 26 }) {
        comparePoint(v[i], inner.topRight(), innerUv.topRight());
    }
    for (int i : { 12, 15, 22, 25 }) {
        comparePoint(v[i], inner.bottomLeft(), innerUv.bottomLeft());
    }
    for (int i : { 17, 19, 23, 27 }) {
        comparePoint(v[i], inner.bottomRight(), innerUv.bottomRight());
    }
    comparePoint(v[1], { outer.left(), inner.top() }, { 0, innerUv.top() });
    comparePoint(v[2], { inner.left(), outer.top() }, { innerUv.left(), 0 });

    // The geometry holds the records and the nine-patch indices.
    const QSGGeometry* g = node.geometry();
    // There are 28 records of 48 bytes each. 54 indices make 18 triangles: two for each of the
    // nine patches.
    QCOMPARE(g->sizeOfVertex(), 48);
    QCOMPARE(g->vertexCount(), 28);
    QCOMPARE(g->indexCount(), 54);
    QCOMPARE(g->drawingMode(), QSGGeometry::DrawTriangles);
    // The geometry's vertex buffer must hold the same bytes as vertices().
    QCOMPARE(std::memcmp(g->vertexData(), v.data(), 28 * 48), 0);
    const quint16* indices = g->indexDataAsUShort();
    QCOMPARE(indices[0], quint16(0));
    QCOMPARE(indices[16], quint16(8));
    // These three indices sample the first, a middle and the last entry of the index list.
    QCOMPARE(indices[53], quint16(26));
}

// A 40 radius on a 100x50 rect: the inner point is limited to half the height, giving (40, 25) and
// uv (40/100, 25/50). The uniform keeps the full radius, 40/50 = 0.8.
void tst_RectangleNodes::borderRadiusLimitedToHalfSide()
{
    OutlineBorderRectangleNode node;
    node.setRect(QRectF(0, 0, 100, 50));
    node.setRadius(QVector4D(0, 0, 0, 40));
    node.update();
    comparePoint(node.vertices()[3], { 40, 25 }, { 0.4, 0.5 });
    QVERIFY(qFuzzyCompare(floatAt(node.uniformData(), 112 + 12), 40.0f / 50.0f));
}

// The suffix -border appears when some border width is above 0, and -outline likewise for the
// outline. Groups whose widths are all 0 choose the same program as having no groups.
void tst_RectangleNodes::borderProgram_data()
{
    QTest::addColumn<bool>("hasBorder");
    QTest::addColumn<QVector4D>("borderWidths");
    QTest::addColumn<bool>("hasOutline");
    QTest::addColumn<QVector4D>("outlineWidths");
    QTest::addColumn<QString>("program");

    QTest::newRow("no groups") << false << QVector4D() << false << QVector4D() << "styledrectangle";
    QTest::newRow("groups without widths") << true << QVector4D() << true << QVector4D() << "styledrectangle";
    QTest::newRow("border") << true << QVector4D(1, 1, 1, 1) << false << QVector4D() << "styledrectangle-border";
    QTest::newRow("one outline side") << true << QVector4D() << true << QVector4D(0, 0, 2, 0)
                                      << "styledrectangle-outline";
    QTest::newRow("both") << true << QVector4D(0, 1, 0, 0) << true << QVector4D(1, 0, 0, 0)
                          << "styledrectangle-border-outline";
}

void tst_RectangleNodes::borderProgram()
{
    QFETCH(bool, hasBorder);
    QFETCH(QVector4D, borderWidths);
    QFETCH(bool, hasOutline);
    QFETCH(QVector4D, outlineWidths);
    QFETCH(QString, program);

    const auto border = lines<BorderPropertyGroup>(borderWidths);
    const auto outline = lines<OutlinePropertyGroup>(outlineWidths);
    OutlineBorderRectangleNode node;
    node.setRect(QRectF(0, 0, 30, 20));
    node.setBorder(hasBorder ? border.get() : nullptr);
    node.setOutline(hasOutline ? outline.get() : nullptr);
    node.update();
    QCOMPARE(shaderName(node), program);
    // Every program variant uses the same 128-byte uniform block.
    QCOMPARE(node.uniformData().size(), std::size_t(128));
}

// The outer top-left corner blends the left side's red and the top side's blue half and half.
// Records 1 and 2 take only one side's colour. Record 8 takes green from a side that is 0 wide, so
// colours are kept for sides without width.
void tst_RectangleNodes::borderCornerColours()
{
    BorderPropertyGroup border;
    border.setLeft(line(2, Qt::red));
    border.setTop(line(3, Qt::blue));
    // A side whose style is None, or that has no size, is 0 wide.
    border.setRight(line(3, Qt::green, LineStyle::None));
    border.setBottom(line(std::nullopt, Qt::green));

    OutlineBorderRectangleNode node;
    node.setRect(QRectF(0, 0, 100, 50));
    node.setBorder(&border);
    node.update();

    const auto& v = node.vertices();
    QVERIFY(fuzzyEqual(v[0].border, QVector4D(0.5f, 0, 0.5f, 1)));
    QVERIFY(fuzzyEqual(v[3].border, QVector4D(0.5f, 0, 0.5f, 1)));
    QVERIFY(fuzzyEqual(v[1].border, QVector4D(1, 0, 0, 1)));
    QVERIFY(fuzzyEqual(v[2].border, QVector4D(0, 0, 1, 1)));
    QVERIFY(fuzzyEqual(v[8].border, QVector4D(0, 1, 0, 1)));
    QVERIFY(fuzzyEqual(v[24].border, QVector4D()));
    QVERIFY(fuzzyEqual(v[0].outline, QVector4D()));
    // Border widths are divided by 50, the shorter side: (2, 3, 0, 0) / 50.
    QVERIFY(fuzzyEqual(vec4At(node.uniformData(), 80), QVector4D(2, 3, 0, 0) / 50.0f));

    // Colours are rewritten only while some width is set.
    BorderPropertyGroup none;
    none.setLeft(line(0, Qt::white));
    node.setBorder(&none);
    node.update();
    // With every width 0, the node keeps the colours of the previous border and falls back to the
    // plain program.
    QVERIFY(fuzzyEqual(node.vertices()[1].border, QVector4D(1, 0, 0, 1)));
    QCOMPARE(shaderName(node), QStringLiteral("styledrectangle"));
}

void tst_RectangleNodes::borderUniforms()
{
    // The outline grows the drawn area, not the metrics.
    const auto outline = lines<OutlinePropertyGroup>(QVector4D(10, 10, 10, 10));
    OutlineBorderRectangleNode node;
    node.setRect(QRectF(0, 0, 100, 50));
    node.setOutline(outline.get());
    node.setRadius(QVector4D(5, 5, 5, 5));
    node.update();

    const auto block = node.uniformData();
    QCOMPARE(wordAt(block, 0), quint32(MatrixMarker));
    QCOMPARE(wordAt(block, 64), quint32(OpacityMarker));
    // The aspect stays 100/50 = (2, 1) despite the 10 px outline. Outline widths are stored at 96
    // as 10/50 = 0.2, and radii at 112 as 5/50 = 0.1.
    QCOMPARE(vec2At(block, 72), QVector2D(2, 1));
    QVERIFY(fuzzyEqual(vec4At(block, 80), QVector4D()));
    QVERIFY(fuzzyEqual(vec4At(block, 96), QVector4D(0.2f, 0.2f, 0.2f, 0.2f)));
    QVERIFY(fuzzyEqual(vec4At(block, 112), QVector4D(0.1f, 0.1f, 0.1f, 0.1f)));
    // The outer corner moves out by the outline width, to (-10, -10).
    comparePoint(node.vertices()[0], { -10, -10 }, { 0, 0 });
}

void tst_RectangleNodes::crossingInsetsFit()
{
    // 1 px borders on a 2 px high rectangle: each vertical inset wants 2 px.
    const auto border = lines<BorderPropertyGroup>(QVector4D(0, 1, 0, 1));
    OutlineBorderRectangleNode node;
    node.setRect(QRectF(0, 0, 20, 2));
    node.setBorder(border.get());
    node.update();

    const auto& v = node.vertices();
    // Both insets are scaled by 2/4, down to 1 px each, so the inner points meet at y = 1 with uv
    // (1/20, 1/2).
    comparePoint(v[3], { 1, 1 }, { 0.05, 0.5 });
    comparePoint(v[12], { 1, 1 }, { 0.05, 0.5 });
    comparePoint(v[17], { 19, 1 }, { 0.95, 0.5 });
    // Horizontal insets that fit stay as they are.
    comparePoint(v[2], { 1, 0 }, { 0.05, 0 });

    // A rectangle narrower than two insets shares its width between them.
    const auto wide = lines<BorderPropertyGroup>(QVector4D(3, 0, 1, 0));
    // The insets here are 3 + 1 = 4 on the left and 1 + 1 = 2 on the right, 6 in all for a width
    // of 4. The left inset becomes 4 * 4/6 ≈ 2.67 and the right 4 * 2/6 ≈ 1.33, so both inner
    // edges end up at x ≈ 2.67.
    node.setRect(QRectF(0, 0, 4, 10));
    node.setBorder(wide.get());
    node.update();
    QCOMPARE(node.vertices()[3].x, 4.0f * 4.0f / 6.0f);
    QCOMPARE(node.vertices()[6].x, 4.0f * 4.0f / 6.0f);
}

namespace
{
// A check box's indicator: rounded, bordered, with its mark's path.
RectangleLook indicatorLook()
{
    // Each field is set away from its default, so look equality covers the rect, fill, radii,
    // border, border colours and image.
    RectangleLook look;
    look.rect = QRectF(0, 0, 16, 16);
    look.fill = QColor(Qt::white);
    look.radius = QVector4D(3, 3, 3, 3);
    look.border = QMarginsF(1, 1, 1, 1);
    look.borderColors.fill(QColor(Qt::gray));
    look.image = std::filesystem::path("/usr/share/quilt/styles/halcyon/images/check.svg");
    return look;
}
} // namespace

void tst_RectangleNodes::equalLooksShareOneCopy()
{
    const QSizeF pixel(1, 1);
    const RectangleLook look = indicatorLook();
    QuadRectangleNode first;
    QuadRectangleNode second;
    MeshRectangleNode mesh;
    // Equal looks given to separate nodes, even of different classes, must resolve to one shared
    // object, compared by pointer below.
    first.update(look, pixel, true);
    second.update(look, pixel, true);
    mesh.update(look, pixel, true);
    QVERIFY(first.look());
    QCOMPARE(*first.look(), look);
    QCOMPARE(second.look().get(), first.look().get());
    QCOMPARE(mesh.look().get(), first.look().get());

    // A node whose look changes draws the new one; the others keep theirs.
    RectangleLook pressed = look;
    // Only the fill differs, so pressed compares unequal to look and second must get a copy of its
    // own.
    pressed.fill = QColor(Qt::blue);
    second.update(pressed, pixel, true);
    QCOMPARE(*second.look(), pressed);
    QCOMPARE(*first.look(), look);
    const QSGGeometry* middle = second.opaqueGeometry();
    QVERIFY(middle->vertexCount() > 0);
    // The first vertex of the opaque geometry carries the fill colour as byte components.
    const QSGGeometry::ColoredPoint2D& v = middle->vertexDataAsColoredPoint2D()[0];
    QCOMPARE(QColor(v.r, v.g, v.b, v.a), QColor(Qt::blue));

    // Back to the first look, it shares the first node's copy again.
    second.update(look, pixel, true);
    QCOMPARE(second.look().get(), first.look().get());
    // After second is rebuilt with the white fill, blue and red are both 255; the blue fill from
    // before had red 0.
    QCOMPARE(second.opaqueGeometry()->vertexDataAsColoredPoint2D()[0].b, uchar(255));
    QCOMPARE(second.opaqueGeometry()->vertexDataAsColoredPoint2D()[0].r, uchar(255));

    // The same look at another pixel size is drawn afresh, from the same copy.
    mesh.update(look, QSizeF(0.5, 0.5), true);
    QCOMPARE(mesh.look().get(), first.look().get());
}

void tst_RectangleNodes::sharedLooksAcrossThreads()
{
    // Windows render on threads of their own: their nodes share looks and
    // let them go at the same time without losing one that is still held.
    const RectangleLook base = indicatorLook();
    // held keeps base's shared copy alive throughout, so every later sharedLook(base) must return
    // that same pointer.
    const std::shared_ptr<const RectangleLook> held = sharedLook(base);
    std::vector<std::thread> threads;
    std::atomic_int wrong = 0;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&base, &held, &wrong, t] {
            for (int i = 0; i < 2000; ++i) {
                RectangleLook look = base;
                // (i + t) % 3 cycles the width over 16..18, so the threads create and release
                // different looks at the same time.
                look.rect.setWidth(16 + (i + t) % 3);
                const std::shared_ptr<const RectangleLook> shared = sharedLook(look);
                if (!shared || !(*shared == look)) {
                    ++wrong;
                }
                if (sharedLook(base) != held) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Failures are counted atomically across the threads and checked only after every thread is
    // joined.
    QCOMPARE(wrong.load(), 0);
}

// QTEST_MAIN supplies main(); the .moc include compiles the meta-object code for the Q_OBJECT
// class declared in this .cpp.
QTEST_MAIN(tst_RectangleNodes)
#include "tst_rectanglenodes.moc"
