/*
 * Implements Color as a handle to a shared, immutable tree of nodes: RGBA and custom leaves, plus
 * add, subtract, multiply, set and mix nodes that keep their operands and a precomputed nesting
 * depth. Factories refuse any tree deeper than MaxColorNesting, which keeps the recursive
 * resolution, comparison and printing bounded. Resolution runs through resolveNode, which values
 * operands either plainly or through a ColorSubstitution consulted at every level. The stream form
 * is a tag followed by the node's fields. One templated reader parses it from a QDataStream or a
 * ByteReader, either building or only skipping, and can share colours already read through a pool
 * keyed by their stored bytes.
 */
#include "color.h"
#include "bytereader_p.h"
#include "color_p.h"
#include "colorprovider_p.h"
#include "logging_p.h"
#include "streamreaders_p.h"

#include <QDataStream>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Quilt
{

namespace
{

// Registered at load time so that a QVariant holding a colour can be read
// back from a stream, which looks the type up by its name.
const int colorMetaTypeId = qRegisterMetaType<Quilt::Color>("Quilt::Color");

// The channels of an operand; an operand without a colour counts as 0 in all.
Quilt::Rgba channels(const Color& color)
{
    // A custom colour whose provider gives no value also lands here and counts as all zeros.
    return resolveColor(color.data()).value_or(Quilt::Rgba {});
}

template<typename Operation> Quilt::Rgba combine(const Quilt::Rgba& c, const Quilt::Rgba& o, Operation operation)
{
    // The operation sees one channel pair at a time, in the order red, green, blue, alpha.
    return { operation(c.r, o.r), operation(c.g, o.g), operation(c.b, o.b), operation(c.a, o.a) };
}

// A node of kind Rgba for a resolved value, as toRgba() hands out.
ColorData* rgbaNode(const std::optional<Quilt::Rgba>& value)
{
    // The caller takes the new node. No value gives null, which a Color holds as the empty colour.
    return value ? new RgbaData(*value) : nullptr;
}

QString channelText(const std::optional<quint8>& channel)
{
    return channel ? QString::number(*channel) : QStringLiteral("None");
}

bool fuzzyEqual(double a, double b)
{
    // The tolerance is relative: the difference must be within 1e-12 of the smaller magnitude. For
    // 0.5 and 0.5 + 1e-13, 1e-13 × 1e12 = 0.1, which is ≤ 0.5, so they are equal. Zero equals only
    // exact zero, because the bound then is 0.
    return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b));
}

int nestingOver(const Color& color, const Color& other = Color())
{
    // Leaves and empty colours count 0. An operation over two RGBA colours therefore has nesting
    // 1, and one over that result and a leaf has nesting 2.
    return 1 + std::max(colorNesting(color.data()), colorNesting(other.data()));
}

// Whether an operation over these operands stays within the nesting that the
// readers and the recursive walks allow; warns when it does not.
bool mayNest(const char* operation, const Color& color, const Color& other = Color())
{
    // An operation is refused once its deeper operand already has nesting MaxColorNesting, since
    // the result would be one level deeper.
    if (nestingOver(color, other) <= MaxColorNesting) {
        return true;
    }
    qCWarning(lcGeneral) << "Refusing colour operation" << operation << "nested deeper than" << MaxColorNesting
                         << "levels";
    return false;
}

double boundedAmount(double amount)
{
    // NaN fails both comparisons inside std::clamp and would come through unchanged, so it is
    // mapped to 0 first. Otherwise 1.5 gives 1 and -0.2 gives 0.
    if (std::isnan(amount)) {
        return 0.0;
    }
    return std::clamp(amount, 0.0, 1.0);
}

void writeChannel(QDataStream& stream, const std::optional<quint8>& channel)
{
    // A present channel is written as a flag byte 1 followed by its value. An absent one is the
    // single byte 0, which readChannel reads back.
    stream << quint8(channel ? 1 : 0);
    if (channel) {
        stream << *channel;
    }
}

// Reading builds the colour; skipping only moves past it, checking it as
// reading would, without allocating anything.
enum class Reading
{
    Build,
    Skip,
};

