// Without a default style (no package of its name, no fallback style) the
// style leaves the application palette alone and still serves its widgets.

#include "platformplugin.h"
#include "processfixture.h"
#include "style/quiltstyle.h"
#include "styleregistry.h"
#include "widgetfacts.h"
#include "widgettest.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace QuiltWidgetTest;

class tst_WindowColorNoStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void paletteUntouched();
    void widgetsStillPolished();
};

void tst_WindowColorNoStyle::initTestCase()
{
    QVERIFY(!Quilt::StyleRegistry::instance()->defaultStyle());
}

void tst_WindowColorNoStyle::paletteUntouched()
{
    QPalette magenta = QApplication::palette();
    magenta.setColor(QPalette::Window, Qt::magenta);
    QApplication::setPalette(magenta);

    const QuiltTest::PaletteChangeCounter changes;
    style()->polish(qApp);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(Qt::magenta));
}

void tst_WindowColorNoStyle::widgetsStillPolished()
{
    // Polished by the style that draws them, Fusion; the elements' member
    // lists are of no use to it.
    QGroupBox box;
    auto* button = new QPushButton(&box);
    style()->polish(button);
    QVERIFY(button->testAttribute(Qt::WA_Hover));
    QVERIFY(!button->property(MemberListProperty).isValid());
    QCOMPARE(style()->resolveIcon(nullptr, QStringLiteral("pan-up-symbolic")).isNull(), false);
}

QUILT_WIDGET_TEST_MAIN(tst_WindowColorNoStyle, std::nullopt)
#include "tst_windowcolor_nostyle.moc"
