// The Quick controls under halcyon, whose sheets they share with the widget
// style: what the shared rules must still give the controls alone.

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "quicktestfixture.h"
#include "readabletext.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

// Checks that the halcyon style's Quick controls, under rules shared with the widget style, still
// lay out and draw correctly on their own. Each test slot compiles a small QML document in its own
// QQmlEngine, puts the resulting item in a QQuickWindow (or shows a Window the document declares),
// waits for exposure, then reads positions, sizes and grabbed pixels. QTRY checks retry while
// layouts, transitions and fades settle across the event loop. Data slots feed rows through QTest
// columns, and the private helpers build documents, show items and find parts of templates such as
// a button's text item or a tree cell. The slots share no state; initTestCase runs before them
// all.
class HalcyonControlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs no test function once initTestCase fails, so every later slot can rely on
    // installShippedStyle having returned true for "halcyon".
    void initTestCase() { QVERIFY(QuiltQuickTest::installShippedStyle(QStringLiteral("halcyon"))); }

    // The title sits in the top padding: the contents start below it, from
    // either side, and an untitled box keeps the plain padding.
    void groupBoxTitleAboveContents_data()
    {
        // Each row gives the title, where an empty QString means no title, and whether the box is
        // laid out right to left through the rtl property.
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("titled") << QStringLiteral("Group box") << false;
        QTest::newRow("titled, right to left") << QStringLiteral("Group box") << true;
        // A default QString makes title.isEmpty() true, so this row takes the early return that
        // checks only the plain padding.
        QTest::newRow("untitled") << QString() << false;
    }

    void groupBoxTitleAboveContents()
    {
        QFETCH(QString, title);
        QFETCH(bool, mirrored);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The document gets an empty URL, so it has no base to resolve relative files against;
        // only built-in imports are used.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            GroupBox {
                property bool rtl
                LayoutMirroring.enabled: rtl
                LayoutMirroring.childrenInherit: true
                Label { text: "Contents" }
            })",
                          QUrl());
        // Title and rtl are set as initial properties, before the component completes, so the
        // box's first layout already has its band and direction; the unique_ptr owns the box.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            { { QStringLiteral("title"), title }, { QStringLiteral("rtl"), mirrored } }));
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* box = qobject_cast<QQuickItem*>(object.get());
        QQuickWindow window;
        QVERIFY(showAlone(window, box, QSize(300, 200)));

        // Both are GroupBox template properties; without them the geometry below cannot be
        // measured, so the check stops here.
        auto* label = box->property("label").value<QQuickItem*>();
        auto* content = box->property("contentItem").value<QQuickItem*>();
        QVERIFY(label && content);
        const double contentTop = content->y();
        const double padding = box->property("topPadding").toDouble();
        // The content item starts exactly at topPadding, so any room the title takes has to come
        // from topPadding itself, not from an offset inside the content.
        QCOMPARE(contentTop, padding);
        if (title.isEmpty()) {
            // No title, no band: the widget box's padding.
            QCOMPARE(padding, 4.0);
            return;
        }
        // A label of zero height would let the next comparison pass without the title having any
        // extent.
        QVERIFY(label->height() > 0);
        // Example: a label at y 0 and 18 high requires the contents at 18 or lower, and with the
        // previous check topPadding is then at least 18.
        QVERIFY2(
            contentTop >= label->y() + label->height(),
            qPrintable(
                QStringLiteral("contents at %1, title down to %2").arg(contentTop).arg(label->y() + label->height())));
        // The title keeps the contents' distance from the frame.
        auto* text = label->childItems().value(0);
        // The label's first child is taken as the text whose ink start is measured; a label
        // without children fails here.
        QVERIFY(text);
        // Mirrored, the start is measured from the label's right edge: a label 280 wide with its
        // text at x 200, 76 wide, gives 280 − 200 − 76 = 4, which must equal leftPadding just as
        // the plain x does left to right.
        const double titleStart = mirrored ? label->width() - text->x() - text->width() : text->x();
        QCOMPARE(titleStart, box->property("leftPadding").toDouble());
        // The implicit height holds the band, so a box at its own size shows
        // its contents whole.
        QVERIFY(box->implicitHeight() >= contentTop + content->implicitHeight());
    }

    // Controls declared bare, as applications declare them, are drawn at
    // their own size, as far as the extent given (0 x 0: nothing drawn).
    void drawnBare_data()
    {
        // The declaration follows the two imports as the whole document; extent is the least width
        // and height the drawn pixels must span, and an empty size demands that nothing differs
        // from the background.
        QTest::addColumn<QByteArray>("declaration");
        QTest::addColumn<QSize>("extent");
        QTest::newRow("busy indicator, running") << QByteArray("BusyIndicator { running: true }") << QSize(15, 15);
        // QSize() is empty, so a stopped indicator must leave every pixel at the background
        // colour.
        QTest::newRow("busy indicator, stopped") << QByteArray("BusyIndicator { running: false }") << QSize();
        QTest::newRow("progress bar") << QByteArray("ProgressBar { value: 0.5 }") << QSize(100, 10);
        QTest::newRow("progress bar, indeterminate")
            << QByteArray("ProgressBar { indeterminate: true }") << QSize(100, 10);
        QTest::newRow("slider") << QByteArray("Slider { value: 0.5 }") << QSize(100, 10);
        QTest::newRow("slider, vertical") << QByteArray("Slider { orientation: Qt.Vertical }") << QSize(10, 100);
        QTest::newRow("range slider") << QByteArray("RangeSlider { second.value: 0.7 }") << QSize(100, 10);
        QTest::newRow("range slider, vertical")
            << QByteArray("RangeSlider { orientation: Qt.Vertical }") << QSize(10, 100);
        QTest::newRow("scroll bar") << QByteArray("ScrollBar { size: 0.5; policy: ScrollBar.AlwaysOn }") << QSize(8, 8);
        // A 1 x 1 extent passes as soon as the separator changes a single pixel.
        QTest::newRow("menu separator") << QByteArray("MenuSeparator {}") << QSize(1, 1);
        QTest::newRow("tool separator") << QByteArray("ToolSeparator {}") << QSize(1, 10);
    }

    void drawnBare()
    {
        QFETCH(QByteArray, declaration);
        QFETCH(QSize, extent);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The QByteArray concatenation places the declaration after the imports, one object per
        // document.
        component.setData("import QtQuick\nimport QtQuick.Controls\n" + declaration + "\n", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* control = qobject_cast<QQuickItem*>(object.get());
        QQuickWindow window;
        // The control is placed by hand rather than with showAlone so it can sit at (20, 20) at
        // its own size, leaving the window's corner untouched.
        window.resize(300, 300);
        control->setParentItem(window.contentItem());
        control->setPosition(QPointF(20, 20));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A fixed wait lets the first frames, such as a running indicator's animation, reach the
        // window before it is grabbed.
        QTest::qWait(50);

        const QImage image = window.grabWindow();
        // Pixel (2, 2) lies outside a control placed at (20, 20), so it gives the background
        // colour.
        const QRgb background = image.pixel(2, 2);
        QRect drawn;
        // drawn grows to the union of every pixel that differs; with none it stays a null QRect of
        // width and height 0. Example: differing pixels only at (20, 20) and (34, 34) give a drawn
        // box of 15 x 15.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != background)
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        const QString found = QStringLiteral("drawn %1 x %2, the control %3 x %4")
                                  .arg(drawn.width())
                                  .arg(drawn.height())
                                  .arg(control->width())
                                  .arg(control->height());
        // An empty extent checks only that nothing was drawn; the control's size appears in the
        // message alone.
        if (extent.isEmpty()) {
            QVERIFY2(drawn.isEmpty(), qPrintable(found));
            return;
        }
        // Only lower bounds are checked, and placement is not: a slider drawn 120 x 12 passes a
        // 100 x 10 extent.
        QVERIFY2(drawn.width() >= extent.width() && drawn.height() >= extent.height(), qPrintable(found));
    }

    // A dialog as applications declare it: standard buttons in the footer's
    // box, which sizes each button from its content when the template has
    // set the text, and again whenever the content changes.
    void dialogButtonsKeepTheirHeight()
    {
        // The Dialog lies inside a Window so the popup has a window to open in; the alias hands it
        // to C++ as a plain QObject.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import QtQuick.Layouts
            Window {
                width: 400; height: 300
                property alias dialog: dialog
                Dialog {
                    id: dialog
                    title: "Rate this game"
                    standardButtons: Dialog.Ok | Dialog.Cancel
                    ColumnLayout { Label { text: "How did you like it?" } }
                }
            })",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The dialog is reached only as a QObject, so open is called by name, and the check waits
        // for opened, which holds once opening has finished.
        QObject* dialog = object->property("dialog").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto* box = dialog->property("footer").value<QQuickItem*>();
        QVERIFY(box);
        // Ok and Cancel make two buttons; checkButtons indexes 0 and 1 only.
        QCOMPARE(box->property("count").toInt(), 2);

        // Returns an empty string when both buttons pass, otherwise a message about the first
        // failure, so QTRY_COMPARE keeps retrying as the box resizes and reports the last message
        // on timeout.
        const auto checkButtons = [box]() -> QString {
            for (int i = 0; i < 2; ++i) {
                QQuickItem* button = nullptr;
                // itemAt is the button box's own method, called through the meta-object system
                // since the box is reached only as a QQuickItem.
                QMetaObject::invokeMethod(box, "itemAt", Q_RETURN_ARG(QQuickItem*, button), Q_ARG(int, i));
                const double height = button->height();
                // A button lower than its implicit height cuts its contents off.
                if (height < button->implicitHeight()) {
                    return QStringLiteral("%1 is %2 high of %3")
                        .arg(button->property("text").toString())
                        .arg(height)
                        .arg(button->implicitHeight());
                }
                // The label lies within its button.
                QQuickItem* label = labelOf(button);
                const QRectF text = label->mapRectToItem(button, label->boundingRect());
                // Half a pixel is allowed for rounding: in a button 32 high, a label ending at
                // 32.4 passes and one ending at 32.6 fails.
                if (text.height() <= 0 || text.top() < 0 || text.bottom() > height + 0.5) {
                    return QStringLiteral("%1: label at %2..%3 in %4")
                        .arg(button->property("text").toString())
                        .arg(text.top())
                        .arg(text.bottom())
                        .arg(height);
                }
            }
            return QString();
        };
        QTRY_COMPARE(checkButtons(), QString());

        // A taller label makes a taller button.
        QQuickItem* ok = nullptr;
        // The first button is taken again to make its label taller and see the box respond.
        QMetaObject::invokeMethod(box, "itemAt", Q_RETURN_ARG(QQuickItem*, ok), Q_ARG(int, 0));
        const double oneLine = ok->height();
        // Two lines raise the label's implicit height, which the box must carry into the button's
        // height.
        ok->setProperty("text", QStringLiteral("Rate\nit"));
        QTRY_VERIFY(ok->height() > oneLine);
        // After the resize both buttons must again hold their labels whole.
        QTRY_COMPARE(checkButtons(), QString());
    }

    // A dialog sizes itself from its content before it opens: a control in a
    // popup not shown yet measures as it will when shown.
    void contentMeasuredBeforeOpening()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The same ComboBox stands in the window and inside a dialog never opened, so the outside
        // one is the measure the hidden one must match.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            Window {
                width: 400; height: 300
                property alias outside: outside
                property alias inside: inside
                property alias dialog: dialog
                ComboBox { id: outside; model: ["One", "Two"] }
                Dialog {
                    id: dialog
                    ComboBox { id: inside; model: ["One", "Two"] }
                }
            })",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* outside = object->property("outside").value<QQuickItem*>();
        auto* inside = object->property("inside").value<QQuickItem*>();
        // The outside box is measured first, once it has any height at all.
        QTRY_VERIFY(outside->implicitHeight() > 0);
        // Inside a closed popup the box is not visible, so the next comparison shows that its size
        // does not wait for being shown.
        QVERIFY(!inside->isVisible());
        QTRY_COMPARE(inside->implicitHeight(), outside->implicitHeight());
        // Widths are compared once the heights agree, without a retry.
        QCOMPARE(inside->implicitWidth(), outside->implicitWidth());

        QObject* dialog = object->property("dialog").value<QObject*>();
        // The dialog's implicit height is read while closed; opening must leave it unchanged, so
        // the size worked out before opening is the final one.
        const double closedHeight = dialog->property("implicitHeight").toDouble();
        QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // Opening must not change the inner box's size either.
        QCOMPARE(inside->implicitHeight(), outside->implicitHeight());
        QCOMPARE(dialog->property("implicitHeight").toDouble(), closedHeight);
    }

    // An icon the platform cannot find shows nothing and takes no room: the
    // label of a stretched button stays in its middle.
    void missingIconLeavesTheLabelCentred()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The icon name is meant not to resolve, and a width of 200 stretches the button past its
        // implicit width.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            Button { text: "OK"; icon.name: "quilt-no-such-icon"; width: 200 })",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* button = qobject_cast<QQuickItem*>(object.get());
        QQuickWindow window;
        QVERIFY(showAlone(window, button, QSize(300, 100)));
        QQuickItem* label = labelOf(button);
        // The label is first allowed to get a width; its centre, mapped into the button, must then
        // lie within 1 of 100, half of 200. Example: a label at x 84 and 32 wide has its centre at
        // 100.
        QTRY_VERIFY(label->width() > 0);
        QTRY_VERIFY2(std::abs(label->mapRectToItem(button, label->boundingRect()).center().x() - 100) <= 1,
                     qPrintable(QString::number(label->mapRectToItem(button, label->boundingRect()).center().x())));
    }

    // Applications place a bar's buttons and title with anchors, which give
    // the bar no content size: the bar still keeps the height of one line of
    // its controls, and holds them whole.
    void barsKeepALine_data()
    {
        // declaration is the root to test; line is a separate control whose implicit height is the
        // single line the bar must keep.
        QTest::addColumn<QByteArray>("declaration");
        QTest::addColumn<QByteArray>("line"); // a control of one line, as the bar holds it
        QTest::newRow("tool bar, anchored content") << QByteArray(R"(
            ToolBar {
                ToolButton { text: "Back"; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter }
                Label { text: "Conversation"; font.pixelSize: 20; anchors.centerIn: parent }
            })") << QByteArray("ToolButton { text: \"Back\" }");
        QTest::newRow("tool bar, footer") << QByteArray(R"(
            ToolBar {
                position: ToolBar.Footer
                Label { text: "Left"; anchors.left: parent.left }
                Label { text: "Right"; anchors.right: parent.right }
            })") << QByteArray("ToolButton { text: \"Back\" }");
        // The Page row exposes its header through a bar property, so the header is tested and not
        // the page.
        QTest::newRow("page header") << QByteArray(R"(
            Page {
                width: 300; height: 200
                property Item bar: header
                header: ToolBar {
                    ToolButton { text: "Back"; anchors.left: parent.left }
                    Label { text: "Title"; anchors.centerIn: parent }
                }
            })") << QByteArray("ToolButton { text: \"Back\" }");
        // With no tabs the bar has no content to measure, so its height must come from the style
        // alone.
        QTest::newRow("tab bar, no tabs") << QByteArray("TabBar {}") << QByteArray("TabButton { text: \"Tab\" }");
        QTest::newRow("tab bar, footer") << QByteArray("TabBar { position: TabBar.Footer }")
                                         << QByteArray("TabButton { text: \"Tab\" }");
        QTest::newRow("dialog button box, no buttons")
            << QByteArray("DialogButtonBox {}") << QByteArray("Button { text: \"OK\" }");
        QTest::newRow("pane, anchored content") << QByteArray(R"(
            Pane {
                Label { text: "Left"; anchors.left: parent.left }
                Button { text: "Send"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter }
            })") << QByteArray("Button { text: \"Send\" }");
    }

    void barsKeepALine()
    {
        QFETCH(QByteArray, declaration);
        QFETCH(QByteArray, line);
        QQmlEngine engine;
        // The reference control is built in the same engine but never shown; only its implicit
        // height is read.
        std::unique_ptr<QObject> lineObject(create(engine, line));
        std::unique_ptr<QObject> object(create(engine, declaration));
        QVERIFY(lineObject && object);
        auto* root = qobject_cast<QQuickItem*>(object.get());
        QQuickWindow window;
        QVERIFY(showAlone(window, root, QSize(400, 300)));

        // Only the Page root defines bar; for the other roots the property reads as invalid, gives
        // null, and the root itself is the bar.
        auto* bar = root->property("bar").value<QQuickItem*>();
        if (!bar)
            bar = root;
        const double lineHeight = qobject_cast<QQuickItem*>(lineObject.get())->implicitHeight();
        // At least 16 keeps the reference a real line of text, so the next check cannot pass with
        // a zero line.
        QVERIFY(lineHeight >= 16);
        const double padding = bar->property("topPadding").toDouble() + bar->property("bottomPadding").toDouble();
        QTRY_VERIFY2(
            bar->height() >= lineHeight + padding,
            qPrintable(
                QStringLiteral("%1 high, a line %2 and padding %3").arg(bar->height()).arg(lineHeight).arg(padding)));
        // The bar stands at its implicit height, so the line comes from implicitHeight and not
        // from the room the window gives.
        QCOMPARE(bar->height(), bar->implicitHeight());
        // What the application placed inside lies within the bar.
        auto* content = bar->property("contentItem").value<QQuickItem*>();
        // A bar without a content item gives an empty list and no placement checks.
        const auto children = content ? content->childItems() : QList<QQuickItem*>();
        for (QQuickItem* child : children) {
            // A tab bar or a button box has no children placed by the application, so its content
            // is not checked.
            if (bar->inherits("QQuickTabBar") || bar->inherits("QQuickDialogButtonBox"))
                break;
            // The child's own rectangle, mapped into the bar, must lie between 0 and the bar's
            // height.
            const QRectF place = child->mapRectToItem(bar, child->boundingRect());
            QVERIFY2(place.top() >= 0 && place.bottom() <= bar->height(),
                     qPrintable(QStringLiteral("%1 at %2..%3 in a bar %4 high")
                                    .arg(QString::fromLatin1(child->metaObject()->className()))
                                    .arg(place.top())
                                    .arg(place.bottom())
                                    .arg(bar->height())));
        }
    }

    // A tree's rows start their texts level by level at one place, whether
    // or not a row shows the arrow of a node with children, from either side.
    void treeTextsLineUp_data()
    {
        // The rtl flag is set after creation, before the view is shown.
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void treeTextsLineUp()
    {
        QFETCH(bool, mirrored);
        QQmlEngine engine;
        // TreeModel comes from Qt.labs.qmlmodels, added through create's extra imports;
        // expandRecursively on completion opens every node, so six rows exist in the order of
        // names below.
        std::unique_ptr<QObject> object(create(engine, R"(
            TreeView {
                property bool rtl
                LayoutMirroring.enabled: rtl
                LayoutMirroring.childrenInherit: true
                width: 300; height: 300
                model: TreeModel {
                    TableModelColumn { display: "name" }
                    rows: [
                        { name: "America", rows: [
                            { name: "Canada", rows: [{ name: "Calgary" }, { name: "Toronto" }] },
                            { name: "Cuba" }
                        ] },
                        { name: "Asia" }
                    ]
                }
                delegate: TreeViewDelegate {}
                Component.onCompleted: expandRecursively()
            })",
                                               "import Qt.labs.qmlmodels\n"));
        QVERIFY(object);
        auto* view = qobject_cast<QQuickItem*>(object.get());
        view->setProperty("rtl", mirrored);
        QQuickWindow window;
        QVERIFY(showAlone(window, view, QSize(320, 320)));

        // names and depths list the rows as shown when fully expanded, so a row index picks its
        // expected name and depth.
        const QStringList names { "America", "Canada", "Calgary", "Toronto", "Cuba", "Asia" };
        const QList<int> depths { 0, 1, 2, 2, 1, 0 };
        QHash<int, double> starts; // depth: where the first row of it starts its text
        // The name of the first row at each depth, for the failure message.
        QHash<int, QString> firsts;
        for (int row = 0; row < names.size(); ++row) {
            QQuickItem* cell = nullptr;
            // cellAt gives null until the view has made the delegate for that row; the assignment
            // sits inside QTRY_VERIFY so it is retried.
            QTRY_VERIFY((cell = cellAt(view, row)));
            QCOMPARE(cell->property("text").toString(), names.at(row));
            QCOMPARE(cell->property("depth").toInt(), depths.at(row));
            auto* content = cell->property("contentItem").value<QQuickItem*>();
            auto* text = content ? content->property("textItem").value<QQuickItem*>() : nullptr;
            QVERIFY(text);
            // A text without a width has not been laid out, and its start would be meaningless.
            QTRY_VERIFY(text->width() > 0);
            // From the right, the distance to the view's right edge.
            const double start = mirrored ? view->width() - text->mapToItem(view, QPointF(text->width(), 0)).x()
                                          : text->mapToItem(view, QPointF(0, 0)).x();
            // The first row of a depth sets that depth's start; later rows must lie within 0.5 of
            // it. Example: with Canada at 40, Cuba passes from 39.5 to 40.5.
            if (!starts.contains(depths.at(row))) {
                starts.insert(depths.at(row), start);
                firsts.insert(depths.at(row), names.at(row));
                continue;
            }
            QVERIFY2(std::abs(start - starts.value(depths.at(row))) < 0.5,
                     qPrintable(QStringLiteral("%1 starts at %2, %3 at %4")
                                    .arg(names.at(row))
                                    .arg(start)
                                    .arg(firsts.value(depths.at(row)))
                                    .arg(starts.value(depths.at(row)))));
        }
        // Each level further in than its parent.
        QVERIFY(starts.value(1) > starts.value(0));
        // Mirrored, starts are distances from the right edge, so deeper levels have larger starts
        // in either direction.
        QVERIFY(starts.value(2) > starts.value(1));
    }

    // A bar wider than its tabs shares the room out among them, each tab at
    // least as wide as its own content; a narrower one keeps the tabs' own
    // widths and scrolls.
    void tabsShareTheBar_data()
    {
        // width is set on the bar before it is shown; wide selects whether the tabs must fill the
        // bar's list.
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("wide") << 480.0 << true;
        // In the narrow row only each tab's own width is checked, not the total.
        QTest::newRow("narrow") << 80.0 << false;
    }

    void tabsShareTheBar()
    {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QQmlEngine engine;
        std::unique_ptr<QObject> object(create(engine, R"(
            TabBar {
                position: TabBar.Footer
                TabButton { text: "Discover" }
                TabButton { text: "Activity" }
                TabButton { text: "A much longer name" }
            })"));
        QVERIFY(object);
        auto* bar = qobject_cast<QQuickItem*>(object.get());
        // Set before showAlone so the first layout already uses this width.
        bar->setWidth(width);
        QQuickWindow window;
        QVERIFY(showAlone(window, bar, QSize(500, 100)));

        // The bar's content item holds the tabs, and its width is the room that is shared out.
        auto* list = bar->property("contentItem").value<QQuickItem*>();
        QVERIFY(list);
        const double spacing = bar->property("spacing").toDouble();
        // total starts at −spacing, so three tabs add three widths and two spacings: widths 150,
        // 150 and 160 with spacing 10 give −10 + 160 + 160 + 170 = 480.
        const auto check = [&]() -> QString {
            double total = -spacing;
            QString widths;
            for (int i = 0; i < 3; ++i) {
                QQuickItem* tab = nullptr;
                QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem*, tab), Q_ARG(int, i));
                if (!tab)
                    return QStringLiteral("no tab %1").arg(i);
                widths += QStringLiteral(" %1 (own %2)").arg(tab->width()).arg(tab->implicitWidth());
                // Half a pixel of tolerance on each side; narrow rows also reject a tab stretched
                // past its own width.
                if (tab->width() < tab->implicitWidth() - 0.5 || (!wide && tab->width() > tab->implicitWidth() + 0.5))
                    return QStringLiteral("tabs of%1").arg(widths);
                total += tab->width() + spacing;
            }
            // Only wide rows require the tabs and spacings to fill the list, within 1.
            if (wide && std::abs(total - list->width()) > 1)
                return QStringLiteral("tabs of%1 in %2").arg(widths).arg(list->width());
            return QString();
        };
        QTRY_COMPARE(check(), QString());
    }

    // Six labelled fields in a grid above OK and Cancel, the grid as the
    // dialog's child or as its content item: every field shows whole inside
    // the dialog's content, at its own height.
    void dialogShowsItsFieldsWhole_data()
    {
        // The text replaces GRID in the document, so the grid is either a plain child of the
        // dialog or assigned as its contentItem.
        QTest::addColumn<QByteArray>("grid");
        QTest::newRow("child") << QByteArray("GridLayout");
        QTest::newRow("content item") << QByteArray("contentItem: GridLayout");
    }

    void dialogShowsItsFieldsWhole()
    {
        QFETCH(QByteArray, grid);
        QQmlEngine engine;
        // replace("GRID", grid) puts the row's text in place before compiling; Layouts is added
        // through the extra imports.
        std::unique_ptr<QObject> object(create(engine,
                                               QByteArray(R"(
            Window {
                width: 500; height: 500
                property alias dialog: dialog
                Dialog {
                    id: dialog
                    title: "Game Info"
                    standardButtons: Dialog.Ok | Dialog.Cancel
                    GRID {
                        columns: 2
                        Label { text: "Name" } TextField { objectName: "field"; text: "Pioneers" }
                        Label { text: "Players" } TextField { objectName: "field"; text: "4" }
                        Label { text: "Points" } TextField { objectName: "field"; text: "10" }
                        Label { text: "Map" } TextField { objectName: "field"; text: "Default" }
                        Label { text: "Server" } TextField { objectName: "field"; text: "localhost" }
                        Label { text: "Port" } TextField { objectName: "field"; text: "5556" }
                    }
                }
            })")
                                                   .replace("GRID", grid),
                                               "import QtQuick.Layouts\n"));
        QVERIFY(object);
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* dialog = object->property("dialog").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // In both rows the six fields must lie somewhere under the dialog's content item, which
        // the count check below confirms.
        auto* content = dialog->property("contentItem").value<QQuickItem*>();
        QList<QQuickItem*> fields;
        // A std::function lets the lambda call itself to walk every descendant.
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->objectName() == QLatin1StringView("field"))
                fields.append(item);
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        collect(content);
        QCOMPARE(fields.size(), 6);
        const auto check = [&]() -> QString {
            // Both rectangles are mapped into the scene, so nesting between the field and the
            // content does not matter.
            const QRectF area = content->mapRectToScene(QRectF(0, 0, content->width(), content->height()));
            for (QQuickItem* field : fields) {
                const QRectF place = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
                // A field must be at least its implicit height and lie within the content area,
                // each within half a pixel.
                if (field->height() < field->implicitHeight() - 0.5 || place.top() < area.top() - 0.5
                    || place.bottom() > area.bottom() + 0.5) {
                    return QStringLiteral("%1: %2..%3 (%4 of %5 high) in a content area %6..%7")
                        .arg(field->property("text").toString())
                        .arg(place.top())
                        .arg(place.bottom())
                        .arg(field->height())
                        .arg(field->implicitHeight())
                        .arg(area.top())
                        .arg(area.bottom());
                }
            }
            return QString();
        };
        QTRY_COMPARE(check(), QString());
    }

    // A bar that lies over what it scrolls shows while in use and then
    // leaves the content alone; a scroll view's bars, in room the view keeps
    // for them, stay.
    void scrollBarRestsOverContent()
    {
        QQmlEngine engine;
        // The Flickable's bar is attached and lies over its content; the ScrollView's own bar is
        // reached through its attached ScrollBar.vertical and exposed as viewBar.
        std::unique_ptr<QObject> object(create(engine, R"(
            Row {
                property alias overlaid: overlaid
                property Item viewBar: view.ScrollBar.vertical
                Flickable {
                    id: flickable
                    width: 150; height: 150
                    contentHeight: 600
                    ScrollBar.vertical: ScrollBar { id: overlaid }
                }
                ScrollView {
                    id: view
                    width: 150; height: 150
                    Rectangle { implicitWidth: 100; implicitHeight: 600 }
                }
            })"));
        QVERIFY(object);
        auto* root = qobject_cast<QQuickItem*>(object.get());
        QQuickWindow window;
        // 320 x 170 holds the two 150 x 150 views side by side.
        QVERIFY(showAlone(window, root, QSize(320, 170)));
        auto* bar = object->property("overlaid").value<QQuickItem*>();
        auto* viewBar = object->property("viewBar").value<QQuickItem*>();
        QVERIFY(bar && viewBar);
        // A bar counts as shown when visible with its handle, the content item, fully opaque, not
        // partway through a fade.
        const auto shown = [](QQuickItem* scrollBar) {
            return scrollBar->isVisible() && scrollBar->property("contentItem").value<QQuickItem*>()->opacity() > 0.99;
        };
        QVERIFY(bar->isVisible());
        // Untouched, the handle fades to 0 within 3 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(bar->property("contentItem").value<QQuickItem*>()->opacity() == 0, 3000);
        // Checked once, after the handle has faded: the track is hidden too.
        QVERIFY(bar->property("background").value<QQuickItem*>()->opacity() == 0);
        // A scroll view's own bar rests as well.
        QTRY_VERIFY_WITH_TIMEOUT(!shown(viewBar), 3000);
        // The pointer on the bar brings it back.
        QTest::mouseMove(&window, bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint());
        QTRY_VERIFY(shown(bar));
        // The point lies away from the overlaid bar, which stands in the first 150 pixels.
        QTest::mouseMove(&window, QPoint(300, 10));
        // Once the pointer has left, the bar rests again within 3 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!shown(bar), 3000);
    }

    // A checkable menu item declared outside a menu keeps its text clear of
    // its check box, from either side.
    void menuItemAloneKeepsTextClear_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void menuItemAloneKeepsTextClear()
    {
        QFETCH(bool, mirrored);
        QQmlEngine engine;
        // The MenuItem stands alone, not in a Menu, checked so its check box is drawn.
        std::unique_ptr<QObject> object(create(engine, R"(
            MenuItem {
                property bool rtl
                LayoutMirroring.enabled: rtl
                LayoutMirroring.childrenInherit: true
                text: "Word wrap"
                checkable: true
                checked: true
            })"));
        QVERIFY(object);
        auto* item = qobject_cast<QQuickItem*>(object.get());
        item->setProperty("rtl", mirrored);
        QQuickWindow window;
        QVERIFY(showAlone(window, item, QSize(300, 100)));
        auto* indicator = item->property("indicator").value<QQuickItem*>();
        // Without a visible indicator that has width, the overlap check below would prove nothing.
        QVERIFY(indicator && indicator->isVisible() && indicator->width() > 0);
        QQuickItem* text = nullptr;
        // The text item is found by type name and text among all descendants; the last match wins.
        for (auto* candidate : item->findChildren<QQuickItem*>()) {
            if (candidate->inherits("QQuickText") && candidate->property("text") == QStringLiteral("Word wrap"))
                text = candidate;
        }
        QVERIFY(text);
        // contentWidth is the width of the text itself, which can be less than the text item's
        // width.
        const auto inkWidth = [text] {
            return text->property("contentWidth").toDouble();
        };
        const auto check = [&]() -> QString {
            const QRectF box = indicator->mapRectToItem(item, indicator->boundingRect());
            const double start = text->mapToItem(item, QPointF(0, 0)).x();
            // Mirrored, the ink is taken to end at the text item's right edge: start 20, width 200
            // and ink 60 give 160 to 220.
            const double inkStart = mirrored ? start + text->width() - inkWidth() : start;
            const double inkEnd = inkStart + inkWidth();
            // The ink must lie inside the item, within half a pixel, and on the far side of the
            // box: right of it left to right, left of it right to left.
            if (inkEnd > item->width() + 0.5 || inkStart < -0.5
                || (mirrored ? inkEnd > box.left() : inkStart < box.right())) {
                return QStringLiteral("check box %1..%2, text %3..%4 in an item %5 wide")
                    .arg(box.left())
                    .arg(box.right())
                    .arg(inkStart)
                    .arg(inkEnd)
                    .arg(item->width());
            }
            return QString();
        };
        QTRY_COMPARE(check(), QString());
        // The item's implicit width holds the check box and the ink side by side.
        QVERIFY(item->implicitWidth() >= indicator->width() + inkWidth());
    }

    // Palettes that an application gives its controls, beside Basic in the
    // same run: each colour it sets shows under the style where it shows
    // under Basic (at least a third as much of it), and no text that reads
    // under Basic fails to read.
    void applicationPalette_data()
    {
        // The document names the types of the style under test as M.
        QTest::addColumn<QByteArray>("document");
        // colors are the colours the application sets that are counted in both grabs.
        QTest::addColumn<QList<QColor>>("colors");
        QTest::newRow("text field, red base")
            << QByteArray("M.TextField { width: 200; text: \"Field text\"; palette.base: \"red\" }")
            << QList<QColor> { QColor(Qt::red) };
        QTest::newRow("dark application window")
            << QByteArray("M.ApplicationWindow {\n"
                          "    width: 300; height: 240\n"
                          "    palette.window: \"#1e1e1e\"; palette.windowText: \"white\"\n"
                          "    palette.button: \"#323232\"; palette.buttonText: \"white\"\n"
                          "    palette.base: \"#282828\"; palette.text: \"white\"\n"
                          "    Column {\n"
                          "        M.CheckBox { text: \"Check box\" }\n"
                          "        M.Label { text: \"Label text\" }\n"
                          "        M.Button { text: \"Button\"; width: 120; height: 40 }\n"
                          "        M.TextField { text: \"Field text\"; width: 200; height: 40 }\n"
                          "    }\n"
                          "}")
            << QList<QColor> { QColor(0x1e, 0x1e, 0x1e), QColor(0x32, 0x32, 0x32), QColor(0x28, 0x28, 0x28) };
        // A Popup is no item, so it is given a parent in look below; visible: true shows it on
        // creation.
        QTest::newRow("label in a popup")
            << QByteArray("M.Popup {\n"
                          "    visible: true; width: 200; height: 100\n"
                          "    palette.windowText: \"#ffdead\"; palette.window: \"#202020\"\n"
                          "    M.Label { text: \"Popup text MMMM\"; font.pixelSize: 20 }\n"
                          "}")
            << QList<QColor> { QColor(0xff, 0xde, 0xad) };
    }

    void applicationPalette()
    {
        QFETCH(QByteArray, document);
        QFETCH(QList<QColor>, colors);
        // The results of one run: counts in the order of colors, the texts reported unreadable,
        // and the count unreadableTexts writes back.
        struct Seen
        {
            QList<int> counts;
            QStringList unreadable;
            int measured = 0;
        };
        // Builds the document under one prefix in its own engine and window, grabs it and counts;
        // nullopt when creation or exposure fails.
        const auto look = [&](const QByteArray& prefix) -> std::optional<Seen> {
            QQmlEngine engine;
            QQuickWindow plain;
            plain.resize(300, 240);
            QByteArray body = document;
            // Every "M." becomes "B." or "Q.", the aliases the imports below define for Basic and
            // the style under test.
            body.replace("M.", prefix + '.');
            std::unique_ptr<QObject> object(
                create(engine, body, "import QtQuick.Controls.Basic as B\nimport org.vyr.quilt as Q\n"));
            if (!object)
                return std::nullopt;
            // An ApplicationWindow is its own window; anything else goes into plain, an item as a
            // child of its content item, and a Popup through its parent property.
            auto* window = qobject_cast<QQuickWindow*>(object.get());
            if (!window) {
                window = &plain;
                if (auto* item = qobject_cast<QQuickItem*>(object.get()))
                    item->setParentItem(plain.contentItem());
                else
                    object->setProperty("parent", QVariant::fromValue(plain.contentItem()));
            }
            window->show();
            if (!QTest::qWaitForWindowExposed(window))
                return std::nullopt;
            // A popup's entry transition, if any, has run.
            QTest::qWait(300);
            // Converted to ARGB32 so pixel() reads both runs in the same format.
            const QImage image = window->grabWindow().convertToFormat(QImage::Format_ARGB32);
            Seen seen;
            for (const QColor& color : colors)
                seen.counts << pixelsOf(image, color);
            // The popups lie in the overlay, beside the content item.
            QQuickItem* root
                = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
            seen.unreadable = QuiltTest::unreadableTexts(root, image, &seen.measured);
            return seen;
        };
        // Basic runs first, then the style under test, each in a fresh engine and window.
        const std::optional<Seen> basic = look("B");
        const std::optional<Seen> ours = look("Q");
        QVERIFY(basic && ours);
        for (qsizetype i = 0; i < colors.size(); ++i) {
            // Example: 300 pixels under Basic require at least 100 under the style, since 100 × 3
            // = 300; fewer than 10 under Basic are not checked.
            QVERIFY2(basic->counts.at(i) < 10 || ours->counts.at(i) * 3 >= basic->counts.at(i),
                     qPrintable(QStringLiteral("%1: %2 pixels, %3 under Basic")
                                    .arg(colors.at(i).name())
                                    .arg(ours->counts.at(i))
                                    .arg(basic->counts.at(i))));
        }
        // At least one text must have been measured, or an empty unreadable list would prove
        // nothing.
        QVERIFY(ours->measured > 0);
        // Only when Basic leaves every text readable must the style do the same.
        if (basic->unreadable.isEmpty())
            QVERIFY2(ours->unreadable.isEmpty(), qPrintable(ours->unreadable.join(u'\n')));
    }

    // A row that shows its icon alone, or its text under it, centres them
    // across its width, as Qt's own styles do.
    void delegateIconPlacedByDisplay_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("display");
        // Five types by two displays make ten rows, named like "CheckDelegate, IconOnly".
        for (const char* type :
             { "ItemDelegate", "CheckDelegate", "RadioDelegate", "SwitchDelegate", "SwipeDelegate" }) {
            for (const char* display : { "IconOnly", "TextUnderIcon" }) {
                QTest::addRow("%s, %s", type, display) << QString::fromLatin1(type) << QString::fromLatin1(display);
            }
        }
    }

    void delegateIconPlacedByDisplay()
    {
        QFETCH(QString, type);
        QFETCH(QString, display);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A 16 x 16 black PNG in a temporary directory gives an icon.source that resolves as a
        // local file; the directory goes at the end of the test.
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::black);
        const QString iconFile = dir.filePath(QStringLiteral("icon.png"));
        QVERIFY(image.save(iconFile));
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // arg fills type, display and the file's URL in one call; the document becomes UTF-8 for
        // setData.
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\n%1 { width: 240; text: \"Row\"; "
                                         "display: AbstractButton.%2; icon.source: \"%3\" }")
                              .arg(type, display, QUrl::fromLocalFile(iconFile).toString())
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* row = qobject_cast<QQuickItem*>(object.get());
        QQuickWindow window;
        QVERIFY(showAlone(window, row, QSize(260, 100)));
        auto* content = row->property("contentItem").value<QQuickItem*>();
        QVERIFY(content);
        QQuickItem* icon = nullptr;
        // The assignment sits inside QTRY_VERIFY, so the icon item is looked up again until it
        // exists and has a width.
        QTRY_VERIFY((icon = content->property("iconItem").value<QQuickItem*>()) && icon->width() > 0);
        const QRectF iconRect = icon->mapRectToItem(row, icon->boundingRect());
        // Beside the indicator, if the row has one, the room left is centred.
        QRectF room = content->mapRectToItem(row, content->boundingRect());
        // The room ends the spacing short of the indicator's left edge: content 10 to 230,
        // indicator 200 to 230 and spacing 6 give room 10 to 194, centred at 102.
        if (auto* indicator = row->property("indicator").value<QQuickItem*>(); indicator && indicator->isVisible()) {
            const QRectF beside = indicator->mapRectToItem(row, indicator->boundingRect());
            room.setRight(beside.left() - row->property("spacing").toDouble());
        }
        // The icon's centre must lie within 1 of the room's centre.
        QVERIFY2(std::abs(iconRect.center().x() - room.center().x()) <= 1,
                 qPrintable(QStringLiteral("icon centred at %1 in %2 to %3")
                                .arg(iconRect.center().x())
                                .arg(room.left())
                                .arg(room.right())));
        // With the text under the icon, the text must start below the icon's bottom and be centred
        // on the same room.
        if (display == QLatin1String("TextUnderIcon")) {
            QQuickItem* text = labelOf(row);
            QVERIFY(text);
            const QRectF textRect = text->mapRectToItem(row, text->boundingRect());
            QVERIFY(textRect.top() >= iconRect.bottom());
            QVERIFY(std::abs(textRect.center().x() - room.center().x()) <= 1);
        }
    }

