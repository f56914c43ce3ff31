#pragma once

#include "style/abstractelement.h"

class QStyleOptionViewItem;

// Items of the item views: the panel with selection and alternating colours,
// the check indicator, the decoration and the text. The parts go where the
// common style puts them inside the style's inset; only the text moves away
// from the icon by the style's spacing.
class ItemViewElement : public AbstractElement
{
    Q_OBJECT

public:
    using Option = QStyleOptionViewItem;
    static constexpr ServedRequest served[] = {
        QStyle::CE_ItemViewItem,           QStyle::PE_PanelItemViewItem,
        QStyle::CT_ItemViewItem,           QStyle::SE_ItemViewItemCheckIndicator,
        QStyle::SE_ItemViewItemDecoration, QStyle::SE_ItemViewItemText,
    };
    // A delegate's size hint reads the common style's size, the rules'
    // padding and height and the option's font: nothing laid out.
    static constexpr bool sizesFromRules = true;
    ItemViewElement(const QStyleOptionViewItem* option, QuiltStyle* style, const QWidget* widget);

    void draw(QPainter* painter, int control, int complex, int primitive) override;
    void query() override;
    QSizeF sizeFromContents(const QSizeF& contents) override;
    QRectF subElementRect(QStyle::SubElement element) override;
    void update() override;
    void drawText(QPainter* painter) override;
    void drawIcon(QPainter* painter) override;
    void drawBackgroundAndBorder(QPainter* painter) override;
    void drawIndicator(QPainter* painter) override;
    QVariantMap attributes() const override;
    QStringList hints() const override;
    QString elementType(const QStyleOption* option) const override;

protected:
    std::optional<QFont> dataFont() const override;

private:
    bool hasDecoration() const;
    // Where the text is drawn: inside the item's padding.
    QRectF textPlace() const;

    // How far the text place may grow back over the padding to the item's
    // edges: the room an editor opened on the item takes, as wide as the
    // cell where nothing else stands beside the text.
    QMarginsF m_textReach;

    const QStyleOptionViewItem* m_viewOption = nullptr;

    // One element serves every item of a view in turn, so the hints and
    // attributes are rebuilt only when what they are made of changes.
    mutable QStringList m_hints;
    mutable quint32 m_hintsKey = ~0u;
    mutable QVariantMap m_attributes;
    mutable quint32 m_attributesKey = ~0u;
};
