/*
 * Declares the text-field element. The served list names every style request it answers, and
 * sharesAnswers with retarget let one instance be pointed at another field's option and widget.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionFrame;

// Single-line text fields: panel, frame, contents rectangle and icon metrics.
// The editors inside combo boxes and spin boxes paint nothing, so the
// surrounding control shows through.
class LineEditElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionFrame;
    // pixelMetric answers the two icon metrics, subElementRect answers the contents rect, and draw
    // handles the panel and the frame.
    static constexpr ServedRequest served[] = {
        QStyle::PE_FrameLineEdit,    QStyle::PE_PanelLineEdit,    QStyle::CT_LineEdit,
        QStyle::SE_LineEditContents, QStyle::PM_LineEditIconSize, QStyle::PM_LineEditIconMargin,
    };
    static constexpr bool metricsFromRules = true;
    LineEditElement(const QStyleOptionFrame* option, QuiltStyle* style, const QWidget* widget);
    static constexpr bool sharesAnswers = true;
    bool retarget(const QStyleOption* option, const QWidget* widget) override;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    QRectF subElementRect(QStyle::SubElement element) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    QStringList hints() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;
    QSizeF iconSize() const override;

protected:
    bool ownInputs(InputValues& values) const override;
    QPalette::ColorRole sheetBackgroundRole() const override;

private:
    // Typed copy of the option, so frame fields can be read. Retarget replaces it together with
    // the base target.
    const QStyleOptionFrame* m_frameOption = nullptr;
    // Stays true until update learns otherwise. A frameless field's panel is drawn without a
    // border.
    bool m_hasFrame = true;
    // Read from the rules at each update. pixelMetric reports only its width.
    QSizeF m_iconSize;
};
