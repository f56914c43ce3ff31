#pragma once

#include "style/abstractelement.h"

class QStyleOptionSlider;

// Scroll bars without arrow buttons: a groove over the whole bar and a handle
// whose length follows the page step.
class ScrollBarElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionSlider;
    static constexpr ServedRequest served[] = {
        QStyle::CE_ScrollBarAddLine,
        QStyle::CE_ScrollBarSubLine,
        QStyle::CE_ScrollBarAddPage,
        QStyle::CE_ScrollBarSubPage,
        QStyle::CE_ScrollBarSlider,
        QStyle::CE_ScrollBarFirst,
        QStyle::CE_ScrollBarLast,
        QStyle::CC_ScrollBar,
        { QStyle::PM_ScrollBarExtent, ServedRequest::PlainToo },
        { QStyle::PM_ScrollBarSliderMin, ServedRequest::PlainToo },
    };
    static constexpr bool metricsFromRules = true;
    // Its extent follows from its rules and orientation alone.
    static constexpr bool keepsMetricAnswers = true;
    ScrollBarElement(const QStyleOptionSlider* option, QuiltStyle* style, const QWidget* widget);
    // Without a scroll bar to ask, vertical: a list view's or a scroll
    // area's, beside its rows.
    static void preparePlainOption(QStyleOptionSlider& slider, const QStyleOption* given, const QWidget* widget);
    // Every scroll area makes two bars and asks for their extent.
    static constexpr bool sharesAnswers = true;
    bool retarget(const QStyleOption* option, const QWidget* widget) override;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    QRectF subControlRect(QStyle::SubControl control) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    void drawBackgroundAndBorder(QPainter* painter) override;
    void drawIndicator(QPainter* painter) override;
    QStringList hints() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

protected:
    bool ownInputs(InputValues& values) const override;
    bool updatesFromDescriptionOnly() const override;

private:
    double thickness() const;
    QRectF sliderRect();

    const QStyleOptionSlider* m_sliderOption = nullptr;
    bool m_horizontal = false;
};
