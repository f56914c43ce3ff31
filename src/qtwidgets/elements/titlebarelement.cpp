/*
 * Lays out and paints a window title bar: its title, its icon and the buttons the window flags ask
 * for. update copies the icon and text, picks the sub-element names from the flags, then queries.
 * The query lays these out and ends the title before the first button to its right. draw paints
 * the background, title, icon and buttons in s_buttons order, and subControlRect hands the
 * laid-out places to Qt. The layout override presents the title bar option as a dock widget option
 * so its title gets measured.
 */
#include "elements/titlebarelement.h"

#include "elementnames.h"
#include "style/quiltstyle.h"
#include "widgetslogging.h"

#include <QStyleOption>

#include <algorithm>

namespace
{
// Ties a window flag to the element name that styles its button and to the icon name given to the
// icon lookup.
struct TitleBarButton
{
    Qt::WindowType flag;
    // Held by reference, so building the table copies no strings.
    const QString& name;
    const char* iconName;
};

// In the order they are laid out and painted.
const TitleBarButton s_buttons[] = {
    { Qt::WindowContextHelpButtonHint, ElementNames::HelpButton, "help-contextual-symbolic" },
    { Qt::WindowMinimizeButtonHint, ElementNames::MinimizeButton, "window-minimize-symbolic" },
    { Qt::WindowMaximizeButtonHint, ElementNames::MaximizeButton, "window-maximize-symbolic" },
    { Qt::WindowCloseButtonHint, ElementNames::CloseButton, "window-close-symbolic" },
    { Qt::WindowSystemMenuHint, ElementNames::SystemMenu, "application-menu-symbolic" },
    { Qt::WindowShadeButtonHint, ElementNames::ShadeButton, "window-shade-symbolic" },
};
} // namespace

TitleBarElement::TitleBarElement(const QStyleOptionTitleBar* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_titleBarOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

QString TitleBarElement::elementType(const QStyleOption*) const
{
    return ElementNames::TitleBar;
}

SubElementLayout TitleBarElement::layout(const Quilt::ElementChain& chain, const QStyleOption* option,
                                         const QStringList& names)
{
    const auto* titleBar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    if (!titleBar) {
        return AbstractElement::layout(chain, option, names);
    }
    // The layout measures the text of the option types that carry one, and a
    // title bar's is not among them: without this its title would get a place
    // without width and run under the buttons. A dock widget's title is
    // measured, and its icon size is unset like the title bar's.
    QStyleOptionDockWidget measured;
    // Only the base option's fields are copied by this assignment. Type and version are then set
    // explicitly so qstyleoption_cast treats the copy as a dock widget option.
    static_cast<QStyleOption&>(measured) = *titleBar;
    measured.type = QStyleOptionDockWidget::Type;
    measured.version = QStyleOptionDockWidget::Version;
    measured.title = titleBar->text;
    return AbstractElement::layout(chain, &measured, names);
}

QStringList TitleBarElement::hints() const
{
    QStringList result;
    if (!m_titleBarOption) {
        return result;
    }
    // The two bits are tested separately, so a state that carries both gives both hints.
    if (m_titleBarOption->titleBarState & Qt::WindowMaximized) {
        result.append(QStringLiteral("maximized"));
    }
    if (m_titleBarOption->titleBarState & Qt::WindowMinimized) {
        result.append(QStringLiteral("minimized"));
    }
    return result;
}

Quilt::Element::States TitleBarElement::states() const
{
    Quilt::Element::States result = AbstractElement::states();
    // The active sub-window of a workspace has the keyboard focus among its
    // siblings, though Qt marks its title bar active rather than focused.
    if (m_titleBarOption && (m_titleBarOption->state & QStyle::State_Active)) {
        result |= Quilt::Element::State::ActiveFocus;
    }
    return result;
}

bool TitleBarElement::showsTitle() const
{
    // A title shows only when there is text and the title or system menu hint is set. A window
    // with text but neither flag gets no Text sub-element.
    return m_titleBarOption && !m_titleBarOption->text.isEmpty()
        && (m_titleBarOption->titleBarFlags & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint));
}

void TitleBarElement::updateSubElementNames()
{
    m_subElementNames.clear();
    if (!m_titleBarOption) {
        return;
    }
    if (showsTitle()) {
        m_subElementNames.append(ElementNames::Text);
    }
    if (!m_titleBarOption->icon.isNull()) {
        m_subElementNames.append(ElementNames::Icon);
    }
    // Buttons follow text and icon, in s_buttons order. For example, a window with only the close
    // and minimise hints lists MinimizeButton, then CloseButton.
    for (const TitleBarButton& button : s_buttons) {
        if (m_titleBarOption->titleBarFlags & button.flag) {
            m_subElementNames.append(button.name);
        }
    }
}

void TitleBarElement::update()
{
    if (!m_titleBarOption) {
        return;
    }
    m_icon = m_titleBarOption->icon;
    m_text = m_titleBarOption->text;
    updateSubElementNames();
    query();
}

