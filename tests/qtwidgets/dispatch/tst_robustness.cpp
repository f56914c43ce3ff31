// Every QStyle entry point with every enumerator, under halcyon, with requests
// as malformed as a caller can make them: no option, a plain option, options
// of every other type, no widget or a real one, and two option types placed
// at one address in turn. Nothing may crash; the sanitizers watch the rest.

#include <QApplication>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>

#include "style/quiltstyle.h"
#include "testfixture.h"

#include <functional>
#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

namespace
{
// Warnings beyond the common style's complaints about requests it does not
// handle (a dial's sub-controls, a complex control with a wrong option).
QStringList unexpectedWarnings;
// recordMessage calls this handler without a null check, so main must store the previous handler
// before any message can arrive.
QtMessageHandler previousHandler = nullptr;

// Common-style "not handled" messages are dropped completely and not forwarded. Any message other
// than debug or info is recorded for cleanup to report. Every other message still goes on to the
// previous handler.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool commonStyle = qstrcmp(context.category, "qt.widgets.commonstyle") == 0
        && message.contains(QLatin1StringView("not handled"));
    if (commonStyle) {
        return;
    }
    if (type != QtDebugMsg && type != QtInfoMsg) {
        unexpectedWarnings.append(QStringLiteral("%1: %2").arg(QLatin1StringView(context.category), message));
    }
    previousHandler(type, context, message);
}

// One option of each type, filled as a caller would fill it, so that the
// requests read plausible values wherever the type is right.
// Held by shared pointers made for the derived type: QStyleOption has no
// virtual destructor.
std::vector<std::shared_ptr<QStyleOption>> everyOption()
{
    // Every option gets a 60×30 rectangle, which fits inside the 64×32 image that paint draws
    // into. Each option also gets Enabled, MouseOver and HasFocus, so the drawing code paths for
    // those states run.
    std::vector<std::shared_ptr<QStyleOption>> options;
    // This is a template lambda, so each call keeps the option's static type until the shared_ptr
    // is made.
    auto add = [&]<typename Option>(Option* option) {
        option->rect = QRect(0, 0, 60, 30);
        option->state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_HasFocus;
        // The shared_ptr<Option> keeps the deleter for the derived type when it is converted to
        // the base pointer stored in the vector.
        options.push_back(std::shared_ptr<Option>(option));
    };
    add(new QStyleOption);
    auto* button = new QStyleOptionButton;
    button->text = QStringLiteral("Button");
    button->features = QStyleOptionButton::HasMenu;
    add(button);
    add(new QStyleOptionFrame);
    add(new QStyleOptionFocusRect);
    add(new QStyleOptionTabWidgetFrame);
    add(new QStyleOptionTabBarBase);
    add(new QStyleOptionHeader);
    add(new QStyleOptionHeaderV2);
    auto* tab = new QStyleOptionTab;
    tab->text = QStringLiteral("Tab");
    add(tab);
    add(new QStyleOptionToolBar);
    auto* progress = new QStyleOptionProgressBar;
    progress->maximum = 100;
    progress->progress = 40;
    progress->text = QStringLiteral("40%");
    add(progress);
    auto* menuItem = new QStyleOptionMenuItem;
    menuItem->text = QStringLiteral("Item\tCtrl+I");
    menuItem->menuItemType = QStyleOptionMenuItem::SubMenu;
    add(menuItem);
    add(new QStyleOptionDockWidget);
    auto* viewItem = new QStyleOptionViewItem;
    viewItem->text = QStringLiteral("Item");
    viewItem->features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    add(viewItem);
    add(new QStyleOptionToolBox);
    add(new QStyleOptionRubberBand);
    add(new QStyleOptionGraphicsItem);
    // Complex options request every sub-control, so drawing and hit testing go through all of
    // them.
    auto addComplex = [&]<typename Option>(Option* option) {
        option->subControls = QStyle::SC_All;
        add(option);
    };
    // In total, 17 simple and 8 complex options are made, 25 in all.
    addComplex(new QStyleOptionComplex);
    auto* slider = new QStyleOptionSlider;
    slider->maximum = 100;
    slider->pageStep = 10;
    slider->tickPosition = QSlider::TicksBothSides;
    addComplex(slider);
    addComplex(new QStyleOptionSpinBox);
    addComplex(new QStyleOptionToolButton);
    addComplex(new QStyleOptionComboBox);
    addComplex(new QStyleOptionTitleBar);
    addComplex(new QStyleOptionGroupBox);
    addComplex(new QStyleOptionSizeGrip);
    return options;
}

