/*
 * Declares the scroll area corner element. It takes a plain QStyleOption and answers only
 * PE_PanelScrollAreaCorner.
 */
#pragma once

#include "style/abstractelement.h"

// The corner between the two scroll bars of a scroll area.
class ScrollAreaCornerElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOption;
    static constexpr ServedRequest served[] = {
        QStyle::PE_PanelScrollAreaCorner,
    };
    // The constructor queries at once, so draw can run right after.
    ScrollAreaCornerElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    void update() override;
    QString elementType(const QStyleOption* option) const override;

private:
    const QStyleOption* m_ownOption = nullptr;
};
