/*
 * Declares the element that paints the tool-tip panel from its style rules and reports the tip
 * label's frame width. Its constructor runs update, which queries the rules, so the element is
 * ready to draw as soon as it is made.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionFrame;

// The tool-tip panel and its frame width; its hints are the frame's.
class ToolTipElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionFrame;
    static constexpr ServedRequest served[] = {
        QStyle::PE_PanelTipLabel,
        { QStyle::PM_ToolTipLabelFrameWidth, ServedRequest::PlainToo },
    };
    ToolTipElement(const QStyleOptionFrame* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    QStringList hints() const override;
    QString elementType(const QStyleOption* option) const override;

private:
    // Kept with its frame type so that hints() can hand it to frameHints.
    const QStyleOptionFrame* m_ownOption = nullptr;
};
