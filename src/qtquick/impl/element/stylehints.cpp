/*
 * Attached QML hints for one object. Each setter stores the value and then calls update(), which
 * sends a StyleHintsChangedEvent to the hints object and emits updated; only after that does the
 * setter emit the property's own change signal. Every StyleHints filters the events of the
 * platform plug-in object, so an animation speed change goes through the same update path.
 * StyleHintsReader instances sit in one process-wide list and share one revision counter. A real
 * change to useAlternatingColors bumps that counter and announces it to every reader still alive.
 */
#include "stylehints.h"

#include <QtCore/QCoreApplication>
#include <QtQml/qqml.h>

#include "platformplugin.h"
#include "styleregistry.h"

namespace Quilt::Quick
{
StyleHints::StyleHints(QObject* attachee)
    : QObject(attachee)
{
    // With no platform plug-in nothing is filtered, and animationSpeedMultiplier stays at 1.0 for
    // the life of this object.
    if (auto platform = StyleRegistry::instance()->platform()) {
        platform->installEventFilter(this);
    }
    // Runs once at construction, so anything that handles StyleHintsChangedEvent sees the new
    // object before any hint is set.
    update();
}

StyleHints::~StyleHints() = default;

StyleHints* StyleHints::qmlAttachedProperties(QObject* object)
{
    // Each call makes a new object parented to the attachee, so it is destroyed with the attachee.
    return new StyleHints(object);
}

template<typename T> void StyleHints::set(T& field, const T& value, void (StyleHints::*changed)())
{
    // An equal value returns before update(), so a write that changes nothing sends no event and
    // emits no signal.
    if (field == value) {
        return;
    }
    field = value;
    update();
    Q_EMIT(this->*changed)();
}

bool StyleHints::useAlternatingColors() const
{
    return m_useAlternatingColors;
}

void StyleHints::setUseAlternatingColors(bool use)
{
    // This early return keeps the shared revision from moving on a write that changes nothing.
    // set() would skip its own work, but the reader call below would still run.
    if (use == m_useAlternatingColors) {
        return;
    }
    set(m_useAlternatingColors, use, &StyleHints::useAlternatingColorsChanged);
    // Runs after this object's own updated and useAlternatingColorsChanged signals have been
    // emitted.
    StyleHintsReader::alternatingColorsChanged();
}

bool StyleHints::showFramedBackground() const
{
    return m_showFramedBackground;
}

void StyleHints::setShowFramedBackground(bool show)
{
    set(m_showFramedBackground, show, &StyleHints::showFramedBackgroundChanged);
}

int StyleHints::tickMarkStepSize() const
{
    return m_tickMarkStepSize;
}

void StyleHints::setTickMarkStepSize(int size)
{
    set(m_tickMarkStepSize, size, &StyleHints::tickMarkStepSizeChanged);
}

QString StyleHints::iconName() const
{
    return m_iconName;
}

void StyleHints::setIconName(const QString& name)
{
    set(m_iconName, name, &StyleHints::iconNameChanged);
}

QUrl StyleHints::iconSource() const
{
    return m_iconSource;
}

void StyleHints::setIconSource(const QUrl& source)
{
    set(m_iconSource, source, &StyleHints::iconSourceChanged);
}

bool StyleHints::spellCheckEnabled() const
{
    return m_spellCheckEnabled;
}

void StyleHints::setSpellCheckEnabled(const bool& enabled)
{
    set(m_spellCheckEnabled, enabled, &StyleHints::spellCheckEnabledChanged);
}

double StyleHints::animationSpeedMultiplier() const
{
    auto platform = StyleRegistry::instance()->platform();
    return platform ? platform->animationSpeedMultiplier() : 1.0;
}

void StyleHints::update()
{
    StyleHintsChangedEvent event;
    // Delivered synchronously to this object, so every handler has run before updated is emitted.
    QCoreApplication::sendEvent(this, &event);
    Q_EMIT updated();
}

bool StyleHints::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == AnimationSpeedMultiplierChangedEvent::s_type) {
        Q_EMIT animationSpeedMultiplierChanged();
        update();
        // Returning false lets the platform object still receive the event.
        return false;
    }
    return QObject::eventFilter(watched, event);
}

int StyleHintsReader::s_revision = 0;

StyleHintsReader::StyleHintsReader(QObject* parent)
    : QObject(parent)
{
    readers().append(this);
}

StyleHintsReader::~StyleHintsReader()
{
    readers().removeOne(this);
}

QList<StyleHintsReader*>& StyleHintsReader::readers()
{
    // Never destroyed: an engine left to the end of the process may still
    // destroy its reader after static destruction.
    static auto* list = new QList<StyleHintsReader*>;
    return *list;
}

int StyleHintsReader::revision() const
{
    return s_revision;
}

bool StyleHintsReader::useAlternatingColors(QObject* object) const
{
    // Asking with false below returns only an attached object that already exists, and null
    // otherwise; a null result or a null object reads as false.
    const auto function = reinterpret_cast<QQmlAttachedPropertiesFunc>(&StyleHints::qmlAttachedProperties);
    const auto* hints
        = object ? qobject_cast<StyleHints*>(qmlAttachedPropertiesObject(object, function, false)) : nullptr;
    return hints && hints->useAlternatingColors();
}

void StyleHintsReader::alternatingColorsChanged()
{
    ++s_revision;
    // A reader may go while another's bindings run.
    const QList<StyleHintsReader*> current = readers();
    for (StyleHintsReader* reader : current) {
        // Skips any reader destroyed by the bindings of an earlier reader while this loop runs.
        if (readers().contains(reader)) {
            Q_EMIT reader->revisionChanged();
        }
    }
}
} // namespace Quilt::Quick
