/*
 * Declares the element that serves a tool box tab's three control elements and its contents
 * rectangle for a QStyleOptionToolBox. The typed option pointer it keeps supplies the icon and
 * text.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionToolBox;

// The tab (the page button) of a tool box page, with its icon and text.
class ToolBoxTabElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionToolBox;
    static constexpr ServedRequest served[] = {
        QStyle::CE_ToolBoxTab,
        QStyle::CE_ToolBoxTabShape,
        QStyle::CE_ToolBoxTabLabel,
        QStyle::SE_ToolBoxTabContents,
    };
    ToolBoxTabElement(const QStyleOptionToolBox* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    QRectF subElementRect(QStyle::SubElement element) override;
    void update() override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

private:
    // The same option the constructor receives, typed; update() and query() do nothing useful
    // while it is null.
    const QStyleOptionToolBox* m_toolBoxOption = nullptr;
};
