// The gallery under the default style halcyon: the probed widgets show
// halcyon's colours, its disabled colours on the disabled pages and mirrored
// places on the right-to-left pages; then the sweep over every page, and
// every page under a palette of the application's own beside Fusion.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHash>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "gallerysweep.h"
#include "ownpalette.h"
#include "style/quiltstyle.h"
#include "styleregistry.h"
#include "widgettest.h"

using QuiltWidgetTest::colorAt;
using QuiltWidgetTest::containsColor;

namespace
{
const QColor ButtonFace(QStringLiteral("#fcfcfc"));
const QColor ButtonChecked(QStringLiteral("#bee3f5"));
const QColor ButtonPressed(QStringLiteral("#d6ecf8"));
const QColor ButtonDisabled(QStringLiteral("#f3f4f4"));
const QColor ButtonBorder(QStringLiteral("#b7b9bb"));
const QColor Accent(QStringLiteral("#3daee9"));
const QColor IndicatorDisabledChecked(QStringLiteral("#c5dbe7"));
const QColor SelectedRow(QStringLiteral("#afdcf4"));
const QColor AlternateRow(QStringLiteral("#f7f7f8"));
const QColor Window(QStringLiteral("#eff0f1"));
const QColor ScrollGroove(QStringLiteral("#e4e5e7"));
const QColor ScrollHandle(QStringLiteral("#a5a7aa"));
const QColor GreenIcon(0x3a, 0x9d, 0x5d);

// A page shown and laid out, with its widgets at their places.
std::unique_ptr<QWidget> showPage(const QString& name, Gallery::Variant variant)
{
    std::unique_ptr<QWidget> page(Gallery::createPage(name, variant));
    page->resize(page->sizeHint().expandedTo(QSize(640, 480)));
    if (!QuiltWidgetTest::showAndWait(page.get())) {
        return nullptr;
    }
    return page;
}

template<typename W> W* child(const QWidget* page, const char* name)
{
    return page->findChild<W*>(QLatin1StringView(name));
}

// A point on the face of a push button, left of its centred label.
QPoint facePoint(const QWidget* button)
{
    return QPoint(4, button->height() / 2);
}

// The left and right quarters of a widget.
QRect leftPart(const QWidget* widget)
{
    return QRect(0, 0, widget->width() / 4, widget->height());
}

QRect rightPart(const QWidget* widget)
{
    return QRect(widget->width() - widget->width() / 4, 0, widget->width() / 4, widget->height());
}

// Where halcyon's look keeps a role's colour off a part that Fusion paints
// in it, with the reason: the widget's class, its object name and the role.
bool lookOfTheStyle(const QWidget* widget, QPalette::ColorRole role)
{
    struct Difference
    {
        const char* className;
        const char* objectName;
        QPalette::ColorRole role;
        const char* reason;
    };
    static const Difference differences[] = {
        { "QCheckBox", "checkedCheckBox", QPalette::Base,
          "a checked box is filled with the accent, which takes the application's Highlight; Fusion keeps the Base "
          "under its mark" },
        { "QWidget", "qt_scrollarea_vcontainer", QPalette::ButtonText,
          "halcyon's scroll bars have no arrow buttons, which Fusion draws in ButtonText" },
    };
    return std::any_of(std::begin(differences), std::end(differences), [&](const Difference& difference) {
        return difference.role == role && widget->objectName() == QLatin1StringView(difference.objectName)
            && QLatin1StringView(widget->metaObject()->className()) == QLatin1StringView(difference.className);
    });
}
} // namespace

