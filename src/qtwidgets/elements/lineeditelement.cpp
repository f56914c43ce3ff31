/*
 * Serves single-line text fields. The constructor runs update once. Update settles whether the
 * field has a frame, queries the rules and reads the icon size, and draw, subElementRect,
 * pixelMetric and sizeFromContents then answer from those results. Retarget points the element at
 * another option and widget. ownInputs adds the option's frame values, the field's frame flag and
 * the editor's grandparent, which update and hints read. Hints add a table marker to the frame
 * hints.
 */
#include "elements/lineeditelement.h"

#include "conversions.h"
#include "elementnames.h"
#include "style/quiltstyle.h"

#include "stylepropertygroup.h"

#include "widgetfacts.h"

#include <QLineEdit>
#include <QStyleOption>

#include <cmath>

LineEditElement::LineEditElement(const QStyleOptionFrame* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_frameOption(option)
{
    update();
}

QString LineEditElement::elementType(const QStyleOption*) const
{
    return ElementNames::TextField;
}

void LineEditElement::updateSubElementNames()
{
    // The name is added only while the list is empty, so later updates leave an already filled
    // list as it is.
    if (m_subElementNames.isEmpty()) {
        m_subElementNames.append(ElementNames::TextField);
    }
}

QStringList LineEditElement::hints() const
{
    QStringList result = frameHints(m_frameOption);
    // A table's cell editor sits in the view's viewport. Each step may be
    // missing: an editor without parent is in no table.
    const QObject* parent = m_widget ? m_widget->parent() : nullptr;
    const QObject* grandparent = parent ? parent->parent() : nullptr;
    // inherits() matches by class name and also accepts subclasses, so a view derived from either
    // table class counts as well.
    if (grandparent && (grandparent->inherits("QTableView") || grandparent->inherits("QTableWidget"))) {
        result.append(QStringLiteral("inside-table"));
    }
    return result;
}

void LineEditElement::update()
{
    // A QLineEdit's own frame flag takes precedence. Otherwise the option's frame shape decides
    // when there is a widget, and its line width decides when there is none, so lineWidth 0 means
    // no frame. With no option either, the earlier value stays.
    if (const auto* edit = qobject_cast<const QLineEdit*>(m_widget)) {
        m_hasFrame = edit->hasFrame();
    } else if (m_frameOption && m_widget) {
        m_hasFrame = m_frameOption->frameShape != QFrame::NoFrame;
    } else if (m_frameOption) {
        m_hasFrame = m_frameOption->lineWidth > 0;
    }
    updateSubElementNames();
    query();
    m_iconSize = sizeOf({ ElementNames::LineEditIconSize });
}

void LineEditElement::draw(QPainter* painter, int, int, int primitive)
{
    // No widget means nothing is drawn, because the parent test below needs one.
    if (!m_valid || !m_widget) {
        return;
    }
    const QObject* parent = m_widget->parent();
    if (parent && (parent->inherits("QComboBox") || parent->inherits("QAbstractSpinBox"))) {
        return;
    }
    switch (primitive) {
    case QStyle::PE_FrameLineEdit:
        drawBorder(painter);
        break;
    case QStyle::PE_PanelLineEdit:
        // A frameless field gets only its background, so no border shows even when the rules give
        // one.
        if (m_hasFrame) {
            drawBackgroundAndBorder(painter);
        } else {
            drawBackground(painter);
        }
        break;
    default:
        break;
    }
}

QRectF LineEditElement::subElementRect(QStyle::SubElement element)
{
    // Any other sub-element, and any request while the query is invalid, goes to the common style.
    if (!m_valid || element != QStyle::SE_LineEditContents) {
        return QRectF(m_style->QCommonStyle::subElementRect(element, m_option, m_widget));
    }
    // Each padding side is rounded on its own before the integer rect shrinks. A left padding of
    // 2.5 rounds to 3, because lround rounds halves away from zero.
    const QMarginsF p = padding();
    const QRect r = contentRect(m_option, m_properties)
                        .toRect()
                        .adjusted(int(std::lround(p.left())), int(std::lround(p.top())), -int(std::lround(p.right())),
                                  -int(std::lround(p.bottom())));
    return QRectF(r);
}

double LineEditElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_LineEditIconSize:
        return iconSize().width();
    case QStyle::PM_LineEditIconMargin: {
        const auto* layout = m_subProperties ? m_subProperties->layout() : nullptr;
        const auto* padding = layout ? layout->padding() : nullptr;
        if (!padding) {
            return 0;
        }
        // All four paddings are averaged into one margin, so 4, 2, 4, 2 gives 3. Sub-rules without
        // a padding give 0.
        const QMarginsF p = padding->toMargins();
        return (p.left() + p.top() + p.right() + p.bottom()) / 4;
    }
    default:
        return 0;
    }
}

QSizeF LineEditElement::iconSize() const
{
    return m_iconSize;
}

QSizeF LineEditElement::sizeFromContents(const QSizeF& contents)
{
    // Only the padding is added on each axis. For example, 100x20 contents with padding 6, 3, 6, 3
    // become 112x26.
    const QMarginsF p = padding();
    return QSizeF(contents.width() + p.left() + p.right(), contents.height() + p.top() + p.bottom());
}

bool LineEditElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    // The option is taken as a frame option without any check of its type.
    m_frameOption = static_cast<const QStyleOptionFrame*>(option);
    setTarget(option, widget);
    return true;
}

bool LineEditElement::ownInputs(InputValues& values) const
{
    if (m_frameOption) {
        // These are the frame values that update and the frame hints read from the option.
        values << m_frameOption->frameShape << m_frameOption->lineWidth << int(m_frameOption->features);
        if (const WidgetFacts* facts = widgetFacts(m_frameOption->styleObject)) {
            values << facts->bordersSides.toInt();
        }
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(m_widget)) {
        values << edit->hasFrame();
    }
    // The hints look two parents up, for a table's cell editor.
    const QObject* parent = m_widget ? m_widget->parent() : nullptr;
    const QObject* grandparent = parent ? parent->parent() : nullptr;
    // Both the grandparent's address and its meta-object go in, so a changed parent chain or a
    // grandparent of another class changes the inputs.
    values << qint64(quintptr(grandparent)) << qint64(quintptr(grandparent ? grandparent->metaObject() : nullptr));
    return true;
}

QPalette::ColorRole LineEditElement::sheetBackgroundRole() const
{
    // Answers QPalette::Base, the role Qt gives to the background of editable text.
    return QPalette::Base;
}
