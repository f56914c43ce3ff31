#include <QCommonStyle>
#include <QMetaEnum>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include "dispatch/elementdispatch.h"
#include "style/abstractelement.h"
#include "style/elementcache.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

#include <cstring>
#include <new>

using namespace ElementDispatch;

namespace
{
QuiltStyle* quiltStyle()
{
    return qobject_cast<QuiltStyle*>(QApplication::style());
}

const QSize Contents(10, 10);

RequestSite siteOf(int kind, int enumerator, const QStyleOption* option, const QWidget* widget = nullptr)
{
    return RequestSite { kind, enumerator, option, widget, kind == SizeFromContents ? Contents : QSize() };
}

// Sends one request of the given kind to `style`; its answer as a variant,
// empty for drawing requests.
QVariant request(const QStyle* style, int kind, int enumerator, const QStyleOption* option,
                 const QWidget* widget = nullptr)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    switch (kind) {
    case DrawControl:
        style->drawControl(QStyle::ControlElement(enumerator), option, &painter, widget);
        return {};
    case DrawPrimitive:
        style->drawPrimitive(QStyle::PrimitiveElement(enumerator), option, &painter, widget);
        return {};
    case DrawComplexControl:
        // Complex controls are drawn and measured through one element.
        style->drawComplexControl(QStyle::ComplexControl(enumerator),
                                  qstyleoption_cast<const QStyleOptionComplex*>(option), &painter, widget);
        return {};
    case SizeFromContents:
        return style->sizeFromContents(QStyle::ContentsType(enumerator), option, Contents, widget);
    case SubElementRect:
        return style->subElementRect(QStyle::SubElement(enumerator), option, widget);
    case PixelMetric:
        return style->pixelMetric(QStyle::PixelMetric(enumerator), option, widget);
    case StyleHint:
        return style->styleHint(QStyle::StyleHint(enumerator), option, widget);
    }
    return {};
}

// What the common style answers on `style`'s behalf; the requests it makes
// on the way go to `style`.
QVariant commonAnswer(const QuiltStyle* style, int kind, int enumerator, const QStyleOption* option)
{
    switch (kind) {
    case SizeFromContents:
        return style->QCommonStyle::sizeFromContents(QStyle::ContentsType(enumerator), option, Contents, nullptr);
    case SubElementRect:
        return style->QCommonStyle::subElementRect(QStyle::SubElement(enumerator), option, nullptr);
    case PixelMetric:
        return style->QCommonStyle::pixelMetric(QStyle::PixelMetric(enumerator), option, nullptr);
    case StyleHint:
        return style->QCommonStyle::styleHint(QStyle::StyleHint(enumerator), option, nullptr);
    }
    return {};
}