template<Reading Mode, typename Source> void readText(Source& source, QString& text)
{
    // Skip mode is only used with ByteReader, the only source that offers skipString.
    if constexpr (Mode == Reading::Build) {
        source.readString(text);
    } else {
        source.skipString();
    }
}

// The count in front of a stored string list. Room is never reserved for it:
// a corrupt count must not turn into a huge allocation.
template<typename Source> qint64 readListCount(Source& source)
{
    // This follows QDataStream's container count. The value 0xfffffffe announces a 64-bit count
    // only when the source's version knows extended sizes; otherwise that value is the count
    // itself.
    const quint32 count32 = source.template read<quint32>();
    qint64 count = count32;
    if (count32 == 0xfffffffeu && source.hasExtendedSizes()) {
        count = source.template read<qint64>();
    }
    // A negative 64-bit count cannot be a size. Returning 0 on any failure keeps the caller's loop
    // from running.
    if (source.ok() && count < 0) {
        source.fail(QDataStream::ReadCorruptData);
    }
    return source.ok() ? count : 0;
}

template<typename Source> std::optional<quint8> readChannel(Source& source)
{
    // A zero flag means the channel is absent; any other flag means a value byte follows.
    if (source.template read<quint8>() == 0) {
        return std::nullopt;
    }
    return source.template read<quint8>();
}

template<Reading Mode, typename Source>
void readStoredColor(Source& source, Color& color, int depth, detail::ColorPool* colors);
void readPooledColor(detail::ByteReader& reader, Color& color, int depth, detail::ColorPool* colors);

// Reads one operand one level deeper; false once the source is not Ok.
template<Reading Mode, typename Source>
bool readOperand(Source& source, Color& operand, int depth, detail::ColorPool* colors)
{
    // The top-level colour is depth 0. Input nested beyond the limit fails as corrupt before
    // recursing, so hostile bytes cannot deepen the stack past the bound that the factories
    // enforce.
    if (depth + 1 > MaxColorNesting) {
        source.fail(QDataStream::ReadCorruptData);
        return false;
    }
    // Only a ByteReader build with a pool shares operands, each operand looked up separately.
    // Stream reads and skips read operands directly.
    if constexpr (Mode == Reading::Build && std::is_same_v<Source, detail::ByteReader>) {
        if (colors) {
            readPooledColor(source, operand, depth + 1, colors);
            return source.ok();
        }
    }
    readStoredColor<Mode>(source, operand, depth + 1, colors);
    return source.ok();
}

