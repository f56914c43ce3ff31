/*
 * Draws the arrow primitives as icons found through the style's element chain, and answers the
 * icon-size and text-cursor-width metrics by measuring named metric parts. update matches the
 * collected inputs against a ring of four remembered descriptions, and on a miss overwrites the
 * next slot in turn with empty sizes. pixelMetric measures a size only when first asked and keeps
 * it in the current slot. Drawing queries afresh each time.
 */
#include "elements/indicatorelement.h"

#include "elementnames.h"
#include "style/quiltstyle.h"

#include <QStyleOption>

#include <iterator>
#include <utility>

IndicatorElement::IndicatorElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_indicatorOption(option)
{
    update();
}

void IndicatorElement::update()
{
    // Measured when first asked: an arrow drawn needs none of them.
    m_valid = true;
    Inputs inputs;
    collectInputs(inputs);
    // A remembered description with equal inputs becomes current and keeps the sizes already
    // measured for it. Slots never filled are skipped.
    for (std::size_t i = 0; i < m_known.size(); ++i) {
        if (m_known[i] && m_known[i]->inputs == inputs) {
            m_current = i;
            return;
        }
    }
    // On a miss the slots are reused round robin: with m_next at 3, slot 3 is overwritten and
    // m_next wraps to 0.
    m_current = m_next;
    m_next = (m_next + 1) % m_known.size();
    m_known[m_current] = Known { std::move(inputs), {} };
}

double IndicatorElement::pixelMetric(QStyle::PixelMetric metric)
{
    static const std::pair<QStyle::PixelMetric, QString> parts[] = {
        { QStyle::PM_ListViewIconSize, ElementNames::ListViewIconSize },
        { QStyle::PM_IconViewIconSize, ElementNames::IconViewIconSize },
        { QStyle::PM_SmallIconSize, ElementNames::SmallIconSize },
        { QStyle::PM_LargeIconSize, ElementNames::LargeIconSize },
        { QStyle::PM_MessageBoxIconSize, ElementNames::MessageBoxIconSize },
        { QStyle::PM_TextCursorWidth, ElementNames::TextCursorWidth },
    };
    // The table's order gives each metric its index into Sizes, so both must list the same metrics
    // in the same order.
    static_assert(std::size(parts) == std::tuple_size_v<Sizes>);
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        if (parts[i].first == metric) {
            // The slot chosen by the last update holds the cached value. A metric that was never
            // asked stays empty until it is measured.
            std::optional<int>& size = m_known[m_current]->sizes[i];
            if (!size) {
                // The metric is the width of the named part's size, truncated to an int.
                size = int(sizeOf({ parts[i].second }).width());
            }
            return *size;
        }
    }
    // A metric not in the table answers 0.
    return 0;
}

void IndicatorElement::draw(QPainter* painter, int, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    switch (primitive) {
    case QStyle::PE_IndicatorArrowDown:
        drawArrow(painter, QStringLiteral("arrow-down-symbolic"), ElementNames::IndicatorArrowDown,
                  QStyle::PE_IndicatorArrowDown);
        break;
    case QStyle::PE_IndicatorArrowLeft:
        drawArrow(painter, QStringLiteral("arrow-left-symbolic"), ElementNames::IndicatorArrowLeft,
                  QStyle::PE_IndicatorArrowLeft);
        break;
    case QStyle::PE_IndicatorArrowRight:
        drawArrow(painter, QStringLiteral("arrow-right-symbolic"), ElementNames::IndicatorArrowRight,
                  QStyle::PE_IndicatorArrowRight);
        break;
    case QStyle::PE_IndicatorArrowUp:
        drawArrow(painter, QStringLiteral("arrow-up-symbolic"), ElementNames::IndicatorArrowUp,
                  QStyle::PE_IndicatorArrowUp);
        break;
    case QStyle::PE_IndicatorButtonDropDown:
        // The drop-down button shows the down arrow icon but is styled by its own element name.
        drawArrow(painter, QStringLiteral("arrow-down-symbolic"), ElementNames::IndicatorButtonDropDown,
                  QStyle::PE_IndicatorArrowDown);
        break;
    default:
        break;
    }
}

void IndicatorElement::drawArrow(QPainter* painter, const QString& iconName, const QString& elementName,
                                 QStyle::PrimitiveElement fallback)
{
    if (!m_option) {
        return;
    }
    const Quilt::ElementChain chain = elementList(m_option, m_widget, { elementName });
    // Used at once, before any other query: no need to keep it.
    const Properties* properties = queryProperties(chain);
    const QIcon icon = m_style->resolveIcon(properties, iconName);
    drawSymbol(painter, icon, properties, QRectF(m_option->rect), fallback);
}

bool IndicatorElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    // Any new target is accepted, so the element and its remembered sizes stay in use.
    m_indicatorOption = option;
    setTarget(option, widget);
    return true;
}

bool IndicatorElement::ownInputs(InputValues&) const
{
    // Adds no inputs of its own and reports success.
    return true;
}

bool IndicatorElement::updatesFromDescriptionOnly() const
{
    return true;
}