// Keys ending in "CustomBase" are skipped. If the name matches no QStyle enumerator, the meta-enum
// is invalid and the list comes back empty, which entryPoints treats as a failure.
QList<int> enumerators(const char* name)
{
    const QMetaObject& meta = QStyle::staticMetaObject;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(name));
    QList<int> values;
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        // The custom bases are no enumerators of their own.
        if (!QByteArray(metaEnum.key(i)).endsWith("CustomBase")) {
            values.append(metaEnum.value(i));
        }
    }
    return values;
}

// SC_All and SC_None are left out, since neither names a single sub-control whose rectangle could
// be asked for.
QList<QStyle::SubControl> everySubControl()
{
    QList<QStyle::SubControl> controls;
    for (const int value : enumerators("SubControl")) {
        if (QStyle::SubControl(value) != QStyle::SC_All && QStyle::SubControl(value) != QStyle::SC_None) {
            controls.append(QStyle::SubControl(value));
        }
    }
    return controls;
}

// Calls the request with every option, null included, and every widget.
class Sweep
{
public:
    // The options are built once per Sweep. The button is sized but never shown.
    Sweep()
        : m_options(everyOption())
    {
        m_button.setText(QStringLiteral("Real"));
        m_button.resize(80, 30);
    }

    // Each request runs once for every pair of widget and option. With two widgets, the null
    // option and 25 options, that is 2 × 26 = 52 calls.
    template<typename Request> void run(const Request& request)
    {
        for (QWidget* widget : { static_cast<QWidget*>(nullptr), static_cast<QWidget*>(&m_button) }) {
            request(static_cast<const QStyleOption*>(nullptr), widget);
            for (const auto& option : m_options) {
                request(option.get(), widget);
            }
        }
    }

    // Only complex options for the complex entry points (a null one too).
    template<typename Request> void runComplex(const Request& request)
    {
        run([&](const QStyleOption* option, QWidget* widget) {
            // Complex option types are numbered from SO_Complex upwards. This test makes sure the
            // static_cast to QStyleOptionComplex is only done for options that really are complex,
            // or for null.
            if (!option || option->type >= QStyleOption::SO_Complex) {
                request(static_cast<const QStyleOptionComplex*>(option), widget);
            }
        });
    }

private:
    std::vector<std::shared_ptr<QStyleOption>> m_options;
    QPushButton m_button;
};

// The image is thrown away afterwards. Only the lack of a crash, and of sanitizer or warning
// reports, is checked.
void paint(const std::function<void(QPainter*)>& request)
{
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    request(&painter);
}
} // namespace

