/*
 * Declares the radio button element, built from a button option that it keeps as its own type
 * beside the generic one.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionButton;

// Radio buttons: the mark (the "Indicator" part), icon and label.
class RadioButtonElement : public AbstractElement
{
    Q_OBJECT

public:
    RadioButtonElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    QRectF subElementRect(QStyle::SubElement element) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    void drawIndicator(QPainter* painter) override;
    QStringList hints() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

private:
    // Null when constructed without an option; update then returns at once, hints gives no hints,
    // and the sub-element list stays empty.
    const QStyleOptionButton* m_buttonOption = nullptr;
};
