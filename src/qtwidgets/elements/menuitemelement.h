/*
 * Declares the element that styles popup menu items and answers the item drawing, item size and
 * menu button indicator requests in its served list. It keeps one rule chain for the item. It also
 * keeps a separate chain for each of four parts: the check indicator, the submenu arrow, the
 * shortcut text and the separator. Each part's properties are held as a raw pointer next to a
 * shared hold, the same pairing that queryAndKeep fills in the other elements. Flags, the icon
 * column, the shortcut text and the arrow icon record what the current item holds.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionMenuItem;

// One item of a popup menu: check box or radio indicator, icon, text,
// shortcut and submenu arrow, or a separator with or without a title. One
// element serves every item the menu paints with the same option.
class MenuItemElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionMenuItem;
    // Three requests reach this element: painting an item, sizing an item from its contents, and
    // the menu button indicator metric.
    static constexpr ServedRequest served[] = {
        QStyle::CE_MenuItem,
        QStyle::CT_MenuItem,
        QStyle::PM_MenuButtonIndicator,
    };
    MenuItemElement(const QStyleOptionMenuItem* option, QuiltStyle* style, const QWidget* widget);
    static constexpr bool keptPerPlace = true;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    void drawText(QPainter* painter) override;
    std::optional<QFont> dataFont() const override;
    void drawBackgroundAndBorder(QPainter* painter) override;
    QStringList hints() const override;
    Quilt::Element::States states() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

    void drawArrow(QPainter* painter);
    QString shortcutText() const { return m_shortcutText; }

protected:
    bool ownInputs(InputValues& values) const override;

private:
    const QStyleOptionMenuItem* m_menuItemOption = nullptr;
    // Each of the four parts has its own chain, a properties pointer that starts null, and a
    // shared hold beside it.
    Quilt::ElementChain m_indicatorElements;
    const Properties* m_indicatorProperties = nullptr;
    std::shared_ptr<const Properties> m_indicatorPropertiesHold;
    Quilt::ElementChain m_arrowElements;
    const Properties* m_arrowProperties = nullptr;
    std::shared_ptr<const Properties> m_arrowPropertiesHold;
    Quilt::ElementChain m_shortcutElements;
    const Properties* m_shortcutProperties = nullptr;
    std::shared_ptr<const Properties> m_shortcutPropertiesHold;
    Quilt::ElementChain m_separatorElements;
    const Properties* m_separatorProperties = nullptr;
    std::shared_ptr<const Properties> m_separatorPropertiesHold;
    // All item flags start false, so an element that has not read an option treats its item as a
    // plain entry: no separator, submenu, check box or radio.
    bool m_isSeparator = false;
    double m_iconColumn = 0;
    bool m_hasSubmenu = false;
    bool m_isCheckBox = false;
    bool m_isRadioButton = false;
    bool m_menuHasCheckableItems = false;
    QString m_shortcutText;
    QIcon m_arrowIcon;
};
