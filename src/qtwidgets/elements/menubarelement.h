/*
 * Declares the menu bar element and the element for each bar entry. The bar takes its option as a
 * plain QStyleOption and each entry takes a QStyleOptionMenuItem.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionMenuItem;

// The panel and empty area of a menu bar, its margins and item spacing.
class MenuBarElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOption;
    // The three metrics listed are the ones pixelMetric answers. Any other metric asked of this
    // element gives 0.
    static constexpr ServedRequest served[] = {
        QStyle::CE_MenuBarEmptyArea,   QStyle::PE_PanelMenuBar,   QStyle::CT_MenuBar,
        QStyle::PM_MenuBarItemSpacing, QStyle::PM_MenuBarVMargin, QStyle::PM_MenuBarHMargin,
    };
    MenuBarElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    QString elementType(const QStyleOption* option) const override;
};

// One entry of a menu bar: its icon and text over the bar's background.
class MenuBarItemElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionMenuItem;
    // Both the drawing of an entry and its size are routed here. Draw ignores every control except
    // CE_MenuBarItem.
    static constexpr ServedRequest served[] = {
        QStyle::CE_MenuBarItem,
        QStyle::CT_MenuBarItem,
    };
    MenuBarItemElement(const QStyleOptionMenuItem* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    void update() override;
    QStringList hints() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

private:
    // Typed copy of the item option. Only the constructor sets it.
    const QStyleOptionMenuItem* m_menuItemOption = nullptr;
};