class tst_Robustness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The list is cleared before each test function and each data row, so cleanup reports only
    // what that run produced.
    void init() { unexpectedWarnings.clear(); }

    // The run fails if any unexpected warning was recorded, and all such warnings are listed one
    // per line.
    void cleanup() { QVERIFY2(unexpectedWarnings.isEmpty(), qPrintable(unexpectedWarnings.join(QLatin1Char('\n')))); }

    // There is one row per QStyle enumeration, named exactly as the meta-enum is named, because
    // the row name is also the lookup key in entryPoints.
    void entryPoints_data()
    {
        QTest::addColumn<QByteArray>("enumeration");
        for (const char* name : { "PrimitiveElement", "ControlElement", "ComplexControl", "SubElement", "PixelMetric",
                                  "ContentsType", "StyleHint", "StandardPixmap" }) {
            QTest::newRow(name) << QByteArray(name);
        }
    }

    void entryPoints()
    {
        QFETCH(QByteArray, enumeration);
        QStyle* style = QApplication::style();
        Sweep sweep;
        const QList<int> values = enumerators(enumeration.constData());
        // An empty list would mean the enumeration name was not found, and the sweep below would
        // then pass without testing anything.
        QVERIFY(!values.isEmpty());
        for (const int value : values) {
            if (enumeration == "PrimitiveElement") {
                sweep.run([&](const QStyleOption* option, QWidget* widget) {
                    paint([&](QPainter* painter) {
                        style->drawPrimitive(QStyle::PrimitiveElement(value), option, painter, widget);
                    });
                });
            } else if (enumeration == "ControlElement") {
                sweep.run([&](const QStyleOption* option, QWidget* widget) {
                    paint([&](QPainter* painter) {
                        style->drawControl(QStyle::ControlElement(value), option, painter, widget);
                    });
                });
            } else if (enumeration == "ComplexControl") {
                const auto control = QStyle::ComplexControl(value);
                sweep.runComplex([&](const QStyleOptionComplex* option, QWidget* widget) {
                    paint([&](QPainter* painter) { style->drawComplexControl(control, option, painter, widget); });
                    for (const QStyle::SubControl sub : everySubControl()) {
                        style->subControlRect(control, option, sub, widget);
                    }
                    // The point (10,10) lies inside the 60×30 rectangle the options carry.
                    style->hitTestComplexControl(control, option, QPoint(10, 10), widget);
                });
            } else if (enumeration == "SubElement") {
                sweep.run([&](const QStyleOption* option, QWidget* widget) {
                    style->subElementRect(QStyle::SubElement(value), option, widget);
                });
            } else if (enumeration == "PixelMetric") {
                sweep.run([&](const QStyleOption* option, QWidget* widget) {
                    style->pixelMetric(QStyle::PixelMetric(value), option, widget);
                });
            } else if (enumeration == "ContentsType") {
                sweep.run([&](const QStyleOption* option, QWidget* widget) {
                    style->sizeFromContents(QStyle::ContentsType(value), option, QSize(40, 20), widget);
                });
            } else if (enumeration == "StyleHint") {
                // Each hint is asked four ways: with no return data, with the base return type,
                // with a mask and with a variant. So a hint that expects one return type is also
                // handed the others.
                sweep.run([&](const QStyleOption* option, QWidget* widget) {
                    const auto hint = QStyle::StyleHint(value);
                    style->styleHint(hint, option, widget);
                    QStyleHintReturn plain;
                    style->styleHint(hint, option, widget, &plain);
                    QStyleHintReturnMask mask;
                    style->styleHint(hint, option, widget, &mask);
                    QStyleHintReturnVariant variant;
                    style->styleHint(hint, option, widget, &variant);
                });
            } else if (enumeration == "StandardPixmap") {
                sweep.run([&](const QStyleOption* option, QWidget* widget) {
                    // Asking for a 16-pixel pixmap makes the icon actually produce an image,
                    // instead of just returning the icon object.
                    style->standardIcon(QStyle::StandardPixmap(value), option, widget).pixmap(16);
                });
            }
        }
    }

    // These rows drive optionsSharingAnAddress, further below.
    void optionsSharingAnAddress_data()
    {
        QTest::addColumn<bool>("withWidget");
        QTest::newRow("no widget") << false;
        QTest::newRow("widget") << true;
    }

    // A caller that measures many items with one option object (Qt's menus
    // and headers do): every answer is the one an option of its own gets.
    void answersForASharedAddress_data()
    {
        QTest::addColumn<bool>("withWidget");
        QTest::newRow("no widget") << false;
        QTest::newRow("widget") << true;
    }

    // Each row runs once without a widget and once with an unshown button.
    void answersForASharedAddress()
    {
        QFETCH(bool, withWidget);
        QStyle* style = QApplication::style();
        QPushButton button(QStringLiteral("Real"));
        QWidget* widget = withWidget ? &button : nullptr;
        // Options of one type in turn, told apart by their texts and by what
        // an element derives from them (a submenu's arrow, a sort arrow, a
        // menu button's indicator).
        const auto fill = [](QStyleOption* option, int turn) {
            // The turns alternate between two fillings. Turn 0 gives text "A" with no submenu,
            // sort arrow or menu, and turn 1 gives the long text with them. Turn 2 repeats turn 0,
            // so an answer remembered from turn 1 at the shared address would differ from its own.
            const bool second = turn % 2;
            const QString text = second ? QStringLiteral("A much longer text than the first") : QStringLiteral("A");
            option->rect = QRect(0, 0, 120, 24);
            option->state |= QStyle::State_Enabled;
            if (auto* item = qstyleoption_cast<QStyleOptionMenuItem*>(option)) {
                item->text = text;
                item->menuItemType = second ? QStyleOptionMenuItem::SubMenu : QStyleOptionMenuItem::Normal;
                item->checkType = second ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
            } else if (auto* header = qstyleoption_cast<QStyleOptionHeader*>(option)) {
                header->text = text;
                header->sortIndicator = second ? QStyleOptionHeader::SortUp : QStyleOptionHeader::None;
            } else if (auto* pushButton = qstyleoption_cast<QStyleOptionButton*>(option)) {
                pushButton->text = text;
                pushButton->features = second ? QStyleOptionButton::HasMenu : QStyleOptionButton::None;
            }
        };
        const auto answers = [&](const QStyleOption* option) {
            QList<QVariant> all;
            for (const int value : enumerators("ContentsType"))
                all << style->sizeFromContents(QStyle::ContentsType(value), option, QSize(40, 20), widget);
            for (const int value : enumerators("PixelMetric"))
                all << style->pixelMetric(QStyle::PixelMetric(value), option, widget);
            for (const int value : enumerators("SubElement"))
                all << style->subElementRect(QStyle::SubElement(value), option, widget);
            return all;
        };
        // For each of four turns, a fresh option gives the expected answers. Then the static
        // option is destroyed and rebuilt at its same address, filled the same way, and must give
        // identical answers for every contents type, pixel metric and sub-element.
        const auto compare = [&]<typename O>(O*) {
            // Each one's own option stays, so that no two share an address.
            std::vector<std::unique_ptr<O>> owns;
            for (int turn = 0; turn < 4; ++turn) {
                O& own = *owns.emplace_back(std::make_unique<O>());
                fill(&own, turn);
                const QList<QVariant> expected = answers(&own);
                // The first turn leaves what it knows at the shared address.
                static O shared;
                // The old object is destroyed before placement-new, so the constructor always runs
                // on a dead object and the static's own destructor at exit finds a live one.
                shared.~O();
                new (&shared) O;
                fill(&shared, turn);
                const QList<QVariant> got = answers(&shared);
                QCOMPARE(got.size(), expected.size());
                for (qsizetype i = 0; i < got.size(); ++i)
                    QVERIFY2(got.at(i) == expected.at(i),
                             qPrintable(QStringLiteral("%1, turn %2, request %3: %4 where its own gets %5")
                                            .arg(QLatin1StringView(typeid(O).name()))
                                            .arg(turn)
                                            .arg(i)
                                            .arg(QDebug::toString(got.at(i)), QDebug::toString(expected.at(i)))));
            }
        };
        compare(static_cast<QStyleOptionMenuItem*>(nullptr));
        // QVERIFY2 inside the lambda returns only from the lambda, so the test function checks for
        // failure itself. This stops after the first failing type.
        if (QTest::currentTestFailed())
            return;
        compare(static_cast<QStyleOptionHeader*>(nullptr));
        if (QTest::currentTestFailed())
            return;
        compare(static_cast<QStyleOptionButton*>(nullptr));
    }

    // A caller that keeps one buffer for its options: a slider option, then a
    // button option at the same address (and back), for every request kind.
    void optionsSharingAnAddress()
    {
        // A row adds an unshown button as the widget, so paths that read the widget are exercised
        // too.
        QFETCH(bool, withWidget);
        QStyle* style = QApplication::style();
        QPushButton button(QStringLiteral("Real"));
        QWidget* widget = withWidget ? &button : nullptr;
        // The buffer is aligned for all three option types and sized for the largest, so any of
        // them can be constructed in it.
        alignas(QStyleOptionSlider) alignas(QStyleOptionButton) alignas(QStyleOptionMenuItem) unsigned char
            buffer[std::max({ sizeof(QStyleOptionSlider), sizeof(QStyleOptionButton), sizeof(QStyleOptionMenuItem) })];

        const auto inTurn = [&](const std::function<void(const QStyleOption*)>& request) {
            // There are two rounds, so the slider is placed again where the menu item had just
            // been.
            for (int round = 0; round < 2; ++round) {
                auto* slider = new (buffer) QStyleOptionSlider;
                slider->rect = QRect(0, 0, 60, 20);
                slider->maximum = 100;
                request(slider);
                // Each option is destroyed before the next is constructed at the same address, so
                // only one object lives in the buffer at any time.
                slider->~QStyleOptionSlider();
                auto* pushButton = new (buffer) QStyleOptionButton;
                pushButton->rect = QRect(0, 0, 60, 20);
                pushButton->text = QStringLiteral("Button");
                request(pushButton);
                pushButton->~QStyleOptionButton();
                auto* menuItem = new (buffer) QStyleOptionMenuItem;
                menuItem->rect = QRect(0, 0, 60, 20);
                menuItem->text = QStringLiteral("Item");
                request(menuItem);
                menuItem->~QStyleOptionMenuItem();
            }
        };
        for (const int value : enumerators("ControlElement")) {
            inTurn([&](const QStyleOption* option) {
                paint([&](QPainter* painter) {
                    style->drawControl(QStyle::ControlElement(value), option, painter, widget);
                });
            });
        }
        for (const int value : enumerators("PrimitiveElement")) {
            inTurn([&](const QStyleOption* option) {
                paint([&](QPainter* painter) {
                    style->drawPrimitive(QStyle::PrimitiveElement(value), option, painter, widget);
                });
            });
        }
        for (const int value : enumerators("PixelMetric")) {
            inTurn([&](const QStyleOption* option) { style->pixelMetric(QStyle::PixelMetric(value), option, widget); });
        }
        for (const int value : enumerators("SubElement")) {
            inTurn(
                [&](const QStyleOption* option) { style->subElementRect(QStyle::SubElement(value), option, widget); });
        }
        for (const int value : enumerators("ContentsType")) {
            inTurn([&](const QStyleOption* option) {
                style->sizeFromContents(QStyle::ContentsType(value), option, QSize(40, 20), widget);
            });
        }
        for (const int value : enumerators("ComplexControl")) {
            inTurn([&](const QStyleOption* option) {
                // Of the three types only the slider option is complex, so the complex requests
                // run for it alone.
                if (option->type < QStyleOption::SO_Complex) {
                    return;
                }
                const auto* complex = static_cast<const QStyleOptionComplex*>(option);
                paint([&](QPainter* painter) {
                    style->drawComplexControl(QStyle::ComplexControl(value), complex, painter, widget);
                });
                // Only the slider handle's rectangle is asked for, for every complex control.
                style->subControlRect(QStyle::ComplexControl(value), complex, QStyle::SC_SliderHandle, widget);
            });
        }
    }
};

int main(int argc, char** argv)
{
    // This lives as a local of main for the whole run, before the application is created.
    QuiltTest::TemporaryXdg xdg;
    // The environment variables are set before QApplication and QuiltStyle are created.
    qputenv("QUILT_STYLE_NAME", "halcyon");
    qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    qputenv("QUILT_FORCE_PLATFORM", "testplain");
    QApplication application(argc, argv);
    // QApplication takes ownership of the style it is given.
    QApplication::setStyle(new QuiltStyle);
    // The returned handler is stored first, because recordMessage forwards to it.
    previousHandler = qInstallMessageHandler(recordMessage);
    tst_Robustness test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_robustness.moc"
