#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <optional>

class QObject;
class QWidget;

// The dynamic property that keeps a widget's member list (the element types of
// its ancestors and its own), written when the style polishes the widget.
inline constexpr char MemberListProperty[] = "_quilt_member_list";
// The dynamic property that keeps the side of its main window a dock widget
// was last put at, as its dockLocationChanged() told (a Qt::DockWidgetArea).
// Asking the main window instead is unsafe while it is being destroyed, and
// its docks' contents are still repainted then.
inline constexpr char DockAreaProperty[] = "_quilt_dock_area";

// What the elements read from a widget's dynamic properties, read once per
// widget: a property read by name walks the object's list of names, and every
// request of a paint would otherwise do it again. An entry is dropped when a
// dynamic property of its object changes, when the object is reparented and
// when the style polishes it.
struct WidgetFacts
{
    QPointer<const QObject> guard;
    // The element types of the widget and its ancestors: the list written at
    // polish, else the one worked out from the parent chain. Empty for an
    // object that is not a widget.
    QStringList memberNames;
    bool highlightNeutral = false;
    // The halcyon frame properties, invalid where unset.
    QVariant forceFrame;
    QVariant bordersSides;
    // For a dock widget, where its main window holds it (DockAreaProperty).
    Qt::DockWidgetArea dockArea = Qt::NoDockWidgetArea;
};

// Never null for a non-null object; the reference stays valid until the next
// call or the next change of the table.
const WidgetFacts* widgetFacts(const QObject* object);
void forgetWidgetFacts(const QObject* object);
void forgetAllWidgetFacts();
// The element types of a widget and its QObject ancestors, outermost first;
// what the elements' chains are built from.
QStringList memberListForWidget(const QWidget* widget);

// Changes whenever facts are forgotten: what was worked out from any
// widget's facts holds while it stays the same.
quint64 widgetFactsStamp();

// Counts the changes that every element must answer anew for: another
// application palette, font or layout direction, a window activated or
// deactivated, a style made, polished or gone.
quint64 styleGeneration();
void advanceStyleGeneration();
// The same count without the windows' activations, which reach an answer
// only through its widget's window (the "inactive" hint, the palette's
// colour group): what keeps that window's activation among its inputs holds
// across other windows' switches. Advancing the style generation advances
// this one too.
quint64 styleGenerationApartFromActivation();
void advanceActivationGeneration();

// Whether `window` is the active window, asked again only after an
// activation event has advanced the style generation: the widgets of a
// layout ask it of their few windows on every request.
bool isActiveWindow(const QWidget* window);
