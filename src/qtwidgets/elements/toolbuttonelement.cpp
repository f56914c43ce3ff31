/*
 * Draws tool buttons and places their menu indicator from the style's rules. update() derives from
 * the option whether a menu, arrow, icon or text shows, then runs query(). query() resolves the
 * Indicator chain and the button chain, lays the indicator out, and lets placeIndicator() split
 * the option rectangle into a button part and a menu part. It then lays the label out inside the
 * button part and mirrors everything for right-to-left. The three menu modes (menu button, inline
 * arrow and beside) come from the option's features and decide both the hints and how much room
 * the indicator takes. Drawing and subControlRect() read the rectangles that query() left;
 * rules-only instances stop once their properties are resolved.
 */
#include "elements/toolbuttonelement.h"

#include "conversions.h"
#include "elementnames.h"
#include "painting/styledrectpainter.h"
#include "painting/symbolicons.h"
#include "style/quiltstyle.h"
#include "style/subelementlayout.h"
#include "widgetslogging.h"

#include "stylepropertygroup.h"

#include <QPalette>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

using Quilt::Properties::Alignment;

ToolButtonElement::ToolButtonElement(const QStyleOptionToolButton* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_toolButtonOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

QString ToolButtonElement::elementType(const QStyleOption*) const
{
    return ElementNames::ToolButton;
}

bool ToolButtonElement::iconOnlyLook() const
{
    // This dereferences the option without a check, as the three mode tests below do, so it needs
    // a non-null option.
    const QStyleOptionToolButton& o = *m_toolButtonOption;
    // A button looks icon-only when its style says so, or when it has no text but has an icon or
    // an arrow. For example, TextBesideIcon with empty text and an icon still counts.
    return o.toolButtonStyle == Qt::ToolButtonIconOnly
        || (o.text.isEmpty() && (!o.icon.isNull() || (o.features & QStyleOptionToolButton::Arrow)));
}

bool ToolButtonElement::menuButtonMode() const
{
    // A split button has a separate menu part beside it.
    return m_hasMenu && (m_toolButtonOption->features & QStyleOptionToolButton::MenuButtonPopup);
}

bool ToolButtonElement::inlineArrowMode() const
{
    const auto features = m_toolButtonOption->features;
    // A delayed popup without a split part: the menu opens from the button itself after a press.
    return m_hasMenu && !(features & QStyleOptionToolButton::MenuButtonPopup)
        && (features & QStyleOptionToolButton::PopupDelay);
}

bool ToolButtonElement::besideMode() const
{
    const auto features = m_toolButtonOption->features;
    // The remaining menu case, neither split nor delayed, counts only when some text shows.
    return m_hasMenu && !(features & QStyleOptionToolButton::MenuButtonPopup)
        && !(features & QStyleOptionToolButton::PopupDelay) && !iconOnlyLook();
}

bool ToolButtonElement::reservesIndicatorRoom() const
{
    // A delayed menu's arrow lies over an icon's corner, but beside a text:
    // over a text it would cover the label's end.
    return besideMode() || (inlineArrowMode() && !iconOnlyLook());
}

QVariantMap ToolButtonElement::attributes() const
{
    if (!m_toolButtonOption) {
        return {};
    }
    QString display;
    // Any other style value, such as ToolButtonFollowStyle, gives no display attribute at all.
    switch (m_toolButtonOption->toolButtonStyle) {
    case Qt::ToolButtonIconOnly:
        display = QStringLiteral("icon-only");
        break;
    case Qt::ToolButtonTextOnly:
        display = QStringLiteral("text-only");
        break;
    case Qt::ToolButtonTextBesideIcon:
        display = QStringLiteral("text-beside-icon");
        break;
    case Qt::ToolButtonTextUnderIcon:
        display = QStringLiteral("text-under-icon");
        break;
    default:
        return {};
    }
    return QVariantMap { { QStringLiteral("display"), display } };
}

QStringList ToolButtonElement::hints() const
{
    QStringList result;
    // A button without features gets no hints at all, not even raised or menu-open.
    if (!m_toolButtonOption || m_toolButtonOption->features == QStyleOptionToolButton::None) {
        return result;
    }
    // The three modes exclude each other, so at most one menu hint is added.
    if (menuButtonMode()) {
        result.append(QStringLiteral("with-menu-button"));
    } else if (inlineArrowMode()) {
        result.append(QStringLiteral("with-inline-arrow"));
    } else if (besideMode()) {
        result.append(QStringLiteral("with-menu"));
    }
    const QStyle::State state = m_toolButtonOption->state;
    if (!(state & QStyle::State_AutoRaise)) {
        result.append(QStringLiteral("raised"));
    }
    // Raised and sunken together are read here as a menu that is open.
    if ((state & QStyle::State_Raised) && (state & QStyle::State_Sunken)) {
        result.append(QStringLiteral("menu-open"));
    }
    return result;
}

void ToolButtonElement::updateSubElementNames()
{
    m_subElementNames.clear();
    // An arrow takes the Icon place, so one sub-element name serves both.
    if (m_showsIcon || m_showsArrow) {
        m_subElementNames.append(ElementNames::Icon);
    }
    if (m_showsText) {
        m_subElementNames.append(ElementNames::Text);
    }
}

void ToolButtonElement::update()
{
    if (!m_toolButtonOption) {
        return;
    }
    const QStyleOptionToolButton& o = *m_toolButtonOption;
    // MenuButtonPopup alone counts as a menu, even without HasMenu.
    m_hasMenu = o.features & (QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup);
    // TextOnly hides the icon and the arrow, and IconOnly hides the text, even when the option
    // carries them.
    m_showsArrow = (o.features & QStyleOptionToolButton::Arrow) && o.toolButtonStyle != Qt::ToolButtonTextOnly;
    m_showsIcon = !o.icon.isNull() && o.toolButtonStyle != Qt::ToolButtonTextOnly;
    m_showsText = !o.text.isEmpty() && o.toolButtonStyle != Qt::ToolButtonIconOnly;
    m_icon = o.icon;
    m_text = o.text;
    updateSubElementNames();
    query();
}

void ToolButtonElement::query()
{
    static const QStringList indicatorNames { ElementNames::Indicator };

    m_secondaryElements = elementList(m_option, m_widget, indicatorNames);
    // The indicator icon is reset on every query, so a button that lost its menu, or a rules-only
    // one, never keeps an arrow icon from before.
    m_indicatorIcon = QIcon();
    if (!m_secondaryElements.isEmpty()) {
        m_secondaryProperties = queryAndKeep(m_secondaryElements, m_secondaryPropertiesHold);
        // Only a button with a menu shows or measures the indicator.
        if (m_hasMenu && !rulesOnly()) {
            m_indicatorIcon = m_style->resolveIcon(m_secondaryProperties, QStringLiteral("arrow-down-symbolic"));
        }
    }

    m_elements = elementList(m_option, m_widget, {});
    if (m_elements.isEmpty()) {
        m_valid = false;
        qCWarning(lcQtWidgets) << "Could not find elementlist for ToolButtonElement!";
        return;
    }
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    // Rules-only elements need only the properties for their metrics, so they skip all geometry.
    if (rulesOnly()) {
        m_valid = true;
        return;
    }
    // The indicator is first laid out alone in the whole option rectangle to learn its size;
    // placeIndicator() then moves it to an edge.
    m_indicatorLayout = layout(m_elements, m_option, indicatorNames);
    placeIndicator();

    // The label is laid out in a copy whose rectangle is just the button part, so text and icon
    // never run under the menu part.
    QStyleOptionToolButton content = *m_toolButtonOption;
    content.rect = m_buttonRect.toRect();
    m_layout = layout(m_elements, &content, m_subElementNames);
    // Laid out left to right; right to left the menu part and its arrow
    // stand at the left end, where Qt's hit test looks for them too.
    if (m_toolButtonOption->direction == Qt::RightToLeft) {
        const QRectF bounds(m_toolButtonOption->rect);
        // On whole pixels, as Qt mirrors the rectangles it is given.
        for (QRectF* rect : { &m_buttonRect, &m_indicatorRect }) {
            // A null rectangle, such as the 0x0 menu part of a button without a menu, is left
            // where it is.
            if (!rect->isNull()) {
                *rect = QRectF(QStyle::visualRect(Qt::RightToLeft, bounds.toRect(), rect->toRect()));
            }
        }
        mirrorSubElements(m_layout, Qt::RightToLeft, bounds);
    }
    m_valid = true;
}

void ToolButtonElement::placeIndicator()
{
    // c starts as the whole button and i as the laid-out indicator. The alignment then moves i to
    // an edge and, unless the indicator overlays the button, cuts c down to what is left.
    QRectF c(m_toolButtonOption->rect);
    QRectF i(0, 0, 0, 0);
    m_buttonRect = c;
    m_indicatorRect = i;
    if (!m_hasMenu) {
        return;
    }
    i = m_indicatorLayout.value(ElementNames::Indicator).rect;
    m_indicatorRect = i;
    // Without indicator rules, the indicator keeps its laid-out rectangle and the button keeps the
    // whole area.
    if (!m_secondaryProperties) {
        return;
    }

    const auto* layout = m_secondaryProperties->layout();
    const QMarginsF p = layout && layout->padding() ? layout->padding()->toMargins() : QMarginsF();
    const QMarginsF own = padding();
    const auto* alignment = layout ? layout->alignment() : nullptr;
    const Alignment horizontal
        = alignment ? alignment->horizontal().value_or(Alignment::Unspecified) : Alignment::Unspecified;
    const Alignment vertical
        = alignment ? alignment->vertical().value_or(Alignment::Unspecified) : Alignment::Unspecified;
    // beside takes room out of the button for the indicator. overlay is an inline arrow over an
    // icon-only button, which keeps its full rectangle.
    const bool beside = reservesIndicatorRoom();
    const bool overlay = inlineArrowMode() && !beside;

    // i grows by the indicator's padding on every side: a 16x16 arrow with 4 px padding all round
    // becomes 24x24.
    i.setRect(i.x() - p.left(), i.y() - p.top(), i.width() + p.left() + p.right(), i.height() + p.top() + p.bottom());

    switch (horizontal) {
    case Alignment::Start:
        if (beside) {
            // Here the indicator drops its right padding and the button's left padding. Example: p
            // is 4, own.left is 6, a 24 px padded indicator sits on a button at x 0. Its width
            // becomes 14 at x 6, so the button part starts at x 20.
            i.setWidth(i.width() - (p.right() + own.left()));
            i.moveLeft(c.x() + own.left());
        } else {
            i.moveLeft(c.x());
        }
        if (!overlay) {
            const double d = i.x() + i.width() - c.x();
            c.setRect(c.x() + d, c.y(), c.width() - d, c.height());
        }
        break;
    case Alignment::Center:
        // Centred: the indicator sits in the button's middle, snapped to a whole-pixel centre, and
        // cuts nothing from the button.
        i.moveLeft(std::trunc(c.x() + c.width() / 2) - i.width() / 2);
        i.moveTop(std::trunc(i.y() + i.height() / 2) - i.height() / 2);
        break;
    case Alignment::Fill:
    case Alignment::StackFill:
        // Fill spans the button's whole width and cuts nothing.
        i.setRect(c.x(), i.y(), c.width(), i.height());
        break;
    default: // Unspecified, End, StackCenter
        if (beside) {
            // This mirrors Start. With p 4 and own.right 6 on a 100 px button at x 0, a 24 px
            // padded indicator becomes 14 wide at x 80, and the button part ends at x 80.
            i.setWidth(i.width() - (p.left() + own.right()));
            i.moveLeft(c.x() + c.width() - own.right() - i.width());
        } else {
            i.moveLeft(c.x() + c.width() - i.width());
        }
        if (!overlay) {
            c.setWidth(i.x() - c.x());
        }
        break;
    }

    switch (vertical) {
    case Alignment::Start:
        // Top: the indicator sits at the top and, unless it overlays, the button part starts below
        // it; End does the same at the bottom.
        i.moveTop(c.y());
        if (!overlay) {
            c.setRect(c.x(), c.y() + i.height(), c.width(), c.height() - i.height());
        }
        break;
    case Alignment::End:
        i.moveTop(c.y() + c.height() - i.height());
        if (!overlay) {
            c.setHeight(i.y() - c.y());
        }
        break;
    case Alignment::Fill:
    case Alignment::StackFill:
        i.setRect(i.x(), c.y(), i.width(), c.height());
        break;
    default: // Unspecified, Center, StackCenter
        // By default the indicator is centred vertically in the button part, and its horizontal
        // centre is truncated to a whole pixel.
        i.moveLeft(std::trunc(i.x() + i.width() / 2) - i.width() / 2);
        i.moveTop(std::trunc(c.y() + c.height() / 2) - i.height() / 2);
        break;
    }

    m_buttonRect = c;
    m_indicatorRect = i;
}

void ToolButtonElement::draw(QPainter* painter, int control, int complex, int primitive)
{
    if (!m_valid) {
        return;
    }
    // The complex control paints the whole face: panel, label and menu indicator.
    if (complex == QStyle::CC_ToolButton) {
        drawBackgroundAndBorder(painter);
        drawLabel(painter, LabelPlaces::AsShown, LabelIndicator::With);
    } else if (control == QStyle::CE_ToolButtonLabel) {
        // The whole label, icon or arrow too: a style sheet or a proxy that
        // draws the button's face itself asks for the label alone.
        drawLabel(painter, LabelPlaces::AsShown);
    } else if (primitive == QStyle::PE_PanelButtonTool) {
        drawBackgroundAndBorder(painter);
    } else if (primitive == QStyle::PE_FrameButtonTool) {
        // The frame primitive paints only the border, without the background.
        drawBorder(painter);
    }
}

// A button on a coloured bar (a calendar's month bar) shows its arrows in the
// bar's text colour, where the style's arrow colour would vanish on the bar:
// the colour its palette gives its label on purpose, else, while it lies
// flat on a parent that fills itself in the selection colour, the text colour
// that goes with that fill.
std::optional<QColor> ToolButtonElement::barTextColor() const
{
    if (!m_toolButtonOption) {
        return std::nullopt;
    }
    const QPalette& palette = m_toolButtonOption->palette;
    // isBrushSet counts only a ButtonText that was set explicitly, not one inherited from the
    // palette's defaults.
    if (palette.isBrushSet(palette.currentColorGroup(), QPalette::ButtonText)) {
        return palette.color(QPalette::ButtonText);
    }
    const QStyle::State state = m_toolButtonOption->state;
    const QWidget* bar = m_widget ? m_widget->parentWidget() : nullptr;
    // A bar colour applies only to a flat auto-raise button at rest on a parent that fills itself.
    // Hovered, pressed or checked buttons paint their own face and keep the style's colours.
    if (!bar || !bar->autoFillBackground() || !(state & QStyle::State_AutoRaise)
        || (state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On))) {
        return std::nullopt;
    }
    // Only a parent filled with the highlight or tooltip colour gives a colour; any other fill
    // gives none.
    switch (bar->backgroundRole()) {
    case QPalette::Highlight:
        return palette.color(QPalette::HighlightedText);
    case QPalette::ToolTipBase:
        return palette.color(QPalette::ToolTipText);
    default:
        return std::nullopt;
    }
}

