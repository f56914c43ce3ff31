#pragma once

#include "style/abstractelement.h"

// Splitter handles and the separators between dock widgets, and their width.
class SplitterElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOption;
    static constexpr ServedRequest served[] = {
        QStyle::CE_Splitter,      QStyle::PE_IndicatorDockWidgetResizeHandle,
        QStyle::CT_Splitter,      QStyle::PM_DockWidgetSeparatorExtent,
        QStyle::PM_SplitterWidth,
    };
    SplitterElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget);
    // Every handle asks for its size on each layout of its splitter.
    static constexpr bool sharesAnswers = true;
    bool retarget(const QStyleOption* option, const QWidget* widget) override;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    QString elementType(const QStyleOption* option) const override;

protected:
    bool ownInputs(InputValues& values) const override;
    bool updatesFromDescriptionOnly() const override;

private:
    const QStyleOption* m_ownOption = nullptr;
};
