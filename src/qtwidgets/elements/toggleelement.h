#pragma once

#include "style/abstractelement.h"

class QStyleOptionButton;

// Check boxes and radio buttons: the indicator (the "Indicator" part, a box
// or a mark), icon and label. The two differ only in the names Qt asks
// them by, their own type and whether a partial state is a hint of theirs:
// a ToggleKind tells which.
class ToggleElement : public AbstractElement
{
    Q_OBJECT

public:
    struct Kind
    {
        const QString* type;
        QStyle::ControlElement control;
        QStyle::ControlElement label;
        QStyle::PrimitiveElement indicator;
        QStyle::SubElement indicatorRect;
        QStyle::PixelMetric indicatorWidth;
        QStyle::PixelMetric indicatorHeight;
        QStyle::PixelMetric labelSpacing;
        // Whether a partly checked toggle carries "indeterminate": a radio
        // button has no such state.
        bool partial;
    };

    ToggleElement(const Kind& kind, const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget);
    static constexpr bool sharesAnswers = true;
    bool retarget(const QStyleOption* option, const QWidget* widget) override;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    QRectF subElementRect(QStyle::SubElement element) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    void drawIndicator(QPainter* painter) override;
    QStringList hints() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

protected:
    bool ownInputs(InputValues& values) const override;

private:
    const Kind& m_kind;
    const QStyleOptionButton* m_buttonOption = nullptr;
};

class CheckBoxElement : public ToggleElement
{
    Q_OBJECT

public:
    CheckBoxElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget);
};

class RadioButtonElement : public ToggleElement
{
    Q_OBJECT

public:
    RadioButtonElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget);
};