// The one reader of the stored form. Leaves the target unchanged unless a
// whole colour was read.
template<Reading Mode, typename Source>
void readStoredColor(Source& source, Color& color, int depth, detail::ColorPool* colors)
{
    constexpr bool build = Mode == Reading::Build;
    // The tag is the Color::Type value that operator<< writes first.
    const qint32 tag = source.template read<qint32>();
    if (!source.ok()) {
        return;
    }
    switch (tag) {
    case Color::Empty:
        // The empty colour has no payload after its tag.
        if constexpr (build) {
            color = Color();
        }
        return;
    case Color::Rgba: {
        const quint8 r = source.template read<quint8>();
        const quint8 g = source.template read<quint8>();
        const quint8 b = source.template read<quint8>();
        const quint8 a = source.template read<quint8>();
        // The four bytes are consumed even when skipping. After a failed read the target keeps its
        // previous value.
        if (build && source.ok()) {
            color = Color::rgba(r, g, b, a);
        }
        return;
    }
    case Color::Custom: {
        // When skipping, the string is passed over and provider stays empty.
        QString provider;
        readText<Mode>(source, provider);
        // The count is read only when the provider string was read whole.
        const qint64 count = source.ok() ? readListCount(source) : 0;
        QStringList arguments;
        // The loop ends at the first failure, so a corrupt, huge count costs only reads that fail.
        for (qint64 i = 0; i < count && source.ok(); ++i) {
            QString item;
            readText<Mode>(source, item);
            if (build && source.ok()) {
                arguments.append(item);
            }
        }
        if (build && source.ok()) {
            color = Color::custom(provider, arguments);
        }
        return;
    }
    case Color::Add:
    case Color::Subtract:
    case Color::Multiply: {
        Color first;
        Color second;
        // The second operand is not read if the first one failed.
        if (!readOperand<Mode>(source, first, depth, colors) || !readOperand<Mode>(source, second, depth, colors)) {
            return;
        }
        // Rebuilding goes through the factories, so nesting is recomputed and checked again.
        if constexpr (build) {
            if (tag == Color::Add) {
                color = Color::add(first, second);
            } else if (tag == Color::Subtract) {
                color = Color::subtract(first, second);
            } else {
                color = Color::multiply(first, second);
            }
        }
        return;
    }
    case Color::Set: {
        Color base;
        if (!readOperand<Mode>(source, base, depth, colors)) {
            return;
        }
        // After a failure each read yields 0, so readChannel gives no value; the status is checked
        // once below.
        const std::optional<quint8> r = readChannel(source);
        const std::optional<quint8> g = readChannel(source);
        const std::optional<quint8> b = readChannel(source);
        const std::optional<quint8> a = readChannel(source);
        if (build && source.ok()) {
            color = Color::set(base, r, g, b, a);
        }
        return;
    }
    case Color::Mix: {
        Color first;
        Color second;
        if (!readOperand<Mode>(source, first, depth, colors) || !readOperand<Mode>(source, second, depth, colors)) {
            return;
        }
        // The amount is the raw big-endian double. mix() then clamps it, and turns NaN into 0.
        const double amount = source.readDouble();
        if (build && source.ok()) {
            color = Color::mix(first, second, amount);
        }
        return;
    }
    default:
        // Without knowing the kind, the rest cannot be read in step.
        source.fail(QDataStream::ReadCorruptData);
        return;
    }
}

// First a skip pass checks the colour and measures it, and its exact bytes become the pool key. On
// a hit the shared colour is returned. On a miss the reader rewinds and builds, passing the pool
// down so that operands are pooled too.
void readPooledColor(detail::ByteReader& reader, Color& color, int depth, detail::ColorPool* colors)
{
    // Found by its bytes: a colour stored before is shared, not built again.
    const qint64 start = reader.position();
    Color skipped;
    readStoredColor<Reading::Skip>(reader, skipped, depth, nullptr);
    if (!reader.ok()) {
        return;
    }
    const qint64 end = reader.position();
    const QByteArrayView stored = reader.span(start, end);
    const auto known = colors->constFind(stored);
    if (known != colors->cend()) {
        color = *known;
        return;
    }
    // The rewind takes effect because the reader is still ok and start lies before the current
    // position.
    reader.rewind(start);
    Color built;
    readStoredColor<Reading::Build>(reader, built, depth, colors);
    if (reader.ok()) {
        // Operands were inserted while building, so the pool fills from the innermost nodes
        // outward.
        colors->insert(stored, built);
        color = built;
    }
}

} // namespace

namespace detail
{
// With a pool, identical colours read through the same pool share their nodes instead of each
// getting copies.
void readColor(ByteReader& reader, Color& color, ColorPool* colors)
{
    if (colors) {
        readPooledColor(reader, color, 0, colors);
    } else {
        readStoredColor<Reading::Build>(reader, color, 0, nullptr);
    }
}

// The skip applies the same checks as reading, including the depth limit, without allocating
// anything.
void skipColor(ByteReader& reader)
{
    Color skipped;
    readStoredColor<Reading::Skip>(reader, skipped, 0, nullptr);
}
} // namespace detail

// ColorSubstitution

ColorSubstitution::~ColorSubstitution() = default;

// ColorData

ColorData::ColorData(int type)
    : type(type)
{ }

ColorData::~ColorData() = default;

// RgbaData

RgbaData::RgbaData(quint8 r, quint8 g, quint8 b, quint8 a)
    : ColorData(Color::Rgba)
    , value { r, g, b, a }
{ }

RgbaData::RgbaData(const Quilt::Rgba& value)
    : ColorData(Color::Rgba)
    , value(value)
{ }

// Color::toRgba returns an RGBA colour as it is, so only a direct call makes this copy.
ColorData* RgbaData::toRgba() const
{
    return rgbaNode(value);
}