private:
    // The pixels of `image` within 4 of `color` in every channel.
    static int pixelsOf(const QImage& image, const QColor& color)
    {
        // Counts pixels with each channel within 4: for colour (30, 30, 30), a pixel (33, 27, 30)
        // counts and (35, 30, 30) does not; alpha is ignored.
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (std::abs(qRed(pixel) - color.red()) <= 4 && std::abs(qGreen(pixel) - color.green()) <= 4
                    && std::abs(qBlue(pixel) - color.blue()) <= 4)
                    ++count;
            }
        }
        return count;
    }

    // The object of `body`, a document that imports QtQuick, QtQuick.Controls
    // and what `imports` adds; null (and a warning) when it fails.
    static QObject* create(QQmlEngine& engine, const QByteArray& body, const QByteArray& imports = QByteArray())
    {
        // The imports come first, then the extra imports, then the body; the caller owns the
        // object, usually through a unique_ptr.
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\n" + imports + body, QUrl());
        QObject* object = component.create();
        if (!object)
            qWarning() << component.errorString();
        return object;
    }

    // Shows `item` alone in `window`, of `size`; false when it never showed.
    static bool showAlone(QQuickWindow& window, QQuickItem* item, const QSize& size)
    {
        // The window is sized before showing, and the item is parented to its content item, at its
        // own size and at its current position.
        window.resize(size);
        item->setParentItem(window.contentItem());
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // The cell of column 0 in `row` of a tree view, once the view made it.
    static QQuickItem* cellAt(QQuickItem* view, int row)
    {
        QQuickItem* cell = nullptr;
        // itemAtCell takes QPoint(column, row), so column 0 of the given row; the caller retries
        // while the result is null.
        QMetaObject::invokeMethod(view, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell), Q_ARG(QPoint, QPoint(0, row)));
        return cell;
    }

    // The text item of a control's content item, or null when the control has no content item.
    static QQuickItem* labelOf(QQuickItem* button)
    {
        auto* content = button->property("contentItem").value<QQuickItem*>();
        return content ? content->property("textItem").value<QQuickItem*>() : nullptr;
    }
};

QUILT_QUICK_TEST_MAIN(HalcyonControlsTest, "/* Drawn with the shipped style. */")

#include "tst_halcyon.moc"
