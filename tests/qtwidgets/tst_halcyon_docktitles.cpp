// Dock widget title bars under the default style "halcyon", across the top
// and down the side (a search dock's vertical bar): the title reads along
// the bar, whole where the bar has room, and the buttons keep their size,
// laid along the bar's far end.

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QStyleOption>
#include <QTest>

#include "style/quiltstyle.h"
#include "widgettest.h"

namespace
{
class Dock : public QDockWidget
{
public:
    using QDockWidget::initStyleOption;
    using QDockWidget::QDockWidget;
};
} // namespace

class tst_HalcyonDockTitles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleBars();
    void minimisedSubWindowTitle();
};

void tst_HalcyonDockTitles::titleBars()
{
    QMainWindow window;
    auto* dock = new Dock(QStringLiteral("Search results"), &window);
    dock->setWidget(new QLabel(QStringLiteral("Nothing found")));
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.setCentralWidget(new QLabel(QStringLiteral("Page")));
    window.resize(480, 360);
    QVERIFY(QuiltWidgetTest::showAndWait(&window));
    QStyle* style = dock->style();

    // Across the top: what a vertical bar must match, turned.
    QStyleOptionDockWidget across;
    dock->initStyleOption(&across);
    across.rect = QRect(0, 0, 300, 24);
    const QRect acrossFloat = style->subElementRect(QStyle::SE_DockWidgetFloatButton, &across, dock);
    const QRect acrossClose = style->subElementRect(QStyle::SE_DockWidgetCloseButton, &across, dock);
    QVERIFY(!acrossFloat.isEmpty());

    dock->setFeatures(dock->features() | QDockWidget::DockWidgetVerticalTitleBar);
    QStyleOptionDockWidget down;
    dock->initStyleOption(&down);
    QVERIFY(down.verticalTitleBar);
    down.rect = QRect(0, 0, 24, 300);
    const QRect floatButton = style->subElementRect(QStyle::SE_DockWidgetFloatButton, &down, dock);
    const QRect closeButton = style->subElementRect(QStyle::SE_DockWidgetCloseButton, &down, dock);
    const QRect text = style->subElementRect(QStyle::SE_DockWidgetTitleBarText, &down, dock);
    QCOMPARE(floatButton.size(), acrossFloat.size().transposed());
    QCOMPARE(closeButton.size(), acrossClose.size().transposed());
    for (const QRect& place : { floatButton, closeButton, text }) {
        QVERIFY(down.rect.contains(place));
    }
    // The buttons at the top end, the title below them, none overlapping.
    QVERIFY(!floatButton.intersects(closeButton));
    QVERIFY(!text.intersects(floatButton) && !text.intersects(closeButton));
    QVERIFY(text.top() > std::max(floatButton.bottom(), closeButton.bottom()));
    QVERIFY(text.height() > text.width());

    // The title drawn runs down the bar, as long as it is across the top.
    // Only the title's ink differs from the bar's own colour: compare with
    // the bar drawn without a title.
    const auto titleInk = [&](const QStyleOptionDockWidget& option) {
        QStyleOptionDockWidget untitled = option;
        untitled.title.clear();
        const QImage with = QuiltWidgetTest::paintImage(QSize(300, 300), [&](QPainter* painter) {
            style->drawControl(QStyle::CE_DockWidgetTitle, &option, painter, dock);
        });
        const QImage without = QuiltWidgetTest::paintImage(QSize(300, 300), [&](QPainter* painter) {
            style->drawControl(QStyle::CE_DockWidgetTitle, &untitled, painter, dock);
        });
        QRect bounds;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    bounds |= QRect(x, y, 1, 1);
                }
            }
        }
        return bounds;
    };
    const QRect acrossInk = titleInk(across);
    const QRect downInk = titleInk(down);
    QVERIFY(!acrossInk.isEmpty());
    QVERIFY2(downInk.height() > downInk.width(), "the title is not turned");
    QVERIFY2(std::abs(downInk.height() - acrossInk.width()) <= 2, "the title is cut short");
    QVERIFY(text.contains(downInk));
}

// A minimised sub-window's short title bar: the title ends, elided, before
// the restore (in the minimise button's place), maximise and close buttons.
void tst_HalcyonDockTitles::minimisedSubWindowTitle()
{
    QStyleOptionTitleBar bar;
    bar.palette = QApplication::palette();
    bar.fontMetrics = QFontMetrics(QApplication::font());
    bar.state |= QStyle::State_Enabled | QStyle::State_Active;
    bar.rect = QRect(0, 0, 160, 26);
    bar.text = QStringLiteral("A rather long document title.txt");
    bar.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint;
    bar.titleBarState = Qt::WindowMinimized;
    QStyle* style = QApplication::style();
    const QRect label = style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, nullptr);
    QVERIFY(!label.isEmpty());
    QVERIFY(!style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, nullptr).isEmpty());
    for (const auto button : { QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarNormalButton,
                               QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarCloseButton }) {
        const QRect place = style->subControlRect(QStyle::CC_TitleBar, &bar, button, nullptr);
        QVERIFY2(!place.intersects(label), qPrintable(QString::number(button)));
    }
    // The title's ink stays in its place.
    const auto paint = [&](const QString& title) {
        QStyleOptionTitleBar copy = bar;
        copy.text = title;
        return QuiltWidgetTest::paintImage(bar.rect.size(), [&](QPainter* painter) {
            style->drawComplexControl(QStyle::CC_TitleBar, &copy, painter, nullptr);
        });
    };
    const QImage with = paint(bar.text);
    const QImage without = paint(QStringLiteral(" "));
    QRect ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY2(label.contains(ink),
             qPrintable(QStringLiteral("ink up to %1, place up to %2").arg(ink.right()).arg(label.right())));
}

QUILT_HALCYON_TEST_MAIN(tst_HalcyonDockTitles)

#include "tst_halcyon_docktitles.moc"
