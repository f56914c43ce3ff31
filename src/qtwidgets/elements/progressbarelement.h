/*
 * Declares the progress bar element. It serves four drawing controls, the chunk primitive, the
 * content size, three sub-element rectangles and the chunk width metric.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionProgressBar;

// Progress bars: the groove, the track that shows the progress (the whole
// groove while busy), the percentage label and single chunks.
class ProgressBarElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionProgressBar;
    // Each listed request lands in draw, sizeFromContents, subElementRect or pixelMetric of this
    // element.
    static constexpr ServedRequest served[] = {
        QStyle::CE_ProgressBar,           QStyle::CE_ProgressBarGroove,      QStyle::CE_ProgressBarContents,
        QStyle::CE_ProgressBarLabel,      QStyle::PE_IndicatorProgressChunk, QStyle::CT_ProgressBar,
        QStyle::SE_ProgressBarGroove,     QStyle::SE_ProgressBarContents,    QStyle::SE_ProgressBarLabel,
        QStyle::PM_ProgressBarChunkWidth,
    };
    static constexpr bool metricsFromRules = true;
    ProgressBarElement(const QStyleOptionProgressBar* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    QRectF subElementRect(QStyle::SubElement element) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    void drawText(QPainter* painter) override;
    void drawBackgroundAndBorder(QPainter* painter) override;
    void drawIndicator(QPainter* painter) override;
    QStringList hints() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

private:
    // True only for Qt's busy mode, with minimum and maximum both 0, and false without an option.
    bool isBusy() const;
    // Looks up the Chunk chain on each call and gives null when no rule matches.
    const Properties* chunkProperties();

    // The option as its own type. It is null when the constructor got none, and every method that
    // reads it checks for that first.
    const QStyleOptionProgressBar* m_progressOption = nullptr;
    // Starts horizontal; update overwrites it from the option's State_Horizontal flag.
    bool m_horizontal = true;
};