QString classOf(const std::shared_ptr<AbstractElement>& element)
{
    return element ? QString::fromLatin1(element->metaObject()->className()) : QString();
}
// An option of the type, with what its element needs to be valid. (Shared:
// it deletes the option as the type it was made, which QStyleOption cannot.)
std::shared_ptr<QStyleOption> optionOfType(int type)
{
    std::shared_ptr<QStyleOption> option;
    switch (type) {
    case QStyleOption::SO_Button: {
        auto button = std::make_shared<QStyleOptionButton>();
        button->text = QStringLiteral("OK");
        option = std::move(button);
        break;
    }
    case QStyleOption::SO_ComboBox: {
        auto comboBox = std::make_shared<QStyleOptionComboBox>();
        comboBox->currentText = QStringLiteral("Choice");
        option = std::move(comboBox);
        break;
    }
    case QStyleOption::SO_SpinBox:
        option = std::make_shared<QStyleOptionSpinBox>();
        break;
    case QStyleOption::SO_ViewItem: {
        auto item = std::make_shared<QStyleOptionViewItem>();
        item->text = QStringLiteral("Item");
        item->features = QStyleOptionViewItem::HasDisplay;
        option = std::move(item);
        break;
    }
    case QStyleOption::SO_Header: {
        auto header = std::make_shared<QStyleOptionHeader>();
        header->text = QStringLiteral("Column");
        option = std::move(header);
        break;
    }
    case QStyleOption::SO_Slider: {
        auto slider = std::make_shared<QStyleOptionSlider>();
        slider->maximum = 100;
        slider->subControls = QStyle::SC_All;
        option = std::move(slider);
        break;
    }
    case QStyleOption::SO_ProgressBar: {
        auto progressBar = std::make_shared<QStyleOptionProgressBar>();
        progressBar->maximum = 100;
        progressBar->progress = 50;
        option = std::move(progressBar);
        break;
    }
    case QStyleOption::SO_MenuItem: {
        auto menuItem = std::make_shared<QStyleOptionMenuItem>();
        menuItem->text = QStringLiteral("Item");
        option = std::move(menuItem);
        break;
    }
    case QStyleOption::SO_ToolBar:
        option = std::make_shared<QStyleOptionToolBar>();
        break;
    case QStyleOption::SO_ToolButton: {
        auto toolButton = std::make_shared<QStyleOptionToolButton>();
        toolButton->text = QStringLiteral("Tool");
        toolButton->subControls = QStyle::SC_All;
        option = std::move(toolButton);
        break;
    }
    case QStyleOption::SO_FocusRect:
        option = std::make_shared<QStyleOptionFocusRect>();
        break;
    case QStyleOption::SO_Tab: {
        auto tab = std::make_shared<QStyleOptionTab>();
        tab->text = QStringLiteral("Tab");
        option = std::move(tab);
        break;
    }
    case QStyleOption::SO_TabBarBase:
        option = std::make_shared<QStyleOptionTabBarBase>();
        break;
    case QStyleOption::SO_TabWidgetFrame:
        option = std::make_shared<QStyleOptionTabWidgetFrame>();
        break;
    case QStyleOption::SO_GroupBox: {
        auto groupBox = std::make_shared<QStyleOptionGroupBox>();
        groupBox->text = QStringLiteral("Group");
        groupBox->subControls = QStyle::SC_All;
        option = std::move(groupBox);
        break;
    }
    case QStyleOption::SO_ToolBox: {
        auto toolBox = std::make_shared<QStyleOptionToolBox>();
        toolBox->text = QStringLiteral("Page");
        option = std::move(toolBox);
        break;
    }
    case QStyleOption::SO_TitleBar: {
        auto titleBar = std::make_shared<QStyleOptionTitleBar>();
        titleBar->text = QStringLiteral("Title");
        titleBar->titleBarFlags = Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        titleBar->subControls = QStyle::SC_All;
        option = std::move(titleBar);
        break;
    }
    case QStyleOption::SO_DockWidget: {
        auto dock = std::make_shared<QStyleOptionDockWidget>();
        dock->title = QStringLiteral("Dock");
        option = std::move(dock);
        break;
    }
    case QStyleOption::SO_RubberBand:
        option = std::make_shared<QStyleOptionRubberBand>();
        break;
    case QStyleOption::SO_SizeGrip:
        option = std::make_shared<QStyleOptionSizeGrip>();
        break;
    case QStyleOption::SO_Frame: {
        auto frame = std::make_shared<QStyleOptionFrame>();
        frame->lineWidth = 1;
        option = std::move(frame);
        break;
    }
    case QStyleOption::SO_Complex:
        option = std::make_shared<QStyleOptionComplex>();
        break;
    default:
        option = std::make_shared<QStyleOption>();
        break;
    }
    option->rect = QRect(0, 0, 40, 20);
    option->state = QStyle::State_Enabled;
    return option;
}

// Every option type an element class is made from, and the plain one.
QList<int> optionTypes()
{
    QList<int> types { QStyleOption::SO_Default };
    for (const ServedEntry& entry : servedRequests()) {
        if (!types.contains(entry.optionType)) {
            types.append(entry.optionType);
        }
    }
    return types;
}

bool isComplexType(int type)
{
    return type >= QStyleOption::SO_Complex && type < QStyleOption::SO_ComplexCustomBase;
}

// The kind of request the dispatch keys a served request under.
int requestKind(ServedRequest::Kind kind)
{
    switch (kind) {
    case ServedRequest::Kind::Control:
        return DrawControl;
    case ServedRequest::Kind::Complex:
        return DrawComplexControl;
    case ServedRequest::Kind::Primitive:
        return DrawPrimitive;
    case ServedRequest::Kind::Contents:
        return SizeFromContents;
    case ServedRequest::Kind::SubElement:
        return SubElementRect;
    case ServedRequest::Kind::Metric:
        return PixelMetric;
    case ServedRequest::Kind::Hint:
        return StyleHint;
    case ServedRequest::Kind::Icon:
        return StandardIcon;
    }
    return 0;
}

