#pragma once

#include <Quilt/properties.h>

#include "positionersource.h"
#include "quickevents.h"
#include "quickimplglobal.h"

#include <QEvent>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace Quilt::Quick
{
// How a positioner places one item: which style group aligns it, overrides of
// that alignment, a minimum size, or the item's children in its place.
class QUILT_QUICK_EXPORT PositionedItem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(PositionedItem)
    QML_UNCREATABLE("Attached Property")

    // Read when the item is added to a positioner, and only then.
    Q_PROPERTY(bool positionChildren READ positionChildren WRITE setPositionChildren FINAL)
    Q_PROPERTY(Quilt::Quick::PositionerSource::Source source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(Quilt::Properties::Alignment horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment
                   RESET resetHorizontalAlignment NOTIFY horizontalAlignmentChanged FINAL)
    Q_PROPERTY(Quilt::Properties::Alignment verticalAlignment READ verticalAlignment WRITE setVerticalAlignment RESET
                   resetVerticalAlignment NOTIFY verticalAlignmentChanged FINAL)
    Q_PROPERTY(double minimumWidth READ minimumWidth WRITE setMinimumWidth RESET resetMinimumWidth NOTIFY
                   minimumWidthChanged FINAL)
    Q_PROPERTY(double minimumHeight READ minimumHeight WRITE setMinimumHeight RESET resetMinimumHeight NOTIFY
                   minimumHeightChanged FINAL)
    // The size the item is counted at in place of its own implicit size, for
    // an item whose implicit size cannot be set (a text input's follows its
    // text); negative where the item's own counts.
    Q_PROPERTY(double implicitWidth READ implicitWidth WRITE setImplicitWidth RESET resetImplicitWidth NOTIFY
                   implicitWidthChanged FINAL)
    Q_PROPERTY(double implicitHeight READ implicitHeight WRITE setImplicitHeight RESET resetImplicitHeight NOTIFY
                   implicitHeightChanged FINAL)

public:
    explicit PositionedItem(QObject* parent = nullptr);
    ~PositionedItem() override;

    static PositionedItem* qmlAttachedProperties(QObject* object);

    bool positionChildren() const;
    void setPositionChildren(bool positionChildren);
    PositionerSource::Source source() const;
    void setSource(PositionerSource::Source source);
    Properties::Alignment horizontalAlignment() const;
    void setHorizontalAlignment(Properties::Alignment alignment);
    void resetHorizontalAlignment();
    Properties::Alignment verticalAlignment() const;
    void setVerticalAlignment(Properties::Alignment alignment);
    void resetVerticalAlignment();
    double minimumWidth() const;
    void setMinimumWidth(double width);
    void resetMinimumWidth();
    double minimumHeight() const;
    void setMinimumHeight(double height);
    void resetMinimumHeight();
    double implicitWidth() const;
    void setImplicitWidth(double width);
    void resetImplicitWidth();
    double implicitHeight() const;
    void setImplicitHeight(double height);
    void resetImplicitHeight();

    // The item's implicit size, with what is set here in place of its own.
    static QSizeF implicitSizeOf(const QQuickItem* item, const PositionedItem* positioned);

    bool event(QEvent* event) override;

Q_SIGNALS:
    void sourceChanged();
    void horizontalAlignmentChanged();
    void verticalAlignmentChanged();
    void minimumWidthChanged();
    void minimumHeightChanged();
    void implicitWidthChanged();
    void implicitHeightChanged();

private:
    void notifyChange();
    void setSize(double& field, double value, void (PositionedItem::*changed)());

    bool m_positionChildren = false;
    PositionerSource::Source m_source = PositionerSource::Source::Layout;
    Properties::Alignment m_horizontalAlignment = Properties::Alignment::Unspecified;
    Properties::Alignment m_verticalAlignment = Properties::Alignment::Unspecified;
    double m_minimumWidth = -1;
    double m_minimumHeight = -1;
    double m_implicitWidth = -1;
    double m_implicitHeight = -1;
};
} // namespace Quilt::Quick
