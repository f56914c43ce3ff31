/*
 * Checks what Qt widgets and an application's proxy style expect of QuiltStyle, under the sheet
 * that styleSheet() hands to QUILT_WIDGET_TEST_MAIN. A RecordingProxy wraps the style and logs
 * each primitive, control, text and underline request before passing it on. The drawing tests
 * clear that log, paint a widget or call the proxy directly, and then assert on what was asked.
 * Other tests compare pixel metrics, asked with and without an option, against the sizes the sheet
 * sets, and grab pixels to see a Qt style sheet's background. The torn-off menu tests poll the
 * top-level widgets for visible, exposed windows, in some rows under an openbox started by
 * WindowManager and stopped when it goes out of scope.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::containsColor;
using QuiltWidgetTest::grabImage;
using QuiltWidgetTest::showAndWait;

namespace
{
// The sizes here are the numbers the metric tests compare against. The scroll bar's 10px, the
// check box's 18px and radio button's 14px indicators, the 5px spacing and the frame's 3px border
// all come back as expected values below.
QByteArray styleSheet()
{
    return R"(
ApplicationWindow { background-color: #d0d0d0; }
ScrollBar { width: 10px; height: 10px; background-color: #204060; }
ScrollBar Handle { background-color: #e0a030; }
Frame { border: 3px solid #406080; }
CheckBox { spacing: 5px; }
CheckBox Indicator { width: 18px; height: 18px; background-color: #30a030; }
RadioButton { spacing: 5px; }
RadioButton Indicator { width: 14px; height: 14px; background-color: #a03030; }
ComboBox { border: 1px solid #101010; padding: 2px 4px; background-color: #3030c0; }
ComboBox Indicator { width: 12px; height: 12px; layout-alignment-horizontal: end; }
LineEdit { border: 1px solid #101010; padding: 2px; background-color: #3030c0; }
SpinBox { border: 1px solid #101010; padding: 2px; background-color: #3030c0; }
HeaderViewDelegate { padding: 2px; spacing: 2px; background-color: #806040; }
HeaderViewDelegate Indicator { width: 8px; height: 8px; }
ToolButton { padding: 3px; spacing: 3px; icon-width: 16px; icon-height: 16px; background-color: #607080; }
)";
}

// Shorthand for the shared QuiltStyle from QuiltWidgetTest, used where a test asks metrics of the
// style directly rather than through a proxy.
QuiltStyle* style()
{
    return QuiltWidgetTest::style();
}

// A proxy that records what the style asks of it, as an application's own
// proxy over the style would see it.
class RecordingProxy : public QProxyStyle
{
public:
    // Over a new QuiltStyle, or over `base` (taken over).
    explicit RecordingProxy(QStyle* base = nullptr)
        : QProxyStyle(base ? base : new QuiltStyle)
    { }

    // Each override logs into a mutable list, because the style calls these as const, and then
    // forwards to QProxyStyle so that painting still happens.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        primitives.append(element);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        controls.append(element);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        texts.append({ text, flags });
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }
    // With underline at -1 the base style answers SH_UnderlineShortcut. Setting it to 0 or 1
    // forces the answer, so a test can check which mnemonic flag then reaches drawItemText.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_UnderlineShortcut && underline >= 0) {
            return underline;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // Called after setup and before the paint under test, so that requests made while sizing or by
    // an earlier paint cannot satisfy the checks.
    void clear()
    {
        primitives.clear();
        controls.clear();
        texts.clear();
    }

    // Any value other than -1 is returned for SH_UnderlineShortcut in place of the base style's
    // answer.
    int underline = -1;
    mutable QList<PrimitiveElement> primitives;
    mutable QList<ControlElement> controls;
    // Each text drawn, with the flags it was drawn with, including its mnemonic flag.
    mutable QList<std::pair<QString, int>> texts;
};
} // namespace

// What Qt's widgets and an application's proxy rely on: every part is drawn
// through the proxy, metrics asked without an option agree with what is
// drawn, and a style sheet over the style reaches the pixels.
class tst_QtContract : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolButtonGoesThroughProxy_data();
    void toolButtonGoesThroughProxy();
    void toolButtonLabelArrowGoesThroughProxy_data();
    void columnViewArrowPointsToTheNextColumn_data();
    void columnViewArrowPointsToTheNextColumn();
    void toolButtonLabelArrowGoesThroughProxy();
    void headerGoesThroughProxy();
    void metricsWithoutOption_data();
    void metricsWithoutOption();
    void scrollAreaBarsAsWideAsTheirExtent();
    void styleSheetBackgroundReachesFields_data();
    void styleSheetBackgroundReachesFields();
    void tornOffMenusGetTheirWindows_data();
    void tornOffMenusGetTheirWindows();
};

// underline is the answer forced for SH_UnderlineShortcut, and mnemonicFlag is the one of the two
// mnemonic flags that the label must then carry.
void tst_QtContract::toolButtonGoesThroughProxy_data()
{
    QTest::addColumn<int>("underline");
    QTest::addColumn<int>("mnemonicFlag");
    QTest::newRow("shortcuts underlined") << 1 << int(Qt::TextShowMnemonic);
    QTest::newRow("shortcuts hidden") << 0 << int(Qt::TextHideMnemonic);
}

void tst_QtContract::toolButtonGoesThroughProxy()
{
    QFETCH(int, underline);
    QFETCH(int, mnemonicFlag);
    RecordingProxy proxy;
    proxy.underline = underline;
    QToolButton button;
    button.setStyle(&proxy);
    button.setArrowType(Qt::LeftArrow);
    button.setText(QStringLiteral("&Back"));
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button.resize(button.sizeHint());
    // Sizing the button may already have drawn or asked things; clearing here leaves the grab
    // below as the only source of what is recorded.
    proxy.clear();
    button.grab();

    QVERIFY(proxy.primitives.contains(QStyle::PE_IndicatorArrowLeft));
    // Matched by containment, so the label is found whether or not its ampersand is still in the
    // text.
    const auto label = std::find_if(proxy.texts.cbegin(), proxy.texts.cend(),
                                    [](const auto& text) { return text.first.contains(QLatin1String("Back")); });
    QVERIFY2(label != proxy.texts.cend(), "the label was not drawn through the proxy");
    // Masking with both flags checks that exactly the expected one is set: for underline 1 the
    // result must be TextShowMnemonic alone, and for 0 TextHideMnemonic alone.
    QCOMPARE(label->second & (Qt::TextShowMnemonic | Qt::TextHideMnemonic), mnemonicFlag);
}

// fromFactory builds the base style through QStyleFactory under the name "quilt" instead of
// constructing it, and RecordingProxy takes it over; withText adds a label beside the arrow.
void tst_QtContract::toolButtonLabelArrowGoesThroughProxy_data()
{
    QTest::addColumn<bool>("fromFactory");
    QTest::addColumn<bool>("withText");
    QTest::newRow("made here") << false << false;
    QTest::newRow("from the style factory") << true << false;
    QTest::newRow("from the style factory, with text") << true << true;
}

// The label drawn on its own, as a style sheet or an application's proxy
// draws it inside its own tool button: its arrow is asked of the proxy.
void tst_QtContract::toolButtonLabelArrowGoesThroughProxy()
{
    QFETCH(bool, fromFactory);
    QFETCH(bool, withText);
    QStyle* base = fromFactory ? QStyleFactory::create(QStringLiteral("quilt")) : nullptr;
    // A factory that does not know the name returns null, and this fails the row instead of
    // falling back to a new QuiltStyle.
    QVERIFY(!fromFactory || base);
    RecordingProxy proxy(base);
    QToolButton button;
    button.setArrowType(Qt::RightArrow);
    if (withText) {
        button.setText(QStringLiteral("Next"));
        button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    button.resize(60, 24);
    // The option is filled by hand instead of by the button's own paint, so that only
    // CE_ToolButtonLabel is exercised.
    QStyleOptionToolButton option;
    option.initFrom(&button);
    option.features = QStyleOptionToolButton::Arrow;
    option.arrowType = Qt::RightArrow;
    option.toolButtonStyle = button.toolButtonStyle();
    option.text = button.text();
    option.iconSize = QSize(16, 16);
    option.rect = button.rect();
    const QImage image = QuiltWidgetTest::paintImage(button.size(), [&](QPainter* painter) {
        // drawControl is called on the proxy itself, so the arrow is recorded only if the base
        // style asks for it back through the proxy.
        proxy.drawControl(QStyle::CE_ToolButtonLabel, &option, painter, &button);
    });
    QVERIFY(proxy.primitives.contains(QStyle::PE_IndicatorArrowRight));
    Q_UNUSED(image);
}

// The arrow must point toward the next column: right in a left-to-right layout and left in a
// right-to-left one.
void tst_QtContract::columnViewArrowPointsToTheNextColumn_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("arrow");
    QTest::newRow("left to right") << Qt::LeftToRight << int(QStyle::PE_IndicatorArrowRight);
    QTest::newRow("right to left") << Qt::RightToLeft << int(QStyle::PE_IndicatorArrowLeft);
}

void tst_QtContract::columnViewArrowPointsToTheNextColumn()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, arrow);
    RecordingProxy proxy;
    QStyleOption option;
    option.direction = direction;
    option.rect = QRect(0, 0, 12, 12);
    // No widget is passed, so the layout direction can only come from the option.
    QuiltWidgetTest::paintImage(option.rect.size(), [&](QPainter* painter) {
        proxy.drawPrimitive(QStyle::PE_IndicatorColumnViewArrow, &option, painter, nullptr);
    });
    QVERIFY(proxy.primitives.contains(QStyle::PrimitiveElement(arrow)));
    // The opposite arrow must not be drawn as well; a style drawing both arrows would otherwise
    // pass the first check.
    const int other
        = arrow == QStyle::PE_IndicatorArrowRight ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight;
    QVERIFY(!proxy.primitives.contains(QStyle::PrimitiveElement(other)));
}

void tst_QtContract::headerGoesThroughProxy()
{
    RecordingProxy proxy;
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Size") });
    QTableView view;
    view.setModel(&model);
    // Sorting is on and column 0 is sorted, so that section carries a sort indicator that must
    // also be asked of the proxy.
    view.setSortingEnabled(true);
    view.sortByColumn(0, Qt::AscendingOrder);
    QHeaderView* header = view.horizontalHeader();
    // Only the header gets the proxy, so what is recorded comes from the header's painting alone.
    header->setStyle(&proxy);
    view.resize(300, 200);
    QVERIFY(showAndWait(&view));
    proxy.clear();
    // repaint paints at once rather than queuing an update, so the lists are complete when the
    // checks run.
    header->viewport()->repaint();

    QVERIFY(proxy.controls.contains(QStyle::CE_Header));
    // Every header drawn must have its section drawn through the proxy too, so the two counts must
    // match.
    QCOMPARE(proxy.controls.count(QStyle::CE_HeaderSection), proxy.controls.count(QStyle::CE_Header));
    QVERIFY(proxy.primitives.contains(QStyle::PE_IndicatorHeaderArrow));
    header->setStyle(nullptr);
}

void tst_QtContract::metricsWithoutOption_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("drawn");
    // Each metric paired with the size that styleSheet() gives to the part that is drawn.
    QTest::newRow("scroll bar extent") << int(QStyle::PM_ScrollBarExtent) << 10;
    QTest::newRow("check box indicator width") << int(QStyle::PM_IndicatorWidth) << 18;
    QTest::newRow("check box indicator height") << int(QStyle::PM_IndicatorHeight) << 18;
    QTest::newRow("radio indicator width") << int(QStyle::PM_ExclusiveIndicatorWidth) << 14;
    QTest::newRow("radio indicator height") << int(QStyle::PM_ExclusiveIndicatorHeight) << 14;
    QTest::newRow("check box spacing") << int(QStyle::PM_CheckBoxLabelSpacing) << 5;
}

// Asked with no option, with a plain option and with a widget of another
// kind, as Qt's views, delegates and layouts ask them.
void tst_QtContract::metricsWithoutOption()
{
    QFETCH(int, metric);
    QFETCH(int, drawn);
    const auto pm = QStyle::PixelMetric(metric);
    QListView view;
    QStyleOption plain;
    plain.initFrom(&view);
    // All four forms must give the same number; for the scroll bar extent that is 10, whatever the
    // style is given.
    QCOMPARE(style()->pixelMetric(pm), drawn);
    QCOMPARE(style()->pixelMetric(pm, &plain), drawn);
    QCOMPARE(style()->pixelMetric(pm, nullptr, &view), drawn);
    QCOMPARE(style()->pixelMetric(pm, &plain, &view), drawn);
}

void tst_QtContract::scrollAreaBarsAsWideAsTheirExtent()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new QListView;
    auto* other = new QLineEdit;
    layout->addWidget(view);
    layout->addWidget(other);
    // Both bars are forced on, so they exist and are laid out whatever the content.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    window.resize(200, 200);
    QVERIFY(showAndWait(&window));

    // The vertical bar's real width must equal the metric asked the way a scroll area asks it,
    // without an option.
    QCOMPARE(view->verticalScrollBar()->width(), style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view));
    QCOMPARE(view->horizontalScrollBar()->height(), 10);
    QCOMPARE(view->verticalScrollBar()->sizeHint().width(), 10);
    // Its frame, asked without an option, is the frame drawn around it.
    QStyleOptionFrame frame;
    frame.initFrom(view);
    // The frame shape is copied so that the option describes the frame as the view draws it.
    frame.frameShape = view->frameShape();
    QCOMPARE(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view),
             style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, view));
    // 3 is the Frame border width set in styleSheet().
    QCOMPARE(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view), 3);
}

void tst_QtContract::styleSheetBackgroundReachesFields_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("editable combo box") << QStringLiteral("combo");
    QTest::newRow("spin box") << QStringLiteral("spin");
    QTest::newRow("line edit") << QStringLiteral("edit");
}

void tst_QtContract::styleSheetBackgroundReachesFields()
{
    QFETCH(QString, kind);
    std::unique_ptr<QWidget> widget;
    if (kind == QLatin1String("combo")) {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        // A Qt style sheet on the widget sits over the application's style, and the sheet's red
        // background must still show through what that style paints.
        combo->setStyleSheet(QStringLiteral("QComboBox { background: #ff0000; }"));
        widget.reset(combo);
    } else if (kind == QLatin1String("spin")) {
        auto* spin = new QSpinBox;
        spin->setStyleSheet(QStringLiteral("QSpinBox { background: #ff0000; }"));
        widget.reset(spin);
    } else {
        auto* edit = new QLineEdit;
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ff0000; }"));
        widget.reset(edit);
    }
    widget->resize(160, 30);
    QVERIFY(showAndWait(widget.get()));
    const QImage image = grabImage(widget.get());
    // The middle of the field, away from its text and buttons.
    const QRect field(60, 10, 40, 10);
    QVERIFY2(containsColor(image, field, QColor(0xff, 0, 0)), "the sheet's background does not show");
    // #3030c0 is the field background from the style's own sheet, and it must not paint over the
    // red anywhere in the sampled area.
    QVERIFY(!containsColor(image, field, QColor(0x30, 0x30, 0xc0)));
}

namespace
{
// Visible top-level widgets whose class is QTornOffMenu, matched by class name through inherits.
// Hidden ones are left out, so closed menus do not count.
QList<QWidget*> tornOffMenus()
{
    QList<QWidget*> menus;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->inherits("QTornOffMenu") && window->isVisible()) {
            menus.append(window);
        }
    }
    return menus;
}

// Waits until exactly `count` torn-off menus show, each in a window of its
// own that is exposed. Long for a loaded machine; quick when they show.
bool tornOffMenusShown(qsizetype count)
{
    // A count above the expected one keeps the wait going too, so a menu that stays open by
    // mistake also fails after 30 seconds.
    return QTest::qWaitFor(
        [count] {
            const QList<QWidget*> menus = tornOffMenus();
            return menus.size() == count && std::all_of(menus.cbegin(), menus.cend(), [](const QWidget* menu) {
                       // windowHandle can be null before a native window exists, so it is checked
                       // before isExposed is called.
                       return menu->windowHandle() && menu->windowHandle()->isExposed();
                   });
        },
        30000);
}

// For a failure: which torn-off menus show, and whether they are exposed.
QByteArray tornOffMenusState()
{
    // Titles with their exposed state, joined for QVERIFY2's message; for example, two menus can
    // give "Menu: exposed, More: not exposed".
    QStringList state;
    const auto menus = tornOffMenus();
    for (const QWidget* menu : menus) {
        const bool exposed = menu->windowHandle() && menu->windowHandle()->isExposed();
        state.append(menu->windowTitle() + (exposed ? QStringLiteral(": exposed") : QStringLiteral(": not exposed")));
    }
    return state.join(QStringLiteral(", ")).toUtf8();
}

// A window manager on the test's display for the life of the object: under
// one, windows are mapped only once it lets them, which a bare server never
// holds back.
class WindowManager
{
public:
    // Asks openbox to exit and waits up to 10 seconds before killing it. A manager that was never
    // started is NotRunning and is left alone.
    ~WindowManager()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(30000);
            }
        }
    }

    // Empty when it runs; else why it could not be started.
    QString start()
    {
        // openbox and xprop work on an X display, so any other platform gives a reason to skip.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            return QStringLiteral("windows are not on an X server");
        }
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (openbox.isEmpty() || xprop.isEmpty()) {
            return QStringLiteral("openbox or xprop is not installed");
        }
        // A second manager cannot take a display that already has one.
        if (managed(xprop)) {
            return QStringLiteral("the display has a window manager already");
        }
        // The tests' data folders hold no window manager themes.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                           environment.value(QStringLiteral("XDG_DATA_DIRS"))
                               + QStringLiteral(":/usr/local/share:/usr/share"));
        m_process.setProcessEnvironment(environment);
        // openbox's errors go to the test's own error output and its standard output is discarded,
        // so neither fills an unread pipe.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        // --sm-disable keeps openbox from connecting to a session manager.
        m_process.start(openbox, { QStringLiteral("--sm-disable") });
        if (!m_process.waitForStarted(30000)) {
            return QStringLiteral("openbox did not start");
        }
        // The waits are long for a loaded machine and cost nothing when
        // openbox is quick.
        QDeadlineTimer deadline(30000);
        // Polls every 50 ms until the root names a live manager window, and gives up if openbox
        // exits or 30 seconds pass.
        while (!managed(xprop)) {
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
                return QStringLiteral("openbox did not take the display");
            }
            QTest::qWait(50);
        }
        // openbox names itself on the root before it handles mapping, and a
        // window asked to map in between is never mapped, whatever draws it.
        // A window of our own is shown again until openbox maps it: from
        // then on it maps every window it is asked to.
        QWidget probe;
        probe.resize(20, 20);
        // The deadline restarts, so mapping gets its own 30 seconds after the wait for the root.
        deadline.setRemainingTime(30000);
        // Each try shows the probe and waits 2 seconds for it to be exposed; a probe that was not
        // mapped is hidden so that the next show asks again.
        for (;;) {
            probe.show();
            if (QTest::qWaitForWindowExposed(&probe, 2000)) {
                break;
            }
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
                return QStringLiteral("openbox did not map a window");
            }
            probe.hide();
        }
        // An empty string tells the caller that openbox runs and maps windows.
        return QString();
    }

private:
    // The root names the manager's own window while one runs; one that has
    // gone leaves the name behind, naming a window that no longer exists.
    static bool managed(const QString& xprop)
    {
        // Runs xprop with the given arguments and returns everything after the first "# " of its
        // answer, trimmed. It returns an empty array on a timeout, a non-zero exit or an answer
        // without "# ".
        const auto supporting = [&xprop](const QStringList& where) {
            QProcess ask;
            ask.start(xprop, where + QStringList { QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
            if (!ask.waitForFinished(30000)) {
                ask.kill();
                ask.waitForFinished(3000);
                return QByteArray();
            }
            if (ask.exitCode() != 0) {
                return QByteArray();
            }
            const QByteArray answer = ask.readAllStandardOutput();
            const qsizetype at = answer.indexOf("# ");
            return at < 0 ? QByteArray() : answer.mid(at + 2).trimmed();
        };
        const QByteArray window = supporting({ QStringLiteral("-root") });
        // The window named on the root must name itself on the same property. A stale id left
        // behind by a manager that has gone does not do so, so the display reads as unmanaged.
        return !window.isEmpty() && supporting({ QStringLiteral("-id"), QString::fromLatin1(window) }) == window;
    }

    // A member, so that the destructor stops openbox however the test ends, including on QSKIP or
    // a failed check.
    QProcess m_process;
};
} // namespace

void tst_QtContract::tornOffMenusGetTheirWindows_data()
{
    // fusion runs the same steps under Qt's Fusion style; managed rows need openbox and xprop on
    // an X display and skip otherwise.
    QTest::addColumn<bool>("fusion");
    QTest::addColumn<bool>("managed");
    QTest::newRow("ours") << false << false;
    QTest::newRow("Fusion") << true << false;
    QTest::newRow("ours, window manager") << false << true;
    QTest::newRow("Fusion, window manager") << true << true;
}

// A menu torn off after another one opens as a window of its own and stays,
// with a window manager and without one.
void tst_QtContract::tornOffMenusGetTheirWindows()
{
    QFETCH(bool, fusion);
    QFETCH(bool, managed);
    // Made in every row, so a manager that was started is stopped on any return; when managed is
    // false it is never started.
    WindowManager manager;
    if (managed) {
        const QString why = manager.start();
        if (!why.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("No window manager: %1").arg(why)));
        }
    }
    // Null keeps the application's style. The Fusion style is declared before the menus, so the
    // menus using it are destroyed first.
    std::unique_ptr<QStyle> style(fusion ? QStyleFactory::create(QStringLiteral("Fusion")) : nullptr);
    QMenu menu;
    menu.setTearOffEnabled(true);
    menu.addAction(QStringLiteral("One"));
    QMenu* sub = menu.addMenu(QStringLiteral("More"));
    sub->setTearOffEnabled(true);
    sub->addAction(QStringLiteral("Two"));
    QMenu other;
    other.setTearOffEnabled(true);
    other.addAction(QStringLiteral("Three"));
    if (style) {
        for (QMenu* each : { &menu, sub, &other }) {
            each->setStyle(style.get());
        }
    }

    // Each torn off once the one before shows, as a user tears them off.
    qsizetype shown = 0;
    for (QMenu* torn : { &menu, sub, &other }) {
        // Each step waits for all menus so far, so a new tear-off that hides or unmaps an earlier
        // one fails here.
        torn->showTearOffMenu(QPoint(40, 40));
        QVERIFY(torn->isTearOffMenuVisible());
        // ++shown makes the expected count 1, 2 and then 3.
        QVERIFY2(tornOffMenusShown(++shown), tornOffMenusState().constData());
    }
    QVERIFY(menu.isTearOffMenuVisible() && sub->isTearOffMenuVisible() && other.isTearOffMenuVisible());
    // Closed and torn off again, as a user does.
    sub->hideTearOffMenu();
    sub->showTearOffMenu(QPoint(60, 60));
    QVERIFY(sub->isTearOffMenuVisible());
    QVERIFY2(tornOffMenusShown(3), tornOffMenusState().constData());
    menu.hideTearOffMenu();
    sub->hideTearOffMenu();
    other.hideTearOffMenu();
    // QTRY_COMPARE polls, because windows finish closing through the event loop.
    QTRY_COMPARE(tornOffMenus().size(), 0);

    // By hand: the menu torn off from its popup, then its submenu from the
    // popup that the torn-off menu opens, closed by its window and torn off
    // again the same way.
    const auto tearOffByClick = [](QMenu* popup) {
        // The click lands in the middle of the tear-off handle at the top of the popup, below the
        // panel frame and the vertical margin. For example, frame 1, margin 2 and height 10 give y
        // = 1 + 2 + 5 = 8, centered horizontally.
        if (!QTest::qWaitForWindowExposed(popup, 30000)) {
            return false;
        }
        const int frame = popup->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, popup);
        const int margin = popup->style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, popup);
        const int height = popup->style()->pixelMetric(QStyle::PM_MenuTearoffHeight, nullptr, popup);
        const QPoint handle(popup->width() / 2, frame + margin + height / 2);
        QTest::mouseMove(popup, handle);
        QTest::mouseClick(popup, Qt::LeftButton, {}, handle);
        return true;
    };
    // Finds the torn-off window whose title equals the menu's title and clicks the submenu's item
    // in it, which opens sub as a popup. It then tears sub off by its handle, and returns false if
    // any step does not happen.
    const auto submenuFromTornOff = [&] {
        QMenu* torn = nullptr;
        for (QWidget* window : tornOffMenus()) {
            if (window->windowTitle() == menu.title()) {
                torn = qobject_cast<QMenu*>(window);
            }
        }
        if (!torn) {
            return false;
        }
        const QPoint item = torn->actionGeometry(sub->menuAction()).center();
        QTest::mouseMove(torn, item);
        QTest::mouseClick(torn, Qt::LeftButton, {}, item);
        return QTest::qWaitFor([&] { return sub->isVisible(); }, 30000) && tearOffByClick(sub);
    };
    // A title is set so that the torn-off window can be found by it.
    menu.setTitle(QStringLiteral("Menu"));
    menu.popup(QPoint(40, 40));
    QVERIFY(tearOffByClick(&menu));
    QVERIFY2(tornOffMenusShown(1), tornOffMenusState().constData());
    QVERIFY(submenuFromTornOff());
    QVERIFY2(tornOffMenusShown(2), tornOffMenusState().constData());
    QVERIFY(sub->isTearOffMenuVisible());
    for (QWidget* window : tornOffMenus()) {
        if (window->windowTitle() == sub->title()) {
            // Closed through its window, as a window manager's close button does, rather than
            // through hideTearOffMenu.
            window->close();
        }
    }
    // Only the main menu's torn-off window should remain.
    QTRY_COMPARE(tornOffMenus().size(), 1);
    QVERIFY(submenuFromTornOff());
    QVERIFY2(tornOffMenusShown(2), tornOffMenusState().constData());
    other.popup(QPoint(40, 240));
    // A third, unrelated menu torn off by click must join the two others without replacing either.
    QVERIFY(tearOffByClick(&other));
    QVERIFY2(tornOffMenusShown(3), tornOffMenusState().constData());
}

// Runs the tests with styleSheet() given to the test main of widgettest.h.
QUILT_WIDGET_TEST_MAIN(tst_QtContract, styleSheet())

#include "tst_qtcontract.moc"
