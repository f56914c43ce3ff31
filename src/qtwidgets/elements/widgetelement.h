/*
 * Declares the element for PE_Widget and the four form-layout hints listed in served. Construction
 * runs update at once, so draw and styleHint can be used straight away.
 */
#pragma once

#include "style/abstractelement.h"

// Plain widgets: their background, and the form-layout hints.
class WidgetElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOption;
    static constexpr ServedRequest served[] = {
        QStyle::PE_Widget,
        QStyle::SH_FormLayoutWrapPolicy,
        QStyle::SH_FormLayoutFieldGrowthPolicy,
        QStyle::SH_FormLayoutFormAlignment,
        QStyle::SH_FormLayoutLabelAlignment,
    };
    WidgetElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    int styleHint(QStyle::StyleHint hint) override;
    void update() override;

private:
    // Used only for widgets of the side tab bar class, whose base is drawn as a tab bar base
    // rather than a background.
    void drawSideTabBar(QPainter* painter);

    const QStyleOption* m_widgetOption = nullptr;
};
