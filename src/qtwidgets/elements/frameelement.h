#pragma once

#include "style/abstractelement.h"

class QStyleOptionFrame;

// Frames of QFrame-like widgets (scroll areas, views, text editors, dock and
// window frames), and the frame width those widgets reserve.
class FrameElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionFrame;
    static constexpr ServedRequest served[] = {
        QStyle::CE_FocusFrame,
        QStyle::CE_ShapedFrame,
        QStyle::PE_Frame,
        QStyle::PE_FrameDockWidget,
        QStyle::PE_FrameWindow,
        QStyle::SE_FrameContents,
        { QStyle::PM_DefaultFrameWidth, ServedRequest::PlainToo },
    };
    static constexpr bool metricsFromRules = true;
    FrameElement(const QStyleOptionFrame* option, QuiltStyle* style, const QWidget* widget);
    // The widget's frame shape and line width; without a frame to ask, a
    // styled panel's.
    static void preparePlainOption(QStyleOptionFrame& frame, const QStyleOption* given, const QWidget* widget);
    static constexpr bool sharesAnswers = true;
    // A frame's contents are measured whenever a frame is made or restyled:
    // a combo box's hidden list alone has several frames.
    static constexpr bool sharesRectAnswers = true;
    bool retarget(const QStyleOption* option, const QWidget* widget) override;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    QRectF subElementRect(QStyle::SubElement element) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    void drawBorder(QPainter* painter) override;
    QVariantMap attributes() const override;
    QStringList hints() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

protected:
    bool ownInputs(InputValues& values) const override;

private:
    double frameWidth() const;
    // The widest side of what Qt lays out for the option's shape and line
    // widths; not for a styled panel, which asks the style.
    double laidOutLineWidth() const;

    const QStyleOptionFrame* m_frameOption = nullptr;
};