QString RgbaData::toString() const
{
    // For example, opaque red prints as "RGBA, 255, 0, 0, 255".
    return QStringLiteral("RGBA, %1, %2, %3, %4").arg(value.r).arg(value.g).arg(value.b).arg(value.a);
}

bool RgbaData::equals(const ColorData* other) const
{
    // Color::operator== checks that the types match before calling equals, which makes the
    // static_cast valid; every equals below relies on this.
    return value == static_cast<const RgbaData*>(other)->value;
}

// CustomData

CustomData::CustomData(const QString& source, const QStringList& arguments)
    : ColorData(Color::Custom)
    , source(source)
    , arguments(arguments)
{ }

std::optional<Quilt::Rgba> CustomData::resolve() const
{
    // The value is asked for afresh on each resolution and may be absent.
    return resolveCustomColor(source, arguments);
}

ColorData* CustomData::toRgba() const
{
    return rgbaNode(resolve());
}

QString CustomData::toString() const
{
    return QStringLiteral("Custom, source: %1, arguments: %2").arg(source, arguments.join(QStringLiteral(", ")));
}

bool CustomData::equals(const ColorData* other) const
{
    const auto* custom = static_cast<const CustomData*>(other);
    // Arguments compare in order, so the same arguments in another order make a different colour.
    return source == custom->source && arguments == custom->arguments;
}

// ColorOperationData and the binary operations

ColorOperationData::ColorOperationData(int type, const Color& color, const Color& other)
    : ColorData(type)
    , color(color)
    , other(other)
    , nesting(nestingOver(color, other))
{ }

ColorOperationData::~ColorOperationData() = default;

// Add, subtract and multiply share this test; the caller's type check tells them apart.
bool ColorOperationData::equals(const ColorData* other) const
{
    const auto* operation = static_cast<const ColorOperationData*>(other);
    return color == operation->color && this->other == operation->other;
}

AddOperationData::AddOperationData(const Color& color, const Color& other)
    : ColorOperationData(Color::Add, color, other)
{ }

Quilt::Rgba AddOperationData::apply(const Quilt::Rgba& first, const Quilt::Rgba& second) const
{
    // Channels saturate: 200 + 100 gives 255.
    return combine(first, second, [](int c, int o) { return quint8(std::min(c + o, 255)); });
}

Quilt::Rgba AddOperationData::resolve() const
{
    // The value is recomputed from the operands on every call, never cached.
    return apply(channels(color), channels(other));
}

ColorData* AddOperationData::toRgba() const
{
    return rgbaNode(resolve());
}

QString AddOperationData::toString() const
{
    return QStringLiteral("Add, color: %1, other: %2").arg(color.toString(), other.toString());
}

SubtractOperationData::SubtractOperationData(const Color& color, const Color& other)
    : ColorOperationData(Color::Subtract, color, other)
{ }

Quilt::Rgba SubtractOperationData::apply(const Quilt::Rgba& first, const Quilt::Rgba& second) const
{
    // Results floor at zero: 50 − 80 gives 0, while 80 − 50 gives 30.
    return combine(first, second, [](int c, int o) { return quint8(c > o ? c - o : 0); });
}

Quilt::Rgba SubtractOperationData::resolve() const
{
    return apply(channels(color), channels(other));
}

ColorData* SubtractOperationData::toRgba() const
{
    return rgbaNode(resolve());
}

QString SubtractOperationData::toString() const
{
    return QStringLiteral("Subtract, color: %1, other: %2").arg(color.toString(), other.toString());
}

MultiplyOperationData::MultiplyOperationData(const Color& color, const Color& other)
    : ColorOperationData(Color::Multiply, color, other)
{ }

Quilt::Rgba MultiplyOperationData::apply(const Quilt::Rgba& first, const Quilt::Rgba& second) const
{
    // Evaluated in this order and truncated on purpose: stored styles were
    // tuned against these values, which differ from exact integer maths for
    // some pairs (17 and 195 give 12, not 13).
    return combine(first, second, [](int c, int o) {
        const double product = (c / 255.0) * (o / 255.0) * 255.0;
        return quint8(std::clamp(int(product), 0, 255));
    });
}