void ToolButtonElement::drawIcon(QPainter* painter)
{
    if (!m_toolButtonOption || m_toolButtonOption->toolButtonStyle == Qt::ToolButtonTextOnly) {
        return;
    }
    // Never larger than the button's room, as Qt's own styles bound an icon
    // by the button: a tool bar's extension button is narrower than the
    // bar's icon size, and its chevron would else spill over its edges, cut
    // and enlarged. Where the application made the button that small, its
    // padding gives way first, down to its border: zoom buttons in a view's
    // corner keep icons, not dots.
    QRectF r = m_layout.value(ElementNames::Icon).rect;
    QRectF room = m_buttonRect.marginsRemoved(padding());
    if (r.width() > room.width() || r.height() > room.height()) {
        const QMarginsF p = padding();
        const QMarginsF b = borderSizes();
        // tight keeps the smaller of padding and border on each side: with padding 6 and border 1,
        // a cramped button gives up 5 px per side.
        const QMarginsF tight(std::min(p.left(), b.left()), std::min(p.top(), b.top()), std::min(p.right(), b.right()),
                              std::min(p.bottom(), b.bottom()));
        room = m_buttonRect.marginsRemoved(tight);
    }
    // When even the tight room is too small, each axis is clamped to the room and the result is
    // centred. A room with no area leaves the laid-out rectangle as it was.
    if (room.width() > 0 && room.height() > 0 && (r.width() > room.width() || r.height() > room.height())) {
        r = centeredRect(room, std::min(r.width(), room.width()), std::min(r.height(), room.height()));
    }
    const std::optional<QColor> barColor = barTextColor();
    // One of the style's own arrows, drawn anew on the bar in its colour and
    // as large as the icon's place.
    if (const auto symbol = SymbolIcons::symbolOf(m_icon); symbol && barColor && m_showsIcon) {
        // The larger side is used as the size, so the redrawn symbol fills its place.
        drawFallbackSymbol(painter, *barColor, std::max(r.width(), r.height()), r, *symbol);
        return;
    }
    if (m_toolButtonOption->features & QStyleOptionToolButton::Arrow) {
        QStyle::PrimitiveElement arrow;
        switch (m_toolButtonOption->arrowType) {
        case Qt::UpArrow:
            arrow = QStyle::PE_IndicatorArrowUp;
            break;
        case Qt::DownArrow:
            arrow = QStyle::PE_IndicatorArrowDown;
            break;
        case Qt::LeftArrow:
            arrow = QStyle::PE_IndicatorArrowLeft;
            break;
        case Qt::RightArrow:
            arrow = QStyle::PE_IndicatorArrowRight;
            break;
        // Qt::NoArrow draws nothing at all, not even the icon.
        default:
            return;
        }
        if (barColor) {
            drawFallbackSymbol(painter, *barColor, std::max(r.width(), r.height()), r, arrow);
            return;
        }
        // The copy carries the icon place as its rectangle, and the call goes through proxy(), so
        // a proxy style wrapping this one gets the arrow request.
        QStyleOptionToolButton copy = *m_toolButtonOption;
        copy.rect = r.toRect();
        m_style->proxy()->drawPrimitive(arrow, &copy, painter, nullptr);
        return;
    }
    if (hasIcon()) {
        // A checked button shows its icon's On image (a play button that
        // shows pause), as Qt's own styles do.
        const QIcon::State state = (m_toolButtonOption->state & QStyle::State_On) ? QIcon::On : QIcon::Off;
        AbstractElement::drawIcon(painter, m_icon, m_properties, r, state);
    }
}

