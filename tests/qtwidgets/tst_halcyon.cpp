// The default style "halcyon" as a real application meets it: it loads without
// a complaint, every size that Qt's widgets take from the style is positive,
// and text stays legible on its background in every lasting state, under the
// desktop's default colour scheme and under a dark one; its colours, and the
// application palette made from them, follow the scheme.

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <cstdio>

#include "backgroundpropertygroup.h"
#include "borderpropertygroup.h"
#include "color.h"
#include "contrast.h"
#include "dispatch/elementdispatch.h"
#include "element.h"
#include "elementquery.h"
#include "heapinuse.h"
#include "linepropertygroup.h"
#include "processfixture.h"
#include "style.h"
#include "style/quiltstyle.h"
#include "stylepropertygroup.h"
#include "styleregistry.h"
#include "testfixture.h"
#include "textpropertygroup.h"
#include "widgettest.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// What loading the style logged.
QStringList loadMessages;

// One element of a chain as the widget style describes it.
struct Link
{
    // Element type name as the style's rules match it, such as "Button" or "ApplicationWindow"; a
    // Link written with only a type leaves the other two fields empty.
    QString type;
    // Hints for this element alone: makeChain appends them after the hints every element of the
    // chain shares, so an inactive window link adds "inactive" to the row's hints only on that
    // window.
    QStringList hints = {};
    // Named values such as "direction" or "role" that makeChain sets on this element only, never
    // on the others in the chain.
    QVariantMap attributes = {};
};

// The widget style gives every element of a chain the queried element's
// states and hints; the attributes stay with the element that has them.
Quilt::ElementChain makeChain(const QList<Link>& links, Quilt::Element::States states, const QStringList& hints)
{
    // The chain runs outermost first, as the rows list it: a row's window link becomes element 0
    // and the element under test is the last.
    Quilt::ElementChain chain;
    for (const Link& link : links) {
        auto element = Quilt::Element::create();
        element->setType(link.type);
        // Every element takes the same states, so a "hovered" row hovers the window as well as the
        // button; rules that match on a parent's state see it too.
        element->setStates(states);
        // Shared hints come first and the link's own follow: hints {"flat"} on a link with
        // {"inactive"} give ["flat", "inactive"].
        element->setHints(hints + link.hints);
        element->setAttributes(link.attributes);
        chain.append(element);
    }
    return chain;
}

// Text and ground of one queried element; text stays an invalid QColor when no prefix of the chain
// gives one, which textIsLegible reports as "no text colour".
struct Resolved
{
    QColor text;
    QColor background;
};

// The text colour of the chain's last element, and the colour under it: the
// nearest background among the chain and its shorter prefixes, composed over
// what lies further out, down to the window colour.
Resolved resolve(const Quilt::ElementChain& chain)
{
    // The style loaded once in main; every query here runs against whichever scheme useScheme last
    // set.
    const auto style = Quilt::StyleRegistry::instance()->defaultStyle();
    Resolved result;
    // Backgrounds in the order found, innermost first, so the last entry is the outermost one
    // collected.
    QList<QColor> layers;
    // Shortens the chain one element at a time: for {window, table, item} it queries the item,
    // then the table, then the window alone.
    for (qsizetype length = chain.size(); length > 0; --length) {
        Quilt::ElementQuery query(style);
        query.setElements(chain.first(length));
        // A prefix that no rule matches adds neither text nor background; the walk goes on to the
        // shorter one.
        if (!query.execute()) {
            continue;
        }
        const auto* properties = query.properties();
        // The text comes from the longest prefix that gives one; colours found on shorter prefixes
        // after that are ignored.
        if (!result.text.isValid() && properties->text()) {
            if (const auto color = properties->text()->color()) {
                result.text = color->toQColor();
            }
        }
        if (properties->background()) {
            if (const auto color = properties->background()->color()) {
                const QColor resolved = color->toQColor();
                // A background with zero alpha shows nothing of its own and is left out, so the
                // walk looks further out for the ground.
                if (resolved.alpha() > 0) {
                    layers.append(resolved);
                    // An opaque layer hides everything outside it, so shorter prefixes are not
                    // queried: an opaque button face ends the walk before the window is reached.
                    if (resolved.alpha() == 255) {
                        break;
                    }
                }
            }
        }
    }
    // Last resort when the window query gives no colour; it equals what schemeColors expects of
    // the window under the default scheme.
    QColor ground(QStringLiteral("#eff0f1"));
    // The window is queried only when no opaque layer was found; an opaque innermost ground needs
    // nothing beneath it.
    if (layers.isEmpty() || layers.constLast().alpha() < 255) {
        // The window's own colour lies under anything that is not opaque.
        Quilt::ElementQuery window(style);
        // The window alone, with none of the row's states or hints, so an "inactive" hint on the
        // row's window link has no effect on this fallback ground.
        window.setElements(makeChain({ { QStringLiteral("ApplicationWindow") } }, {}, {}));
        if (window.execute() && window.properties()->background() && window.properties()->background()->color()) {
            ground = window.properties()->background()->color()->toQColor();
        }
    }
    // Composes from the outermost layer inward, each over the result so far: a ground of white and
    // a black layer at alpha 0.5 give a grey of 0.5 in each channel.
    for (qsizetype i = layers.size() - 1; i >= 0; --i) {
        const QColor top = layers.at(i);
        const double a = top.alphaF();
        // Standard "over" blending per channel; fromRgbF leaves alpha at 1, so the result is
        // always opaque and contrast sees a solid ground.
        ground = QColor::fromRgbF(float(top.redF() * a + ground.redF() * (1 - a)),
                                  float(top.greenF() * a + ground.greenF() * (1 - a)),
                                  float(top.blueF() * a + ground.blueF() * (1 - a)));
    }
    result.background = ground;
    return result;
}

// Ways a running application meets a new scheme.
enum SchemeChange
{
    // The settings file is written again in place: dark contents, then an empty file.
    Rewrite,
    // A file with default contents is written first, then a new file is renamed over it; the
    // switch back removes the file.
    Replace,
    // No file at all: only the application's scheme property is set and later cleared, with no
    // palette event sent by the test.
    Property,
    // Rewritten while the application keeps a palette of its own.
    OwnPalette,
};

// The colour schemes the tests run under: the desktop's default (no file)
// and a dark one.
const QString DarkScheme = QStringLiteral(QUILT_TEST_DARK_SCHEME);

