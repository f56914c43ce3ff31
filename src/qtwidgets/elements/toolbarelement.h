#pragma once

#include "style/abstractelement.h"

class QStyleOptionToolBar;

// Tool bars: the panel, the drag handle, the separators between the buttons,
// and the metrics of the tool bar layout.
class ToolBarElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionToolBar;
    static constexpr ServedRequest served[] = {
        QStyle::CE_ToolBar,
        QStyle::PE_PanelToolBar,
        { QStyle::PE_IndicatorToolBarHandle, ServedRequest::AnyOption },
        { QStyle::PE_IndicatorToolBarSeparator, ServedRequest::AnyOption },
        { QStyle::PM_ToolBarFrameWidth, ServedRequest::PlainToo },
        { QStyle::PM_ToolBarHandleExtent, ServedRequest::PlainToo },
        { QStyle::PM_ToolBarItemSpacing, ServedRequest::PlainToo },
        { QStyle::PM_ToolBarItemMargin, ServedRequest::PlainToo },
        { QStyle::PM_ToolBarSeparatorExtent, ServedRequest::PlainToo },
        { QStyle::PM_ToolBarExtensionExtent, ServedRequest::PlainToo },
        QStyle::PM_ToolBarIconSize,
    };
    // Its metrics read its rules and the bar's area: a main window's layout
    // asks for them again and again, with a plain option.
    static constexpr bool metricsFromRules = true;
    // What was answered for a bar is given again while its description and
    // area stay.
    static constexpr bool keepsMetricAnswers = true;
    ToolBarElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget);
    bool retarget(const QStyleOption* option, const QWidget* widget) override;

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    QStringList hints() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

    double handleExtent() const;
    double separatorExtent() const;
    double extensionExtent() const;
    QRectF barRect(double extent) const;

protected:
    bool ownInputs(InputValues& values) const override;
    bool updatesFromDescriptionOnly() const override;

private:
    double extentOf(const Properties* part) const;
    void drawGrip(QPainter* painter, const QRectF& handle) const;

    const QStyleOptionToolBar* m_toolBarOption = nullptr;
    Quilt::ElementChain m_handleElements;
    const Properties* m_handleProperties = nullptr;
    std::shared_ptr<const Properties> m_handlePropertiesHold;
    Quilt::ElementChain m_separatorElements;
    const Properties* m_separatorProperties = nullptr;
    std::shared_ptr<const Properties> m_separatorPropertiesHold;
    Quilt::ElementChain m_extensionElements;
    const Properties* m_extensionProperties = nullptr;
    std::shared_ptr<const Properties> m_extensionPropertiesHold;
};