void ToolButtonElement::drawIndicator(QPainter* painter)
{
    if (!m_hasMenu) {
        return;
    }
    // The arrow is painted in the menu part, which query() already mirrored for right-to-left.
    const QRectF r = subControlRect(QStyle::SC_ToolButtonMenu);
    paintStyledRect(painter, r, m_secondaryProperties, StyledRectMode::BackgroundAndBorder, QColor());
    QSizeF size = m_indicatorLayout.value(ElementNames::Indicator).rect.size();
    // When the indicator layout gave no size, the arrow fills the whole menu part.
    if (size.isEmpty()) {
        size = r.size();
    }
    // The arrow is centred in the menu part: 12x12 in a 20x30 part at (0,0) lands at (4,9).
    const QRectF place(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2, size.width(),
                       size.height());
    // The bar colour comes first, then the icon resolved from the rules, and last a symbol drawn
    // with the indicator's properties.
    if (const std::optional<QColor> barColor = barTextColor()) {
        drawFallbackSymbol(painter, *barColor, place.width(), place, QStyle::PE_IndicatorArrowDown);
    } else if (hasIndicatorIcon()) {
        AbstractElement::drawIcon(painter, m_indicatorIcon, m_secondaryProperties, place);
    } else {
        drawFallbackSymbol(painter, m_secondaryProperties, place, QStyle::PE_IndicatorArrowDown);
    }
}

QRectF ToolButtonElement::subControlRect(QStyle::SubControl control)
{
    if (!m_valid) {
        qCWarning(lcQtWidgets) << "subControlRect for " << control << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    // Both rectangles come from the last query; the menu part is 0x0 when the button has no menu.
    switch (control) {
    case QStyle::SC_ToolButton:
        return m_buttonRect;
    case QStyle::SC_ToolButtonMenu:
        return m_indicatorRect;
    default:
        return QRectF(0, 0, 0, 0);
    }
}

QSizeF ToolButtonElement::sizeFromContents(const QSizeF& contents)
{
    QSizeF size = AbstractElement::sizeFromContents(contents, m_properties);
    // Size is added only when the indicator takes room beside the label; an overlaid or centred
    // arrow adds nothing.
    if (hasIndicatorIcon() && m_toolButtonOption && reservesIndicatorRoom()) {
        const QRectF both = m_buttonRect.united(m_indicatorRect);
        // The growth is the extra span of the union over the button part. A 40x24 button at x 0
        // with a 14x24 indicator at x 40 unites to 54x24, which adds 14 to the width.
        size += both.size() - m_buttonRect.size();
    }
    return size;
}
