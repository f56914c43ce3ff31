#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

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
HeaderViewDelegate { height: 24px; padding: 3px 6px; }
HeaderViewDelegate:checked { font-weight: bold; }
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
        fonts.append(painter->font());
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
        fonts.clear();
    }
    QFont fontOf(const QString& text) const
    {
        const qsizetype index = texts.indexOf(text);
        return index < 0 ? QFont() : fonts.at(index);
    }

    mutable QStringList texts;
    mutable QList<double> sizes;
    mutable QList<QFont> fonts;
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
    void headerSectionsFitTheirText();
    void ownItemFontsStay_data();
    void ownItemFontsStay();
    void partlySetFontsAreFilled_data();
    void partlySetFontsAreFilled();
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

// A header is as high as the text it draws, in the style's font, and the
// sections of a selection's columns, drawn bold, fit theirs too. A section
// the model gives a font of its own is drawn in that, as Qt measured it.
void tst_WidgetFont::headerSectionsFitTheirText()
{
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Modified") });
    QFont own = QApplication::font();
    own.setPointSizeF(StyleFontSize + 6);
    own.setItalic(true);
    model.setHeaderData(2, Qt::Horizontal, own, Qt::FontRole);
    QTableView view;
    view.setModel(&model);
    TextRecorder recorder;
    QHeaderView* header = view.horizontalHeader();
    header->setStyle(&recorder);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.resize(500, 200);
    QVERIFY(showAndWait(&view));
    view.selectColumn(1);
    recorder.clear();
    header->viewport()->repaint();

    for (const QString& text : { QStringLiteral("Name"), QStringLiteral("Size") }) {
        QVERIFY2(recorder.texts.contains(text), qPrintable(recorder.texts.join(QLatin1String(" | "))));
        const QFont drawn = recorder.fontOf(text);
        QCOMPARE(drawn.pointSizeF(), StyleFontSize);
        const int needed = QFontMetrics(drawn).height();
        QVERIFY2(
            header->height() >= needed,
            qPrintable(QStringLiteral("%1: header %2 high, its text %3").arg(text).arg(header->height()).arg(needed)));
    }
    QVERIFY(recorder.fontOf(QStringLiteral("Size")).bold());
    QVERIFY(!recorder.fontOf(QStringLiteral("Name")).bold());
    const QFont modified = recorder.fontOf(QStringLiteral("Modified"));
    QVERIFY(modified.italic());
    QCOMPARE(modified.pointSizeF(), own.pointSizeF());
    QVERIFY(header->height() >= QFontMetrics(own).height());
    // Each section is as wide as its text drawn.
    QVERIFY(header->sectionSize(1)
            >= QFontMetrics(recorder.fontOf(QStringLiteral("Size"))).horizontalAdvance(QStringLiteral("Size")));
    QVERIFY(header->sectionSize(2) >= QFontMetrics(modified).horizontalAdvance(QStringLiteral("Modified")));
    header->setStyle(nullptr);
}

void tst_WidgetFont::ownItemFontsStay_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("list item") << QStringLiteral("list item");
    QTest::newRow("menu action") << QStringLiteral("menu action");
}

