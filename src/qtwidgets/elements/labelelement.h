#pragma once

#include "style/abstractelement.h"

// A label's text, which the label draws itself: the style only tells it the
// font, so that a style's font reaches the form labels and dialog texts
// beside the fields it enlarges. It answers no request of its own.
class LabelElement : public AbstractElement
{
    Q_OBJECT

public:
    LabelElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget);

    void update() override;
    QString elementType(const QStyleOption* option) const override;
};
