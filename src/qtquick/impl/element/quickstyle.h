#pragma once

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQml/qqmlregistration.h>
#include <QtQuickControls2/QQuickAttachedPropertyPropagator>

#include <array>
#include <memory>
#include <vector>

#include "quickevents.h"
#include "quickimplglobal.h"
#include "stylepropertygroupquick.h"

class QQmlEngine;

namespace Quilt
{
class Color;
class ColorSubstitution;
class ElementQuery;
} // namespace Quilt

namespace Quilt::Quick
{
class QuickElement;
class QuickStyle;
class StyleApplier;

// Hears change signals of the item a Style is attached to through that
// Style (QuickStyle::listen()).
class QUILT_QUICK_EXPORT ControlSignalListener
{
public:
    // `signal` is the signal's method index.
    virtual void controlSignal(int signal) = 0;

protected:
    ControlSignalListener() = default;
    // Stops listening, so that no signal reaches a listener that is gone.
    ~ControlSignalListener();
    Q_DISABLE_COPY_MOVE(ControlSignalListener)

    // Stops listening to every signal of the item it listened to.
    void stopListeningToSignals();

private:
    friend class QuickStyle;
    // The Style listened through, null once it is gone.
    QuickStyle* m_signalSource = nullptr;
};

// The attached `Style`: the resolved properties of the item's own Element, or
// of the nearest enclosing one, as values that QML binds to.
class QUILT_QUICK_EXPORT QuickStyle : public QQuickAttachedPropertyPropagator
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::StylePropertyGroupQuick* properties READ properties CONSTANT FINAL)
    Q_PROPERTY(QString applied READ applied WRITE setApplied FINAL)
    Q_PROPERTY(QFont shownFont READ shownFont NOTIFY shownFontChanged FINAL)
    QML_NAMED_ELEMENT(Style)
    QML_UNCREATABLE("Attached Property")
    QML_ATTACHED(QuickStyle)

public:
    // The values a Style writes onto its item itself, each time its result
    // changes, so that the item needs no binding of its own for them. QML
    // names them in a string ("padding insets spacing font"): a string is
    // assigned as it stands, where a combination of flags would need a
    // binding on every item.
    enum AppliedValue
    {
        Padding = 0x1, // leftPadding, rightPadding, topPadding, bottomPadding
        Insets = 0x2, // leftInset, rightInset, topInset, bottomInset
        Spacing = 0x4,
        Font = 0x8,
        // A button's icon: name, source, width, height and colour, each on
        // its own, so that an Action's icon still fills what the style leaves.
        Icon = 0x10,
        // `color` from the text colour: for items whose default colour is
        // the one to show where the style gives none.
        Color = 0x20,
    };
    Q_DECLARE_FLAGS(AppliedValues, AppliedValue)

    QuickStyle(QQmlEngine* engine, QObject* attachee);
    ~QuickStyle() override;

    static QuickStyle* qmlAttachedProperties(QObject* object);

    void update();

    StylePropertyGroupQuick* properties() const;
    // What `properties` shows, for C++ readers that need no QML values.
    const Properties::StylePropertyGroup* shownProperties() const { return m_shown.get(); }
    QQmlEngine* engine() const;
    // The query of the element followed, null when it follows none.
    Quilt::ElementQuery* query() const;
    QuickElement* element() const;
    void setElement(QuickElement* element);
    // What a colour of the result is drawn in: resolved now, under the
    // palette in effect for the element's item (see
    // QuickElement::colorSubstitution()).
    QColor resolveColor(const Quilt::Color& color) const;
    // The substitution resolveColor() resolves with; null for none.
    std::shared_ptr<const Quilt::ColorSubstitution> colorSubstitution() const;
    QString applied() const;
    // Meant to be chosen once, by the item's own document: a change starts
    // afresh, leaving the values written so far where they are.
    void setApplied(const QString& values);
    AppliedValues appliedValues() const;
    // The font the item shows where its font is applied, with the parts
    // that the application or the style set marked as set; a plain font
    // elsewhere. An item inside that must show the same font, the style's
    // parts included (a control's content item, a view's entries), is given
    // this one: given `font` itself, it would keep only the parts the item
    // was given and fill the others from its own defaults.
    QFont shownFont();
    void setAppliedValues(AppliedValues values);
    // An item besides its own that paints from this Style (a control's
    // styled background): sent what the item is sent, just before it. One
    // such item, null for none; a second listens as an event filter, which
    // would give every control's Style a block of extra object data.
    QObject* painter() const { return m_painter; }
    void setPainter(QObject* painter) { m_painter = painter; }

    // The parts of a control that follow its change signals (its content
    // item, the applier, its element) hear them through the control's Style:
    // one connection per signal for all of them, where each part's own
    // connections would make every row of a view several of the same.
    // Listeners hear a signal in the order they asked for it; one that
    // starts listening while the signal is emitted hears its next emission,
    // one that stops hears no more, as with connections of their own.
    // A listener listens through one Style at a time, and asks for each
    // signal once.
    void listen(ControlSignalListener* listener, int signal);
    // Every signal the listener hears through this Style.
    void stopListening(ControlSignalListener* listener);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void attachedParentChange(QQuickAttachedPropertyPropagator* newParent,
                              QQuickAttachedPropertyPropagator* oldParent) override;

Q_SIGNALS:
    void updated();
    void shownFontChanged();

private Q_SLOTS:
    void controlSignalEmitted();

private:
    struct Listening
    {
        ControlSignalListener* listener;
        int signal;
        // Taken from m_listenSerial as the listener asked.
        quint32 serial;
    };

    QuickElement* findElement() const;
    void show(std::shared_ptr<const Properties::StylePropertyGroup> result);

    // Made when QML first reads it: items that paint from the raw result
    // (every styled rectangle has a Style of its own) never need the tree.
    mutable std::unique_ptr<StylePropertyGroupQuick> m_properties;
    QPointer<QuickElement> m_element;
    QPointer<QQmlEngine> m_engine;
    std::unique_ptr<StyleApplier> m_applier;
    QString m_applied;
    // What the tree shows. Held here, since the element's query and the
    // result cache may both let go of it while the tree still points into it.
    std::shared_ptr<const Properties::StylePropertyGroup> m_shown;
    // Not owned: the item takes itself out before it goes.
    QObject* m_painter = nullptr;
    std::vector<Listening> m_listening;
    // The signals connected to controlSignalEmitted(), kept while the Style
    // lives: bits by method index, where the controls' signals fall, and any
    // past them in a list.
    std::array<quint64, 4> m_connectedBits {};
    std::vector<int> m_connectedBeyond;
    quint32 m_listenSerial = 0;
    int m_dispatching = 0;
    // Whether an entry was emptied while a signal was dispatched.
    bool m_listeningEmptied = false;
    bool m_inert = false;
    bool m_initializing = false;
    // Whether the last query of the element matched nothing: the painters
    // were told so and must hear of a match again, even of the same result.
    bool m_unmatched = false;
};
} // namespace Quilt::Quick

Q_DECLARE_OPERATORS_FOR_FLAGS(Quilt::Quick::QuickStyle::AppliedValues)