Quilt::Rgba MultiplyOperationData::resolve() const
{
    return apply(channels(color), channels(other));
}

ColorData* MultiplyOperationData::toRgba() const
{
    return rgbaNode(resolve());
}

QString MultiplyOperationData::toString() const
{
    return QStringLiteral("Multiply, color: %1, other: %2").arg(color.toString(), other.toString());
}

// SetOperationData

SetOperationData::SetOperationData(const Color& color, std::optional<quint8> r, std::optional<quint8> g,
                                   std::optional<quint8> b, std::optional<quint8> a)
    : ColorData(Color::Set)
    , color(color)
    , r(r)
    , g(g)
    , b(b)
    , a(a)
    , nesting(nestingOver(color))
{ }

Quilt::Rgba SetOperationData::apply(const Quilt::Rgba& base) const
{
    // Unset channels keep the base's value: with only a = 128 given, red stays red and just its
    // alpha becomes 128.
    return { r.value_or(base.r), g.value_or(base.g), b.value_or(base.b), a.value_or(base.a) };
}

Quilt::Rgba SetOperationData::resolve() const
{
    return apply(channels(color));
}

ColorData* SetOperationData::toRgba() const
{
    return rgbaNode(resolve());
}

QString SetOperationData::toString() const
{
    // Absent channels print as "None".
    return QStringLiteral("Set, color: %1, r: %2, g: %3, b: %4, a: %5")
        .arg(color.toString(), channelText(r), channelText(g), channelText(b), channelText(a));
}

bool SetOperationData::equals(const ColorData* other) const
{
    const auto* set = static_cast<const SetOperationData*>(other);
    // Two absent channels compare equal; a present channel equals only the same value.
    return color == set->color && r == set->r && g == set->g && b == set->b && a == set->a;
}

// MixOperationData

MixOperationData::MixOperationData(const Color& color, const Color& other, double amount)
    : ColorData(Color::Mix)
    , color(color)
    , other(other)
    , amount(boundedAmount(amount))
    , nesting(nestingOver(color, other))
{ }

Quilt::Rgba MixOperationData::apply(const Quilt::Rgba& first, const Quilt::Rgba& second) const
{
    const double keep = 1.0 - amount;
    const double take = amount;
    // Each result is truncated: with amount 0.25, 200 and 0 give 150, and with amount 0.5, 1 and 2
    // give 1.5, stored as 1.
    return combine(first, second, [keep, take](int c, int o) { return quint8(int(c * keep + o * take)); });
}

Quilt::Rgba MixOperationData::resolve() const
{
    return apply(channels(color), channels(other));
}

ColorData* MixOperationData::toRgba() const
{
    return rgbaNode(resolve());
}

QString MixOperationData::toString() const
{
    return QStringLiteral("Mix, color: %1, other: %2, amount: %3")
        .arg(color.toString(), other.toString(), QString::number(amount, 'g', 6));
}

bool MixOperationData::equals(const ColorData* other) const
{
    const auto* mix = static_cast<const MixOperationData*>(other);
    // Only the amount, being a double, is compared with a tolerance; the operands must match
    // exactly.
    return color == mix->color && this->other == mix->other && fuzzyEqual(amount, mix->amount);
}

// Operation nodes answer from the depth stored at construction, so no subtree is walked.
int colorNesting(const ColorData* data)
{
    if (!data) {
        return 0;
    }
    switch (data->type) {
    case Color::Add:
    case Color::Subtract:
    case Color::Multiply:
        return static_cast<const ColorOperationData*>(data)->nesting;
    case Color::Set:
        return static_cast<const SetOperationData*>(data)->nesting;
    case Color::Mix:
        return static_cast<const MixOperationData*>(data)->nesting;
    // Leaves and kinds not listed count as depth 0.
    default:
        return 0;
    }
}

