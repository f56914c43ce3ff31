/*
 * Declares the popup menu element, the requests it serves and the retargeting that lets it share
 * answers.
 */
#pragma once

#include "style/abstractelement.h"

// The panel and frame of a popup menu, and its margins.
class MenuElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOption;
    // PM_MenuDesktopFrameWidth is listed, but pixelMetric has no case for it, so it answers 0.
    static constexpr ServedRequest served[] = {
        QStyle::PE_FrameMenu,
        QStyle::PE_PanelMenu,
        QStyle::CT_Menu,
        QStyle::PM_MenuHMargin,
        QStyle::PM_MenuVMargin,
        QStyle::PM_MenuPanelWidth,
        QStyle::PM_MenuDesktopFrameWidth,
    };
    MenuElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget);
    static constexpr bool sharesAnswers = true;
    bool retarget(const QStyleOption* option, const QWidget* widget) override;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

protected:
    bool ownInputs(InputValues& values) const override;

private:
    // Replaced by retarget together with the base target.
    const QStyleOption* m_menuOption = nullptr;
};