// Names `path` as the application's colour scheme, as an application does,
// and changes the palette so that the colour provider and the widget style
// read it.
void useScheme(const QString& path)
{
    // The application property the colour provider reads; an empty path stands for the desktop's
    // default scheme in every test here.
    qApp->setProperty("VYR_COLOR_SCHEME_PATH", path);
    // Sent synchronously, so everything that handles the palette change has run before sendEvent
    // returns.
    QEvent change(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(qApp, &change);
    // The widget style makes its palette again once the event is through.
    QCoreApplication::processEvents();
}

// The colour of one kind that the chain's last element gets, unresolved
// parts of the chain aside.
QColor queriedColor(const Quilt::ElementChain& chain, const QString& which)
{
    // Queries the whole chain once, with no walk over prefixes as in resolve, so a chain no rule
    // matches gives an invalid QColor.
    Quilt::ElementQuery query(Quilt::StyleRegistry::instance()->defaultStyle());
    query.setElements(chain);
    if (!query.execute()) {
        return QColor();
    }
    const auto* properties = query.properties();
    // Stays empty for any `which` other than the three names below, or when the property group is
    // missing.
    std::optional<Quilt::Color> color;
    if (which == QLatin1StringView("text") && properties->text()) {
        color = properties->text()->color();
    } else if (which == QLatin1StringView("background") && properties->background()) {
        color = properties->background()->color();
    } else if (which == QLatin1StringView("border") && properties->border() && properties->border()->left()) {
        color = properties->border()->left()->color();
    }
    // An invalid QColor when the matched rule sets no colour of this kind; the comparison with the
    // expected colour then fails.
    return color ? color->toQColor() : QColor();
}

using QuiltTest::contrast;

using Metric = std::function<int()>;
// Row name and the closure that asks for one metric; main fills it before qExec, because
// metricsArePositive_data reads it to make its rows.
QList<std::pair<QByteArray, Metric>> metricTable;

// Whether an element answered the last metric; where none did (its class is
// not part of this build), the common style's answer says nothing of halcyon.
bool answeredByElement = false;

// Asks the application's style, then checks the dispatch cache under the same key the call used;
// the check must come after the call so it sees the element that this very call looked up.
int ask(QStyle::PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr)
{
    // The value is read through QApplication::style(), the QuiltStyle that main installs.
    const int value = QApplication::style()->pixelMetric(metric, option, widget);
    answeredByElement
        = bool(ElementDispatch::cachedElement({ ElementDispatch::PixelMetric, int(metric), option, widget, QSize() }));
    return value;
}

// The widgets stay alive to the end, so that no two rows share a widget
// address and with it a cached element.
std::vector<std::unique_ptr<QWidget>> keptWidgets;

// Builds a widget from the forwarded constructor arguments and gives ownership to keptWidgets; the
// returned reference stays valid until cleanupTestCase clears the list.
template<typename Widget, typename... Arguments> Widget& keep(Arguments&&... arguments)
{
    auto widget = std::make_unique<Widget>(std::forward<Arguments>(arguments)...);
    Widget& result = *widget;
    keptWidgets.push_back(std::move(widget));
    return result;
}

// Fills metricTable once; each closure builds its widget only when its row runs, so widgets come
// into being one row at a time.
void buildMetricTable()
{
    // Each entry asks as Qt's own widget does: from the real widget, with the
    // option it would pass, or with none where Qt passes none.
    auto add = [](const char* name, Metric metric) {
        metricTable.append({ QByteArray(name), std::move(metric) });
    };
    add("text cursor width", [] {
        auto& edit = keep<QLineEdit>();
        QStyleOptionFrame option;
        option.initFrom(&edit);
        return ask(QStyle::PM_TextCursorWidth, &option, &edit);
    });
    // Two passes, horizontal then vertical, add six rows: scroll bar extent, scroll bar minimum
    // length and slider length for each orientation.
    for (const Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        const bool horizontal = orientation == Qt::Horizontal;
        // The option describes a slider ranging 0 to 100 with page step 10 and all sub-controls;
        // only the horizontal one carries State_Horizontal.
        const auto sliderOption = [orientation](QWidget* widget) {
            QStyleOptionSlider option;
            option.initFrom(widget);
            option.orientation = orientation;
            if (orientation == Qt::Horizontal) {
                option.state |= QStyle::State_Horizontal;
            }
            option.maximum = 100;
            option.pageStep = 10;
            option.subControls = QStyle::SC_All;
            return option;
        };
        // Captures orientation and sliderOption by value, since the closure runs long after this
        // loop iteration ends.
        add(horizontal ? "horizontal scroll bar extent" : "vertical scroll bar extent", [=] {
            auto& bar = keep<QScrollBar>(orientation);
            const QStyleOptionSlider option = sliderOption(&bar);
            return ask(QStyle::PM_ScrollBarExtent, &option, &bar);
        });
        add(horizontal ? "horizontal scroll bar minimum length" : "vertical scroll bar minimum length", [=] {
            auto& bar = keep<QScrollBar>(orientation);
            const QStyleOptionSlider option = sliderOption(&bar);
            return ask(QStyle::PM_ScrollBarSliderMin, &option, &bar);
        });
        add(horizontal ? "horizontal slider length" : "vertical slider length", [=] {
            auto& slider = keep<QSlider>(orientation);
            const QStyleOptionSlider option = sliderOption(&slider);
            return ask(QStyle::PM_SliderLength, &option, &slider);
        });
    }
    // Indicator sizes are asked with a bare button option and no widget.
    add("check box indicator width", [] {
        QStyleOptionButton option;
        return ask(QStyle::PM_IndicatorWidth, &option);
    });
    add("check box indicator height", [] {
        QStyleOptionButton option;
        return ask(QStyle::PM_IndicatorHeight, &option);
    });
    add("radio button indicator width", [] {
        QStyleOptionButton option;
        return ask(QStyle::PM_ExclusiveIndicatorWidth, &option);
    });
    add("radio button indicator height", [] {
        QStyleOptionButton option;
        return ask(QStyle::PM_ExclusiveIndicatorHeight, &option);
    });
    add("tree indentation", [] {
        auto& view = keep<QTreeView>();
        return ask(QStyle::PM_TreeViewIndentation, nullptr, &view);
    });
    add("splitter width", [] {
        auto& splitter = keep<QSplitter>();
        return ask(QStyle::PM_SplitterWidth, nullptr, &splitter);
    });
    add("dock separator extent", [] {
        auto& window = keep<QMainWindow>();
        return ask(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window);
    });
    // Icon sizes are asked with neither option nor widget.
    add("small icon size", [] { return ask(QStyle::PM_SmallIconSize); });
    add("large icon size", [] { return ask(QStyle::PM_LargeIconSize); });
    add("list view icon size", [] {
        auto& view = keep<QTableView>();
        return ask(QStyle::PM_ListViewIconSize, nullptr, &view);
    });
    add("icon view icon size", [] { return ask(QStyle::PM_IconViewIconSize); });
    add("message box icon size", [] { return ask(QStyle::PM_MessageBoxIconSize); });
    add("title bar height", [] {
        auto& area = keep<QMdiArea>();
        // The area takes the new QWidget as the content of a sub-window; `window` is that
        // sub-window, and its flags and geometry fill the title bar option.
        auto* window = area.addSubWindow(new QWidget);
        QStyleOptionTitleBar option;
        option.initFrom(window);
        option.titleBarFlags = window->windowFlags();
        option.text = QStringLiteral("Sub-window");
        return ask(QStyle::PM_TitleBarHeight, &option, window);
    });
    add("tab close button width", [] {
        auto& bar = keep<QTabBar>();
        return ask(QStyle::PM_TabCloseIndicatorWidth, nullptr, &bar);
    });
    add("tab close button height", [] {
        auto& bar = keep<QTabBar>();
        return ask(QStyle::PM_TabCloseIndicatorHeight, nullptr, &bar);
    });
    // Two passes, top then left, add six tool bar rows; only the top bar's option carries
    // State_Horizontal.
    for (const Qt::ToolBarArea area : { Qt::TopToolBarArea, Qt::LeftToolBarArea }) {
        const bool top = area == Qt::TopToolBarArea;
        // A movable tool bar's option, which the handle extent rows ask with.
        const auto toolBarOption = [area](QToolBar* bar) {
            QStyleOptionToolBar option;
            option.initFrom(bar);
            option.toolBarArea = area;
            option.features = QStyleOptionToolBar::Movable;
            if (area == Qt::TopToolBarArea) {
                option.state |= QStyle::State_Horizontal;
            }
            return option;
        };
        add(top ? "top tool bar handle extent" : "left tool bar handle extent", [=] {
            auto& bar = keep<QToolBar>();
            const QStyleOptionToolBar option = toolBarOption(&bar);
            return ask(QStyle::PM_ToolBarHandleExtent, &option, &bar);
        });
        add(top ? "top tool bar separator extent" : "left tool bar separator extent", [=] {
            auto& bar = keep<QToolBar>();
            const QStyleOptionToolBar option = toolBarOption(&bar);
            return ask(QStyle::PM_ToolBarSeparatorExtent, &option, &bar);
        });
        add(top ? "top tool bar extension extent" : "left tool bar extension extent", [=] {
            auto& bar = keep<QToolBar>();
            const QStyleOptionToolBar option = toolBarOption(&bar);
            return ask(QStyle::PM_ToolBarExtensionExtent, &option, &bar);
        });
    }
    // Each header is asked for the default section size along its own orientation.
    add("horizontal header default section size", [] {
        auto& header = keep<QHeaderView>(Qt::Horizontal);
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.orientation = Qt::Horizontal;
        return ask(QStyle::PM_HeaderDefaultSectionSizeHorizontal, &option, &header);
    });
    add("vertical header default section size", [] {
        auto& header = keep<QHeaderView>(Qt::Vertical);
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.orientation = Qt::Vertical;
        return ask(QStyle::PM_HeaderDefaultSectionSizeVertical, &option, &header);
    });
}
} // namespace

// Registers QList<Link> with the meta-type system so it can be a QTest data column and pass
// through QFETCH.
Q_DECLARE_METATYPE(QList<Link>)