namespace
{
// The value of a node whose operands' values `operand` gives: the one walk
// of plain resolution and of resolution with substitutes.
template<typename Operand> std::optional<Quilt::Rgba> resolveNode(const ColorData* data, Operand operand)
{
    // Leaves resolve themselves, and a custom leaf may give no value. Operations always give a
    // value, because `operand` turns a missing operand into zeros.
    switch (data->type) {
    case Color::Rgba:
        return static_cast<const RgbaData*>(data)->resolve();
    case Color::Custom:
        return static_cast<const CustomData*>(data)->resolve();
    case Color::Add: {
        const auto* node = static_cast<const AddOperationData*>(data);
        return node->apply(operand(node->color), operand(node->other));
    }
    case Color::Subtract: {
        const auto* node = static_cast<const SubtractOperationData*>(data);
        return node->apply(operand(node->color), operand(node->other));
    }
    case Color::Multiply: {
        const auto* node = static_cast<const MultiplyOperationData*>(data);
        return node->apply(operand(node->color), operand(node->other));
    }
    case Color::Set: {
        const auto* node = static_cast<const SetOperationData*>(data);
        return node->apply(operand(node->color));
    }
    case Color::Mix: {
        const auto* node = static_cast<const MixOperationData*>(data);
        return node->apply(operand(node->color), operand(node->other));
    }
    default:
        break;
    }
    // A node of a kind this build does not know: its own answer, without
    // substitutes below it.
    const Color resolved(data->toRgba());
    return resolved.isValid()
        ? std::optional<Quilt::Rgba>(Quilt::Rgba { quint8(resolved.red()), quint8(resolved.green()),
                                                   quint8(resolved.blue()), quint8(resolved.alpha()) })
        : std::nullopt;
}

std::optional<Quilt::Rgba> resolveSubstituted(const Color& color, const ColorSubstitution& substitution)
{
    if (!color.isValid()) {
        return std::nullopt;
    }
    // The substitution is asked at every level before descending, so a substitute for a node
    // replaces its whole subtree.
    if (const std::optional<Quilt::Rgba> value = substitution.substitute(color)) {
        return value;
    }
    // Nesting is bounded when colours are made, and so is this recursion.
    return resolveNode(color.data(), [&substitution](const Color& operand) {
        // An operand without a value counts as zeros, as in plain resolution.
        return resolveSubstituted(operand, substitution).value_or(Quilt::Rgba {});
    });
}
} // namespace

std::optional<Quilt::Rgba> resolveColor(const ColorData* data)
{
    if (!data) {
        return std::nullopt;
    }
    // Passing channels makes each operand resolve through resolveColor again, which is the plain
    // recursion.
    return resolveNode(data, channels);
}

// Color

Color::Color(ColorData* data)
    : d(data)
{ }

bool Color::operator==(const Color& other) const
{
    // Both empty, or the very same shared node: equal without any walk.
    if (d == other.d) {
        return true;
    }
    if (!d || !other.d) {
        return false;
    }
    // Equality is structural, so two separately built rgba(1, 2, 3, 4) are equal.
    return d->type == other.d->type && d->equals(other.d.data());
}

Color::Type Color::type() const
{
    return d ? Type(d->type) : Empty;
}

int Color::red() const
{
    // Only a stored RGBA node reports channels; any other kind gives 0 here even when it would
    // resolve, so call toRgba() first.
    return type() == Rgba ? static_cast<const RgbaData*>(d.data())->value.r : 0;
}

int Color::green() const
{
    return type() == Rgba ? static_cast<const RgbaData*>(d.data())->value.g : 0;
}

int Color::blue() const
{
    return type() == Rgba ? static_cast<const RgbaData*>(d.data())->value.b : 0;
}

int Color::alpha() const
{
    return type() == Rgba ? static_cast<const RgbaData*>(d.data())->value.a : 0;
}

Color Color::toRgba() const
{
    // Empty and RGBA colours share their node. Other kinds get a fresh RGBA node, or become empty
    // when they do not resolve.
    if (!d || d->type == Rgba) {
        return *this;
    }
    return Color(d->toRgba());
}