// The enumerator's name, for the rows and messages.
QByteArray enumeratorName(ServedRequest::Kind kind, int enumerator)
{
    static const char* const enums[] = { "ControlElement", "ComplexControl", "PrimitiveElement", "ContentsType",
                                         "SubElement",     "PixelMetric",    "StyleHint",        "StandardPixmap" };
    const QMetaObject& meta = QStyle::staticMetaObject;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(enums[int(kind)]));
    const char* name = metaEnum.valueToKey(enumerator);
    return name ? QByteArray(name) : QByteArray::number(enumerator);
}

// As request(), with the complex-control and standard-icon kinds too.
QVariant requestAny(const QStyle* style, int kind, int enumerator, const QStyleOption* option,
                    const QWidget* widget = nullptr)
{
    const auto* complex = static_cast<const QStyleOptionComplex*>(option);
    switch (kind) {
    case DrawComplexControl: {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        style->drawComplexControl(QStyle::ComplexControl(enumerator), complex, &painter, widget);
        return {};
    }
    case StandardIcon:
        return style->standardIcon(QStyle::StandardPixmap(enumerator), option, widget).isNull();
    default:
        return request(style, kind, enumerator, option, widget);
    }
}

// Records the drawing requests that reach it, before it hands them on: what
// the style asks of itself on the way goes through its proxy.
class RecordingProxy : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement primitive, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override
    {
        asked.append({ ServedRequest::Kind::Primitive, int(primitive) });
        QProxyStyle::drawPrimitive(primitive, option, painter, widget);
    }
    void drawControl(ControlElement control, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override
    {
        asked.append({ ServedRequest::Kind::Control, int(control) });
        QProxyStyle::drawControl(control, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override
    {
        asked.append({ ServedRequest::Kind::Complex, int(control) });
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    mutable QList<std::pair<ServedRequest::Kind, int>> asked;
};

// Whether drawing the request with `option` through `style` paints anything.
bool paints(const QStyle* style, ServedRequest::Kind kind, int enumerator, QStyleOption* option)
{
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    option->rect = QRect(2, 2, 60, 40);
    {
        QPainter painter(&image);
        switch (kind) {
        case ServedRequest::Kind::Control:
            style->drawControl(QStyle::ControlElement(enumerator), option, &painter);
            break;
        case ServedRequest::Kind::Complex:
            style->drawComplexControl(QStyle::ComplexControl(enumerator),
                                      static_cast<const QStyleOptionComplex*>(option), &painter);
            break;
        default:
            style->drawPrimitive(QStyle::PrimitiveElement(enumerator), option, &painter);
            break;
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; })) {
            return true;
        }
    }
    return false;
}
} // namespace

// Which request reaches which element class, and how the element cache keeps,
// checks and drops elements.
class tst_ElementDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void routesReachTheirClasses_data();
    void routesReachTheirClasses();
    void noRequestServedTwice();
    void drawnByFusionIsDrawn_data();
    void drawnByFusionIsDrawn();
    void enumeratorsNoClassServes_data();
    void enumeratorsNoClassServes();
    void paintsReuseOneElement();
    void keysOfSharedElements();
    void sizesShareOneElement();
    void eviction();
    void conversions_data();
    void conversions();
    void destructorEmptiesCache();
    void optionTypesAtOneAddress();
    void collisionMakesItsOwnElement();
    void widgetAtADestroyedWidgetsAddress();
};

void tst_ElementDispatch::init()
{
    elementCache().clear();
}

void tst_ElementDispatch::routesReachTheirClasses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("enumerator");
    QTest::addColumn<int>("need");
    QTest::addColumn<int>("optionType");
    QTest::addColumn<QString>("className");

    for (const ServedEntry& entry : servedRequests()) {
        QTest::addRow("%s %s", entry.className, enumeratorName(entry.kind, entry.enumerator).constData())
            << requestKind(entry.kind) << entry.enumerator << int(entry.need) << entry.optionType
            << QString::fromLatin1(entry.className);
    }
}

