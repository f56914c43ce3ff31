/*
 * Tests Quilt::Color, a value that is empty, a plain RGBA, a custom colour named by a source and
 * argument strings, or an operation (add, subtract, multiply, set, mix) over operand colours. Rows
 * are built from the shared red, blue, grey, nested and everyKind helpers and checked through the
 * getters, through resolution to RGBA or QColor (optionally with a ColorSubstitution), and through
 * equality and text. The QDataStream encoding is pinned byte for byte, and truncated, corrupt and
 * over-deep input must fail and leave the target untouched. A nesting bound of 64 levels is
 * enforced both when reading a stream and when building through the factories.
 */
#include "color.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QTest>

#include <limits>

using Quilt::Color;

namespace
{

// Full-alpha primaries reused by many rows; blue is also the second operand at every level of
// nested().
const Color red = Color::rgba(255, 0, 0, 255);
const Color blue = Color::rgba(0, 0, 255, 255);

// All four channels, alpha included, get the same value, so each expected result reads as one
// number per channel: grey(200) plus grey(100) gives 255 in all four.
Color grey(unsigned char value)
{
    return Color::rgba(value, value, value, value);
}

// Uses the stream's default version; streamBytes compares this output byte for byte, so any change
// to the encoding shows up there first.
QByteArray write(const Color& color)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << color;
    return bytes;
}

// Colours nested through their first operand, `levels` operations deep.
Color nested(int levels)
{
    // Each level wraps the previous result as the first operand of a 0.25 mix with blue. nested(0)
    // is red itself, and nested(64) is the deepest value that streamRoundTrip reads back.
    Color color = red;
    for (int i = 0; i < levels; ++i) {
        color = Color::mix(color, blue, 0.25);
    }
    return color;
}

// A colour that uses every kind, custom colours and invalid operands included.
Color everyKind()
{
    // Built only to be serialised and compared; whether a provider of this name exists does not
    // matter here.
    const Color custom
        = Color::custom(QStringLiteral("loompalette"), { QStringLiteral("Active"), QStringLiteral("View") });
    // Green and alpha are left absent, so the encoding holds both present and absent channel
    // markers.
    const Color set = Color::set(Color::subtract(red, custom), 10, std::nullopt, 30, std::nullopt);
    // The empty Color() operand puts the empty tag inside an operation.
    return Color::mix(Color::add(set, Color()), Color::multiply(blue, red), 0.75);
}

} // namespace

// Each private slot is one test; a slot with a matching _data slot runs once per row added there,
// and reads the row through QFETCH.
class tst_Color : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void invalidColor();
    void kindsAndGetters_data();
    void kindsAndGetters();
    void valueSemantics();
    void resolution_data();
    void resolution();
    void customColorWarnsOnEveryResolution();
    void substitution_data();
    void substitution();
    void substitutionOutermostFirst();
    void equality_data();
    void equality();
    void text_data();
    void text();
    void debugOperator();
    void streamBytes_data();
    void streamBytes();
    void streamRoundTrip_data();
    void streamRoundTrip();
    void variantRoundTrip();
    void readNormalisesMixAmount();
    void truncatedStream();
    void corruptStream_data();
    void corruptStream();
    void nestingBound();
    void buildingBeyondTheBound_data();
    void buildingBeyondTheBound();
    void longChainDoesNotCrash();
};

// An empty colour resolves to transparent, and toRgba gives an invalid colour rather than black.
// All channel getters read 0, and a colour built from nullptr is empty as well.
void tst_Color::invalidColor()
{
    const Color color;
    QVERIFY(!color.isValid());
    QCOMPARE(color, Color());
    QCOMPARE(color.type(), Color::Empty);
    QCOMPARE(color.toString(), QStringLiteral("Color(Empty)"));
    QCOMPARE(color.toQColor(), QColor(Qt::transparent));
    QVERIFY(!color.toRgba().isValid());
    QCOMPARE(color.red() + color.green() + color.blue() + color.alpha(), 0);
    QVERIFY(!Color(nullptr).isValid());
}

