// The element conversion functions: text flags, elide modes, element types,
// option texts and icon sizes, content rectangles and frame hints.

#include "alignmentpropertygroup.h"
#include "conversions.h"
#include "layoutpropertygroup.h"
#include "sizepropertygroup.h"
#include "stylepropertygroup.h"
#include "textpropertygroup.h"
#include "widgettest.h"

#include <QStyleOption>
#include <QTest>

#include <functional>
#include <memory>

using namespace QuiltWidgetTest;
using namespace Quilt::Properties;

using OptionFactory = std::function<std::shared_ptr<QStyleOption>()>;
// Registering the factory type lets QTest data columns carry it, so each row can build its own
// option object when the test function runs.
Q_DECLARE_METATYPE(OptionFactory)

namespace
{
// Layout alignment and text wrapping as a test row gives them; -1 is unset.
struct TextSetup
{
    // When false, textProperties attaches no layout group at all; only the text group is then
    // present.
    bool layoutGroup = true;
    // A value of -1 leaves the alignment unset; any value of 0 or more is cast to Alignment
    // unchecked, which is how the "out of range" row passes 42.
    int horizontal = -1;
    int vertical = -1;
    int wrapMode = -1;
    // The text group's own alignment, which textFlags() does not read.
    int textHorizontal = -1;
};

// Builds a property group from a row: a layout group with an alignment group only when layoutGroup
// is set, and always a text group carrying wrap mode and its own alignment only when given. The
// caller owns the result and must keep it alive while textFlags() reads it.
std::unique_ptr<StylePropertyGroup> textProperties(const TextSetup& setup)
{
    auto properties = std::make_unique<StylePropertyGroup>();
    if (setup.layoutGroup) {
        // The alignment group is attached even when both sides are unset, so "nothing set" differs
        // from "no layout group" in having an empty alignment group.
        auto alignment = std::make_unique<AlignmentPropertyGroup>();
        if (setup.horizontal >= 0) {
            alignment->setHorizontal(Alignment(setup.horizontal));
        }
        if (setup.vertical >= 0) {
            alignment->setVertical(Alignment(setup.vertical));
        }
        auto layout = std::make_unique<LayoutPropertyGroup>();
        layout->setAlignment(std::move(alignment));
        properties->setLayout(std::move(layout));
    }
    // The text group is attached in every case, so rows that test the text group's alignment or
    // wrap mode always find it.
    auto text = std::make_unique<TextPropertyGroup>();
    if (setup.wrapMode >= 0) {
        text->setWrapMode(TextWrapMode(setup.wrapMode));
    }
    if (setup.textHorizontal >= 0) {
        auto alignment = std::make_unique<AlignmentPropertyGroup>();
        alignment->setHorizontal(Alignment(setup.textHorizontal));
        text->setAlignment(std::move(alignment));
    }
    properties->setText(std::move(text));
    return properties;
}

// Returns a factory that makes a fresh T, applies setUp if one was given, and upcasts it to a
// shared_ptr of QStyleOption. The shared_ptr made from the derived pointer keeps the derived
// type's deleter, so the full option is freed.
template<typename T> OptionFactory option(std::function<void(T&)> setUp = {})
{
    return [setUp] {
        auto result = std::make_shared<T>();
        if (setUp) {
            setUp(*result);
        }
        return std::shared_ptr<QStyleOption>(result);
    };
}

// A small filled pixmap gives a non-null icon for the row that needs an option with a real icon.
QIcon someIcon()
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}
} // namespace

class tst_Conversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textFlags_data();
    void textFlags();
    void elideMode_data();
    void elideMode();
    void defaultElementType_data();
    void defaultElementType();
    void optionText_data();
    void optionText();
    void optionIconSize_data();
    void optionIconSize();
    void contentRect_data();
    void contentRect();
    void centeredRect_data();
    void centeredRect();
    void frameHints_data();
    void frameHints();
};

