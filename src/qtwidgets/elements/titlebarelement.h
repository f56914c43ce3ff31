/*
 * Declares the element for title bars that widgets paint themselves. It answers the title bar
 * complex control and three title bar metrics for a QStyleOptionTitleBar, and keeps a typed copy
 * of the option pointer beside the base element's plain one.
 */
#pragma once

#include "style/abstractelement.h"

class QStyleOptionTitleBar;

// The title bars that widgets paint themselves (MDI sub-windows): panel,
// title, window icon and the buttons with their symbolic icons.
class TitleBarElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionTitleBar;
    // These are the one control and the three metrics this element lists as its own, all read from
    // a title bar option.
    static constexpr ServedRequest served[] = {
        QStyle::CC_TitleBar,
        QStyle::PM_TitleBarHeight,
        QStyle::PM_TitleBarButtonIconSize,
        QStyle::PM_TitleBarButtonSize,
    };
    TitleBarElement(const QStyleOptionTitleBar* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    QRectF subControlRect(QStyle::SubControl control) override;
    double pixelMetric(QStyle::PixelMetric metric) override;
    void update() override;
    QStringList hints() const override;
    Quilt::Element::States states() const override;
    void updateSubElementNames() override;
    QString elementType(const QStyleOption* option) const override;
    SubElementLayout layout(const Quilt::ElementChain& chain, const QStyleOption* option,
                            const QStringList& names) override;

private:
    bool showsTitle() const;

    // The same option the constructor receives, typed as a title bar option; it stays null only if
    // no option was given.
    const QStyleOptionTitleBar* m_titleBarOption = nullptr;
};
