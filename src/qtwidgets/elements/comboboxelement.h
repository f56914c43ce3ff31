#pragma once

#include "style/abstractelement.h"

class QStyleOptionComboBox;

// Closed combo boxes: the panel, the current icon and text, the drop-down
// arrow, and the places of the sub-controls.
class ComboBoxElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionComboBox;
    static constexpr ServedRequest served[] = {
        QStyle::CE_ComboBoxLabel,
        QStyle::CC_ComboBox,
        QStyle::CT_ComboBox,
        { QStyle::PM_ComboBoxFrameWidth, ServedRequest::PlainToo },
    };
    static constexpr bool metricsFromRules = true;
    ComboBoxElement(const QStyleOptionComboBox* option, QuiltStyle* style, const QWidget* widget);
    static constexpr bool sharesAnswers = true;
    bool retarget(const QStyleOption* option, const QWidget* widget) override;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    QRectF subControlRect(QStyle::SubControl control) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    void drawText(QPainter* painter) override;
    QStringList hints() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

protected:
    bool ownInputs(InputValues& values) const override;
    QPalette::ColorRole sheetBackgroundRole() const override;

private:
    // What the line edit of an editable box of that size has for its text.
    double fieldTextRoom(const QSizeF& size) const;

    const QStyleOptionComboBox* m_comboOption = nullptr;
    bool m_editable = false;
    bool m_frame = true;
};