// The columns mirror the TextSetup fields plus a flag that swaps the built properties for a null
// pointer.
void tst_Conversions::textFlags_data()
{
    QTest::addColumn<bool>("nullProperties");
    QTest::addColumn<bool>("layoutGroup");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("wrapMode");
    QTest::addColumn<int>("textHorizontal");
    QTest::addColumn<int>("expected");

    // Expected result wherever no horizontal alignment or wrap applies; the vertical-centre flag
    // is part of every expected value.
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    // Setups are filled by position: { true, x } sets the horizontal alignment, { true, -1, x }
    // the vertical, { true, -1, -1, x } the wrap mode.
    auto row = [](const char* name, TextSetup setup, int expected, bool null = false) {
        QTest::newRow(name) << null << setup.layoutGroup << setup.horizontal << setup.vertical << setup.wrapMode
                            << setup.textHorizontal << expected;
    };
    // The setup is still built, but textFlags() passes nullptr, so this row checks the
    // null-pointer default.
    row("null properties", {}, left, true);
    row("no layout group", { false }, left);
    row("nothing set", {}, left);
    row("unspecified", { true, int(Alignment::Unspecified) }, left);
    row("start", { true, int(Alignment::Start) }, left);
    // Only Center maps to horizontal centring; Fill, StackCenter and StackFill below all map to
    // justified text.
    row("center", { true, int(Alignment::Center) }, Qt::AlignHCenter | Qt::AlignVCenter);
    row("end", { true, int(Alignment::End) }, Qt::AlignRight | Qt::AlignVCenter);
    row("fill", { true, int(Alignment::Fill) }, Qt::AlignJustify | Qt::AlignVCenter);
    row("stack center", { true, int(Alignment::StackCenter) }, Qt::AlignJustify | Qt::AlignVCenter);
    row("stack fill", { true, int(Alignment::StackFill) }, Qt::AlignJustify | Qt::AlignVCenter);
    // As Qt Quick reads it: left, as if unset.
    row("out of range", { true, 42 }, left);
    // Vertical centring is added whatever the vertical alignment says.
    row("top", { true, -1, int(Alignment::Start) }, Qt::AlignLeft | Qt::AlignTop | Qt::AlignVCenter);
    // End in the vertical slot adds AlignBottom, while the vertical-centre flag is kept as well.
    row("bottom", { true, -1, int(Alignment::End) }, Qt::AlignLeft | Qt::AlignBottom | Qt::AlignVCenter);
    // A vertical Fill adds no vertical flag, so the result equals the plain default.
    row("vertical fill", { true, -1, int(Alignment::Fill) }, left);
    // Two wrap modes map to word wrap, WrapAnywhere maps to its own flag, and ManualWrap and
    // NoWrap add nothing.
    row("word wrap", { true, -1, -1, int(TextWrapMode::WordWrap) }, left | Qt::TextWordWrap);
    row("word boundary or anywhere", { true, -1, -1, int(TextWrapMode::WrapAtWordBoundaryOrAnywhere) },
        left | Qt::TextWordWrap);
    row("wrap anywhere", { true, -1, -1, int(TextWrapMode::WrapAnywhere) }, left | Qt::TextWrapAnywhere);
    row("manual wrap", { true, -1, -1, int(TextWrapMode::ManualWrap) }, left);
    row("no wrap", { true, -1, -1, int(TextWrapMode::NoWrap) }, left);
    // The text group's own End alignment is set, yet the result stays left: only the layout
    // group's alignment is read.
    row("text group alignment ignored", { true, -1, -1, -1, int(Alignment::End) }, left);
    // Flags are OR-ed together: right from the horizontal End, bottom from the vertical End, the
    // fixed vertical centre, and word wrap.
    row("all together", { true, int(Alignment::End), int(Alignment::End), int(TextWrapMode::WordWrap) },
        Qt::AlignRight | Qt::AlignBottom | Qt::AlignVCenter | Qt::TextWordWrap);
}

void tst_Conversions::textFlags()
{
    QFETCH(bool, nullProperties);
    QFETCH(bool, layoutGroup);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(int, wrapMode);
    QFETCH(int, textHorizontal);
    QFETCH(int, expected);

    // The global scope operator is needed because the slot has the same name as the free function
    // under test and would otherwise hide it.
    const auto properties = textProperties({ layoutGroup, horizontal, vertical, wrapMode, textHorizontal });
    QCOMPARE(::textFlags(nullProperties ? nullptr : properties.get()), expected);
}

void tst_Conversions::elideMode_data()
{
    QTest::addColumn<int>("elide");
    QTest::addColumn<Qt::TextElideMode>("expected");
    QTest::newRow("none") << int(TextElide::None) << Qt::ElideNone;
    QTest::newRow("left") << int(TextElide::Left) << Qt::ElideLeft;
    QTest::newRow("middle") << int(TextElide::Middle) << Qt::ElideMiddle;
    QTest::newRow("right") << int(TextElide::Right) << Qt::ElideRight;
    // A code outside the enum, cast to TextElide, falls back to no eliding.
    QTest::newRow("unknown") << 17 << Qt::ElideNone;
}