void tst_Color::kindsAndGetters_data()
{
    QTest::addColumn<Color>("color");
    QTest::addColumn<Color::Type>("type");
    QTest::addColumn<QList<int>>("channels");

    // Custom colours and operations report 0 from every getter, because the getters read only
    // stored RGBA channels.
    const QList<int> none { 0, 0, 0, 0 };
    QTest::newRow("rgba") << Color::rgba(1, 2, 3, 4) << Color::Rgba << QList<int> { 1, 2, 3, 4 };
    QTest::newRow("custom") << Color::custom(QStringLiteral("p"), {}) << Color::Custom << none;
    // The getters never resolve, even where the result is plain.
    QTest::newRow("add") << Color::add(red, blue) << Color::Add << none;
    QTest::newRow("subtract") << Color::subtract(red, blue) << Color::Subtract << none;
    QTest::newRow("multiply") << Color::multiply(red, blue) << Color::Multiply << none;
    QTest::newRow("set") << Color::set(red, 1, 2, 3, 4) << Color::Set << none;
    QTest::newRow("mix") << Color::mix(red, blue, 0.5) << Color::Mix << none;
}

void tst_Color::kindsAndGetters()
{
    QFETCH(Color, color);
    QFETCH(Color::Type, type);
    QFETCH(QList<int>, channels);

    QVERIFY(color.isValid());
    QCOMPARE(color.type(), type);
    QCOMPARE((QList<int> { color.red(), color.green(), color.blue(), color.alpha() }), channels);
}

void tst_Color::valueSemantics()
{
    // Copies are independent: resetting a leaves copy unchanged. A moved-from colour is empty, and
    // move assignment swaps, so the source ends up with the target's red.
    Color a = red;
    const Color copy = a;
    QCOMPARE(copy, red);

    a = Color();
    QVERIFY(!a.isValid());
    QCOMPARE(copy, red);

    a = blue;
    Color moved = std::move(a);
    QCOMPARE(moved, blue);
    QVERIFY(!a.isValid()); // NOLINT(bugprone-use-after-move)

    Color source = Color();
    Color target = red;
    target = std::move(source);
    QVERIFY(!target.isValid());
    QCOMPARE(source, red); // the source holds the target's former data
}

void tst_Color::resolution_data()
{
    QTest::addColumn<Color>("color");
    QTest::addColumn<QColor>("expected");

    // Feeds the NaN row below, where the amount counts as 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("rgba") << Color::rgba(1, 2, 3, 4) << QColor(1, 2, 3, 4);
    // Channels saturate: 200 + 100 is clamped to 255, and the row after shows that each channel is
    // added separately.
    QTest::newRow("add saturates") << Color::add(grey(200), grey(100)) << QColor(255, 255, 255, 255);
    QTest::newRow("add per channel") << Color::add(Color::rgba(1, 2, 3, 4), Color::rgba(10, 20, 30, 40))
                                     << QColor(11, 22, 33, 44);
    QTest::newRow("add invalid operand") << Color::add(red, Color()) << QColor(255, 0, 0, 255);
    // Subtraction floors at 0. In the next row, 50-10=40, 60-60=0, 70-80 floors to 0 and 80-1=79.
    QTest::newRow("subtract floors at 0") << Color::subtract(grey(100), grey(200)) << QColor(0, 0, 0, 0);
    QTest::newRow("subtract") << Color::subtract(Color::rgba(50, 60, 70, 80), Color::rgba(10, 60, 80, 1))
                              << QColor(40, 0, 0, 79);
    // These rows pin the rounding of the product. Each result is truncated, so 17 with 195 gives
    // 12, not 13.
    QTest::newRow("multiply 128 128") << Color::multiply(grey(128), grey(128)) << QColor(64, 64, 64, 64);
    QTest::newRow("multiply 255 128") << Color::multiply(grey(255), grey(128)) << QColor(128, 128, 128, 128);
    QTest::newRow("multiply 1 1") << Color::multiply(grey(1), grey(1)) << QColor(0, 0, 0, 0);
    QTest::newRow("multiply 17 195 truncates") << Color::multiply(grey(17), grey(195)) << QColor(12, 12, 12, 12);
    // An empty operand counts as 0 in every channel, which zeroes a product, while add with an
    // empty operand keeps red unchanged.
    QTest::newRow("multiply invalid operand") << Color::multiply(red, Color()) << QColor(0, 0, 0, 0);
    // Only the channels given are replaced: red keeps 255 and 0, green becomes 128 and alpha 7.
    QTest::newRow("set some channels") << Color::set(red, std::nullopt, 128, std::nullopt, 7) << QColor(255, 128, 0, 7);
    // An empty base counts as 0, so every channel that is not given comes out as 0.
    QTest::newRow("set over invalid base")
        << Color::set(Color(), 255, std::nullopt, std::nullopt, std::nullopt) << QColor(255, 0, 0, 0);
    // Halfway between 0 and 255 is 127.5, which comes out as 127.
    QTest::newRow("mix half") << Color::mix(grey(0), grey(255), 0.5) << QColor(127, 127, 127, 127);
    QTest::newRow("mix 0") << Color::mix(red, blue, 0.0) << QColor(255, 0, 0, 255);
    QTest::newRow("mix 1") << Color::mix(red, blue, 1.0) << QColor(0, 0, 255, 255);
    // The amount is clamped to 0..1. 3.5 and 1e300 give the second operand, while -2 and NaN give
    // the first.
    QTest::newRow("mix amount above 1") << Color::mix(grey(10), grey(200), 3.5) << QColor(200, 200, 200, 200);
    QTest::newRow("mix huge amount") << Color::mix(grey(10), grey(200), 1e300) << QColor(200, 200, 200, 200);
    QTest::newRow("mix negative amount") << Color::mix(grey(10), grey(200), -2.0) << QColor(10, 10, 10, 10);
    QTest::newRow("mix NaN amount") << Color::mix(grey(10), grey(200), nan) << QColor(10, 10, 10, 10);
    // The add gives 200 in each channel, and the set turns grey(255) into (0,255,255,255).
    // Multiplying keeps 200 where the factor is 255 and gives 0 where it is 0.
    QTest::newRow("nested") << Color::multiply(Color::add(grey(100), grey(100)), Color::set(grey(255), 0, {}, {}, {}))
                            << QColor(0, 200, 200, 200);
}