QColor Color::toQColor() const
{
    const std::optional<Quilt::Rgba> resolved = resolveColor(d.data());
    if (!resolved) {
        // Operations always resolve, so only empty colours, unresolvable custom colours and
        // unknown kinds become transparent.
        return QColor(Qt::transparent);
    }
    return QColor(resolved->r, resolved->g, resolved->b, resolved->a);
}

QColor Color::toQColor(const ColorSubstitution& substitution) const
{
    const std::optional<Quilt::Rgba> resolved = resolveSubstituted(*this, substitution);
    if (!resolved) {
        return QColor(Qt::transparent);
    }
    return QColor(resolved->r, resolved->g, resolved->b, resolved->a);
}

QString Color::toString() const
{
    if (!d) {
        return QStringLiteral("Color(Empty)");
    }
    return QStringLiteral("Color(") + d->toString() + QLatin1Char(')');
}

Color Color::rgba(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    return Color(new RgbaData(r, g, b, a));
}

Color Color::custom(const QString& source, const QList<QString>& arguments)
{
    ensureColorProviderRegistry();
    return Color(new CustomData(source, arguments));
}

Color Color::add(const Color& color, const Color& other)
{
    // A refused operation gives an empty colour after the warning, never a deeper tree.
    if (!mayNest("add", color, other)) {
        return Color();
    }
    return Color(new AddOperationData(color, other));
}

Color Color::subtract(const Color& color, const Color& other)
{
    if (!mayNest("subtract", color, other)) {
        return Color();
    }
    return Color(new SubtractOperationData(color, other));
}

Color Color::multiply(const Color& color, const Color& other)
{
    if (!mayNest("multiply", color, other)) {
        return Color();
    }
    return Color(new MultiplyOperationData(color, other));
}

Color Color::set(const Color& color, std::optional<unsigned char> r, std::optional<unsigned char> g,
                 std::optional<unsigned char> b, std::optional<unsigned char> a)
{
    if (!mayNest("set", color)) {
        return Color();
    }
    return Color(new SetOperationData(color, r, g, b, a));
}

Color Color::mix(const Color& color, const Color& other, double amount)
{
    if (!mayNest("mix", color, other)) {
        return Color();
    }
    return Color(new MixOperationData(color, other, amount));
}

// Stream and debug forms

QDataStream& operator<<(QDataStream& stream, const Color& color)
{
    const ColorData* data = color.d.data();
    // The tag goes first and the payload after, in the order readStoredColor reads them; an empty
    // colour is the tag alone.
    stream << qint32(color.type());
    switch (color.type()) {
    case Color::Empty:
        break;
    case Color::Rgba: {
        const auto* rgba = static_cast<const RgbaData*>(data);
        stream << rgba->value.r << rgba->value.g << rgba->value.b << rgba->value.a;
        break;
    }
    case Color::Custom: {
        const auto* custom = static_cast<const CustomData*>(data);
        // QDataStream writes the list with a count in front, which readListCount reads back,
        // including its 64-bit form.
        stream << custom->source << custom->arguments;
        break;
    }
    case Color::Add:
    case Color::Subtract:
    case Color::Multiply: {
        const auto* operation = static_cast<const ColorOperationData*>(data);
        // Operands are written recursively, first the colour and then the other.
        stream << operation->color << operation->other;
        break;
    }
    case Color::Set: {
        const auto* set = static_cast<const SetOperationData*>(data);
        stream << set->color;
        writeChannel(stream, set->r);
        writeChannel(stream, set->g);
        writeChannel(stream, set->b);
        writeChannel(stream, set->a);
        break;
    }
    case Color::Mix: {
        const auto* mix = static_cast<const MixOperationData*>(data);
        stream << mix->color << mix->other << mix->amount;
        break;
    }
    }
    return stream;
}

QDataStream& operator>>(QDataStream& stream, Color& color)
{
    detail::StreamSource source(stream);
    // A stream read starts at depth 0 without a pool. On failure the stream's status is set and
    // the colour is left unchanged.
    readStoredColor<Reading::Build>(source, color, 0, nullptr);
    return stream;
}

QDebug& operator<<(QDebug& debug, const Color& color)
{
    // This prints the same text as toString, for example "Color(Empty)".
    debug << color.toString();
    return debug;
}

} // namespace Quilt