// Each route leads to an element of the class that lists the request, made
// from an option of the class's type; an option of another type reaches the
// common style instead, unless the class takes any option.
void tst_ElementDispatch::routesReachTheirClasses()
{
    QFETCH(int, kind);
    QFETCH(int, enumerator);
    QFETCH(int, need);
    QFETCH(int, optionType);
    QFETCH(QString, className);

    const auto option = optionOfType(optionType);
    requestAny(quiltStyle(), kind, enumerator, option.get());
    QCOMPARE(classOf(cachedElement(siteOf(kind, enumerator, option.get()))), className);

    if (optionType == QStyleOption::SO_Default || need == ServedRequest::AnyOption) {
        // No test of the option: a null option gets an element too.
        requestAny(quiltStyle(), kind, enumerator, nullptr);
        QCOMPARE(classOf(cachedElement(siteOf(kind, enumerator, nullptr))), className);
        return;
    }
    if (need == ServedRequest::PlainToo) {
        return;
    }

    // An option of another type (of the same family for a complex control,
    // which Qt casts unchecked) gets no element: the common style answers,
    // and may ask the style for other things on the way.
    elementCache().clear();
    int otherType = optionType == QStyleOption::SO_Frame ? QStyleOption::SO_Button : QStyleOption::SO_Frame;
    if (kind == DrawComplexControl) {
        otherType = optionType == QStyleOption::SO_Complex ? QStyleOption::SO_Slider : QStyleOption::SO_Complex;
    }
    const auto other = optionOfType(otherType);
    const QVariant answer = requestAny(quiltStyle(), kind, enumerator, other.get());
    QVERIFY(!cachedElement(siteOf(kind, enumerator, other.get())));
    if (kind != DrawComplexControl && kind != StandardIcon) {
        QCOMPARE(answer, commonAnswer(quiltStyle(), kind, enumerator, other.get()));
    }
}

void tst_ElementDispatch::noRequestServedTwice()
{
    QHash<QPair<int, int>, QByteArray> servers;
    for (const ServedEntry& entry : servedRequests()) {
        const QPair<int, int> request(int(entry.kind), entry.enumerator);
        const QByteArray name = enumeratorName(entry.kind, entry.enumerator);
        QVERIFY2(!servers.contains(request),
                 qPrintable(QStringLiteral("%1 is served by %2 and %3")
                                .arg(QLatin1StringView(name), QLatin1StringView(servers.value(request)),
                                     QLatin1StringView(entry.className))));
        servers.insert(request, entry.className);
        QVERIFY2(isRouted(entry.kind, entry.enumerator), name.constData());
    }
}

void tst_ElementDispatch::drawnByFusionIsDrawn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("enumerator");

    const QMetaObject& meta = QStyle::staticMetaObject;
    const std::pair<ServedRequest::Kind, const char*> kinds[] = {
        { ServedRequest::Kind::Control, "ControlElement" },
        { ServedRequest::Kind::Complex, "ComplexControl" },
        { ServedRequest::Kind::Primitive, "PrimitiveElement" },
    };
    for (const auto& [kind, enumName] : kinds) {
        const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(enumName));
        for (int i = 0; i < metaEnum.keyCount(); ++i) {
            const int value = metaEnum.value(i);
            const QByteArray key(metaEnum.key(i));
            if (key.endsWith("CustomBase") || isRouted(kind, value)) {
                continue;
            }
            QTest::newRow(key.constData()) << int(kind) << value;
        }
    }
}

// A request that no element serves falls to the common style, or the style
// hands it on as one that an element serves (an item's check as a check
// box): wherever Fusion paints for it, with any option an element is made
// from, the style must paint too or hand it on, or a widget that asks for it
// shows a hole. (Under the fixture's empty sheet the elements themselves
// paint little: what they are handed counts.)
void tst_ElementDispatch::drawnByFusionIsDrawn()
{
    QFETCH(int, kind);
    QFETCH(int, enumerator);

    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion);
    RecordingProxy style(new QuiltStyle);
    const auto requestKind = ServedRequest::Kind(kind);
    for (const int type : optionTypes()) {
        if (requestKind == ServedRequest::Kind::Complex && !isComplexType(type)) {
            continue;
        }
        const auto option = optionOfType(type);
        if (!paints(fusion.get(), requestKind, enumerator, option.get())) {
            continue;
        }
        style.asked.clear();
        const bool painted = paints(&style, requestKind, enumerator, option.get());
        const bool handedOn = std::any_of(style.asked.cbegin(), style.asked.cend(),
                                          [](const auto& request) { return isRouted(request.first, request.second); });
        QVERIFY2(painted || handedOn,
                 qPrintable(QStringLiteral("Fusion paints for an option of type %1, the style does not").arg(type)));
    }
}