void tst_Color::resolution()
{
    QFETCH(Color, color);
    QFETCH(QColor, expected);

    // toRgba must collapse every kind into an Rgba colour, and it must agree with toQColor, which
    // yields an Rgb-spec QColor.
    const Color resolved = color.toRgba();
    QCOMPARE(resolved.type(), Color::Rgba);
    QCOMPARE(resolved, Color::rgba(expected.red(), expected.green(), expected.blue(), expected.alpha()));
    QCOMPARE(color.toQColor(), expected);
    QCOMPARE(color.toQColor().spec(), QColor::Rgb);
}

void tst_Color::customColorWarnsOnEveryResolution()
{
    // A name that no plug-in supplies (the build has a "loompalette" one).
    const Color custom = Color::custom(QStringLiteral("no-such-provider"), { QStringLiteral("Active") });
    const QByteArray warning = "No provider \"no-such-provider\" found";

    // The warning is expected again before each resolution, because it comes on every resolve, not
    // just the first; QTest fails if an expected message never arrives.
    QTest::ignoreMessage(QtWarningMsg, warning.constData());
    QVERIFY(!custom.toRgba().isValid());
    QTest::ignoreMessage(QtWarningMsg, warning.constData());
    QCOMPARE(custom.toQColor(), QColor(Qt::transparent));

    // Inside an operation the unresolved colour counts as 0 in every channel.
    QTest::ignoreMessage(QtWarningMsg, warning.constData());
    QCOMPARE(Color::add(custom, Color::rgba(1, 2, 3, 4)).toQColor(), QColor(1, 2, 3, 4));
}

namespace
{
// Takes one colour (compared by value) as another wherever it occurs.
class Replace final : public Quilt::ColorSubstitution
{
public:
    // Matches a part by Color equality, so a whole operation subtree can be the part replaced.
    Replace(const Color& part, Quilt::Rgba value)
        : m_part(part)
        , m_value(value)
    { }

    // Every call is counted in asked, which substitutionOutermostFirst reads to see how far down
    // the walk went; asked is mutable because substitute is const.
    std::optional<Quilt::Rgba> substitute(const Color& part) const override
    {
        ++asked;
        return part == m_part ? std::optional<Quilt::Rgba>(m_value) : std::nullopt;
    }

    mutable int asked = 0;

private:
    Color m_part;
    Quilt::Rgba m_value;
};

using Build = Color (*)(const Color&);
} // namespace

void tst_Color::substitution_data()
{
    // The build function is carried as an integer, because that is a type QTest can hold in a
    // column; substitution casts it back.
    QTest::addColumn<quintptr>("build");
    // Captureless lambdas convert to the Build function pointer.
    const auto row = [](const char* name, Build build) {
        QTest::newRow(name) << quintptr(build);
    };
    row("the colour itself", [](const Color& c) { return c; });
    row("add", [](const Color& c) { return Color::add(c, grey(10)); });
    row("subtract", [](const Color& c) { return Color::subtract(grey(250), c); });
    row("multiply", [](const Color& c) { return Color::multiply(c, grey(200)); });
    row("set", [](const Color& c) { return Color::set(c, std::nullopt, 7, std::nullopt, 128); });
    row("mix", [](const Color& c) { return Color::mix(blue, c, 0.3); });
    row("both operands", [](const Color& c) { return Color::mix(c, c, 0.5); });
    row("nested",
        [](const Color& c) { return Color::add(Color::mix(red, Color::set(c, 1, {}, {}, {}), 0.6), grey(3)); });
}

