/*
 * Declares the element that paints a tab widget's pane frame and sizes the pane around its pages.
 * It serves the frame primitive and the tab widget size request. It keeps the typed frame option
 * for the shape-derived direction attribute and gives no hints.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionTabWidgetFrame;

// The frame around a tab widget's pages.
class TabWidgetElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionTabWidgetFrame;
    static constexpr ServedRequest served[] = {
        QStyle::PE_FrameTabWidget,
        QStyle::CT_TabWidget,
    };
    TabWidgetElement(const QStyleOptionTabWidgetFrame* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void update() override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    QVariantMap attributes() const override;
    QStringList hints() const override;
    QString elementType(const QStyleOption* option) const override;

private:
    const QStyleOptionTabWidgetFrame* m_frameOption = nullptr;
};
