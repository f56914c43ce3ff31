#pragma once

#include "style/abstractelement.h"

#include <QStyleOption>

// The title bar of dock widgets: panel, title, the places of the close and
// float buttons, the frame width and the buttons' icons.
class DockWidgetElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionDockWidget;
    static constexpr ServedRequest served[] = {
        QStyle::CE_DockWidgetTitle,        QStyle::SE_DockWidgetCloseButton, QStyle::SE_DockWidgetFloatButton,
        QStyle::SE_DockWidgetTitleBarText, QStyle::SE_DockWidgetIcon,        QStyle::PM_DockWidgetFrameWidth,
        QStyle::SP_TitleBarCloseButton,    QStyle::SP_TitleBarNormalButton,  QStyle::SP_DockWidgetCloseButton,
    };
    DockWidgetElement(const QStyleOptionDockWidget* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    QRectF subElementRect(QStyle::SubElement element) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    QIcon standardIcon(QStyle::StandardPixmap pixmap) override;
    void update() override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;

private:
    const QStyleOptionDockWidget* m_dockOption = nullptr;
    // A vertical title bar is laid out along its length, as a horizontal one
    // would be, in `m_along` (the option with its rectangle turned); its
    // places are turned into the bar's, and its title is drawn turned.
    bool m_vertical = false;
    QStyleOptionDockWidget m_along;
    SubElementLayout m_alongLayout;
};