// A part taken as another value resolves, inside any expression, as that
// value written in its place; the provider of a replaced custom colour is
// never asked (this one has none, and would warn).
void tst_Color::substitution()
{
    QFETCH(quintptr, build);
    // Undoes the cast made in substitution_data; only Build pointers are stored there.
    const auto make = reinterpret_cast<Build>(build);
    const Color scheme = Color::custom(QStringLiteral("no-such-provider"), { QStringLiteral("window") });
    const Replace replace(scheme, { 20, 140, 60, 255 });
    // Any warning fails the test, so the missing-provider warning proves that the provider was
    // never asked.
    QTest::failOnWarning();
    // The substituted expression must resolve exactly like the same expression with the
    // replacement value written in place of the custom colour.
    QCOMPARE(make(scheme).toQColor(replace), make(Color::rgba(20, 140, 60, 255)).toQColor());
    // Parts it does not replace resolve as usual.
    const Replace elsewhere(Color::rgba(1, 2, 3, 4), { 9, 9, 9, 9 });
    const Color plain = make(red);
    // No row builds rgba(1,2,3,4), so this substitution never matches and the result must equal
    // plain resolution.
    QCOMPARE(plain.toQColor(elsewhere), plain.toQColor());
}

void tst_Color::substitutionOutermostFirst()
{
    // The walk asks about a node before its operands, and it stops descending at a match.
    const Color inner = Color::mix(red, blue, 0.5);
    const Color outer = Color::add(inner, grey(1));
    // The whole expression is replaced: nothing within it is asked about.
    const Replace whole(outer, { 5, 6, 7, 8 });
    // One call: the outer expression matches at once.
    QCOMPARE(outer.toQColor(whole), QColor(5, 6, 7, 8));
    QCOMPARE(whole.asked, 1);
    // An operation replaced inside another: its operands are left alone.
    const Replace operand(inner, { 100, 0, 0, 0 });
    // Worked trace: outer is asked (no match), then inner matches and resolves as (100,0,0,0),
    // then grey(1) is asked (no match). The sum is (101,1,1,1) after three calls, and red and blue
    // inside inner are never asked.
    QCOMPARE(outer.toQColor(operand), QColor(101, 1, 1, 1));
    QCOMPARE(operand.asked, 3);
    // An empty colour stays transparent even when a substitution is given.
    QCOMPARE(Color().toQColor(operand), QColor(Qt::transparent));
}

void tst_Color::equality_data()
{
    // Equality is structural: kinds, operand order, custom strings (case-sensitive) and set
    // channels, where absent differs from 0, must all match. A resolved value equal to another
    // colour does not count.
    QTest::addColumn<Color>("a");
    QTest::addColumn<Color>("b");
    QTest::addColumn<bool>("equal");

    const auto custom = [](const QString& source, const QStringList& arguments) {
        return Color::custom(source, arguments);
    };

    QTest::newRow("invalid, invalid") << Color() << Color() << true;
    QTest::newRow("invalid, rgba") << Color() << red << false;
    QTest::newRow("rgba, invalid") << red << Color() << false;
    QTest::newRow("rgba, same channels") << Color::rgba(1, 2, 3, 4) << Color::rgba(1, 2, 3, 4) << true;
    QTest::newRow("rgba, other alpha") << Color::rgba(1, 2, 3, 4) << Color::rgba(1, 2, 3, 5) << false;
    QTest::newRow("structural, not resolved") << Color::add(red, Color()) << red << false;
    QTest::newRow("add, same operands") << Color::add(red, blue) << Color::add(red, blue) << true;
    QTest::newRow("add, swapped operands") << Color::add(red, blue) << Color::add(blue, red) << false;
    QTest::newRow("add, subtract") << Color::add(red, blue) << Color::subtract(red, blue) << false;
    QTest::newRow("multiply, invalid operand")
        << Color::multiply(red, Color()) << Color::multiply(red, Color()) << true;
    QTest::newRow("custom, same") << custom("p", { "a", "b" }) << custom("p", { "a", "b" }) << true;
    QTest::newRow("custom, argument case") << custom("p", { "a", "b" }) << custom("p", { "a", "B" }) << false;
    QTest::newRow("custom, source case") << custom("p", { "a" }) << custom("P", { "a" }) << false;
    QTest::newRow("custom, fewer arguments") << custom("p", { "a", "b" }) << custom("p", { "a" }) << false;
    QTest::newRow("set, same") << Color::set(red, 1, {}, 3, {}) << Color::set(red, 1, {}, 3, {}) << true;
    QTest::newRow("set, absent vs 0") << Color::set(red, 1, {}, 3, {}) << Color::set(red, 1, 0, 3, {}) << false;
    QTest::newRow("set, other base") << Color::set(red, 1, {}, {}, {}) << Color::set(blue, 1, {}, {}, {}) << false;
    // In doubles, 0.1 + 0.2 is not exactly 0.3, so equality here shows that mix amounts are
    // compared fuzzily; 0.31 is still different.
    QTest::newRow("mix, fuzzy amount") << Color::mix(red, blue, 0.3) << Color::mix(red, blue, 0.1 + 0.2) << true;
    QTest::newRow("mix, other amount") << Color::mix(red, blue, 0.3) << Color::mix(red, blue, 0.31) << false;
    // Amounts are clamped when stored, so 7.0 equals 1.0 and -1.0 equals 0.0.
    QTest::newRow("mix, clamped amount") << Color::mix(red, blue, 7.0) << Color::mix(red, blue, 1.0) << true;
    QTest::newRow("mix, zero amounts") << Color::mix(red, blue, 0.0) << Color::mix(red, blue, -1.0) << true;
    QTest::newRow("nested, same") << nested(5) << nested(5) << true;
    QTest::newRow("nested, other depth") << nested(5) << nested(4) << false;
}

