#pragma once

#include "style/abstractelement.h"

// The close button of a closable tab, painted as one icon over the whole
// button, and its size.
class TabCloseButtonElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOption;
    static constexpr ServedRequest served[] = {
        QStyle::PE_IndicatorTabClose,
        QStyle::PM_TabCloseIndicatorWidth,
        QStyle::PM_TabCloseIndicatorHeight,
    };
    TabCloseButtonElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;

private:
    const QStyleOption* m_buttonOption = nullptr;
};
