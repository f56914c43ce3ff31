#pragma once

#include "elementnames.h"
#include "style/abstractelement.h"

#include <array>

class QStyleOptionButton;

// Check boxes and radio buttons: the indicator (the "Indicator" part, a box
// or a mark), icon and label. The two differ only in the names Qt asks
// them by, their own type and whether a partial state is a hint of theirs:
// a Kind tells which.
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
        QStyle::SubElement contentsRect;
        QStyle::ContentsType contents;
        QStyle::PixelMetric indicatorWidth;
        QStyle::PixelMetric indicatorHeight;
        QStyle::PixelMetric labelSpacing;
        // Whether a partly checked toggle carries "indeterminate": a radio
        // button has no such state.
        bool partial;
    };

    // The requests a kind's element serves: every name of its kind.
    static constexpr std::array<ServedRequest, 9> servedBy(const Kind& kind)
    {
        return { {
            kind.control,
            kind.label,
            kind.indicator,
            kind.contents,
            kind.indicatorRect,
            kind.contentsRect,
            { kind.indicatorWidth, ServedRequest::PlainToo },
            { kind.indicatorHeight, ServedRequest::PlainToo },
            { kind.labelSpacing, ServedRequest::PlainToo },
        } };
    }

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
    static constexpr Kind kind {
        &ElementNames::CheckBox,
        QStyle::CE_CheckBox,
        QStyle::CE_CheckBoxLabel,
        QStyle::PE_IndicatorCheckBox,
        QStyle::SE_CheckBoxIndicator,
        QStyle::SE_CheckBoxContents,
        QStyle::CT_CheckBox,
        QStyle::PM_IndicatorWidth,
        QStyle::PM_IndicatorHeight,
        QStyle::PM_CheckBoxLabelSpacing,
        true,
    };
    using Option = QStyleOptionButton;
    static constexpr auto served = servedBy(kind);
    CheckBoxElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget);
};

class RadioButtonElement : public ToggleElement
{
    Q_OBJECT

public:
    static constexpr Kind kind {
        &ElementNames::RadioButton,
        QStyle::CE_RadioButton,
        QStyle::CE_RadioButtonLabel,
        QStyle::PE_IndicatorRadioButton,
        QStyle::SE_RadioButtonIndicator,
        QStyle::SE_RadioButtonContents,
        QStyle::CT_RadioButton,
        QStyle::PM_ExclusiveIndicatorWidth,
        QStyle::PM_ExclusiveIndicatorHeight,
        QStyle::PM_RadioButtonLabelSpacing,
        false,
    };
    using Option = QStyleOptionButton;
    static constexpr auto served = servedBy(kind);
    RadioButtonElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget);
};