void tst_ElementDispatch::enumeratorsNoClassServes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("enumerator");

    // Between and beyond the served ones, custom values and values no
    // enumerator has: none reaches an element, each the common style.
    QTest::newRow("PM_MdiSubWindowFrameWidth") << int(PixelMetric) << int(QStyle::PM_MdiSubWindowFrameWidth);
    QTest::newRow("PM_CustomBase + 1") << int(PixelMetric) << int(QStyle::PM_CustomBase) + 1;
    QTest::newRow("negative metric") << int(PixelMetric) << -1;
    QTest::newRow("SH_CustomBase + 1") << int(StyleHint) << int(QStyle::SH_CustomBase) + 1;
    QTest::newRow("CT_CustomBase + 1") << int(SizeFromContents) << int(QStyle::CT_CustomBase) + 1;
    QTest::newRow("SE_CustomBase + 1") << int(SubElementRect) << int(QStyle::SE_CustomBase) + 1;
    QTest::newRow("CE_CustomBase + 1") << int(DrawControl) << int(QStyle::CE_CustomBase) + 1;
    QTest::newRow("PE_CustomBase + 1") << int(DrawPrimitive) << int(QStyle::PE_CustomBase) + 1;
}

void tst_ElementDispatch::enumeratorsNoClassServes()
{
    QFETCH(int, kind);
    QFETCH(int, enumerator);

    QStyleOptionButton option;
    option.rect = QRect(0, 0, 40, 20);
    const QVariant answer = request(quiltStyle(), kind, enumerator, &option);
    QCOMPARE(elementCache().size(), 0u);
    QCOMPARE(answer, commonAnswer(quiltStyle(), kind, enumerator, &option));
}

void tst_ElementDispatch::paintsReuseOneElement()
{
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 60, 24);
    option.state = QStyle::State_Enabled;
    option.text = QStringLiteral("Again");

    request(quiltStyle(), DrawControl, QStyle::CE_PushButton, &option);
    const auto first = cachedElement(siteOf(DrawControl, QStyle::CE_PushButton, &option));
    QVERIFY(first);
    QVERIFY(!(first->elementChain().last()->states() & Quilt::Element::State::Hovered));

    // The second paint finds the same element and updates it from the option.
    option.state |= QStyle::State_MouseOver;
    request(quiltStyle(), DrawControl, QStyle::CE_PushButton, &option);
    QCOMPARE(cachedElement(siteOf(DrawControl, QStyle::CE_PushButton, &option)), first);
    QVERIFY(first->elementChain().last()->states() & Quilt::Element::State::Hovered);
    QCOMPARE(elementCache().size(), 1u);
}

void tst_ElementDispatch::keysOfSharedElements()
{
    QStyleOptionSlider option;
    QPushButton widget;

    // A complex control's drawing and its sub-control geometry share a key.
    QCOMPARE(siteOf(DrawComplexControl, QStyle::CC_ScrollBar, &option, &widget).key(),
             siteOf(SubControlRect, QStyle::CC_ScrollBar, &option, &widget).key());
    // The standard pixmaps of one site share a key.
    QCOMPARE(siteOf(StandardIcon, QStyle::SP_TitleBarCloseButton, &option, &widget).key(),
             siteOf(StandardIcon, QStyle::SP_DockWidgetCloseButton, &option, &widget).key());
    // Other kinds, enumerators, options or widgets do not.
    const size_t key = siteOf(PixelMetric, QStyle::PM_ButtonMargin, &option, &widget).key();
    QVERIFY(key != siteOf(StyleHint, QStyle::PM_ButtonMargin, &option, &widget).key());
    QVERIFY(key != siteOf(PixelMetric, QStyle::PM_ButtonIconSize, &option, &widget).key());
    QVERIFY(key != siteOf(PixelMetric, QStyle::PM_ButtonMargin, nullptr, &widget).key());
    QVERIFY(key != siteOf(PixelMetric, QStyle::PM_ButtonMargin, &option, nullptr).key());
}

