/*
 * Checks group boxes, tool box tabs and status bar items against the standard sheet extended with
 * the rules below. It uses sub-control rectangles, grabbed widgets, directly painted controls and
 * the elements the dispatch cache holds. init clears that cache before every test function, so
 * each cachedElement lookup finds the element built by that test's own draw call for the same
 * request. RecordingStyle forwards to QuiltStyle but notes every check box indicator it is asked
 * for, which shows how a group box requests its check box.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyleOption>
#include <QTest>
#include <QToolBox>
#include <QVBoxLayout>

#include "dispatch/elementdispatch.h"
#include "style/abstractelement.h"
#include "style/elementcache.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::colorAt;
using QuiltWidgetTest::fixtureColor;
using QuiltWidgetTest::iconColor;
using namespace ElementDispatch;

namespace
{
// Each equals a value in the sheet below, so pixels can be matched to rules.
const QColor TextColor(0xf0, 0xb0, 0x10);
const QColor BorderColor(0xc0, 0x20, 0x80);
const QColor TabColor(0x20, 0xc0, 0xb0);
const QColor ItemColor(0x90, 0x50, 0xf0);
const QColor IndicatorColor(0x30, 0xd0, 0x50);

QByteArray styleSheet()
{
    // GroupBox padding runs top, right, bottom, left: 4, 6, 8, 10. So the tests expect the check
    // box at x 10, contents 16 narrower than the box and ending 8 above its bottom, and an
    // untitled check box at y 4.
    return QuiltWidgetTest::standardStyleSheet() + R"(
GroupBox {
    padding: 4px 6px 8px 10px;
    spacing: 4px;
    border: 2px solid #c02080;
    color: #f0b010;
    font-size: 24px;
    text-alignment-horizontal: start;
    icon-size: 16px;
    icon-alignment-horizontal: start;
}
ToolBox TabButton, ToolBox TabButton:highlighted, ToolBox TabButton:hover {
    background-color: #20c0b0;
    color: #f0b010;
    padding: 2px;
    spacing: 4px;
    icon-size: 16px;
    icon-alignment-horizontal: start;
    icon-alignment-vertical: center;
    text-alignment-horizontal: start;
    text-alignment-vertical: center;
}
Label StatusBar Item { border: 1px solid #9050f0; }
CheckBox Indicator { width: 16px; height: 16px; background-color: #30d050; }
SmallIconSize { width: 16px; height: 16px; }
)";
}

QuiltStyle* quiltStyle()
{
    return QuiltWidgetTest::style();
}

// The type's colour, or its hovered colour where the pointer happens to be.
bool isColorOf(const QColor& color, const char* type)
{
    // Hovered wins over the other states in the standard sheet.
    const QString name = QString::fromLatin1(type);
    // Strips any state and adds :hover. For "GroupBox:checked" it tries "GroupBox:hover", and for
    // "StatusBar" it tries "StatusBar:hover".
    const QString hovered = name.section(QLatin1Char(':'), 0, 0) + QStringLiteral(":hover");
    return QuiltWidgetTest::fuzzyColor(color, fixtureColor(name))
        || QuiltWidgetTest::fuzzyColor(color, fixtureColor(hovered));
}

QStyleOptionGroupBox groupBoxOption(const QRect& rect, const QString& text)
{
    QStyleOptionGroupBox option;
    option.rect = rect;
    option.text = text;
    option.state = QStyle::State_Enabled;
    // SC_All, so the label, check box, contents and frame all take part.
    option.subControls = QStyle::SC_All;
    return option;
}

// Records the check boxes that the style is asked to draw.
class RecordingStyle : public QuiltStyle
{
public:
    // buttonOption is true when the request came with a QStyleOptionButton.
    struct CheckBox
    {
        bool buttonOption = false;
        const QWidget* widget = nullptr;
        QRect rect;
        QStyle::State state;
    };

    void drawPrimitive(PrimitiveElement primitive, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override
    {
        if (primitive == PE_IndicatorCheckBox) {
            checkBoxes.append({ qstyleoption_cast<const QStyleOptionButton*>(option) != nullptr, widget, option->rect,
                                option->state });
        }
        // Forwarded, so recording leaves the painting unchanged.
        QuiltStyle::drawPrimitive(primitive, option, painter, widget);
    }

    // Mutable because drawPrimitive is const.
    mutable QList<CheckBox> checkBoxes;
};

QRect groupBoxRect(const QStyleOptionGroupBox& option, QStyle::SubControl control, const QWidget* widget)
{
    return quiltStyle()->subControlRect(QStyle::CC_GroupBox, &option, control, widget);
}
} // namespace

// Group boxes, tool box tabs and status bars.
class tst_PanelElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void checkableGroupBox();
    void groupBoxCheckBoxRequest();
    void groupBoxContents_data();
    void groupBoxContents();
    void groupBoxHintsAndFrame();
    void groupBoxSmallerThanPadding();

    void toolBox();
    void toolBoxRequests();

    void statusBar();
};

// Runs before each test function.
void tst_PanelElements::init()
{
    elementCache().clear();
}

void tst_PanelElements::checkableGroupBox()
{
    QGroupBox box(QStringLiteral("Title"));
    box.setCheckable(true);
    box.setChecked(true);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QWidget);
    box.resize(200, 120);
    QVERIFY(QuiltWidgetTest::showAndWait(&box));
    const QImage image = QuiltWidgetTest::grabImage(&box);

    const QStyleOptionGroupBox option = groupBoxOption(box.rect(), box.title());
    const QRect check = groupBoxRect(option, QStyle::SC_GroupBoxCheckBox, &box);
    const QRect label = groupBoxRect(option, QStyle::SC_GroupBoxLabel, &box);
    // "Icon" then "Text" in the padding's corner; the check box is centred on
    // the title, which is taller.
    QCOMPARE(check.size(), QSize(16, 16));
    // The check box sits at the 10px left padding, and the label follows the 16px indicator and
    // the spacing of 4. The 24px title font makes the label taller, and the two are centred on
    // each other to within a pixel.
    QCOMPARE(check.left(), 10);
    QCOMPARE(label.left(), 10 + 16 + 4);
    QVERIFY(label.height() > 16);
    QVERIFY(qAbs(check.center().y() - label.center().y()) <= 1);

    // x 5 lies past the 2px border, inside the panel, which takes the checked or hovered colour; x
    // 0 is the border.
    QVERIFY(isColorOf(colorAt(image, QPoint(5, 60)), "GroupBox:checked"));
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(0, 60)), BorderColor);
    QVERIFY(QuiltWidgetTest::containsColor(image, label, TextColor, 40));
    // The check box is painted where it belongs, by the check box's own
    // indicator rule (it has no ancestors), not as the panel.
    QUILT_COMPARE_COLOR(colorAt(image, check.center()), IndicatorColor);
    // No title colour in the 40 rows under the label: the title is drawn only once.
    QVERIFY(!QuiltWidgetTest::containsColor(image, QRect(0, label.bottom() + 2, 200, 40), TextColor, 40));
}

void tst_PanelElements::groupBoxCheckBoxRequest()
{
    // Drawn through the style with a button option and no widget, so that
    // rules for a check box on its own style it; the box's state checks it.
    RecordingStyle recording;
    // recording is a separate style instance. Drawing through it with this box as the widget
    // records the box's check box request.
    QGroupBox box(QStringLiteral("Title"));
    box.setCheckable(true);
    QStyleOptionGroupBox option = groupBoxOption(QRect(0, 0, 200, 120), QStringLiteral("Title"));
    option.state |= QStyle::State_On;
    QuiltWidgetTest::paintImage(QSize(200, 120), [&](QPainter* painter) {
        recording.drawComplexControl(QStyle::CC_GroupBox, &option, painter, &box);
    });
    QCOMPARE(recording.checkBoxes.size(), 1);
    const auto& checkBox = recording.checkBoxes.first();
    QVERIFY(checkBox.buttonOption);
    QCOMPARE(checkBox.widget, nullptr);
    // The recorded rectangle equals what subControlRect gives, and the indicator is on because the
    // group box option carries State_On.
    QCOMPARE(checkBox.rect, recording.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, &box));
    QVERIFY(checkBox.state & QStyle::State_On);

    // A box that is not checkable draws none.
    QGroupBox plain(QStringLiteral("Title"));
    QuiltWidgetTest::paintImage(QSize(200, 120), [&](QPainter* painter) {
        recording.drawComplexControl(QStyle::CC_GroupBox, &option, painter, &plain);
    });
    // Still one entry: the plain box adds no request.
    QCOMPARE(recording.checkBoxes.size(), 1);
}

void tst_PanelElements::groupBoxContents_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QString>("title");

    QTest::newRow("checkable with title") << true << QStringLiteral("Title");
    QTest::newRow("checkable without title") << true << QString();
    QTest::newRow("title") << false << QStringLiteral("Title");
    QTest::newRow("neither") << false << QString();
}

void tst_PanelElements::groupBoxContents()
{
    QFETCH(bool, checkable);
    QFETCH(QString, title);

    QGroupBox box(title);
    box.setCheckable(checkable);
    const QStyleOptionGroupBox option = groupBoxOption(QRect(0, 0, 200, 120), title);
    const QRect label = groupBoxRect(option, QStyle::SC_GroupBoxLabel, &box);
    const int indicator = checkable ? quiltStyle()->pixelMetric(QStyle::PM_IndicatorHeight, &option, &box) : 0;
    // band is the indicator height when there is a title, and otherwise the taller of the
    // indicator and the font. For "neither", the label is empty and the indicator is 0, so the
    // contents start at the font height plus the top padding of 4.
    const int band = title.isEmpty() ? std::max(indicator, option.fontMetrics.height()) : indicator;
    QCOMPARE(label.height() > 0, !title.isEmpty());
    if (checkable && title.isEmpty()) {
        // Without a title there is nothing to centre the check box on: it
        // stays inside the padding.
        QCOMPARE(groupBoxRect(option, QStyle::SC_GroupBoxCheckBox, &box).top(), 4);
    }

    // Below the title band, inside the padding (4, 6, 8, 10).
    const int top = label.height() + band + 4;
    // Left at 10; the width loses 10 + 6, and the height loses the bottom 8 and the top.
    QCOMPARE(groupBoxRect(option, QStyle::SC_GroupBoxContents, &box), QRect(10, top, 200 - 16, 120 - 8 - top));
    // The frame covers the whole box.
    QCOMPARE(groupBoxRect(option, QStyle::SC_GroupBoxFrame, &box), option.rect);
}

void tst_PanelElements::groupBoxHintsAndFrame()
{
    QStyleOptionGroupBox option = groupBoxOption(QRect(0, 0, 40, 30), QStringLiteral("Title"));
    // Flat and Rounded come back as the hints "flat" and "rounded" on the last element of the
    // chain.
    option.features = QStyleOptionFrame::Flat | QStyleOptionFrame::Rounded;
    const QImage image = QuiltWidgetTest::paintImage(QSize(40, 30), [&](QPainter* painter) {
        quiltStyle()->drawPrimitive(QStyle::PE_FrameGroupBox, &option, painter, nullptr);
    });
    // The frame is the border alone.
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(0, 15)), BorderColor);
    // The centre stays transparent, so the frame is the border alone.
    QCOMPARE(colorAt(image, QPoint(20, 15)).alpha(), 0);

    // Looks up the element the cache built for this exact draw request: primitive, element, option
    // and no widget.
    const auto element = cachedElement({ DrawPrimitive, QStyle::PE_FrameGroupBox, &option, nullptr, {} });
    QVERIFY(element);
    QCOMPARE(element->elementChain().last()->hints(),
             QStringList({ QStringLiteral("flat"), QStringLiteral("rounded") }));
}

void tst_PanelElements::groupBoxSmallerThanPadding()
{
    QGroupBox box(QStringLiteral("Title"));
    box.setCheckable(true);
    // 12 x 6 is smaller than the paddings (16 across, 12 down), so the contents rectangle
    // collapses to zero size rather than going negative.
    const QStyleOptionGroupBox option = groupBoxOption(QRect(20, 20, 12, 6), QStringLiteral("Title"));
    const QRect contents = groupBoxRect(option, QStyle::SC_GroupBoxContents, &box);
    QCOMPARE(contents.width(), 0);
    QCOMPARE(contents.height(), 0);

    // The panel is painted over the box; nothing breaks for the rest.
    const QImage image = QuiltWidgetTest::paintImage(QSize(60, 60), [&](QPainter* painter) {
        quiltStyle()->drawComplexControl(QStyle::CC_GroupBox, &option, painter, &box);
    });
    // The border at the box's corner is still painted, and nothing is painted outside it.
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(20, 20)), BorderColor);
    QCOMPARE(colorAt(image, QPoint(10, 50)).alpha(), 0);
}

void tst_PanelElements::toolBox()
{
    QToolBox toolBox;
    toolBox.addItem(new QWidget, QIcon::fromTheme(QStringLiteral("pan-up-symbolic")), QStringLiteral("With icon"));
    toolBox.addItem(new QWidget, QStringLiteral("Text only"));
    toolBox.resize(200, 200);
    QVERIFY(QuiltWidgetTest::showAndWait(&toolBox));
    const QImage image = QuiltWidgetTest::grabImage(&toolBox);

    // Two pages give two tab buttons; each button's position is mapped into the tool box's
    // coordinates.
    const QList<QAbstractButton*> buttons = toolBox.findChildren<QAbstractButton*>();
    QCOMPARE(buttons.size(), 2);
    for (QAbstractButton* button : buttons) {
        const QRect rect(button->mapTo(&toolBox, QPoint(0, 0)), button->size());
        // Styled by "ToolBox TabButton".
        QUILT_COMPARE_COLOR(colorAt(image, rect.topLeft() + QPoint(1, 1)), TabColor);
        const bool first = button->text() == QStringLiteral("With icon");
        // Only the first tab has an icon.
        QCOMPARE(QuiltWidgetTest::containsColor(image, rect, iconColor("pan-up-symbolic")), first);
        // (The tool box gives the other pages' buttons a palette of their own,
        // whose text colour wins.)
        if (first) {
            QVERIFY(QuiltWidgetTest::containsColor(image, rect, TextColor, 40));
        }
    }
}

void tst_PanelElements::toolBoxRequests()
{
    QStyleOptionToolBox option;
    option.rect = QRect(0, 0, 80, 24);
    option.state = QStyle::State_Enabled;
    option.text = QStringLiteral("Page");
    const QImage label = QuiltWidgetTest::paintImage(QSize(80, 24), [&](QPainter* painter) {
        quiltStyle()->drawControl(QStyle::CE_ToolBoxTabLabel, &option, painter, nullptr);
    });
    // The label alone: text, no background.
    QCOMPARE(colorAt(label, QPoint(78, 1)).alpha(), 0);
    QVERIFY(QuiltWidgetTest::containsColor(label, option.rect, TextColor, 40));
    const auto element = cachedElement({ DrawControl, QStyle::CE_ToolBoxTabLabel, &option, nullptr, {} });
    QStringList chain;
    // The label's element chain: tool box, tab button, then text.
    for (const auto& link : element->subElementChain()) {
        chain.append(link->type());
    }
    QCOMPARE(chain, QStringList({ QStringLiteral("ToolBox"), QStringLiteral("TabButton"), QStringLiteral("Text") }));

    QCOMPARE(quiltStyle()->subElementRect(QStyle::SE_ToolBoxTabContents, &option), option.rect);
    const QImage titled = QuiltWidgetTest::paintImage(QSize(80, 24), [&](QPainter* painter) {
        quiltStyle()->drawControl(QStyle::CE_ToolBoxTab, &option, painter, nullptr);
    });
    // A page with neither icon nor text keeps its tab, with the same face:
    // it is still what opens the page.
    option.text.clear();
    QCOMPARE(quiltStyle()->subElementRect(QStyle::SE_ToolBoxTabContents, &option), option.rect);
    const QImage empty = QuiltWidgetTest::paintImage(QSize(80, 24), [&](QPainter* painter) {
        quiltStyle()->drawControl(QStyle::CE_ToolBoxTab, &option, painter, nullptr);
    });
    QCOMPARE(colorAt(empty, QPoint(78, 1)), colorAt(titled, QPoint(78, 1)));
}

void tst_PanelElements::statusBar()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* bar = new QStatusBar;
    layout->addWidget(bar);
    auto* normal = new QLabel(QStringLiteral("Normal"));
    auto* permanent = new QLabel(QStringLiteral("Permanent"));
    auto* button = new QPushButton(QStringLiteral("Button"));
    bar->addWidget(normal);
    bar->addWidget(button);
    bar->addPermanentWidget(permanent);
    window.resize(400, 100);
    QVERIFY(QuiltWidgetTest::showAndWait(&window));
    const QImage image = QuiltWidgetTest::grabImage(bar);

    // Label items are framed by "StatusBar Item" below them; the button's
    // item has no border in the style and no frame.
    for (QWidget* item : { static_cast<QWidget*>(normal), static_cast<QWidget*>(permanent) }) {
        // One pixel above and left of each label lies the 1px item border from the Label StatusBar
        // Item rule.
        QUILT_COMPARE_COLOR(colorAt(image, item->geometry().topLeft() - QPoint(1, 1)), ItemColor);
    }
    // The button has no item border, so the status bar's own colour shows there.
    QVERIFY(isColorOf(colorAt(image, button->geometry().topLeft() - QPoint(1, 1)), "StatusBar"));

    // The size grip of the status bar.
    auto* grip = bar->findChild<QSizeGrip*>();
    // The size grip exists and is shown.
    QVERIFY(grip && grip->isVisible());
    QVERIFY(isColorOf(colorAt(image, grip->geometry().center()), "SizeGrip"));
}

QUILT_WIDGET_TEST_MAIN(tst_PanelElements, styleSheet())

#include "tst_panelelements.moc"