void TitleBarElement::query()
{
    m_elements = elementList(m_option, m_widget, { ElementNames::TitleBar });
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    m_layout = layout(m_elements, m_option, m_subElementNames);
    // A title longer than its bar (a minimised sub-window's is short) ends
    // before the first button after it, where it is elided, rather than
    // running under the buttons.
    if (const auto text = m_layout.find(ElementNames::Text); text != m_layout.end()) {
        // The limit starts at the title's laid-out right edge, capped at the option's exclusive
        // right edge. For an option at x 0 with width 400, the rect's right() is 399, so the cap
        // is 400.
        double limit = std::min(text->rect.right(), double(m_titleBarOption->rect.right() + 1));
        for (const TitleBarButton& button : s_buttons) {
            const auto place = m_layout.constFind(button.name);
            // Only non-empty button places starting right of the title's left edge count. Each
            // pulls the limit to its left edge less one spacing. For example, a title from 10 to
            // 300, a close button at 250 and spacing 4 give a right edge of 246.
            if (place != m_layout.cend() && !place->rect.isEmpty() && place->rect.left() > text->rect.left()) {
                limit = std::min(limit, place->rect.left() - spacing());
            }
        }
        // Never left of the title's start, so a squeezed-out title gets zero width instead of a
        // negative one.
        text->rect.setRight(std::max(text->rect.left(), limit));
    }
    m_valid = true;
}

void TitleBarElement::draw(QPainter* painter, int, int, int)
{
    if (!m_valid || !m_titleBarOption) {
        return;
    }
    drawBackgroundAndBorder(painter);
    if (showsTitle()) {
        // Elided to its place whatever the style says: past it lie the
        // buttons.
        const QRectF place = m_layout.value(ElementNames::Text).rect;
        const std::optional<QFont> font = styleFont();
        // The rules' font, when set, measures the title; otherwise the option's font metrics do.
        const QFontMetrics metrics = font ? QFontMetrics(*font) : m_titleBarOption->fontMetrics;
        const QString title = metrics.horizontalAdvance(m_text) <= place.width()
            ? m_text
            : metrics.elidedText(m_text, Qt::ElideRight, int(place.width()));
        drawText(painter, title, place, m_properties);
    }
    if (!m_icon.isNull()) {
        drawIcon(painter, m_icon, m_properties, m_layout.value(ElementNames::Icon).rect);
    }
    for (const TitleBarButton& button : s_buttons) {
        if (!(m_titleBarOption->titleBarFlags & button.flag)) {
            continue;
        }
        // Painted at once: the button's result needs no keeping.
        const Quilt::ElementChain chain = elementList(m_option, m_widget, { ElementNames::TitleBar, button.name });
        // A minimised window's minimise button restores it.
        const bool restores
            = button.flag == Qt::WindowMinimizeButtonHint && (m_titleBarOption->titleBarState & Qt::WindowMinimized);
        // Each button's own rules choose its icon, while the icon is painted with the title bar's
        // properties at the button's laid-out place.
        const QIcon icon = m_style->resolveIcon(queryProperties(chain),
                                                QString::fromLatin1(restores ? "window-restore" : button.iconName));
        drawIcon(painter, icon, m_properties, m_layout.value(button.name).rect);
    }
}

QSizeF TitleBarElement::sizeFromContents(const QSizeF& contents)
{
    // Contents pass through unchanged; no padding or minimum size from the rules is added here.
    return contents;
}

QRectF TitleBarElement::subControlRect(QStyle::SubControl control)
{
    if (!m_valid) {
        // Before a successful query there are no places, so every control gets an empty rect.
        qCWarning(lcQtWidgets) << "subControlRect for " << control << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    const QString* name = nullptr;
    switch (control) {
    case QStyle::SC_TitleBarLabel:
        name = &ElementNames::Text;
        break;
    case QStyle::SC_TitleBarContextHelpButton:
        name = &ElementNames::HelpButton;
        break;
    case QStyle::SC_TitleBarMinButton:
        name = &ElementNames::MinimizeButton;
        break;
    case QStyle::SC_TitleBarMaxButton:
        name = &ElementNames::MaximizeButton;
        break;
    case QStyle::SC_TitleBarCloseButton:
        name = &ElementNames::CloseButton;
        break;
    case QStyle::SC_TitleBarSysMenu:
        name = &ElementNames::SystemMenu;
        break;
    case QStyle::SC_TitleBarShadeButton:
    // Shade and unshade share the ShadeButton place.
    case QStyle::SC_TitleBarUnshadeButton:
        name = &ElementNames::ShadeButton;
        break;
    case QStyle::SC_TitleBarNormalButton:
        // NormalButton is not in s_buttons, so updateSubElementNames never asks the layout for it.
        name = &ElementNames::NormalButton;
        break;
    default:
        return QRectF(0, 0, 0, 0);
    }
    const auto place = m_layout.constFind(*name);
    // A button whose flag is unset has no place and gets an empty rect.
    return place == m_layout.cend() ? QRectF(0, 0, 0, 0) : place->rect;
}

double TitleBarElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_TitleBarHeight:
        return height();
    case QStyle::PM_TitleBarButtonIconSize:
        return iconSize().width();
    case QStyle::PM_TitleBarButtonSize:
        // Measured on the NormalButton element below the title bar; its width stands for both
        // sides of the square button size.
        return sizeOf({ ElementNames::TitleBar, ElementNames::NormalButton }).width();
    default:
        return 0;
    }
}
