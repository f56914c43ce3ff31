/*
 * Declares the push-button element, a subclass of AbstractElement. It keeps a typed pointer to the
 * QStyleOptionButton it works from. It overrides the base's hooks for drawing, sizing, sub-element
 * rects, metrics, hints, states and sub-element naming, and adds placeLabel as a private helper.
 * The served table and the static flags are compile-time data about which style requests this
 * element takes.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionButton;

// Push buttons: bevel, label, default-button frame and menu indicator.
class ButtonElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionButton;
    // Only two entries, both pixel metrics, carry ServedRequest::PlainToo. Every other entry is
    // converted implicitly from a bare QStyle enum value.
    static constexpr ServedRequest served[] = {
        QStyle::CE_PushButton,
        QStyle::CE_PushButtonBevel,
        QStyle::CE_PushButtonLabel,
        QStyle::PE_FrameDefaultButton,
        QStyle::PE_FrameButtonBevel,
        QStyle::PE_PanelButtonCommand,
        QStyle::PE_PanelButtonBevel,
        QStyle::CT_PushButton,
        QStyle::SE_PushButtonContents,
        QStyle::SE_PushButtonFocusRect,
        QStyle::SE_PushButtonBevel,
        { QStyle::PM_ButtonMargin, ServedRequest::PlainToo },
        { QStyle::PM_ButtonDefaultIndicator, ServedRequest::PlainToo },
        QStyle::PM_ButtonIconSize,
    };
    static constexpr bool metricsFromRules = true;
    ButtonElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget);
    static constexpr bool sharesAnswers = true;
    bool retarget(const QStyleOption* option, const QWidget* widget) override;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    QRectF subElementRect(QStyle::SubElement element) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    QStringList hints() const override;
    Quilt::Element::States states() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;
    void drawText(QPainter* painter) override;

protected:
    bool ownInputs(InputValues& values) const override;

private:
    void placeLabel();

    const QStyleOptionButton* m_buttonOption = nullptr;
};
