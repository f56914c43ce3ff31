#include "elements/treeviewelement.h"

#include "conversions.h"
#include "elementnames.h"
#include "style/quiltstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

TreeViewElement::TreeViewElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_treeOption(option)
{
    update();
}

QString TreeViewElement::elementType(const QStyleOption*) const
{
    return ElementNames::TreeView;
}

QStringList TreeViewElement::hints() const
{
    if (m_treeOption && (m_treeOption->state & QStyle::State_Open)) {
        return { QStringLiteral("expanded") };
    }
    return {};
}

void TreeViewElement::update()
{
    if (!m_treeOption) {
        return;
    }
    const QStyle::State state = m_treeOption->state;
    if (!(state & QStyle::State_Children)) {
        m_valid = false;
        return;
    }
    // The arrow shows what this option says and nothing earlier: delegates
    // draw open and closed arrows from one option object (an icon made once
    // with both), without the item flag a view sets.
    m_expanded = state & QStyle::State_Open;
    query();
}

void TreeViewElement::query()
{
    m_secondaryElements = elementList(m_option, m_widget, { ElementNames::TreeViewDelegate, ElementNames::Indicator });
    m_secondaryProperties = queryAndKeep(m_secondaryElements, m_secondaryPropertiesHold);
    m_valid = true;
}

void TreeViewElement::draw(QPainter* painter, int, int, int primitive)
{
    if (primitive == QStyle::PE_IndicatorBranch && m_valid) {
        drawIndicator(painter);
    }
}

// A view asks for its branches with the item flag, on rows the style paints
// itself. A delegate that draws an arrow on a band of its own (a property
// browser's group rows) hands over no item flag, only the palette it paints
// that band and its text from: there the arrow takes the palette's text
// colour, as Qt's own styles draw it, which the application keeps readable
// on its band; the style's subdued arrow colour is meant for its own rows.
QColor TreeViewElement::delegateTint() const
{
    if (m_treeOption->state & QStyle::State_Item) {
        return {};
    }
    return m_treeOption->palette.color(QPalette::WindowText);
}

const TreeViewElement::Arrow& TreeViewElement::arrow(int side, qreal ratio, QIcon::Mode mode, const QColor& tint)
{
    const quint64 epoch = m_style->iconEpoch();
    if (epoch != m_arrowEpoch) {
        m_arrows.clear();
        m_arrowEpoch = epoch;
    }
    const bool rightToLeft = m_treeOption->direction == Qt::RightToLeft;
    for (const Arrow& known : m_arrows) {
        if (known.properties.get() == m_secondaryProperties && known.expanded == m_expanded
            && known.rightToLeft == rightToLeft && known.mode == mode && known.side == side && known.ratio == ratio
            && known.tint == (tint.isValid() ? tint.rgba() : 0)) {
            return known;
        }
    }
    // A view shows a few kinds of arrow at a time: open and closed, hovered,
    // selected, disabled.
    if (m_arrows.size() >= 16) {
        m_arrows.erase(m_arrows.begin());
    }
    Arrow made;
    made.properties = m_secondaryPropertiesHold;
    made.expanded = m_expanded;
    made.rightToLeft = rightToLeft;
    made.mode = mode;
    made.side = side;
    made.ratio = ratio;
    made.tint = tint.isValid() ? tint.rgba() : 0;
    const QIcon icon = m_style->resolveIcon(
        m_secondaryProperties,
        m_expanded ? QStringLiteral("arrow-down-symbolic") : QStringLiteral("arrow-right-symbolic"), tint);
    made.resolved = !icon.isNull();
    if (made.resolved) {
        made.pixmap = icon.pixmap(QSize(side, side), ratio, mode, QIcon::Off);
        // A closed branch points along the reading direction. Style sheets
        // name the arrow as it points left to right (one rule serves the
        // Quick tree too, and cannot tell the directions apart): a closed
        // arrow is mirrored here.
        if (rightToLeft && !m_expanded && !made.pixmap.isNull()) {
            made.pixmap = QPixmap::fromImage(made.pixmap.toImage().flipped(Qt::Horizontal));
        }
    }
    m_arrows.push_back(std::move(made));
    return m_arrows.back();
}

void TreeViewElement::drawIndicator(QPainter* painter)
{
    if (!m_valid || !m_treeOption || !(m_treeOption->state & QStyle::State_Children)) {
        return;
    }
    const QRect rect = m_treeOption->rect;
    const QSizeF size = secondarySize();

    // A symbolic arrow draws its glyph inside the middle three quarters of
    // its square: the square may outgrow a small branch place by that much
    // and its ink still stays inside. Delegates that draw an arrow of their
    // own ask for the common style's 9 px box, which would else shrink ours
    // to a speck.
    const int roomWidth = rect.width() * 4 / 3;
    const int roomHeight = rect.height() * 4 / 3;
    const int width = std::min(qRound(size.width()), roomWidth);
    const int height = std::min(qRound(size.height()), roomHeight);
    const int side = (width > 0 && height > 0) ? std::min(width, height) : std::min(rect.width(), rect.height());
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : qApp->devicePixelRatio();
    // Views set the enabled flag, delegates drawing for themselves mostly do
    // not; the palette they hand over says whether the view is disabled.
    const bool enabled = (m_treeOption->state & QStyle::State_Enabled)
        || m_treeOption->palette.currentColorGroup() != QPalette::Disabled;
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QColor tint = delegateTint();
    const Arrow& arrow = this->arrow(side, ratio, mode, tint);

    if (!arrow.resolved) {
        const QRectF square = centeredRect(QRectF(rect), side, side).toRect();
        const QStyle::PrimitiveElement symbol = m_expanded ? QStyle::PE_IndicatorArrowDown
            : arrow.rightToLeft                            ? QStyle::PE_IndicatorArrowLeft
                                                           : QStyle::PE_IndicatorArrowRight;
        if (tint.isValid()) {
            drawFallbackSymbol(painter, tint, side, square, symbol);
        } else {
            drawFallbackSymbol(painter, m_secondaryProperties, square, symbol);
        }
        return;
    }
    const QRect target = centeredRect(QRectF(rect), side, side).toRect();
    painter->save();
    m_style->proxy()->drawItemPixmap(painter, target, Qt::AlignCenter, arrow.pixmap);
    painter->restore();
}

double TreeViewElement::pixelMetric(QStyle::PixelMetric metric)
{
    if (metric == QStyle::PM_TreeViewIndentation) {
        return sizeOf({ ElementNames::TreeViewDelegate, ElementNames::Indentation }).width();
    }
    return 0;
}