void tst_ElementDispatch::sizesShareOneElement()
{
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 60, 24);
    QStyle* style = quiltStyle();

    // Sizes and metrics of one class share one element, whatever the
    // contents and the option; each answer is still its request's own.
    const QSize small = style->sizeFromContents(QStyle::CT_PushButton, &option, QSize(10, 10));
    QCOMPARE(style->sizeFromContents(QStyle::CT_PushButton, &option, QSize(10, 10)), small);
    QCOMPARE(elementCache().size(), 1u);
    const QSize large = style->sizeFromContents(QStyle::CT_PushButton, &option, QSize(20, 10));
    QCOMPARE(large, small + QSize(10, 0));
    QStyleOptionButton other = option;
    style->sizeFromContents(QStyle::CT_PushButton, &other, QSize(20, 10));
    QCOMPARE(elementCache().size(), 1u);

    const auto first = cachedElement({ SizeFromContents, QStyle::CT_PushButton, &option, nullptr, QSize(20, 10) });
    const auto second = cachedElement({ SizeFromContents, QStyle::CT_PushButton, &other, nullptr, QSize(20, 10) });
    QVERIFY(!first);
    QVERIFY(second);
    style->pixelMetric(QStyle::PM_ButtonMargin, &option);
    QCOMPARE(elementCache().size(), 2u);
}

void tst_ElementDispatch::eviction()
{
    // 501 options at distinct addresses: one element each.
    std::vector<QStyleOptionButton> options(501);
    QStyle* style = quiltStyle();
    for (int i = 0; i < 500; ++i) {
        style->subElementRect(QStyle::SE_PushButtonFocusRect, &options[i]);
    }
    QCOMPARE(elementCache().size(), 500u);

    auto keyOf = [&](int i) {
        return siteOf(SubElementRect, QStyle::SE_PushButtonFocusRect, &options[i]).key();
    };
    // A request for the oldest makes it the newest; the next oldest goes.
    style->subElementRect(QStyle::SE_PushButtonFocusRect, &options[0]);
    style->subElementRect(QStyle::SE_PushButtonFocusRect, &options[500]);
    QCOMPARE(elementCache().size(), 500u);
    QVERIFY(elementCache().contains(keyOf(0)));
    QVERIFY(!elementCache().contains(keyOf(1)));
    QVERIFY(elementCache().contains(keyOf(2)));
    QVERIFY(elementCache().contains(keyOf(500)));
}

void tst_ElementDispatch::conversions_data()
{
    QTest::addColumn<double>("metric");
    QTest::addColumn<int>("expected");

    QTest::newRow("7.99") << 7.99 << 7;
    QTest::newRow("4.9") << 4.9 << 4;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.7") << -1.7 << -1;
    QTest::newRow("huge") << 1e300 << std::numeric_limits<int>::max();
    QTest::newRow("nan") << std::nan("") << 0;
}

void tst_ElementDispatch::conversions()
{
    QFETCH(double, metric);
    QFETCH(int, expected);
    QCOMPARE(toMetric(metric), expected);
    QCOMPARE(toSize(QSizeF(10.5, 3.49)), QSize(11, 3));
}

void tst_ElementDispatch::destructorEmptiesCache()
{
    QStyleOptionButton option;
    {
        QuiltStyle other;
        other.subElementRect(QStyle::SE_PushButtonFocusRect, &option);
        quiltStyle()->subElementRect(QStyle::SE_PushButtonBevel, &option);
        QCOMPARE(elementCache().size(), 2u);
    }
    QCOMPARE(elementCache().size(), 0u);
}