void tst_Conversions::elideMode()
{
    QFETCH(int, elide);
    QFETCH(Qt::TextElideMode, expected);
    QCOMPARE(::elideMode(TextElide(elide)), expected);
}

void tst_Conversions::defaultElementType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    // Codes missing from the conversion map to "Widget", as the SO_Complex and custom-base rows
    // show; SO_TabWidgetFrame shares "Frame" with SO_Frame.
    const std::pair<int, const char*> types[] = {
        { QStyleOption::SO_Default, "Widget" },
        { QStyleOption::SO_FocusRect, "FocusFrame" },
        { QStyleOption::SO_Button, "Button" },
        { QStyleOption::SO_Tab, "TabButton" },
        { QStyleOption::SO_MenuItem, "MenuItem" },
        { QStyleOption::SO_Frame, "Frame" },
        { QStyleOption::SO_ProgressBar, "ProgressBar" },
        { QStyleOption::SO_ToolBox, "ToolBox" },
        { QStyleOption::SO_Header, "HeaderViewDelegate" },
        { QStyleOption::SO_DockWidget, "DockWidget" },
        { QStyleOption::SO_ViewItem, "ItemViewItem" },
        { QStyleOption::SO_TabWidgetFrame, "Frame" },
        { QStyleOption::SO_TabBarBase, "TabBar" },
        { QStyleOption::SO_RubberBand, "RubberBand" },
        { QStyleOption::SO_ToolBar, "ToolBar" },
        { QStyleOption::SO_GraphicsItem, "GraphicsItem" },
        { QStyleOption::SO_Slider, "Slider" },
        { QStyleOption::SO_SpinBox, "SpinBox" },
        { QStyleOption::SO_ToolButton, "ToolButton" },
        { QStyleOption::SO_ComboBox, "ComboBox" },
        { QStyleOption::SO_TitleBar, "TitleBar" },
        { QStyleOption::SO_GroupBox, "GroupBox" },
        { QStyleOption::SO_SizeGrip, "SizeGrip" },
        { QStyleOption::SO_Complex, "Widget" },
        { QStyleOption::SO_CustomBase + 3, "Widget" },
        { QStyleOption::SO_ComplexCustomBase + 3, "Widget" },
    };
    for (const auto& [type, expected] : types) {
        // Rows are named by numeric code, since the table holds no names for the types.
        QTest::addRow("%d", type) << type << QString::fromLatin1(expected);
    }
    // A negative code marks the row that passes a null option instead of one.
    QTest::newRow("null option") << -1 << QStringLiteral("Widget");
}

void tst_Conversions::defaultElementType()
{
    QFETCH(int, type);
    QFETCH(QString, expected);

    // Only the option's type code is read.
    QStyleOption option;
    option.type = type;
    // The scope operator again reaches the free function past the same-named slot; a negative code
    // becomes nullptr.
    QCOMPARE(::defaultElementType(type < 0 ? nullptr : &option), expected);
}

void tst_Conversions::optionText_data()
{
    QTest::addColumn<OptionFactory>("option");
    QTest::addColumn<QString>("expected");

    const QString text = QStringLiteral("Label");
    // Each row fills the field its option class keeps text in: dock widgets use title, combo boxes
    // currentText.
    QTest::newRow("button") << option<QStyleOptionButton>([=](auto& o) { o.text = text; }) << text;
    QTest::newRow("tab") << option<QStyleOptionTab>([=](auto& o) { o.text = text; }) << text;
    QTest::newRow("menu item") << option<QStyleOptionMenuItem>([=](auto& o) { o.text = text; }) << text;
    QTest::newRow("progress bar") << option<QStyleOptionProgressBar>([=](auto& o) { o.text = text; }) << text;
    QTest::newRow("tool box") << option<QStyleOptionToolBox>([=](auto& o) { o.text = text; }) << text;
    QTest::newRow("header") << option<QStyleOptionHeader>([=](auto& o) { o.text = text; }) << text;
    QTest::newRow("dock widget") << option<QStyleOptionDockWidget>([=](auto& o) { o.title = text; }) << text;
    QTest::newRow("view item") << option<QStyleOptionViewItem>([=](auto& o) { o.text = text; }) << text;
    QTest::newRow("tool button") << option<QStyleOptionToolButton>([=](auto& o) { o.text = text; }) << text;
    QTest::newRow("combo box") << option<QStyleOptionComboBox>([=](auto& o) { o.currentText = text; }) << text;
    QTest::newRow("group box") << option<QStyleOptionGroupBox>([=](auto& o) { o.text = text; }) << text;
    // A title bar's text is set but not expected back, so the conversion takes no text from this
    // option type.
    QTest::newRow("title bar") << option<QStyleOptionTitleBar>([=](auto& o) { o.text = text; }) << QString();
    QTest::newRow("plain") << option<QStyleOption>() << QString();
    // Version 0 with text set still yields an empty string, so the conversion checks the option's
    // version as well as its type.
    QTest::newRow("version 0") << option<QStyleOptionButton>([=](auto& o) {
        o.text = text;
        o.version = 0;
    }) << QString();
}