void tst_Color::equality()
{
    QFETCH(Color, a);
    QFETCH(Color, b);
    QFETCH(bool, equal);

    // Each row is checked in both directions, with !=, and through QVariant, so QVariant
    // comparison must agree with operator==.
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(QVariant::fromValue(a) == QVariant::fromValue(b), equal);
}

void tst_Color::text_data()
{
    QTest::addColumn<Color>("color");
    QTest::addColumn<QString>("text");

    // The text form is Color(Kind, fields), with operands printed recursively. Custom strings are
    // kept verbatim, so %1 and %2 are not filled in. Mix amounts are printed after clamping, with
    // six significant digits.
    QTest::newRow("invalid") << Color() << "Color(Empty)";
    QTest::newRow("rgba") << red << "Color(RGBA, 255, 0, 0, 255)";
    QTest::newRow("custom") << Color::custom("loompalette", { "Active", "View", "Normal", "Background" })
                            << "Color(Custom, source: loompalette, arguments: Active, View, Normal, Background)";
    QTest::newRow("custom, no arguments") << Color::custom("p", {}) << "Color(Custom, source: p, arguments: )";
    QTest::newRow("custom, placeholders kept")
        << Color::custom("%2", { "%1" }) << "Color(Custom, source: %2, arguments: %1)";
    QTest::newRow("add, invalid operand")
        << Color::add(red, Color()) << "Color(Add, color: Color(RGBA, 255, 0, 0, 255), other: Color(Empty))";
    QTest::newRow("subtract") << Color::subtract(grey(1), grey(2))
                              << "Color(Subtract, color: Color(RGBA, 1, 1, 1, 1), other: Color(RGBA, 2, 2, 2, 2))";
    QTest::newRow("multiply") << Color::multiply(grey(1), grey(2))
                              << "Color(Multiply, color: Color(RGBA, 1, 1, 1, 1), other: Color(RGBA, 2, 2, 2, 2))";
    QTest::newRow("set") << Color::set(Color::rgba(1, 2, 3, 4), 255, std::nullopt, 0, std::nullopt)
                         << "Color(Set, color: Color(RGBA, 1, 2, 3, 4), r: 255, g: None, b: 0, a: None)";
    QTest::newRow("mix") << Color::mix(grey(0), grey(9), 0.5)
                         << "Color(Mix, color: Color(RGBA, 0, 0, 0, 0), other: Color(RGBA, 9, 9, 9, 9), amount: 0.5)";
    QTest::newRow("mix, six digits") << Color::mix(Color(), Color(), 1.0 / 3)
                                     << "Color(Mix, color: Color(Empty), other: Color(Empty), amount: 0.333333)";
    QTest::newRow("mix, clamped") << Color::mix(Color(), Color(), 12.0)
                                  << "Color(Mix, color: Color(Empty), other: Color(Empty), amount: 1)";
    QTest::newRow("nested") << Color::add(Color::set(Color(), {}, {}, {}, 1), red)
                            << "Color(Add, color: Color(Set, color: Color(Empty), r: None, g: None, b: None, a: 1), "
                               "other: Color(RGBA, 255, 0, 0, 255))";
}