void tst_ElementDispatch::optionTypesAtOneAddress()
{
    // Options of two types placed in turn at one address, as on a reused
    // stack: the element made for the first must not serve the second, whose
    // memory holds no button's text and icon.
    alignas(QStyleOptionFrame) alignas(
        QStyleOptionButton) unsigned char storage[std::max(sizeof(QStyleOptionFrame), sizeof(QStyleOptionButton))];
    QStyle* style = quiltStyle();
    QCommonStyle common;

    auto* button = new (storage) QStyleOptionButton;
    button->rect = QRect(0, 0, 60, 24);
    button->text = QStringLiteral("Button");
    request(style, DrawControl, QStyle::CE_PushButton, button);
    request(style, SubElementRect, QStyle::SE_PushButtonFocusRect, button);
    QCOMPARE(classOf(cachedElement(siteOf(DrawControl, QStyle::CE_PushButton, button))),
             QStringLiteral("ButtonElement"));
    button->~QStyleOptionButton();

    std::memset(storage, 0xab, sizeof(storage));
    auto* frame = new (storage) QStyleOptionFrame;
    frame->rect = QRect(0, 0, 60, 24);
    request(style, DrawControl, QStyle::CE_PushButton, frame);
    QCOMPARE(style->subElementRect(QStyle::SE_PushButtonFocusRect, frame),
             common.subElementRect(QStyle::SE_PushButtonFocusRect, frame));
    QVERIFY(!cachedElement(siteOf(DrawControl, QStyle::CE_PushButton, frame)));
    frame->~QStyleOptionFrame();

    // A button at that address again finds its element.
    button = new (storage) QStyleOptionButton;
    button->rect = QRect(0, 0, 60, 24);
    request(style, DrawControl, QStyle::CE_PushButton, button);
    QCOMPARE(classOf(cachedElement(siteOf(DrawControl, QStyle::CE_PushButton, button))),
             QStringLiteral("ButtonElement"));
    QCOMPARE(elementCache().size(), 2u);
    button->~QStyleOptionButton();
}

void tst_ElementDispatch::collisionMakesItsOwnElement()
{
    QStyleOptionButton first;
    QStyleOptionButton second;
    QStyle* style = quiltStyle();

    // Store the first site's element under the second site's key, as a hash
    // collision would.
    style->subElementRect(QStyle::SE_PushButtonFocusRect, &first);
    auto entry = elementCache().get(siteOf(SubElementRect, QStyle::SE_PushButtonFocusRect, &first).key());
    QVERIFY(entry);
    const size_t secondKey = siteOf(SubElementRect, QStyle::SE_PushButtonBevel, &second).key();
    elementCache().put(secondKey, *entry);

    style->subElementRect(QStyle::SE_PushButtonBevel, &second);
    const auto element = cachedElement(siteOf(SubElementRect, QStyle::SE_PushButtonBevel, &second));
    QVERIFY(element);
    QVERIFY(element != entry->element);
}

void tst_ElementDispatch::widgetAtADestroyedWidgetsAddress()
{
    // A widget made where a destroyed one lived, asked with an option at the
    // same (stack) address: the element made for the first widget, which
    // described the first widget, must not answer for the second. (Sliders
    // keep an element per site for their metrics; scroll bars share one.)
    alignas(QSlider) unsigned char storage[sizeof(QSlider)];
    QStyle* style = quiltStyle();
    QStyleOptionSlider option;

    auto* horizontal = new (storage) QSlider(Qt::Horizontal);
    option.initFrom(horizontal);
    option.orientation = Qt::Horizontal;
    style->pixelMetric(QStyle::PM_SliderThickness, &option, horizontal);
    const auto first = cachedElement(siteOf(PixelMetric, QStyle::PM_SliderThickness, &option, horizontal));
    QVERIFY(first);
    horizontal->~QSlider();

    auto* vertical = new (storage) QSlider(Qt::Vertical);
    QCOMPARE(static_cast<void*>(vertical), static_cast<void*>(horizontal));
    option.initFrom(vertical);
    option.orientation = Qt::Vertical;
    QVERIFY(!cachedElement(siteOf(PixelMetric, QStyle::PM_SliderThickness, &option, vertical)));
    style->pixelMetric(QStyle::PM_SliderThickness, &option, vertical);
    const auto second = cachedElement(siteOf(PixelMetric, QStyle::PM_SliderThickness, &option, vertical));
    QVERIFY(second);
    QVERIFY(second != first);
    // The live widget keeps its element.
    style->pixelMetric(QStyle::PM_SliderThickness, &option, vertical);
    QCOMPARE(cachedElement(siteOf(PixelMetric, QStyle::PM_SliderThickness, &option, vertical)), second);
    vertical->~QSlider();
}

QUILT_WIDGET_TEST_MAIN(tst_ElementDispatch, "")

#include "tst_elementdispatch.moc"
