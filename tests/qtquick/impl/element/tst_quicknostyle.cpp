/*
 * Checks the fallback when no style can be loaded. Creating a Button with a Label inside must give
 * the one expected warning, attach the plain built-in style to both elements, and still give each
 * element a query. The plain style leaves the layout width undefined and takes the text colour
 * from the application palette, reading it again when the palette changes. State changes are still
 * announced through updated, from parent to child.
 */
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "element/plainstyle_p.h"
#include "quickelement.h"
#include "quickstyle.h"
#include "quicktestfixture.h"

using namespace Quilt::Quick;
using QuiltQuickTest::attached;
using QuiltQuickTest::createObject;

// Run with a default style name that names no package, and no halcyon to
// fall back to: the elements take the plain built-in style.
class tst_QuickNoStyle : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;

private Q_SLOTS:
    void elementsWithoutStyle();
};

void tst_QuickNoStyle::elementsWithoutStyle()
{
    // Set before createObject because the warning comes while the object is made; if it never
    // arrives, QTest fails the test.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^Could not find style \"quilt-no-such-style\" nor \"halcyon\" in .*; "
                                          "drawing Qt Quick controls plainly in the palette's colours instead$")));
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Button"
    Item {
        objectName: "child"
        Quilt.Element.type: "Label"
        property bool undefinedWidth: Quilt.Style.properties.layout.width === undefined
        property color textColor: Quilt.Style.properties.text.color ?? "transparent"
    }
})");
    QVERIFY(object);
    auto* element = attached<QuickElement>(object.get());
    auto* childItem = object->findChild<QObject*>("child");
    auto* child = attached<QuickElement>(childItem);
    QVERIFY(element->isCompleted());
    QCOMPARE(element->style(), plainStyle());
    QCOMPARE(child->style(), plainStyle());
    QVERIFY(element->query());
    QVERIFY(child->query());
    QVERIFY(childItem->property("undefinedWidth").toBool());
    QCOMPARE(childItem->property("textColor").value<QColor>(), QGuiApplication::palette().color(QPalette::WindowText));

    // Still announced, and still passed down.
    QSignalSpy updated(element, &QuickElement::updated);
    QSignalSpy childUpdated(child, &QuickElement::updated);
    element->states()->setPressed(true);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(childUpdated.size(), 1);
    QVERIFY(attached<QuickStyle>(childItem)->query());

    // The colours are the application palette's, followed when it changes;
    // nothing warns again.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("style")));
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(palette);
    // QTRY_COMPARE spins the event loop until the binding has read the new palette, or until it
    // times out.
    QTRY_COMPARE(childItem->property("textColor").value<QColor>(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(defaultStyle(), plainStyle());
}

QUILT_QUICK_TEST_MAIN(tst_QuickNoStyle, QByteArray())

#include "tst_quicknostyle.moc"
