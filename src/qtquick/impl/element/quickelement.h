#pragma once

#include <QtCore/QEvent>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQml/QJSValue>
#include <QtQml/QQmlListProperty>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <QtQuickControls2/QQuickAttachedPropertyPropagator>

#include <memory>

#include <Quilt/element.h>

#include "elementhint.h"
#include "quickevents.h"
#include "quickimplglobal.h"
#include "statesgroup.h"

namespace Quilt
{
class ColorSubstitution;
class ElementQuery;
class Style;
} // namespace Quilt

namespace Quilt::Quick
{
class QuickElementPrivate;

// The attached `Element`: how an item describes itself to the style engine.
// Once complete it re-queries synchronously on every change of its
// description, of its style or of its attached parent, and then has every
// attached child re-query, since their chains contain it.
class QUILT_QUICK_EXPORT QuickElement : public QQuickAttachedPropertyPropagator, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Quilt::Quick::QuickElement* parentElement READ parentElement NOTIFY updated FINAL)
    Q_PROPERTY(QString styleId READ styleId WRITE setStyleId NOTIFY styleIdChanged FINAL)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged FINAL)
    Q_PROPERTY(QString elementId READ elementId WRITE setElementId NOTIFY elementIdChanged FINAL)
    Q_PROPERTY(Quilt::Quick::StatesGroup* states READ states CONSTANT FINAL)
    Q_PROPERTY(QString stateProperties READ stateProperties WRITE setStateProperties FINAL)
    Q_PROPERTY(QQmlListProperty<Quilt::Quick::ElementHint> hints READ hints NOTIFY hintsChanged FINAL)
    Q_PROPERTY(QJSValue hintFlags READ hintFlags WRITE setHintFlags NOTIFY hintFlagsChanged FINAL)
    Q_PROPERTY(QStringList activeHints READ activeHints NOTIFY hintsChanged FINAL)
    Q_PROPERTY(
        QQmlListProperty<Quilt::Quick::ElementAttribute> attributes READ attributes NOTIFY attributesChanged FINAL)
    Q_PROPERTY(QObject* button READ button WRITE setButton NOTIFY buttonChanged FINAL)
    QML_NAMED_ELEMENT(Element)
    QML_UNCREATABLE("Attached property")
    QML_ATTACHED(QuickElement)

public:
    explicit QuickElement(QObject* attachee);
    ~QuickElement() override;

    static QuickElement* qmlAttachedProperties(QObject* object);

    void update();
    // Queries with the description as it stands, before completion, for a
    // Style read by bindings that run before it: they get the values on their
    // first run instead of undefined and a second run. Completion queries
    // again, and only values that differ are announced then.
    void queryAhead();
    void updateHints();
    void updateAttributes();
    void updateStyleFromParent();

    QString styleId() const;
    void setStyleId(const QString& styleId);
    std::shared_ptr<Quilt::Style> style() const;
    void setStyle(const std::shared_ptr<Quilt::Style>& style);

    QString type() const;
    void setType(const QString& type);
    QString elementId() const;
    void setElementId(const QString& elementId);

    QQmlListProperty<ElementHint> hints();
    QQmlListProperty<ElementAttribute> attributes();
    // Hints by name, each on while its value is true: one map where `hints`
    // needs an object per hint. A control declares here the hints it always
    // has; an entry of `hints` with the same name wins over its flag.
    // In the order the map names them, as `activeHints` lists them.
    QJSValue hintFlags() const;
    void setHintFlags(const QJSValue& flags);
    // The first entry of `hints` with exactly this name, else null. A name
    // only `hintFlags` holds gets its entry here, on first demand, which from
    // then on decides the hint in the flag's place.
    Q_INVOKABLE QObject* hint(const QString& name) const;
    QStringList activeHints() const;

    // The button (an AbstractButton) this element describes: the element
    // carries the hint "with-icon" while it has an icon (a name or a
    // source) and the attribute "display" for its display mode, as an
    // `ElementHint` and a `ButtonDisplayAttribute` of its own would, without
    // an object of each for every row of a view. Entries of `hints` and
    // `attributes` of the same names win. Read through `hints`,
    // `attributes` or `hint()`, the entries are made then, and follow the
    // button from then on.
    QObject* button() const;
    void setButton(QObject* button);

    StatesGroup* states() const;
    void setActiveStates(Quilt::Element::States states);
    // States that the item's own boolean properties give, by name, each
    // followed through its change signal instead of a binding of its own:
    // "hovered enabled pressed:down" reads `hovered`, `enabled` and, for
    // the pressed state, `down`. Names are those of `states`; a name the
    // item lacks is left out with a warning.
    QString stateProperties() const;
    void setStateProperties(const QString& properties);

    // Null before the first update (or a query ahead of completion) and while
    // there is no style.
    Quilt::ElementQuery* query() const;
    std::shared_ptr<Quilt::Element> element() const;
    QuickElement* parentElement() const;
    bool isCompleted() const;
    // How the style's colours are drawn under the palette of the item,
    // window or popup this element is attached to: null while that palette
    // is the one the style published, else the colours of the roles the
    // application changed in it (set on the window, a parent, a popup or
    // the item itself) in place of the scheme colours the style published
    // as those roles. Followed from completion on: a change is announced to
    // the Styles that follow this element as a change of their colours.
    std::shared_ptr<const Quilt::ColorSubstitution> colorSubstitution() const;

    void classBegin() override;
    void componentComplete() override;

    void attachedParentChange(QQuickAttachedPropertyPropagator* newParent,
                              QQuickAttachedPropertyPropagator* oldParent) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void styleIdChanged();
    void typeChanged();
    void elementIdChanged();
    void hintsChanged();
    void hintFlagsChanged();
    void attributesChanged();
    void buttonChanged();
    void updated();

private Q_SLOTS:
    void readStateProperties();
    void followPalette();
    void readButton();

private:
    friend class QuickElementPrivate;
    friend class DetachedItemListener;
    // Queries again once an item taken out of its scene has a parent again.
    void reattach();

    std::unique_ptr<QuickElementPrivate> d;
};
} // namespace Quilt::Quick