void tst_Conversions::optionText()
{
    QFETCH(OptionFactory, option);
    QFETCH(QString, expected);
    // The temporary shared_ptr returned by the factory lives until the end of the full expression,
    // so the raw pointer stays valid during the call.
    QCOMPARE(::optionText(option().get()), expected);
    // Checked on every row: a null option gives an empty string.
    QCOMPARE(::optionText(nullptr), QString());
}

void tst_Conversions::optionIconSize_data()
{
    QTest::addColumn<OptionFactory>("option");
    QTest::addColumn<QSizeF>("expected");

    const QSize size(20, 18);
    // A size of -1 by -1 is the expected result when the option yields no icon size.
    const QSizeF none(-1, -1);
    QTest::newRow("button") << option<QStyleOptionButton>([=](auto& o) { o.iconSize = size; }) << QSizeF(size);
    QTest::newRow("tab") << option<QStyleOptionTab>([=](auto& o) { o.iconSize = size; }) << QSizeF(size);
    QTest::newRow("tool button") << option<QStyleOptionToolButton>([=](auto& o) { o.iconSize = size; }) << QSizeF(size);
    QTest::newRow("combo box") << option<QStyleOptionComboBox>([=](auto& o) { o.iconSize = size; }) << QSizeF(size);
    // Menu items give only a width; the expected size is square, 22 by 22.
    QTest::newRow("menu item") << option<QStyleOptionMenuItem>([=](auto& o) { o.maxIconWidth = 22; }) << QSizeF(22, 22);
    // For view items the decoration size counts only when the icon is non-null.
    QTest::newRow("view item with icon") << option<QStyleOptionViewItem>([=](auto& o) {
        o.icon = someIcon();
        o.decorationSize = size;
    }) << QSizeF(size);
    // The decoration size alone does not count.
    QTest::newRow("view item without icon")
        << option<QStyleOptionViewItem>([=](auto& o) { o.decorationSize = size; }) << none;
    QTest::newRow("frame") << option<QStyleOptionFrame>() << none;
    QTest::newRow("version 0") << option<QStyleOptionButton>([=](auto& o) {
        o.iconSize = size;
        o.version = 0;
    }) << none;
}

void tst_Conversions::optionIconSize()
{
    QFETCH(OptionFactory, option);
    QFETCH(QSizeF, expected);
    QCOMPARE(::optionIconSize(option().get()), expected);
}

void tst_Conversions::contentRect_data()
{
    QTest::addColumn<bool>("withOption");
    QTest::addColumn<bool>("withProperties");
    QTest::addColumn<bool>("withInset");
    QTest::addColumn<QRectF>("expected");

    // With a 100 by 30 rect and insets left 2, right 3, top 1, bottom 0: x = 2, y = 1, width = 100
    // - 2 - 3 = 95, height = 30 - 1 - 0 = 29.
    QTest::newRow("inset") << true << true << true << QRectF(2, 1, 95, 29);
    QTest::newRow("no inset") << true << true << false << QRectF(0, 0, 100, 30);
    // Without properties the option's rect comes back unchanged.
    QTest::newRow("no properties") << true << false << false << QRectF(0, 0, 100, 30);
    // Without an option the result is an empty rect at the origin, even when an inset is present.
    QTest::newRow("no option") << false << true << true << QRectF(0, 0, 0, 0);
}

void tst_Conversions::contentRect()
{
    QFETCH(bool, withOption);
    QFETCH(bool, withProperties);
    QFETCH(bool, withInset);
    QFETCH(QRectF, expected);

    QStyleOption option;
    option.rect = QRect(0, 0, 100, 30);
    StylePropertyGroup properties;
    // A layout group is always attached; withInset decides only whether it carries an inset, so
    // "no inset" checks a layout group with no inset set.
    auto layout = std::make_unique<LayoutPropertyGroup>();
    if (withInset) {
        auto inset = std::make_unique<SizePropertyGroup>();
        inset->setLeft(2);
        inset->setRight(3);
        inset->setTop(1);
        inset->setBottom(0);
        layout->setInset(std::move(inset));
    }
    properties.setLayout(std::move(layout));

    QCOMPARE(::contentRect(withOption ? &option : nullptr, withProperties ? &properties : nullptr), expected);
}