void tst_Color::text()
{
    QFETCH(Color, color);
    QFETCH(QString, text);

    QCOMPARE(color.toString(), text);
}

void tst_Color::debugOperator()
{
    QString out;
    {
        // Each QDebug sits in its own scope because it writes into out when it is destroyed.
        QDebug debug(&out);
        debug << red << "next";
    }
    // The default QDebug quotes the text and adds a space after each item; noquote().nospace()
    // below drops both, and the embedded quote character stays unescaped.
    QCOMPARE(out, QStringLiteral("\"Color(RGBA, 255, 0, 0, 255)\" next "));

    out.clear();
    {
        QDebug debug(&out);
        debug.noquote().nospace() << Color::custom("a\"b", {}) << '|';
    }
    QCOMPARE(out, QStringLiteral("Color(Custom, source: a\"b, arguments: )|"));

    out.clear();
    {
        QDebug debug(&out);
        // Through a QVariant, the output must carry both the registered type name and the colour's
        // text.
        debug << QVariant::fromValue(red);
    }
    QVERIFY2(out.contains(QStringLiteral("Quilt::Color")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Color(RGBA, 255, 0, 0, 255)")), qPrintable(out));
}

void tst_Color::streamBytes_data()
{
    QTest::addColumn<Color>("color");
    QTest::addColumn<QByteArray>("hex");

    // Each colour starts with a 32-bit big-endian kind tag, from 0 for empty up to 7 for mix, and
    // then its fields. RGBA is four bytes. A QString is a 32-bit byte length followed by UTF-16,
    // and a list of strings carries a 32-bit count first. Operands are encoded recursively.
    QTest::newRow("invalid") << Color() << QByteArray("00000000");
    QTest::newRow("rgba") << Color::rgba(1, 2, 3, 4) << QByteArray("00000001 01020304");
    QTest::newRow("custom") << Color::custom("a", { "b" })
                            << QByteArray("00000002 00000002 0061 00000001 00000002 0062");
    QTest::newRow("add") << Color::add(Color(), grey(9)) << QByteArray("00000003 00000000 00000001 09090909");
    QTest::newRow("subtract") << Color::subtract(Color(), Color()) << QByteArray("00000004 00000000 00000000");
    QTest::newRow("multiply") << Color::multiply(Color(), Color()) << QByteArray("00000005 00000000 00000000");
    // Each set channel is a presence byte followed by the value if present: r is 01 ff (255), g is
    // 00 (absent), b is 01 00 (0) and a is 00 (absent).
    QTest::newRow("set, absent channels") << Color::set(Color::rgba(1, 2, 3, 4), 255, std::nullopt, 0, std::nullopt)
                                          << QByteArray("00000006 00000001 01020304 01ff 00 0100 00");
    // The amount is written as a big-endian IEEE double; 3fe0000000000000 is 0.5.
    QTest::newRow("mix") << Color::mix(Color(), grey(0), 0.5)
                         << QByteArray("00000007 00000000 00000001 00000000 3fe0000000000000");
}

void tst_Color::streamBytes()
{
    QFETCH(Color, color);
    QFETCH(QByteArray, hex);

    const QByteArray bytes = QByteArray::fromHex(hex);
    QCOMPARE(write(color).toHex(' '), bytes.toHex(' '));

    QDataStream in(bytes);
    // The target starts as red so that a reader which left it alone would fail the comparison.
    Color read = red;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(read, color);
}

void tst_Color::streamRoundTrip_data()
{
    QTest::addColumn<Color>("color");

    QTest::newRow("invalid") << Color();
    QTest::newRow("rgba") << Color::rgba(0, 127, 128, 255);
    QTest::newRow("custom") << Color::custom("loompalette", { "Active", "View", "Normal", "Background" });
    QTest::newRow("custom, no arguments") << Color::custom(QString(), {});
    QTest::newRow("add") << Color::add(red, blue);
    QTest::newRow("subtract") << Color::subtract(red, Color());
    QTest::newRow("multiply") << Color::multiply(Color(), blue);
    QTest::newRow("set, all") << Color::set(red, 1, 2, 3, 4);
    QTest::newRow("set, none") << Color::set(Color(), {}, {}, {}, {});
    QTest::newRow("mix") << Color::mix(red, blue, 0.123456789);
    QTest::newRow("every kind") << everyKind();
    QTest::newRow("nested, 64 levels") << nested(64);
}

void tst_Color::streamRoundTrip()
{
    QFETCH(Color, color);

    // Two colours back to back: the reader must stop exactly at the end of each.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << color << blue;
    }
    QDataStream in(bytes);
    Color first = red;
    Color second;
    in >> first >> second;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(first, color);
    // Text is compared as well as equality, since equality allows fuzzy mix amounts.
    QCOMPARE(first.toString(), color.toString());
    QCOMPARE(second, blue);
}

void tst_Color::variantRoundTrip()
{
    // The type must be registered under its qualified name, because a streamed QVariant is looked
    // up by that name when it is read back.
    const QMetaType type = QMetaType::fromName("Quilt::Color");
    QVERIFY(type.isValid());
    QCOMPARE(type, QMetaType::fromType<Color>());

    // everyKind puts every kind through the registered stream operators inside a QVariant.
    const QVariant written = QVariant::fromValue(everyKind());
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << written;
        QCOMPARE(out.status(), QDataStream::Ok);
    }
    QDataStream in(bytes);
    QVariant read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(read.metaType(), type);
    QCOMPARE(read, written);
    QCOMPARE(read.value<Color>(), everyKind());
}