class tst_Halcyon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Frees every widget that the metric rows made and kept.
    void cleanupTestCase() { keptWidgets.clear(); }

    // Checks that halcyon became the default style and that nothing was logged while main loaded
    // it; a failure prints each logged message on its own line.
    void loadsCleanly()
    {
        QVERIFY(Quilt::StyleRegistry::instance()->defaultStyle());
        QCOMPARE(Quilt::StyleRegistry::instance()->defaultStyle()->id(), QStringLiteral("halcyon"));
        QVERIFY2(loadMessages.isEmpty(), qPrintable(loadMessages.join(QLatin1Char('\n'))));
    }

    // One row per table entry, named after it and holding its index into metricTable.
    void metricsArePositive_data()
    {
        QTest::addColumn<int>("entry");
        for (qsizetype i = 0; i < metricTable.size(); ++i) {
            QTest::newRow(metricTable.at(i).first.constData()) << int(i);
        }
    }

    // The closure runs before answeredByElement is read, so the flag reflects this row's metric
    // and not the one before.
    void metricsArePositive()
    {
        QFETCH(int, entry);
        const int value = metricTable.at(entry).second();
        if (!answeredByElement) {
            QSKIP("No element class of this build answers the metric");
        }
        QVERIFY2(value > 0,
                 qPrintable(QStringLiteral("%1 is %2").arg(QString::fromUtf8(metricTable.at(entry).first)).arg(value)));
    }

    // Each row is a chain of links with the states and hints its elements get; resolve finds the
    // text colour and the ground under it.
    void textIsLegible_data()
    {
        using State = Quilt::Element::State;
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QList<Link>>("links");
        QTest::addColumn<Quilt::Element::States>("states");
        QTest::addColumn<QStringList>("hints");

        const Link window { QStringLiteral("ApplicationWindow") };
        const Link menu { QStringLiteral("Menu") };
        const Link menuItem { QStringLiteral("MenuItem") };
        // Every row under the default scheme and under the dark one.
        const auto row = [](const char* name, const QList<Link>& links, Quilt::Element::States states = {},
                            const QStringList& hints = {}) {
            QTest::addRow("%s", name) << QString() << links << states << hints;
            QTest::addRow("dark: %s", name) << DarkScheme << links << states << hints;
        };

        row("button", { window, { QStringLiteral("Button") } });
        row("button hovered", { window, { QStringLiteral("Button") } }, State::Hovered);
        row("button pressed", { window, { QStringLiteral("Button") } }, State::Pressed);
        row("button checked", { window, { QStringLiteral("Button") } }, State::Checked);
        row("default button", { window, { QStringLiteral("Button") } }, State::Highlighted);
        row("flat button hovered", { window, { QStringLiteral("Button") } }, State::Hovered,
            { QStringLiteral("flat") });
        row("tool button", { window, { QStringLiteral("ToolBar") }, { QStringLiteral("ToolButton") } });
        row("tool button hovered", { window, { QStringLiteral("ToolBar") }, { QStringLiteral("ToolButton") } },
            State::Hovered);
        row("tool button checked", { window, { QStringLiteral("ToolBar") }, { QStringLiteral("ToolButton") } },
            State::Checked);
        // Unlike the other tool button rows, this chain has no ToolBar between window and button
        // and carries the "raised" hint.
        row("tool button pressed", { window, { QStringLiteral("ToolButton") } }, State::Pressed,
            { QStringLiteral("raised") });
        row("check box", { window, { QStringLiteral("CheckBox") } }, State::Checked);
        row("radio button hovered", { window, { QStringLiteral("RadioButton") } }, State::Hovered);
        row("text field", { window, { QStringLiteral("TextField") } });
        row("text field focused", { window, { QStringLiteral("TextField") } }, State::ActiveFocus);
        row("spin box hovered", { window, { QStringLiteral("SpinBox") } }, State::Hovered);
        row("combo box", { window, { QStringLiteral("ComboBox") } });
        row("combo box pressed", { window, { QStringLiteral("ComboBox") } }, State::Pressed);
        row("editable combo box", { window, { QStringLiteral("ComboBox") } }, {}, { QStringLiteral("editable") });
        row("menu item", { window, menu, menuItem });
        row("menu item highlighted", { window, menu, menuItem }, State::Highlighted);
        row("menu item checked", { window, menu, menuItem }, State::Checked);
        row("menu shortcut", { window, menu, menuItem, { QStringLiteral("ShortcutText") } });
        row("menu shortcut highlighted", { window, menu, menuItem, { QStringLiteral("ShortcutText") } },
            State::Highlighted);
        row("menu shortcut pressed", { window, menu, menuItem, { QStringLiteral("ShortcutText") } },
            State::Highlighted | State::Pressed);
        row("menu title", { window, menu, menuItem }, {}, { QStringLiteral("with-title") });
        row("menu bar item", { window, { QStringLiteral("MenuBar") }, { QStringLiteral("MenuBarItem") } });
        row("menu bar item hovered", { window, { QStringLiteral("MenuBar") }, { QStringLiteral("MenuBarItem") } },
            State::Hovered);
        row("menu bar item open", { window, { QStringLiteral("MenuBar") }, { QStringLiteral("MenuBarItem") } },
            State::Highlighted);
        // Four directions, three states each and two schemes make 24 tab rows.
        for (const char* direction : { "top", "bottom", "left", "right" }) {
            // The direction attribute sits on the tab alone; the bar and window get none.
            const Link tab { QStringLiteral("TabButton"), {}, { { QStringLiteral("direction"), direction } } };
            const Link bar { QStringLiteral("TabBar") };
            row(qPrintable(QStringLiteral("tab %1").arg(QLatin1StringView(direction))), { window, bar, tab });
            row(qPrintable(QStringLiteral("tab %1 hovered").arg(QLatin1StringView(direction))), { window, bar, tab },
                State::Hovered);
            row(qPrintable(QStringLiteral("tab %1 current").arg(QLatin1StringView(direction))), { window, bar, tab },
                State::Checked);
        }
        row("tool box tab", { window, { QStringLiteral("ToolBox") }, { QStringLiteral("TabButton") } });
        row("tool box tab current", { window, { QStringLiteral("ToolBox") }, { QStringLiteral("TabButton") } },
            State::Checked);
        row("tool box tab hovered", { window, { QStringLiteral("ToolBox") }, { QStringLiteral("TabButton") } },
            State::Hovered);
        const Link tree { QStringLiteral("TreeView") };
        const Link table { QStringLiteral("TableView") };
        const Link item { QStringLiteral("ItemViewItem") };
        row("view item", { window, table, item }, {}, { QStringLiteral("hover-enabled") });
        row("view item alternating", { window, table, item }, {},
            { QStringLiteral("hover-enabled"), QStringLiteral("alternating-colors") });
        row("view item hovered", { window, tree, item }, State::Hovered, { QStringLiteral("inside-tree") });
        row("view item selected", { window, tree, item }, State::Highlighted, { QStringLiteral("inside-tree") });
        row("view item selected hovered", { window, table, item }, State::Highlighted | State::Hovered);
        row("view item selected focused", { window, table, item }, State::Highlighted | State::ActiveFocus);
        row("view item checked", { window, table, item }, State::Checked);
        row("combo box popup item selected", { window, { QStringLiteral("Popup") }, item }, State::Highlighted,
            { QStringLiteral("combobox") });
        row("header section", { window, { QStringLiteral("HeaderView") }, { QStringLiteral("HeaderViewDelegate") } });
        row("header section hovered",
            { window, { QStringLiteral("HeaderView") }, { QStringLiteral("HeaderViewDelegate") } }, State::Hovered);
        row("header section pressed",
            { window, { QStringLiteral("HeaderView") }, { QStringLiteral("HeaderViewDelegate") } }, State::Pressed);
        row("header section sorted",
            { window, { QStringLiteral("HeaderView") }, { QStringLiteral("HeaderViewDelegate") } }, {},
            { QStringLiteral("sort-ascending") });
        row("progress bar label", { window, { QStringLiteral("ProgressBar") } });
        row("progress bar label on its track",
            { window, { QStringLiteral("ProgressBar") }, { QStringLiteral("Track") } });
        row("group box title", { window, { QStringLiteral("GroupBox") } });
        // A tool tip chain has no window in it; if its own ground is not opaque, resolve still
        // composes it over the window's colour.
        row("tool tip", { { QStringLiteral("ToolTip") } });
        row("status bar", { window, { QStringLiteral("StatusBar") } });
        row("dock title", { window, { QStringLiteral("Dock") }, { QStringLiteral("DockWidget") } });
        row("title bar", { window, { QStringLiteral("MdiSubWindow") }, { QStringLiteral("TitleBar") } });
        row("title bar active", { window, { QStringLiteral("MdiSubWindow") }, { QStringLiteral("TitleBar") } },
            State::ActiveFocus);
        // An inactive window is the same element with the "inactive" hint; everything inside it
        // inherits nothing else from that.
        const Link inactiveWindow { QStringLiteral("ApplicationWindow"), { QStringLiteral("inactive") } };
        row("inactive window button", { inactiveWindow, { QStringLiteral("Button") } });
        row("inactive window view item selected", { inactiveWindow, table, item }, State::Highlighted);
        row("inactive window text field", { inactiveWindow, { QStringLiteral("TextField") } });

        // The Quick controls' own elements.
        const Link quickButton { QStringLiteral("Button"), {}, { { QStringLiteral("display"), "text-only" } } };
        row("quick button highlighted", { window, quickButton }, State::Highlighted);
        row("quick button highlighted pressed", { window, quickButton }, State::Highlighted | State::Pressed);
        row("round button checked", { window, { QStringLiteral("RoundButton") } }, State::Checked);
        row("item delegate selected", { window, { QStringLiteral("ListView") }, { QStringLiteral("ItemDelegate") } },
            State::Highlighted);
        row("item delegate pressed", { window, { QStringLiteral("ListView") }, { QStringLiteral("ItemDelegate") } },
            State::Pressed);
        row("table cell selected", { window, { QStringLiteral("TableView") }, { QStringLiteral("TableViewDelegate") } },
            {}, { QStringLiteral("selected") });
        row("text area", { window, { QStringLiteral("TextArea") } });
        row("calendar today",
            { window,
              { QStringLiteral("MonthGrid") },
              { QStringLiteral("Label"), { QStringLiteral("current-month"), QStringLiteral("today") } } });
        row("destructive dialog button",
            { window,
              { QStringLiteral("DialogButtonBox") },
              { QStringLiteral("Button"), {}, { { QStringLiteral("role"), "destructive" } } } });
        row("tumbler current entry", { window, { QStringLiteral("Tumbler") }, { QStringLiteral("Text") } },
            State::Highlighted);

        // The greys: placeholders, the tumbler's other entries (drawn at full
        // opacity), and the calendar's day names, week numbers and days of
        // the neighbouring months.
        const Link placeholder { QStringLiteral("Text"), { QStringLiteral("placeholder") } };
        const Link textField { QStringLiteral("TextField") };
        row("text field placeholder", { window, textField, placeholder });
        row("text field placeholder hovered", { window, textField, placeholder }, State::Hovered);
        row("text field placeholder focused", { window, textField, placeholder },
            State::ActiveFocus | State::VisualFocus);
        row("text field placeholder in an inactive window", { inactiveWindow, textField, placeholder });
        row("text area placeholder", { window, { QStringLiteral("TextArea") }, placeholder });
        row("search field placeholder", { window, { QStringLiteral("SearchField") }, placeholder });
        row("search field placeholder hovered", { window, { QStringLiteral("SearchField") }, placeholder },
            State::Hovered);
        const Link tumbler { QStringLiteral("Tumbler") };
        row("tumbler entry", { window, tumbler, { QStringLiteral("Text") } });
        row("tumbler entry hovered", { window, tumbler, { QStringLiteral("Text") } }, State::Hovered);
        row("tumbler entry in an inactive window", { inactiveWindow, tumbler, { QStringLiteral("Text") } });
        const Link label { QStringLiteral("Label") };
        row("calendar day name", { window, { QStringLiteral("DayOfWeekRow") }, label });
        row("calendar day name in an inactive window", { inactiveWindow, { QStringLiteral("DayOfWeekRow") }, label });
        row("calendar week number", { window, { QStringLiteral("WeekNumberColumn") }, label });
        row("calendar day of another month", { window, { QStringLiteral("MonthGrid") }, label });
        row("calendar day of another month hovered", { window, { QStringLiteral("MonthGrid") }, label },
            State::Hovered);
        row("calendar day of another month in an inactive window",
            { inactiveWindow, { QStringLiteral("MonthGrid") }, label });
        row("calendar day", { window, { QStringLiteral("MonthGrid") }, label }, {},
            { QStringLiteral("current-month") });
    }

    // Sets the row's scheme, resolves text and ground, and requires a ratio of at least 4.5:1,
    // printing both colours as #AARRGGBB and the ratio to two places on failure.
    void textIsLegible()
    {
        QFETCH(QString, scheme);
        QFETCH(QList<Link>, links);
        QFETCH(Quilt::Element::States, states);
        QFETCH(QStringList, hints);

        // Each row sets its own scheme, so the order rows run in does not matter.
        useScheme(scheme);
        const Resolved colors = resolve(makeChain(links, states, hints));
        // A chain that yields no text colour at any prefix fails here rather than giving a
        // meaningless ratio.
        QVERIFY2(colors.text.isValid(), "no text colour");
        const double ratio = contrast(colors.text, colors.background);
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3:1")
                                .arg(colors.text.name(QColor::HexArgb), colors.background.name(QColor::HexArgb))
                                .arg(ratio, 0, 'f', 2)));
    }

    // Disabled text is exempt from the contrast that text needs: it is meant
    // to recede. It still stands out from its ground, and less than the same
    // text enabled.
    void disabledTextRecedes_data()
    {
        // Rows carry no states: the test builds each chain twice, once enabled and once disabled.
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QList<Link>>("links");
        QTest::addColumn<QStringList>("hints");

        const Link window { QStringLiteral("ApplicationWindow") };
        // Each call adds a default-scheme row and a "dark: ..." row.
        const auto row = [](const char* name, const QList<Link>& links, const QStringList& hints = {}) {
            QTest::addRow("%s", name) << QString() << links << hints;
            QTest::addRow("dark: %s", name) << DarkScheme << links << hints;
        };
        row("button", { window, { QStringLiteral("Button") } });
        row("check box", { window, { QStringLiteral("CheckBox") } });
        row("text field", { window, { QStringLiteral("TextField") } });
        row("combo box", { window, { QStringLiteral("ComboBox") } });
        row("menu item", { window, { QStringLiteral("Menu") }, { QStringLiteral("MenuItem") } });
        row("view item", { window, { QStringLiteral("TableView") }, { QStringLiteral("ItemViewItem") } });
        row("tab", { window, { QStringLiteral("TabBar") }, { QStringLiteral("TabButton") } });
        row("table cell", { window, { QStringLiteral("TableView") }, { QStringLiteral("TableViewDelegate") } });
    }

    // Checks that disabled text reads at 2:1 or more against its own ground and strictly below the
    // enabled text's ratio under the same scheme.
    void disabledTextRecedes()
    {
        QFETCH(QString, scheme);
        QFETCH(QList<Link>, links);
        QFETCH(QStringList, hints);

        useScheme(scheme);
        // Both chains share links and hints; only the Disabled state differs, so any change in the
        // ratio comes from the disabled rules.
        const Resolved enabled = resolve(makeChain(links, {}, hints));
        const Resolved disabled = resolve(makeChain(links, Quilt::Element::State::Disabled, hints));
        QVERIFY(disabled.text.isValid());
        const double ratio = contrast(disabled.text, disabled.background);
        const QString described = QStringLiteral("%1 on %2: %3:1")
                                      .arg(disabled.text.name(), disabled.background.name())
                                      .arg(ratio, 0, 'f', 2);
        QVERIFY2(ratio >= 2.0, qPrintable(described));
        QVERIFY2(ratio < contrast(enabled.text, enabled.background), qPrintable(described));
    }

    // The colours the rules resolve to under each scheme: straight from the
    // scheme where a rule names a colour of it, a mix of them where a rule
    // tints or softens one (within rounding).
    void schemeColors_data()
    {
        using State = Quilt::Element::State;
        // Each row names a chain, its states, which colour to read ("text", "background" or
        // "border"), and the colour expected under each scheme.
        QTest::addColumn<QList<Link>>("links");
        QTest::addColumn<Quilt::Element::States>("states");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");

        const Link window { QStringLiteral("ApplicationWindow") };
        const Link inactiveWindow { QStringLiteral("ApplicationWindow"), { QStringLiteral("inactive") } };
        const Link button { QStringLiteral("Button") };
        const Link table { QStringLiteral("TableView") };
        const Link item { QStringLiteral("ItemViewItem") };
        const auto row = [](const char* name, const QList<Link>& links, Quilt::Element::States states,
                            const char* which, const char* light, const char* dark) {
            // Expected colours are parsed from "#rrggbb" strings.
            QTest::newRow(name) << links << states << QString::fromLatin1(which) << QColor::fromString(light)
                                << QColor::fromString(dark);
        };
        row("window", { window }, {}, "background", "#eff0f1", "#202326");
        row("window text", { window }, {}, "text", "#232629", "#fcfcfc");
        row("button face", { window, button }, {}, "background", "#fcfcfc", "#292c30");
        row("button text", { window, button }, {}, "text", "#232629", "#fcfcfc");
        row("button frame", { window, button }, {}, "border", "#85888b", "#9a9c9e");
        row("button pressed face", { window, button }, State::Pressed, "background", "#d6ecf8", "#293945");
        row("button disabled face", { window, button }, State::Disabled, "background", "#f3f4f4", "#24272b");
        row("button disabled text", { window, button }, State::Disabled, "text", "#a0a2a4", "#6e7175");
        row("button keyboard focus", { window, button }, State::VisualFocus, "border", "#2980b9", "#1f5a80");
        row("text field", { window, { QStringLiteral("TextField") } }, {}, "background", "#ffffff", "#141618");
        row("text field focused", { window, { QStringLiteral("TextField") } }, State::ActiveFocus, "border", "#3daee9",
            "#3daee9");
        row("frame", { window, { QStringLiteral("Frame") } }, {}, "border", "#c8cacc", "#3d4043");
        row("view item selected", { window, table, item }, State::Highlighted, "background", "#afdcf4", "#1c394c");
        row("view item selected text", { window, table, item }, State::Highlighted, "text", "#232629", "#fcfcfc");
        row("inactive window", { inactiveWindow }, {}, "text", "#232629", "#dcdee0");
        row("inactive view item selected", { inactiveWindow, table, item }, State::Highlighted, "background", "#afdcf4",
            "#232e37");
        row("menu item highlighted", { window, { QStringLiteral("Menu") }, { QStringLiteral("MenuItem") } },
            State::Highlighted, "background", "#d3eaf8", "#182833");
        row("header section", { window, { QStringLiteral("HeaderView") }, { QStringLiteral("HeaderViewDelegate") } },
            {}, "background", "#f5f6f6", "#25282c");
        row("tool tip", { { QStringLiteral("ToolTip") } }, {}, "background", "#fcfcdc", "#292c30");
    }

    // Reads the same chain under the default scheme, the dark one and the default again, so a
    // colour that stays stuck after a switch fails the third comparison.
    void schemeColors()
    {
        QFETCH(QList<Link>, links);
        QFETCH(Quilt::Element::States, states);
        QFETCH(QString, which);
        QFETCH(QColor, light);
        QFETCH(QColor, dark);

        // The chain is built once; only the scheme changes between the three queries, so any
        // difference comes from the scheme alone.
        const Quilt::ElementChain chain = makeChain(links, states, {});
        useScheme(QString());
        QUILT_COMPARE_COLOR(queriedColor(chain, which), light);
        useScheme(DarkScheme);
        QUILT_COMPARE_COLOR(queriedColor(chain, which), dark);
        useScheme(QString());
        QUILT_COMPARE_COLOR(queriedColor(chain, which), light);
    }

    // The palette that Qt's own painting reads turns dark with the scheme,
    // and light again.
    void applicationPaletteFollowsScheme()
    {
        // Under the default scheme only Window, Base and Text are checked.
        useScheme(QString());
        QPalette palette = QApplication::palette();
        QUILT_COMPARE_COLOR(palette.color(QPalette::Window), QColor(0xef, 0xf0, 0xf1));
        QUILT_COMPARE_COLOR(palette.color(QPalette::Base), QColor(0xfc, 0xfc, 0xfc));
        QUILT_COMPARE_COLOR(palette.color(QPalette::Text), QColor(0x23, 0x26, 0x29));

        // Under the dark scheme the window, view, button and disabled text roles all take the
        // scheme's colours.
        useScheme(DarkScheme);
        palette = QApplication::palette();
        QUILT_COMPARE_COLOR(palette.color(QPalette::Window), QColor(0x20, 0x23, 0x26));
        QUILT_COMPARE_COLOR(palette.color(QPalette::WindowText), QColor(0xfc, 0xfc, 0xfc));
        QUILT_COMPARE_COLOR(palette.color(QPalette::Base), QColor(0x14, 0x16, 0x18));
        QUILT_COMPARE_COLOR(palette.color(QPalette::Text), QColor(0xfc, 0xfc, 0xfc));
        QUILT_COMPARE_COLOR(palette.color(QPalette::Button), QColor(0x29, 0x2c, 0x30));
        QUILT_COMPARE_COLOR(palette.color(QPalette::ButtonText), QColor(0xfc, 0xfc, 0xfc));
        // Selected text: the accent lightened towards the text, under the
        // field's colour.
        QUILT_COMPARE_COLOR(palette.color(QPalette::Highlight), QColor(0x7e, 0xa7, 0xc2));
        // Selected text takes the field's dark colour, so it is drawn dark on the lighter
        // highlight.
        QUILT_COMPARE_COLOR(palette.color(QPalette::HighlightedText), QColor(0x14, 0x16, 0x18));
        QUILT_COMPARE_COLOR(palette.color(QPalette::Disabled, QPalette::Text), QColor(0x6e, 0x71, 0x75));
        // Links stay legible on the dark view (the default blue would not).
        for (const auto role : { QPalette::Link, QPalette::LinkVisited }) {
            // Both link roles must reach 4.5:1 against Base; a failure prints the colour and its
            // ratio.
            const double ratio = contrast(palette.color(role), palette.color(QPalette::Base));
            QVERIFY2(ratio >= 4.5, qPrintable(palette.color(role).name() + u' ' + QString::number(ratio)));
        }
        // In the dark scheme the inactive window colour is the same as the active one.
        QUILT_COMPARE_COLOR(palette.color(QPalette::Inactive, QPalette::Window), QColor(0x20, 0x23, 0x26));

        // Switching back restores the light window colour, so later tests start from the default
        // palette.
        useScheme(QString());
        QUILT_COMPARE_COLOR(QApplication::palette().color(QPalette::Window), QColor(0xef, 0xf0, 0xf1));
    }

    // The palette's inactive group is what the rules give a widget in an
    // inactive window, not a copy of the active group: the dark scheme has
    // inactive colours of its own, and each group takes its own.
    void paletteGroups_data()
    {
        // Expected colour of one role in the active and the inactive group, both under the dark
        // scheme.
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::addColumn<QColor>("active");
        QTest::addColumn<QColor>("inactive");
        const QColor text(0xfc, 0xfc, 0xfc);
        const QColor inactiveText(0xdc, 0xde, 0xe0);
        QTest::newRow("window text") << QPalette::WindowText << text << inactiveText;
        QTest::newRow("field text") << QPalette::Text << text << inactiveText;
        QTest::newRow("button text") << QPalette::ButtonText << text << inactiveText;
        // The selection colour differs between groups, as does text; the field, window and
        // selected text stay the same in both.
        QTest::newRow("selection") << QPalette::Highlight << QColor(0x7e, 0xa7, 0xc2) << QColor(0x7b, 0x8a, 0x97);
        QTest::newRow("selected text") << QPalette::HighlightedText << QColor(0x14, 0x16, 0x18)
                                       << QColor(0x14, 0x16, 0x18);
        QTest::newRow("field") << QPalette::Base << QColor(0x14, 0x16, 0x18) << QColor(0x14, 0x16, 0x18);
        QTest::newRow("window") << QPalette::Window << QColor(0x20, 0x23, 0x26) << QColor(0x20, 0x23, 0x26);
    }

    // Takes a copy of the palette under the dark scheme and resets the scheme before comparing, so
    // a failing comparison, which returns early, still leaves the default scheme for the next
    // test.
    void paletteGroups()
    {
        QFETCH(QPalette::ColorRole, role);
        QFETCH(QColor, active);
        QFETCH(QColor, inactive);

        useScheme(DarkScheme);
        const QPalette palette = QApplication::palette();
        useScheme(QString());
        QUILT_COMPARE_COLOR(palette.color(QPalette::Active, role), active);
        QUILT_COMPARE_COLOR(palette.color(QPalette::Inactive, role), inactive);
    }

    // Qt draws a placeholder in the palette's faded text over the field: it
    // still reads at 4.5:1, in either scheme and either kind of window.
    void placeholderIsLegible_data()
    {
        // Both schemes, each in the active and the inactive group.
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QPalette::ColorGroup>("group");
        QTest::newRow("active") << QString() << QPalette::Active;
        QTest::newRow("inactive") << QString() << QPalette::Inactive;
        QTest::newRow("dark: active") << DarkScheme << QPalette::Active;
        QTest::newRow("dark: inactive") << DarkScheme << QPalette::Inactive;
    }

    // Composes the group's placeholder colour over its Base with the placeholder's alpha and
    // checks the drawn result at 4.5:1 against Base.
    void placeholderIsLegible()
    {
        QFETCH(QString, scheme);
        QFETCH(QPalette::ColorGroup, group);

        useScheme(scheme);
        const QPalette palette = QApplication::palette();
        // The copy keeps its colours after the reset; resetting first leaves the default scheme
        // behind even if a check below fails.
        useScheme(QString());
        const QColor field = palette.color(group, QPalette::Base);
        const QColor placeholder = palette.color(group, QPalette::PlaceholderText);
        // With zero alpha the drawn colour would equal the field, so the ratio check would mean
        // nothing; this check fails first.
        QVERIFY(placeholder.alpha() > 0);
        // For a placeholder at alpha 0.6, each channel becomes 0.6 of the placeholder plus 0.4 of
        // the field.
        const double a = placeholder.alphaF();
        const QColor drawn = QColor::fromRgbF(float(placeholder.redF() * a + field.redF() * (1 - a)),
                                              float(placeholder.greenF() * a + field.greenF() * (1 - a)),
                                              float(placeholder.blueF() * a + field.blueF() * (1 - a)));
        const double ratio = contrast(drawn, field);
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3:1").arg(drawn.name(), field.name()).arg(ratio, 0, 'f', 2)));
    }

    // Widgets on screen take the new colours once the scheme file is
    // rewritten and the palette changes.
    void runningWidgetsRestyle()
    {
        // The scheme file lives in a temporary folder that is removed when the test ends.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("scheme.colors"));
        // A scheme file that sets only FrameContrast; the colour checks below expect the default
        // light colours from it.
        QVERIFY(QuiltTest::writeFile(path, "[Scheme]\nFrameContrast=0.28\n"));
        useScheme(path);

        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Button"), &window);
        auto* field = new QLineEdit(&window);
        // Painted from colours and step symbols that the style keeps between
        // paints: they must not outlive the scheme.
        auto* spin = new QSpinBox(&window);
        button->setGeometry(10, 10, 120, 32);
        field->setGeometry(10, 50, 160, 32);
        spin->setGeometry(10, 90, 100, 32);
        window.resize(200, 130);
        QVERIFY(QuiltWidgetTest::showAndWait(&window));
        // Sample points away from text: inside the button face, near the right end of the line
        // edit where no text or cursor is drawn, and near the left edge of the spin box.
        const QPoint face(6, 16);
        const QPoint fieldGround(field->width() - 8, 16);
        const QPoint spinGround(3, 16);
        QUILT_COMPARE_COLOR(QuiltWidgetTest::colorAt(button->grab().toImage(), face), QColor(0xfc, 0xfc, 0xfc));
        QUILT_COMPARE_COLOR(QuiltWidgetTest::colorAt(field->grab().toImage(), fieldGround), QColor(0xfc, 0xfc, 0xfc));
        QUILT_COMPARE_COLOR(QuiltWidgetTest::colorAt(spin->grab().toImage(), spinGround), QColor(0xfc, 0xfc, 0xfc));

        QFile dark(DarkScheme);
        QVERIFY(dark.open(QIODevice::ReadOnly));
        // Same path, new contents: the file is rewritten with the dark scheme, and useScheme sends
        // the palette event so that it is read again.
        QVERIFY(QuiltTest::writeFile(path, dark.readAll()));
        useScheme(path);
        // Polls the whole window, offsetting the face point by the button's position, until the
        // button face turns dark.
        QTRY_VERIFY(QuiltWidgetTest::fuzzyColor(
            QuiltWidgetTest::colorAt(QuiltWidgetTest::grabImage(&window), button->geometry().topLeft() + face),
            QColor(0x29, 0x2c, 0x30)));
        QUILT_COMPARE_COLOR(QuiltWidgetTest::colorAt(field->grab().toImage(), fieldGround), QColor(0x14, 0x16, 0x18));
        QUILT_COMPARE_COLOR(QuiltWidgetTest::colorAt(spin->grab().toImage(), spinGround), QColor(0x14, 0x16, 0x18));
        // (190, 90) lies right of the spin box and below the line edit, on bare window, which must
        // take the dark window colour.
        QUILT_COMPARE_COLOR(QuiltWidgetTest::colorAt(window.grab().toImage(), QPoint(190, 90)),
                            QColor(0x20, 0x23, 0x26));
        // Back to the default scheme for later tests; the file goes away with the folder.
        useScheme(QString());
    }

    // Labels take the new scheme's text colour when it changes while they
    // run: in a status bar, under a style sheet of their own, and polished
    // before the change without being shown.
    void labelsFollowTheScheme()
    {
        // The test starts from the default scheme whatever ran before.
        useScheme(QString());
        QMainWindow window;
        window.setCentralWidget(new QLabel(QStringLiteral("Page")));
        // As a torrent client lays out its status bar: labels and flat
        // buttons in a container, under the bar's own style sheet.
        auto* container = new QWidget;
        auto* row = new QHBoxLayout(container);
        // Three text widgets: a plain label, a flat push button with its own sheet, and a label
        // that stays hidden until after the switch.
        auto* plain = new QLabel(QStringLiteral("DHT: 0 nodes"));
        auto* speed = new QPushButton(QStringLiteral("0 B/s"));
        speed->setFlat(true);
        speed->setStyleSheet(QStringLiteral("text-align:left;"));
        auto* hidden = new QLabel(QStringLiteral("Free space"));
        row->addWidget(plain);
        row->addWidget(speed);
        row->addWidget(hidden);
        window.statusBar()->addPermanentWidget(container);
        // The status bar's own sheet applies to everything inside it, the container included.
        window.statusBar()->setStyleSheet(QStringLiteral("QWidget { margin: 0; }"));
        // Polished while still hidden, then kept hidden through the first show, so it meets the
        // scheme change without having been shown.
        hidden->ensurePolished();
        hidden->hide();
        QVERIFY(QuiltWidgetTest::showAndWait(&window));
        // Restores the default scheme even if a check below fails and returns early.
        const auto cleanup = qScopeGuard([] { useScheme(QString()); });
        const QList<QWidget*> texts { plain, speed, hidden };

        // The colour the widget's own palette gives its text in its current group.
        const auto textColor = [](const QWidget* widget) {
            return widget->palette().color(widget->palette().currentColorGroup(), widget->foregroundRole());
        };
        // The colour the application palette gives for the same group and role; every text widget
        // must match it after a switch.
        const auto schemeText = [](const QWidget* widget) {
            return QApplication::palette().color(widget->palette().currentColorGroup(), widget->foregroundRole());
        };
        useScheme(DarkScheme);
        QUILT_COMPARE_COLOR(QApplication::palette().color(QPalette::Active, QPalette::WindowText),
                            QColor(0xfc, 0xfc, 0xfc));
        // Shown only after the dark switch, then events are processed so it is laid out and
        // polished before the checks.
        hidden->show();
        QCoreApplication::processEvents();
        for (QWidget* label : texts) {
            QUILT_COMPARE_COLOR(textColor(label), schemeText(label));
            // The text drawn: some pixel of the label's text is the scheme's.
            const QImage image = label->grab().toImage();
            // Looks for a pixel within 24 of the scheme's text colour anywhere in the grab; a
            // failure names the widget's class.
            QVERIFY2(QuiltWidgetTest::containsColor(image, image.rect(), schemeText(label), 24),
                     label->metaObject()->className());
        }
        // After switching back only the palette colours are compared, not the pixels.
        useScheme(QString());
        for (QWidget* label : texts) {
            QUILT_COMPARE_COLOR(textColor(label), schemeText(label));
        }
    }

    // A running window follows the desktop's scheme as the file changes, and
    // a scheme that the application names alone, with no palette change of
    // its own.
    void runningWindowFollowsTheScheme_data()
    {
        QTest::addColumn<int>("how");
        // One row per SchemeChange value, passed as an int.
        QTest::newRow("settings rewritten") << int(Rewrite);
        QTest::newRow("settings replaced, then removed") << int(Replace);
        QTest::newRow("property set alone") << int(Property);
        QTest::newRow("settings rewritten under an own palette") << int(OwnPalette);
    }

    void runningWindowFollowsTheScheme()
    {
        QFETCH(int, how);
        // The desktop settings file the application watches; it is removed first so every row
        // starts without one.
        const QString settings
            = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/loomglobals");
        QFile::remove(settings);
        useScheme(QString());
        QFile darkFile(DarkScheme);
        QVERIFY(darkFile.open(QIODevice::ReadOnly));
        // The dark scheme's contents, written into the settings file by the file rows.
        const QByteArray dark = darkFile.readAll();

        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Button"), &window);
        auto* field = new QLineEdit(&window);
        button->setGeometry(10, 10, 120, 32);
        field->setGeometry(10, 50, 160, 32);
        window.resize(200, 100);
        QVERIFY(QuiltWidgetTest::showAndWait(&window));
        // As the window shows on screen, not painted anew for a grab.
        const auto shown = [&](QWidget* widget, const QPoint& point) {
            return QuiltWidgetTest::colorAt(window.screen()->grabWindow(window.winId()).toImage(),
                                            widget->mapTo(&window, point));
        };
        const auto looks = [&](const QColor& face, const QColor& ground) {
            return QuiltWidgetTest::fuzzyColor(shown(button, QPoint(6, 16)), face)
                && QuiltWidgetTest::fuzzyColor(shown(field, QPoint(field->width() - 8, 16)), ground);
        };
        const QColor lightFace(0xfc, 0xfc, 0xfc);
        const QColor darkFace(0x29, 0x2c, 0x30);
        const QColor darkGround(0x14, 0x16, 0x18);
        // Waits until the window shows light colours on screen before any change is made.
        QTRY_VERIFY(looks(lightFace, lightFace));
        // The style's palette under the default scheme, saved so the guard below can put it back.
        const QPalette stylePalette = QApplication::palette();
        // In the OwnPalette row the application sets a palette of its own, with Window changed to
        // #123456, before the scheme changes.
        if (how == OwnPalette) {
            QPalette own = stylePalette;
            own.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
            QApplication::setPalette(own);
        }
        // Restores the start state even on failure: no settings file, no scheme property, the
        // style's palette.
        const auto restore = qScopeGuard([&] {
            QFile::remove(settings);
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", QString());
            QApplication::setPalette(stylePalette);
        });
        // With an own palette, Window keeps the application's colour through both switches;
        // otherwise it must turn to the dark window colour.
        const QColor darkWindow = how == OwnPalette ? QColor(0x12, 0x34, 0x56) : QColor(0x20, 0x23, 0x26);

        // Writes the new contents to a file beside the settings and renames it over them, so the
        // settings path goes from the old file straight to the new one.
        const auto replace = [&](const QByteArray& contents) {
            const QString temporary = settings + QStringLiteral(".new");
            return QuiltTest::writeFile(temporary, contents)
                && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(settings).constData()) == 0;
        };
        switch (how) {
        case Rewrite:
        case OwnPalette:
            QVERIFY(QuiltTest::writeFile(settings, dark));
            break;
        case Replace:
            // Replaced, as editors save: there is a file first.
            QVERIFY(QuiltTest::writeFile(settings, "# the default scheme\n"));
            // The first file stands for 300 ms before it is replaced.
            QTest::qWait(300);
            QVERIFY(replace(dark));
            break;
        case Property:
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", DarkScheme);
            break;
        }
        // Waits up to 2000 ms for the button face and the field to show the dark colours on
        // screen; no palette event is sent by the test here.
        QTRY_VERIFY_WITH_TIMEOUT(looks(darkFace, darkGround), 2000);
        QUILT_COMPARE_COLOR(QApplication::palette().color(QPalette::Window), darkWindow);

        // Each row undoes its change its own way: an empty file, the file removed, or the property
        // cleared.
        switch (how) {
        case Rewrite:
        case OwnPalette:
            QVERIFY(QuiltTest::writeFile(settings, ""));
            break;
        case Replace:
            QVERIFY(QFile::remove(settings));
            break;
        case Property:
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", QString());
            break;
        }
        // The window must return to the light colours on screen.
        QTRY_VERIFY_WITH_TIMEOUT(looks(lightFace, lightFace), 2000);
        // The own palette's Window survives both switches; otherwise the light window colour
        // returns.
        QUILT_COMPARE_COLOR(QApplication::palette().color(QPalette::Window),
                            how == OwnPalette ? darkWindow : QColor(0xef, 0xf0, 0xf1));
    }

    // Widgets under a style sheet (their own or the application's) are
    // given their palette when they are polished: after a switch of the
    // scheme they read in the new colours too, as in a status bar that
    // pads its labels with a sheet.
    void styleSheetWidgetsFollowTheScheme_data()
    {
        // A sheet on the widget itself, a sheet on the application, and whether the widget is a
        // flat button rather than a label.
        QTest::addColumn<QString>("widgetSheet");
        QTest::addColumn<QString>("applicationSheet");
        QTest::addColumn<bool>("button");
        QTest::newRow("label with a sheet") << QStringLiteral("QLabel { margin: 0 5px; }") << QString() << false;
        QTest::newRow("flat button with a sheet")
            << QStringLiteral("QPushButton { text-align: left; }") << QString() << true;
        QTest::newRow("label under the application's sheet")
            << QString() << QStringLiteral("QStatusBar QLabel { margin: 0 5px; }") << false;
    }

    void styleSheetWidgetsFollowTheScheme()
    {
        QFETCH(QString, widgetSheet);
        QFETCH(QString, applicationSheet);
        QFETCH(bool, button);
        useScheme(QString());
        // The application sheet is set before the window exists, so every widget is polished under
        // it.
        qApp->setStyleSheet(applicationSheet);
        const auto restore = qScopeGuard([] {
            qApp->setStyleSheet(QString());
            useScheme(QString());
        });
        QMainWindow window;
        window.setCentralWidget(new QWidget);
        QWidget* text = nullptr;
        if (button) {
            // Eight wide letters give the text enough dark or light pixels for the contrast scan
            // to find.
            auto* flat = new QPushButton(QStringLiteral("MMMMMMMM"));
            flat->setFlat(true);
            text = flat;
        } else {
            text = new QLabel(QStringLiteral("MMMMMMMM"));
        }
        text->setStyleSheet(widgetSheet);
        window.statusBar()->addPermanentWidget(text);
        window.resize(300, 120);
        QVERIFY(QuiltWidgetTest::showAndWait(&window));
        // The strongest contrast of the text against the bar's ground, as
        // the window shows them.
        const auto textContrast = [&] {
            const QImage image = QuiltWidgetTest::grabImage(&window);
            const QRect rect(text->mapTo(&window, QPoint(0, 0)), text->size());
            const QColor ground = QuiltWidgetTest::colorAt(image, rect.topLeft() + QPoint(1, 1));
            // Starts at 1.0, so a rectangle with no differing pixel reports 1.0.
            double strongest = 1.0;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    strongest = std::max(strongest, QuiltTest::contrast(image.pixelColor(x, y), ground));
                }
            }
            return strongest;
        };
        // Text must already read at 4.5:1 under the default scheme before the switch.
        QVERIFY2(textContrast() >= 4.5, qPrintable(QString::number(textContrast())));
        useScheme(DarkScheme);
        // Waits until the application palette has taken the dark window colour; a failure prints
        // the colour it has.
        QTRY_VERIFY2(QApplication::palette().color(QPalette::Window) == QColor(0x20, 0x23, 0x26),
                     qPrintable(QApplication::palette().color(QPalette::Window).name()));
        // Polls until the text on the new ground reads at 4.5:1 again.
        QTRY_VERIFY2(textContrast() >= 4.5, qPrintable(QString::number(textContrast())));
    }

    // What a switch of the scheme makes (the pixmaps Qt draws icons into for
    // the new palette, the style's icons and answers) replaces what the
    // switch before made: a hundred switches leave the heap where one does.
    void schemeSwitchesKeepNothing()
    {
        QWidget window;
        auto* grid = new QGridLayout(&window);
        // 24 pairs of tool and push buttons laid out in 4 rows of 12 columns, each with an icon in
        // its own hue (i times 15 degrees).
        for (int i = 0; i < 24; ++i) {
            QPixmap pixmap(16, 16);
            pixmap.fill(QColor::fromHsv(i * 15, 200, 200));
            auto* tool = new QToolButton;
            tool->setIcon(QIcon(pixmap));
            tool->setCheckable(true);
            // Every third tool button is checked, every fourth from i = 1 is disabled, and every
            // fourth push button from i = 2 is disabled, so icons are drawn in several states.
            tool->setChecked(i % 3 == 0);
            tool->setEnabled(i % 4 != 1);
            auto* push = new QPushButton(QIcon(pixmap), QStringLiteral("Push"));
            push->setEnabled(i % 4 != 2);
            grid->addWidget(tool, i / 6, (i % 6) * 2);
            grid->addWidget(push, i / 6, (i % 6) * 2 + 1);
        }
        QVERIFY(QuiltWidgetTest::showAndWait(&window));
        const auto restore = qScopeGuard([] { useScheme(QString()); });
        // Sets the scheme property directly, dark on odd i and default on even, with no palette
        // event of the test's own; processing events twice lets the change go round before the
        // repaint.
        const auto switchScheme = [&](int i) {
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", i % 2 ? DarkScheme : QString());
            // The palette is made again once the change has gone round.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            // repaint paints at once, so each switch draws its icons and pixmaps before the next
            // one starts.
            window.repaint();
        };
        // Four switches before measuring, so the first round's caches are already made and don't
        // count as growth.
        for (int i = 0; i < 4; ++i) {
            switchScheme(i);
        }
        // Runs repeated batches of 100 switches, each measured for heap growth.
        const QList<qint64> growths = QuiltTest::heapGrowths(3, 100, switchScheme);
        // Only the least growth must stay under 256 KiB, so one noisy batch alone cannot fail the
        // test.
        QVERIFY2(QuiltTest::leastOf(growths) < 256 * 1024, qPrintable(QuiltTest::describeGrowths(growths, 100)));
    }

    // A menu over its window: where a compositor blends the menu it casts
    // no shadow, and a light menu on a light window shows only its edge.
    // The edge stands out from the window behind as Fusion's does, blended
    // or painted whole.
    void menuEdgeStandsOutFromTheWindow_data()
    {
        // Both schemes, with the menu painted opaque and with a translucent background.
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("blended");
        QTest::newRow("light") << QString() << false;
        QTest::newRow("light, blended") << QString() << true;
        QTest::newRow("dark") << DarkScheme << false;
        QTest::newRow("dark, blended") << DarkScheme << true;
    }

    // Renders the same menu under Fusion and under the application style over the window's colour,
    // and requires the edge to stand out at least as much as Fusion's, with the bar capped at 3:1.
    void menuEdgeStandsOutFromTheWindow()
    {
        QFETCH(QString, scheme);
        QFETCH(bool, blended);
        useScheme(scheme);
        const auto restore = qScopeGuard([] { useScheme(QString()); });
        QMainWindow window;
        window.resize(300, 200);
        QVERIFY(QuiltWidgetTest::showAndWait(&window));
        // Ground is taken from the window's middle, far from any frame.
        const QColor ground = QuiltWidgetTest::colorAt(QuiltWidgetTest::grabImage(&window), QPoint(150, 150));
        // Fusion is made from the style factory and freed when the test ends; each menu lives only
        // inside edgeOf, so it is gone before the style it was given.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        // The strongest contrast with the window among the outer pixels of
        // the menu's sides, halfway along them.
        const auto edgeOf = [&](QStyle* style) {
            QMenu menu(&window);
            if (style) {
                menu.setStyle(style);
            }
            menu.addAction(QStringLiteral("Open"));
            menu.addAction(QStringLiteral("Save as..."));
            menu.addAction(QStringLiteral("Quit"));
            menu.ensurePolished();
            // Set after polishing and before popup, so the blended rows ask for a translucent
            // window.
            menu.setAttribute(Qt::WA_TranslucentBackground, blended);
            menu.popup(window.mapToGlobal(QPoint(20, 20)));
            // A menu that never shows returns 0.0, which fails the check on Fusion's edge or on
            // ours.
            if (!QTest::qWaitForWindowExposed(&menu)) {
                return 0.0;
            }
            // Premultiplied ARGB filled with the window colour, so translucent menu pixels blend
            // over the ground as a compositor would.
            QImage image(menu.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(ground);
            {
                QPainter painter(&image);
                menu.render(&painter);
            }
            const int w = image.width();
            const int h = image.height();
            double most = 1;
            // The three outermost pixels at the middle of each side, twelve in all; the highest
            // ratio among them counts.
            for (int i = 0; i < 3; ++i) {
                for (const QPoint& point :
                     { QPoint(i, h / 2), QPoint(w - 1 - i, h / 2), QPoint(w / 2, i), QPoint(w / 2, h - 1 - i) }) {
                    most = std::max(most, contrast(image.pixelColor(point), ground));
                }
            }
            return most;
        };
        const double theirs = edgeOf(fusion.get());
        const double ours = edgeOf(nullptr);
        // Fusion's edge must differ from the ground at all, or the comparison would mean nothing.
        QVERIFY(theirs > 1);
        QVERIFY2(
            ours + 0.01 >= std::min(theirs, 3.0),
            qPrintable(QStringLiteral("%1:1 against %2, %3:1 under Fusion").arg(ours).arg(ground.name()).arg(theirs)));
    }

    // A palette that the application sets itself stays: the style makes its
    // own again only while the application keeps the style's.
    void applicationPaletteStays()
    {
        // The palette is set through QApplication::setPalette, which the style is meant to leave
        // in place from then on.
        QPalette own = QApplication::palette();
        own.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
        QApplication::setPalette(own);
        useScheme(DarkScheme);
        // After the switch to dark, the window colour must still be the application's own.
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
        useScheme(QString());
        // The same holds after the switch back to the default scheme.
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    }
};

// Sets the environment before the application exists, installs the style, loads the default style
// once while recording messages, then builds the metric table and runs the tests.
int main(int argc, char** argv)
{
    // The build's data folder (XDG_DATA_DIRS of the test) holds halcyon; a
    // private data home keeps a user's own styles out.
    QuiltTest::TemporaryXdg xdg;
    // The default style's name, read when the style is loaded.
    qputenv("QUILT_STYLE_NAME", "halcyon");
    qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    qputenv("QUILT_FORCE_PLATFORM", "testplain");
    // Made before the application so that messages logged while the style loads are caught.
    auto recorder = std::make_unique<QuiltTest::MessageRecorder>();
    QApplication application(argc, argv);
    // QApplication takes ownership of the style it is given.
    QApplication::setStyle(new QuiltStyle);
    // Loads the default style now, while messages are still being recorded, rather than on the
    // first query in some test.
    Quilt::StyleRegistry::instance()->defaultStyle();
    // The recorded messages go to loadMessages, which loadsCleanly checks.
    loadMessages = QuiltTest::MessageRecorder::take();
    recorder.reset();
    // Built after the style is installed and before qExec, because metricsArePositive_data reads
    // the table.
    buildMetricTable();
    tst_Halcyon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_halcyon.moc"
