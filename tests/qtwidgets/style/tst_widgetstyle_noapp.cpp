// A style made before any application object exists (as a program that
// chooses its style first makes it): it waits for the application without a
// complaint and answers as the common style meanwhile.

#include "style/quiltstyle.h"
#include "widgetfacts.h"

#include <QCommonStyle>
#include <QCoreApplication>
#include <QTest>

class tst_WidgetStyleNoApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutApplication();
};

void tst_WidgetStyleNoApp::withoutApplication()
{
    QVERIFY(!QCoreApplication::instance());
    QTest::failOnWarning();
    auto style = std::make_unique<QuiltStyle>();
    QCOMPARE(style->pixelMetric(QStyle::PM_ButtonMargin), QCommonStyle().pixelMetric(QStyle::PM_ButtonMargin));
    QVERIFY(!style->fallbackStyle());
    QVERIFY(!style->mnemonicsVisible());
    QCOMPARE(mnemonicTextFlags(Qt::TextShowMnemonic, style->mnemonicsVisible()), int(Qt::TextHideMnemonic));
    QCOMPARE(memberListForWidget(nullptr), QStringList());
}

// No QApplication on purpose.
int main(int argc, char** argv)
{
    qputenv("QUILT_FORCE_PLATFORM", "testplain");
    tst_WidgetStyleNoApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widgetstyle_noapp.moc"
