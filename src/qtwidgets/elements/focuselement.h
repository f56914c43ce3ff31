/*
 * Declares the element that answers the focus rectangle primitive and the focus frame's vertical
 * and horizontal margins. It keeps the option typed as a focus-rect option, because its hints read
 * that option's state.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionFocusRect;

// The focus rectangle and the focus frame's margins.
class FocusElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionFocusRect;
    static constexpr ServedRequest served[] = {
        QStyle::PE_FrameFocusRect,
        QStyle::PM_FocusFrameVMargin,
        QStyle::PM_FocusFrameHMargin,
    };
    FocusElement(const QStyleOptionFocusRect* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    QStringList hints() const override;
    QString elementType(const QStyleOption* option) const override;

private:
    const QStyleOptionFocusRect* m_focusOption = nullptr;
};