// An item or action the application makes bold (an unread mail, a default
// action) is drawn bold, in the style's size it was measured in beside the
// others, and stays whole.
void tst_WidgetFont::ownItemFontsStay()
{
    QFETCH(QString, kind);
    const QString plainText = QStringLiteral("Read");
    const QString boldText = QStringLiteral("Unread message");
    QFont bold;
    bold.setBold(true);
    TextRecorder recorder;
    std::unique_ptr<QWidget> widget;
    if (kind == QLatin1String("list item")) {
        auto* list = new QListWidget;
        list->addItem(plainText);
        list->addItem(boldText);
        list->item(1)->setFont(bold);
        widget.reset(list);
        widget->setStyle(&recorder);
        widget->resize(300, 200);
        QVERIFY(showAndWait(widget.get()));
        recorder.clear();
        list->viewport()->repaint();
        QVERIFY(list->visualItemRect(list->item(1)).height() >= QFontMetrics(recorder.fontOf(boldText)).height());
    } else {
        auto* menu = new QMenu;
        menu->addAction(plainText);
        menu->addAction(boldText)->setFont(bold);
        widget.reset(menu);
        widget->setStyle(&recorder);
        menu->popup(QPoint(20, 20));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        recorder.clear();
        menu->repaint();
        QVERIFY(menu->actionGeometry(menu->actions().at(1)).height()
                >= QFontMetrics(recorder.fontOf(boldText)).height());
    }
    QVERIFY2(recorder.texts.contains(boldText), qPrintable(recorder.texts.join(QLatin1String(" | "))));
    QCOMPARE(recorder.fontOf(plainText).pointSizeF(), StyleFontSize);
    QVERIFY(!recorder.fontOf(plainText).bold());
    QCOMPARE(recorder.fontOf(boldText).pointSizeF(), StyleFontSize);
    QVERIFY(recorder.fontOf(boldText).bold());
    // Polished again, as a style sheet or a scheme change polishes it, the
    // widget keeps the style's font.
    QCOMPARE(widget->font().pointSizeF(), StyleFontSize);
    widget->style()->polish(widget.get());
    QCOMPARE(widget->font().pointSizeF(), StyleFontSize);
    widget->setStyle(nullptr);
}

void tst_WidgetFont::partlySetFontsAreFilled_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fusion");
    for (const char* kind : { "label", "push button", "tool button", "check box", "radio button", "combo box" }) {
        QTest::addRow("%s", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("%s, Fusion", kind) << QString::fromLatin1(kind) << true;
    }
}

// A form that makes a group box bold and sets only the weight of the
// fields inside it, as designer forms do, under an application font of its
// own: the fields stand level with the button beside them, as under Fusion,
// and keep the weight the application gave them. Under another style they
// have the application's font again.
void tst_WidgetFont::partlySetFontsAreFilled()
{
    QFETCH(QString, kind);
    QFETCH(bool, fusion);
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QFont application = before;
    application.setPointSize(9);
    QApplication::setFont(application);
    std::unique_ptr<QStyle> fusionStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TextRecorder recorder;

    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* box = new QGroupBox(QStringLiteral("Session"));
    QFont bold;
    bold.setBold(true);
    box->setFont(bold);
    auto* boxLayout = new QVBoxLayout(box);
    const QString text = QStringLiteral("Save backups");
    QWidget* field = kind == QLatin1String("label") ? new QLabel(text) : makeWidget(kind, text);
    QFont normal;
    normal.setBold(false);
    field->setFont(normal);
    boxLayout->addWidget(field);
    layout->addWidget(box);
    auto* button = new QPushButton(QStringLiteral("Cancel"));
    layout->addWidget(button);
    const std::initializer_list<QWidget*> all { &form, box, field, button };
    for (QWidget* widget : all) {
        widget->setStyle(fusion ? fusionStyle.get() : &recorder);
    }
    QVERIFY(showAndWait(&form));
    QCOMPARE(button->font().pointSizeF(), fusion ? 9 : StyleFontSize);
    QCOMPARE(field->font().pointSizeF(), button->font().pointSizeF());
    QVERIFY(!field->font().bold());
    QVERIFY(box->font().bold());
    QVERIFY(field->sizeHint().height() >= QFontMetrics(field->font()).height());
    if (!fusion) {
        // Drawn in the font it was measured in.
        recorder.clear();
        field->repaint();
        if (kind != QLatin1String("label")) {
            QCOMPARE(recorder.sizeOf(text), QString::number(StyleFontSize));
        }
        field->setStyle(fusionStyle.get());
        QCOMPARE(field->font().pointSizeF(), 9);
        QVERIFY(!field->font().bold());
    }
    for (QWidget* widget : all) {
        widget->setStyle(nullptr);
    }
}

QUILT_WIDGET_TEST_MAIN(tst_WidgetFont, styleSheet())

#include "tst_widgetfont.moc"
