#pragma once

#include "color.h"

#include <QStringList>

#include <optional>

namespace Quilt
{

// How deep operations may nest: the stream readers accept no deeper colour,
// and the recursive walks over a tree (resolving, comparing, printing,
// writing, releasing) are bounded by it, whatever a caller builds.
constexpr int MaxColorNesting = 64;

// The levels of operations above the deepest leaf: 0 for a leaf or the
// invalid colour.
int colorNesting(const ColorData* data);

// The resolved value of a node, worked out without a node per step:
// painting resolves every colour it draws. Nothing for an invalid colour and
// for an expression that cannot be resolved.
std::optional<Quilt::Rgba> resolveColor(const ColorData* data);

class RgbaData final : public ColorData
{
public:
    RgbaData(quint8 r, quint8 g, quint8 b, quint8 a);
    explicit RgbaData(const Quilt::Rgba& value);

    Quilt::Rgba resolve() const { return value; }
    ColorData* toRgba() const override;
    QString toString() const override;
    bool equals(const ColorData* other) const override;

    Quilt::Rgba value;
};

class CustomData final : public ColorData
{
public:
    CustomData(const QString& source, const QStringList& arguments);

    // What the provider answers now; nothing when it cannot.
    std::optional<Quilt::Rgba> resolve() const;
    ColorData* toRgba() const override;
    QString toString() const override;
    bool equals(const ColorData* other) const override;

    QString source;
    QStringList arguments;
};

// The binary operations share their operands, their lifetime and their equality.
class ColorOperationData : public ColorData
{
public:
    ColorOperationData(int type, const Color& color, const Color& other);
    ~ColorOperationData() override;

    bool equals(const ColorData* other) const override;

    Color color;
    Color other;
    int nesting;
};

class AddOperationData final : public ColorOperationData
{
public:
    AddOperationData(const Color& color, const Color& other);

    // The result over the operands' values.
    Quilt::Rgba apply(const Quilt::Rgba& first, const Quilt::Rgba& second) const;
    Quilt::Rgba resolve() const;
    ColorData* toRgba() const override;
    QString toString() const override;
};

class SubtractOperationData final : public ColorOperationData
{
public:
    SubtractOperationData(const Color& color, const Color& other);

    // The result over the operands' values.
    Quilt::Rgba apply(const Quilt::Rgba& first, const Quilt::Rgba& second) const;
    Quilt::Rgba resolve() const;
    ColorData* toRgba() const override;
    QString toString() const override;
};

class MultiplyOperationData final : public ColorOperationData
{
public:
    MultiplyOperationData(const Color& color, const Color& other);

    // The result over the operands' values.
    Quilt::Rgba apply(const Quilt::Rgba& first, const Quilt::Rgba& second) const;
    Quilt::Rgba resolve() const;
    ColorData* toRgba() const override;
    QString toString() const override;
};

class SetOperationData final : public ColorData
{
public:
    SetOperationData(const Color& color, std::optional<quint8> r, std::optional<quint8> g, std::optional<quint8> b,
                     std::optional<quint8> a);

    // The result over the base colour's value.
    Quilt::Rgba apply(const Quilt::Rgba& base) const;
    Quilt::Rgba resolve() const;
    ColorData* toRgba() const override;
    QString toString() const override;
    bool equals(const ColorData* other) const override;

    Color color;
    std::optional<quint8> r;
    std::optional<quint8> g;
    std::optional<quint8> b;
    std::optional<quint8> a;
    int nesting;
};

class MixOperationData final : public ColorData
{
public:
    // The amount is kept within [0, 1] (NaN becomes 0), so the weighted sum of
    // two channels always lies within 0..255.
    MixOperationData(const Color& color, const Color& other, double amount);

    // The result over the operands' values.
    Quilt::Rgba apply(const Quilt::Rgba& first, const Quilt::Rgba& second) const;
    Quilt::Rgba resolve() const;
    ColorData* toRgba() const override;
    QString toString() const override;
    bool equals(const ColorData* other) const override;

    Color color;
    Color other;
    double amount;
    int nesting;
};

} // namespace Quilt