void tst_Conversions::centeredRect_data()
{
    QTest::addColumn<QRectF>("container");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QRectF>("expected");

    // Centring puts x at left + (container width - width) / 2: here (100 - 20) / 2 = 40 and (30 -
    // 10) / 2 = 10.
    QTest::newRow("smaller") << QRectF(0, 0, 100, 30) << 20.0 << 10.0 << QRectF(40, 10, 20, 10);
    // The container's offset is added: 10 + (30 - 10) / 2 = 20 and 20 + (40 - 10) / 2 = 35.
    QTest::newRow("offset container") << QRectF(10, 20, 30, 40) << 10.0 << 10.0 << QRectF(20, 35, 10, 10);
    // A larger rect overhangs on every side: (10 - 20) / 2 = -5 and (10 - 16) / 2 = -3.
    QTest::newRow("larger") << QRectF(0, 0, 10, 10) << 20.0 << 16.0 << QRectF(-5, -3, 20, 16);
    // Halves are kept, not rounded: (5 - 2) / 2 = 1.5.
    QTest::newRow("not rounded") << QRectF(0, 0, 5, 5) << 2.0 << 2.0 << QRectF(1.5, 1.5, 2, 2);
    // An empty container still centres on its position: 6 + (0 - 12) / 2 = 0.
    QTest::newRow("empty container") << QRectF(6, 6, 0, 0) << 12.0 << 12.0 << QRectF(0, 0, 12, 12);
}

void tst_Conversions::centeredRect()
{
    QFETCH(QRectF, container);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QRectF, expected);
    QCOMPARE(::centeredRect(container, width, height), expected);
}

void tst_Conversions::frameHints_data()
{
    QTest::addColumn<int>("features");
    QTest::addColumn<QVariant>("sides");
    QTest::addColumn<bool>("styleObject");
    QTest::addColumn<QStringList>("expected");

    // Feature names come first, then edges in the fixed order left, right, top, bottom, whatever
    // order the flags were given in.
    const int both = QStyleOptionFrame::Flat | QStyleOptionFrame::Rounded;
    const Qt::Edges topLeft = Qt::TopEdge | Qt::LeftEdge;
    QTest::newRow("features and edges") << both << QVariant::fromValue(topLeft) << true
                                        << QStringList { "flat", "rounded", "left-edge", "top-edge" };
    // The edge property is read whether it holds Qt::Edges or a plain int.
    QTest::newRow("edges as an integer") << 0 << QVariant(int(Qt::BottomEdge | Qt::RightEdge)) << true
                                         << QStringList { "right-edge", "bottom-edge" };
    QTest::newRow("all edges") << int(QStyleOptionFrame::Rounded)
                               << QVariant::fromValue(
                                      Qt::Edges(Qt::BottomEdge | Qt::TopEdge | Qt::RightEdge | Qt::LeftEdge))
                               << true
                               << QStringList { "rounded", "left-edge", "right-edge", "top-edge", "bottom-edge" };
    QTest::newRow("no property") << int(QStyleOptionFrame::Flat) << QVariant() << true << QStringList { "flat" };
    // Without a style object the edge property cannot be reached, so only the features remain.
    QTest::newRow("no style object") << both << QVariant::fromValue(topLeft) << false
                                     << QStringList { "flat", "rounded" };
    QTest::newRow("nothing") << 0 << QVariant() << false << QStringList();
}

void tst_Conversions::frameHints()
{
    QFETCH(int, features);
    QFETCH(QVariant, sides);
    QFETCH(bool, styleObject);
    QFETCH(QStringList, expected);

    QObject object;
    // The dynamic property is set only for valid variants, so the "no property" rows leave the
    // object without it.
    if (sides.isValid()) {
        object.setProperty("_halcyon_borders_sides", sides);
    }
    QStyleOptionFrame option;
    option.features = QStyleOptionFrame::FrameFeatures(features);
    option.styleObject = styleObject ? &object : nullptr;
    QCOMPARE(::frameHints(&option), expected);
    // Checked on every row: a null option gives an empty list.
    QCOMPARE(::frameHints(nullptr), QStringList());
}

QUILT_WIDGET_TEST_MAIN(tst_Conversions, standardStyleSheet())
#include "tst_conversions.moc"
