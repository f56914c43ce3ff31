/*
 * Declares the size-grip element: the style requests it answers, the AbstractElement hooks it
 * overrides, and the option kept with its size-grip type so that drawing can read the corner.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionSizeGrip;

// The size grip of windows and status bars, and its size.
class SizeGripElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionSizeGrip;
    static constexpr ServedRequest served[] = {
        QStyle::CE_SizeGrip,
        QStyle::CT_SizeGrip,
        QStyle::PM_SizeGripSize,
    };
    SizeGripElement(const QStyleOptionSizeGrip* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    QString elementType(const QStyleOption* option) const override;

private:
    void drawGrip(QPainter* painter);

    // The constructor's option at its own type. When it is null the grip is drawn for the bottom
    // right corner.
    const QStyleOptionSizeGrip* m_ownOption = nullptr;
};