void tst_Color::readNormalisesMixAmount()
{
    // Amounts that the writer never produces still give a well-defined colour.
    const QByteArray prefix = QByteArray::fromHex("00000007 00000001 0a0a0a0a 00000001 c8c8c8c8");
    const QList<QPair<QByteArray, Color>> cases {
        { "7ff8000000000000", Color::mix(grey(10), grey(200), 0.0) }, // NaN
        { "7ff0000000000000", Color::mix(grey(10), grey(200), 1.0) }, // +infinity
        { "c059000000000000", Color::mix(grey(10), grey(200), 0.0) }, // -100
    };
    // Each case must read back as the factory would have built it with the clamped amount, equal
    // both structurally and when resolved.
    for (const auto& [amount, expected] : cases) {
        QDataStream in(prefix + QByteArray::fromHex(amount));
        Color read;
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read, expected);
        QCOMPARE(read.toQColor(), expected.toQColor());
    }
}

void tst_Color::truncatedStream()
{
    const QByteArray bytes = write(everyKind());
    // Every proper prefix of the everyKind encoding, empty included, must fail, and the target
    // must keep red. So a partial read never assigns.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        QDataStream in(bytes.left(size));
        Color read = red;
        in >> read;
        QVERIFY2(in.status() != QDataStream::Ok, qPrintable(QString::number(size)));
        QCOMPARE(read, red);
    }
}

void tst_Color::corruptStream_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QDataStream::Status>("status");
    QTest::addColumn<qint64>("consumed");

    const auto corrupt = QDataStream::ReadCorruptData;
    // Tags outside 0..7 are rejected right after the 4-byte tag.
    QTest::newRow("tag -1") << QByteArray("ffffffff 00000001 01020304") << corrupt << qint64(4);
    QTest::newRow("tag 8") << QByteArray("00000008 00000001 01020304") << corrupt << qint64(4);
    QTest::newRow("tag max") << QByteArray("7fffffff") << corrupt << qint64(4);
    // Read here: add tag (4 bytes), rgba tag (4), channels (4), then the unknown tag 9 (4), so 16
    // bytes are consumed before the error.
    QTest::newRow("unknown operand tag") << QByteArray("00000003 00000001 01020304 00000009 00000000") << corrupt
                                         << qint64(16);
    // A huge argument count with nothing behind it must not allocate for it.
    QTest::newRow("huge argument count") << QByteArray("00000002 00000002 0061 fffffff0") << QDataStream::ReadPastEnd
                                         << qint64(14);
    // A UTF-16 string cannot have an odd byte length. A consumed value of -1 skips the position
    // check.
    QTest::newRow("odd string length") << QByteArray("00000002 00000003 006100") << corrupt << qint64(-1);
}

void tst_Color::corruptStream()
{
    QFETCH(QByteArray, hex);
    QFETCH(QDataStream::Status, status);
    QFETCH(qint64, consumed);

    // Reading through a QBuffer makes buffer.pos() report exactly how many bytes the reader
    // consumed.
    QBuffer buffer;
    buffer.setData(QByteArray::fromHex(hex));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QDataStream in(&buffer);
    Color read = red;
    in >> read;
    QCOMPARE(in.status(), status);
    QCOMPARE(read, red);
    if (consumed >= 0) {
        QCOMPARE(buffer.pos(), consumed);
    }
}

