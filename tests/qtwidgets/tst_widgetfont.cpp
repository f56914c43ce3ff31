#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::showAndWait;

namespace
{
constexpr double StyleFontSize = 16;

// Every element's text in a font far bigger than the application's.
QByteArray styleSheet()
{
    return R"(
* { font-size: 16pt; }
ApplicationWindow { background-color: #d0d0d0; }
Button { padding: 3px 6px; spacing: 4px; background-color: #607080; }
ToolButton { padding: 3px; spacing: 3px; background-color: #607080; }
CheckBox { spacing: 4px; }
CheckBox Indicator { width: 14px; height: 14px; }
RadioButton { spacing: 4px; }
RadioButton Indicator { width: 14px; height: 14px; }
ComboBox { padding: 2px 4px; spacing: 4px; }
ComboBox Indicator { width: 12px; height: 12px; layout-alignment-horizontal: end; }
GroupBox { padding: 4px; }
)";
}

// Records the texts the style draws, as a proxy over it sees them.
class TextRecorder : public QProxyStyle
{
public:
    TextRecorder()
        : QProxyStyle(new QuiltStyle)
    { }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        texts.append(text);
        sizes.append(painter->font().pointSizeF());
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    // The font each text is drawn in.
    QString sizeOf(const QString& text) const
    {
        const qsizetype index = texts.indexOf(text);
        return index < 0 ? QString() : QString::number(sizes.at(index));
    }
    void clear()
    {
        texts.clear();
        sizes.clear();
    }

    mutable QStringList texts;
    mutable QList<double> sizes;
};

QWidget* makeWidget(const QString& kind, const QString& text)
{
    if (kind == QLatin1String("push button")) {
        return new QPushButton(text);
    }
    if (kind == QLatin1String("tool button")) {
        auto* button = new QToolButton;
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return button;
    }
    if (kind == QLatin1String("check box")) {
        return new QCheckBox(text);
    }
    if (kind == QLatin1String("radio button")) {
        return new QRadioButton(text);
    }
    auto* combo = new QComboBox;
    combo->addItem(text);
    return combo;
}
} // namespace

// A style that sets a font measures its widgets with it: no text it draws is
// cut to fit the sizes of the application's smaller font; the application's
// own fonts and a style sheet's still win.
class tst_WidgetFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textNotElided_data();
    void textNotElided();
    void applicationFontWins();
    void styleSheetFontWins();
    void containersKeepTheirFont();
    void toolBoxTabsTakeTheStyleFont();
};

void tst_WidgetFont::textNotElided_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : { "push button", "tool button", "check box", "radio button", "combo box" }) {
        QTest::newRow(kind) << QString::fromLatin1(kind);
    }
}

void tst_WidgetFont::textNotElided()
{
    QFETCH(QString, kind);
    QVERIFY(QApplication::font().pointSizeF() < StyleFontSize - 4);
    TextRecorder recorder;
    const QString text = QStringLiteral("Start at login");
    std::unique_ptr<QWidget> widget(makeWidget(kind, text));
    widget->setStyle(&recorder);
    // At its size hint, as a layout gives it.
    widget->ensurePolished();
    widget->resize(widget->sizeHint());
    QVERIFY(showAndWait(widget.get()));
    QCOMPARE(widget->font().pointSizeF(), StyleFontSize);
    QFont big = QApplication::font();
    big.setPointSizeF(StyleFontSize);
    QVERIFY(widget->width() > QFontMetrics(big).horizontalAdvance(text));
    recorder.clear();
    widget->repaint();

    QVERIFY2(recorder.texts.contains(text), qPrintable(recorder.texts.join(QLatin1String(" | "))));
    QCOMPARE(recorder.sizeOf(text), QString::number(StyleFontSize));
    widget->setStyle(nullptr);
}

void tst_WidgetFont::applicationFontWins()
{
    QFont small = QApplication::font();
    small.setPointSize(7);
    TextRecorder recorder;
    QPushButton button(QStringLiteral("Cancel the download"));
    button.setFont(small);
    button.setStyle(&recorder);
    button.resize(button.sizeHint());
    QVERIFY(showAndWait(&button));
    QCOMPARE(button.font().pointSize(), 7);
    recorder.clear();
    button.repaint();
    // Drawn in the application's font, which the size was measured in.
    QVERIFY2(recorder.texts.contains(button.text()), qPrintable(recorder.texts.join(QLatin1String(" | "))));
    QCOMPARE(recorder.sizeOf(button.text()), QString::number(7));
    button.setStyle(nullptr);
}

void tst_WidgetFont::styleSheetFontWins()
{
    QPushButton button(QStringLiteral("Apply"));
    button.setStyleSheet(QStringLiteral("QPushButton { font-size: 9pt; }"));
    QVERIFY(showAndWait(&button));
    QCOMPARE(button.font().pointSize(), 9);
}

// A group box's font is its title's alone: it must not pass to the
// widgets inside it. A label inside takes the style's font of its own, as
// the fields beside it do; one the application gave a font keeps it.
void tst_WidgetFont::containersKeepTheirFont()
{
    QGroupBox box(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(QStringLiteral("A label"));
    auto* ownLabel = new QLabel(QStringLiteral("Its own"));
    QFont small = QApplication::font();
    small.setPointSize(7);
    ownLabel->setFont(small);
    layout->addWidget(label);
    layout->addWidget(ownLabel);
    QVERIFY(showAndWait(&box));
    QCOMPARE(box.font(), QApplication::font());
    QCOMPARE(label->font().pointSizeF(), StyleFontSize);
    QVERIFY(label->sizeHint().height() >= QFontMetrics(label->font()).height());
    QCOMPARE(ownLabel->font().pointSize(), 7);
}

void tst_WidgetFont::toolBoxTabsTakeTheStyleFont()
{
    QToolBox box;
    box.addItem(new QLabel(QStringLiteral("Page")), QStringLiteral("Start at login"));
    QVERIFY(showAndWait(&box));
    QWidget* tab = nullptr;
    const auto children = box.findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->inherits("QToolBoxButton")) {
            tab = child;
        }
    }
    QVERIFY(tab && tab->inherits("QToolBoxButton"));
    QCOMPARE(tab->font().pointSizeF(), StyleFontSize);
    QCOMPARE(box.font(), QApplication::font());
}

QUILT_WIDGET_TEST_MAIN(tst_WidgetFont, styleSheet())

#include "tst_widgetfont.moc"