class tst_GalleryHalcyon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttons()
    {
        const auto page = showPage(QStringLiteral("buttons"), Gallery::Variant::Enabled);
        QVERIFY(page);
        auto* plain = child<QPushButton>(page.get(), "pushButton");
        auto* checked = child<QPushButton>(page.get(), "checkedButton");
        QUILT_COMPARE_COLOR(colorAt(plain->grab().toImage(), facePoint(plain)), ButtonFace);
        QUILT_COMPARE_COLOR(colorAt(checked->grab().toImage(), facePoint(checked)), ButtonChecked);
        QVERIFY(containsColor(plain->grab().toImage(), leftPart(plain), ButtonBorder));

        // Under the mouse the frame turns to the accent; pressed, the face.
        QTest::mouseMove(plain, plain->rect().center());
        if (!plain->underMouse()) {
            // Windows of other test programs on the same display can stand
            // between the pointer and ours; the button is under it all the same.
            plain->setAttribute(Qt::WA_UnderMouse);
        }
        QTRY_VERIFY(containsColor(plain->grab().toImage(), leftPart(plain), Accent));
        QTest::mousePress(plain, Qt::LeftButton, {}, plain->rect().center());
        QUILT_COMPARE_COLOR(colorAt(plain->grab().toImage(), facePoint(plain)), ButtonPressed);
        QTest::mouseRelease(plain, Qt::LeftButton, {}, plain->rect().center());
    }

    void disabledButtons()
    {
        const auto page = showPage(QStringLiteral("buttons"), Gallery::Variant::Disabled);
        QVERIFY(page);
        auto* plain = child<QPushButton>(page.get(), "pushButton");
        QUILT_COMPARE_COLOR(colorAt(plain->grab().toImage(), facePoint(plain)), ButtonDisabled);
        auto* box = child<QCheckBox>(page.get(), "checkedCheckBox");
        const QImage image = box->grab().toImage();
        QVERIFY(containsColor(image, leftPart(box), IndicatorDisabledChecked));
        QVERIFY(!containsColor(image, box->rect(), Accent));
    }

    void disabledFields()
    {
        // Complex controls paint their own face: disabled, it is the disabled
        // field's, not the enabled one's.
        const auto page = showPage(QStringLiteral("inputs"), Gallery::Variant::Disabled);
        QVERIFY(page);
        for (const char* name : { "comboBox", "spinBox" }) {
            auto* field = child<QWidget>(page.get(), name);
            QVERIFY2(field, name);
            const QImage image = field->grab().toImage();
            QUILT_COMPARE_COLOR(colorAt(image, QPoint(3, field->height() / 2)), ButtonDisabled);
        }
    }

    void checkBoxSides_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("onTheRight");
        QTest::newRow("left to right") << int(Gallery::Variant::Enabled) << false;
        QTest::newRow("right to left") << int(Gallery::Variant::RightToLeft) << true;
    }

    void checkBoxSides()
    {
        QFETCH(int, variant);
        QFETCH(bool, onTheRight);
        const auto page = showPage(QStringLiteral("buttons"), Gallery::Variant(variant));
        QVERIFY(page);
        bool right = true;
        bool left = true;
        for (const char* name : { "checkedCheckBox", "partialCheckBox" }) {
            auto* box = child<QCheckBox>(page.get(), name);
            const QImage image = box->grab().toImage();
            right = right && containsColor(image, rightPart(box), Accent);
            left = left && containsColor(image, leftPart(box), Accent);
        }
        QCOMPARE(right && !left, onTheRight);
        QCOMPARE(left && !right, !onTheRight);
    }

    void views()
    {
        const auto page = showPage(QStringLiteral("views"), Gallery::Variant::Enabled);
        QVERIFY(page);
        auto* table = child<QTableView>(page.get(), "tableView");
        const QImage image = table->viewport()->grab().toImage();
        const int x = table->columnViewportPosition(1) + 4;
        QUILT_COMPARE_COLOR(colorAt(image, QPoint(x, table->rowViewportPosition(2) + 2)), SelectedRow);
        QUILT_COMPARE_COLOR(colorAt(image, QPoint(x, table->rowViewportPosition(1) + 2)), AlternateRow);
    }

    void ranges()
    {
        const auto page = showPage(QStringLiteral("ranges"), Gallery::Variant::Enabled);
        QVERIFY(page);
        auto* slider = child<QSlider>(page.get(), "slider");
        QVERIFY(containsColor(slider->grab().toImage(), leftPart(slider), Accent));
        // A progress bar shows its groove and, over it, the accent up to its value.
        auto* progress = child<QProgressBar>(page.get(), "progressBar");
        const QImage progressImage = progress->grab().toImage();
        QUILT_COMPARE_COLOR(colorAt(progressImage, QPoint(6, progress->height() / 2)), Accent);
        QUILT_COMPARE_COLOR(colorAt(progressImage, QPoint(progress->width() - 6, progress->height() / 2)),
                            ScrollGroove);
        auto* bar = child<QScrollBar>(page.get(), "scrollBar");
        const QImage image = bar->grab().toImage();
        QVERIFY(containsColor(image, bar->rect(), ScrollGroove));
        QVERIFY(containsColor(image, bar->rect(), ScrollHandle));
    }

    void mainWindow()
    {
        const auto page = showPage(QStringLiteral("mainwindow"), Gallery::Variant::Enabled);
        QVERIFY(page);
        auto* menuBar = child<QMenuBar>(page.get(), "menuBar");
        const QImage image = menuBar->grab().toImage();
        QUILT_COMPARE_COLOR(colorAt(image, QPoint(menuBar->width() - 4, menuBar->height() / 2)), Window);
    }

    void groupBoxTitles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("groupBox");
        QTest::newRow("checkable") << QStringLiteral("checkableGroupBox");
    }

    void groupBoxTitles()
    {
        // The title and the check box share a band at the top; the contents
        // start below it.
        QFETCH(QString, name);
        const auto page = showPage(QStringLiteral("containers"), Gallery::Variant::Enabled);
        QVERIFY(page);
        auto* box = child<QGroupBox>(page.get(), qPrintable(name));
        QVERIFY(box);
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable()) {
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        }
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const QWidget* content = box->findChild<QWidget*>();
        QVERIFY(content);
        QVERIFY(!title.isEmpty());
        QVERIFY2(
            title.bottom() < content->y(),
            qPrintable(
                QStringLiteral("title %1..%2, contents at %3").arg(title.top()).arg(title.bottom()).arg(content->y())));
        QVERIFY(title.top() < box->height() / 2);
        if (box->isCheckable()) {
            const QRect check
                = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box);
            QVERIFY(!check.isEmpty());
            QVERIFY(box->rect().contains(check));
            QVERIFY(check.right() < title.left());
            QVERIFY(qAbs(check.center().y() - title.center().y()) <= 1);
            QVERIFY(check.bottom() < content->y());
        }
    }

    void toolButtonTextUnderIcon()
    {
        // The icon centred above the text, not at the top left beside it.
        const auto page = showPage(QStringLiteral("buttons"), Gallery::Variant::Enabled);
        QVERIFY(page);
        const auto buttons = page->findChildren<QToolButton*>();
        int probed = 0;
        for (auto* button : buttons) {
            if (button->toolButtonStyle() != Qt::ToolButtonTextUnderIcon) {
                continue;
            }
            ++probed;
            const QImage image = button->grab().toImage();
            const int w = button->width();
            const int h = button->height();
            QVERIFY(containsColor(image, QRect(w / 3, 0, w / 3, h / 2), GreenIcon));
            QVERIFY(!containsColor(image, QRect(0, 0, w / 4, h), GreenIcon));
            QVERIFY(!containsColor(image, QRect(0, h / 2 + 2, w, h - h / 2 - 2), GreenIcon));
        }
        QVERIFY(probed > 0);
    }

    void dockTitle()
    {
        // A title bar little taller than its font: the title fits in it, at
        // the left, the buttons at the right end.
        const auto page = showPage(QStringLiteral("mainwindow"), Gallery::Variant::Enabled);
        QVERIFY(page);
        auto* dock = child<QDockWidget>(page.get(), "dockWidget");
        QVERIFY(dock && dock->widget());
        QStyleOptionDockWidget option;
        option.initFrom(dock);
        option.rect = QRect(0, 0, dock->width(), dock->widget()->y());
        option.title = dock->windowTitle();
        option.closable = true;
        option.floatable = true;
        const QRect text = dock->style()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, dock);
        const QRect close = dock->style()->subElementRect(QStyle::SE_DockWidgetCloseButton, &option, dock);
        QVERIFY(!text.isEmpty());
        QVERIFY2(option.rect.contains(text),
                 qPrintable(QStringLiteral("title %1,%2 %3x%4 in a bar %5 high")
                                .arg(text.x())
                                .arg(text.y())
                                .arg(text.width())
                                .arg(text.height())
                                .arg(option.rect.height())));
        QVERIFY(text.left() < option.rect.width() / 4);
        QVERIFY(close.left() > text.right());
    }

    void sweep_data() { GallerySweep::addPageRows(); }

    void sweep() { GallerySweep::sweepRow(); }

    // Every page under a palette of the application's own, beside the same
    // page under Fusion: one role set on every widget itself, or a dark
    // palette set application-wide (an application's own dark mode).
    void applicationPalette_data()
    {
        QTest::addColumn<QString>("page");
        // -1 for the dark palette.
        QTest::addColumn<int>("role");
        const std::pair<const char*, int> cases[] = {
            { "dark application", -1 },           { "Base", QPalette::Base }, { "Button", QPalette::Button },
            { "Window", QPalette::Window },       { "Text", QPalette::Text }, { "ButtonText", QPalette::ButtonText },
            { "Highlight", QPalette::Highlight },
        };
        for (const QString& page : Gallery::pageNames()) {
            for (const auto& [name, role] : cases) {
                QTest::newRow(qPrintable(page + u' ' + QLatin1StringView(name))) << page << role;
            }
        }
    }

    // Where the application's colour shows in a widget under Fusion, it
    // shows under the style (at least a third as much of it); a text that
    // reads under Fusion reads under the style, as well or at 4.5:1.
    void applicationPalette()
    {
        QFETCH(QString, page);
        QFETCH(int, role);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        QVERIFY(fusion);
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] {
            if (role < 0) {
                QApplication::setPalette(before);
            }
        });
        if (role < 0) {
            QApplication::setPalette(OwnPalette::darkPalette());
        }
        std::unique_ptr<QWidget> ours(Gallery::createPage(page));
        std::unique_ptr<QWidget> theirs(Gallery::createPage(page));
        OwnPalette::setStyleBelow(theirs.get(), fusion.get());
        const auto widgetsOf = [](QWidget* root) {
            QList<QWidget*> widgets { root };
            widgets << root->findChildren<QWidget*>();
            return widgets;
        };
        const QList<QWidget*> ourWidgets = widgetsOf(ours.get());
        const QList<QWidget*> theirWidgets = widgetsOf(theirs.get());
        // Each widget beside the one of its class made in the same order: a
        // style may make widgets of its own (a dock's title bar buttons).
        QList<std::pair<QWidget*, QWidget*>> pairs;
        QHash<QByteArray, QList<QWidget*>> theirsByClass;
        for (QWidget* widget : theirWidgets) {
            theirsByClass[widget->metaObject()->className()].append(widget);
        }
        QHash<QByteArray, qsizetype> taken;
        for (QWidget* widget : ourWidgets) {
            const QByteArray className = widget->metaObject()->className();
            const QList<QWidget*>& candidates = theirsByClass.value(className);
            qsizetype& next = taken[className];
            if (next < candidates.size()) {
                pairs.append(std::pair(widget, candidates.at(next++)));
            }
        }
        if (role >= 0) {
            for (QWidget* widget : ourWidgets + theirWidgets) {
                OwnPalette::setOwnRole(widget, QPalette::ColorRole(role), OwnPalette::Marker);
            }
        }
        for (QWidget* shown : { ours.get(), theirs.get() }) {
            shown->resize(ours->sizeHint().expandedTo(QSize(640, 480)));
            QVERIFY(QuiltWidgetTest::showAndWait(shown));
        }
        const auto grab = [](QWidget* widget) {
            return widget->grab().toImage();
        };
        // The pairs shown under both styles; a spin box's field is measured
        // with its box.
        pairs.removeIf([](const std::pair<QWidget*, QWidget*>& pair) {
            const auto shown = [](const QWidget* widget) {
                return widget->isVisible() && widget->width() > 0 && widget->height() > 0;
            };
            return !shown(pair.first) || !shown(pair.second) || OwnPalette::isInnerField(pair.first);
        });
        QStringList faults;
        if (role >= 0) {
            // What ours paint with the colour, and then with another: the
            // pixels that change follow the role, in the colour itself or in
            // one the style derives from it (a mix, a shade).
            QHash<QWidget*, QImage> first;
            for (const auto& [our, their] : std::as_const(pairs)) {
                first.insert(our, OwnPalette::painted(our));
            }
            for (QWidget* widget : ourWidgets) {
                OwnPalette::setOwnRole(widget, QPalette::ColorRole(role), OwnPalette::OtherMarker);
            }
            for (const auto& [our, their] : std::as_const(pairs)) {
                const double theirArea = their->width() * their->height();
                const int theirCount = OwnPalette::pixelsOf(OwnPalette::painted(their), OwnPalette::Marker);
                const double theirShare = theirCount / theirArea;
                const double ourShare = OwnPalette::changedPixels(first.value(our), OwnPalette::painted(our))
                    / double(our->width() * our->height());
                if (theirCount >= 10 && theirShare >= 0.01 && ourShare * 3 < theirShare
                    && !lookOfTheStyle(our, QPalette::ColorRole(role))) {
                    faults << QStringLiteral("%1 %2: %3% of it in the colour, %4% under Fusion")
                                  .arg(QLatin1StringView(our->metaObject()->className()), our->objectName())
                                  .arg(ourShare * 100, 0, 'f', 1)
                                  .arg(theirShare * 100, 0, 'f', 1);
                }
            }
        }
        for (const auto& [our, their] : std::as_const(pairs)) {
            if (role >= 0) {
                break;
            }
            const std::optional<double> theirText = OwnPalette::textContrast(their, grab);
            if (!theirText || *theirText < 3.0) {
                continue;
            }
            const std::optional<double> ourText = OwnPalette::textContrast(our, grab);
            if (!ourText || *ourText + 0.01 < std::min(*theirText, 4.5)) {
                faults << QStringLiteral("%1 %2: text at %3:1, %4:1 under Fusion")
                              .arg(QLatin1StringView(our->metaObject()->className()), our->objectName())
                              .arg(ourText.value_or(0), 0, 'f', 2)
                              .arg(*theirText, 0, 'f', 2);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QUILT_HALCYON_TEST_MAIN(tst_GalleryHalcyon)

#include "tst_gallery_halcyon.moc"