void tst_Color::nestingBound()
{
    // 64 levels of operands read back (see streamRoundTrip); one more does not.
    const QByteArray tooDeep = QByteArray::fromHex("00000003") + write(nested(64)) + write(blue);
    // One add tag in front of nested(64) makes 65 levels. Blue gives it a valid second operand, so
    // depth is the only thing wrong.
    QDataStream in(tooDeep);
    Color read = red;
    in >> read;
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QCOMPARE(read, red);

    // A stream of nothing but operation tags stops at the bound instead of
    // recursing once per tag.
    QByteArray endless;
    // The 200000 tags take 800000 bytes; reading one level per tag without the bound would recurse
    // 200000 deep.
    for (int i = 0; i < 200000; ++i) {
        endless += QByteArray::fromHex("00000003");
    }
    QDataStream endlessIn(endless);
    endlessIn >> read;
    QCOMPARE(endlessIn.status(), QDataStream::ReadCorruptData);
    QCOMPARE(read, red);
}

// Maps a row name to its factory. set takes only the first operand, and any name not matched falls
// through to mix.
Color operate(const QString& name, const Color& color, const Color& other)
{
    if (name == QStringLiteral("add")) {
        return Color::add(color, other);
    }
    if (name == QStringLiteral("subtract")) {
        return Color::subtract(color, other);
    }
    if (name == QStringLiteral("multiply")) {
        return Color::multiply(color, other);
    }
    if (name == QStringLiteral("set")) {
        return Color::set(color, 1, {}, {}, {});
    }
    return Color::mix(color, other, 0.5);
}

void tst_Color::buildingBeyondTheBound_data()
{
    QTest::addColumn<QString>("name");

    for (const char* name : { "add", "subtract", "multiply", "set", "mix" }) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

// Built through the factories, a colour nests no deeper than a stream may
// hold it: whatever is built can be written, read back, resolved, compared
// and released without a walk as deep as the caller's loop.
void tst_Color::buildingBeyondTheBound()
{
    QFETCH(QString, name);

    // nested(63) plus one operation is 64 levels, which is the most a factory accepts; it must
    // still stream back exactly.
    const Color deepest = operate(name, nested(63), blue);
    QVERIFY(deepest.isValid());
    QDataStream in(write(deepest));
    Color read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read, deepest);

    // Each refusal names the operation in its warning, and the refused result is an empty colour.
    const QString warning = QStringLiteral("Refusing colour operation %1 nested deeper than 64 levels").arg(name);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QVERIFY(!operate(name, deepest, blue).isValid());
    // set has no second operand, so only the first position is tried for it.
    if (name != QStringLiteral("set")) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QVERIFY(!operate(name, blue, deepest).isValid());
    }
}

namespace
{
// Counts refusal warnings while the handler is installed. s_previousHandler keeps the replaced
// handler so that other messages still reach it.
int s_refusals = 0;
QtMessageHandler s_previousHandler = nullptr;

void countRefusals(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Refusal warnings are counted and swallowed, so 100000 loop steps do not each print one;
    // every other message is passed on unchanged.
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("Refusing colour operation"))) {
        ++s_refusals;
        return;
    }
    s_previousHandler(type, context, message);
}
} // namespace

// Chains 100000 alternating mix and add steps. The factories refuse any step past the bound and
// return an empty colour, and the chain goes on from that result, so the final value nests at most
// 64 deep. It must still copy, compare, resolve, print and stream.
void tst_Color::longChainDoesNotCrash()
{
    s_refusals = 0;
    s_previousHandler = qInstallMessageHandler(countRefusals);
    Color chain = red;
    for (int i = 0; i < 100000; ++i) {
        chain = i % 2 ? Color::mix(chain, blue, 0.5) : Color::add(chain, grey(1));
    }
    // The previous handler is restored before the checks, so anything logged from here on reaches
    // it directly.
    qInstallMessageHandler(s_previousHandler);

    const Color copy = chain;
    QCOMPARE(chain, copy);
    QVERIFY(chain.toQColor().isValid());
    QVERIFY(!chain.toString().isEmpty());
    QDataStream in(write(chain));
    Color read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read, chain);
    // Shows that the bound was actually reached during the loop.
    QVERIFY(s_refusals > 0);
}

QTEST_GUILESS_MAIN(tst_Color)
#include "tst_color.moc"
