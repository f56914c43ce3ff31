/*
 * Measures two things a spin box's size and its constrained hint depend on: the formatted end of
 * its range with the most characters, in the control's font, and the button width its style gives
 * a bare spin box. The constructor ties the control's notify signals to slots that recompute, and
 * follows the attached element for style changes. Each slot compares the new value with the old
 * and only then emits and rechecks constrained. Text is measured lazily behind a dirty flag, and
 * measurements are shared through a small per-thread cache keyed by font and text.
 */
#include "spinboxmetrics.h"

#include "element/plainstyle_p.h"
#include "element/quickattached_p.h"
#include "elementquery.h"
#include "layoutpropertygroup.h"
#include "lrucache.h"
#include "quickelement.h"
#include "stylepropertygroup.h"
#include "styleregistry.h"

#include <QtCore/QLocale>
#include <QtCore/QMetaProperty>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtQml/QJSValue>
#include <QtQml/QQmlEngine>

#include <limits>

namespace Quilt::Quick
{
namespace
{
// Looks up the property and slot by name and connects by meta-object index. A control that lacks
// the property, or whose property has no notify signal, stays unconnected without error.
void followProperty(QObject* control, const char* property, QObject* receiver, const char* slot)
{
    const QMetaObject* meta = control->metaObject();
    const int index = meta->indexOfProperty(property);
    if (index < 0 || !meta->property(index).hasNotifySignal()) {
        return;
    }
    const QMetaMethod notify = meta->property(index).notifySignal();
    const int slotIndex = receiver->metaObject()->indexOfSlot(slot);
    QMetaObject::connect(control, notify.methodIndex(), receiver, slotIndex);
}

// The texts and fonts of a window's spin boxes are few: the last ones
// measured are kept, so that a form of them lays out one text once.
struct TextRect
{
    QFont font;
    QString text;
    QRectF rect;
};

using TextRectCache = Quilt::LruCache<size_t, TextRect, 4>;

QRectF boundingRect(const QFont& font, const QString& text)
{
    // One cache per thread, so lookups need no lock.
    thread_local TextRectCache cache;
    const size_t key = qHashMulti(0, font, text);
    // The hash alone can collide, so a hit counts only when the stored font and text match too;
    // otherwise the text is measured and stored under the key.
    if (const auto entry = cache.get(key); entry && entry->text == text && entry->font == font) {
        return entry->rect;
    }
    const QRectF rect = QFontMetricsF(font).boundingRect(text);
    cache.put(key, TextRect { font, text, rect });
    return rect;
}

// The width a style gives the buttons of a spin box that has no states and
// no hints, so that the hint "constrained" cannot change its own input.
double bareIndicatorWidth(const std::shared_ptr<Quilt::Style>& style)
{
    if (!style) {
        return 0;
    }
    // Built once per thread and reused: a SpinBox element with an Indicator child, with no states
    // or hints set.
    thread_local const ElementChain chain = [] {
        auto spinBox = Quilt::Element::create();
        spinBox->setType(QStringLiteral("SpinBox"));
        auto indicator = Quilt::Element::create();
        indicator->setType(QStringLiteral("Indicator"));
        return ElementChain { spinBox, indicator };
    }();
    ElementQuery query(style);
    query.setElements(chain);
    // A style with no match, or a match without a layout group or width, yields 0, so the button
    // term drops out of the constrained check.
    if (!query.execute() || !query.properties()) {
        return 0;
    }
    const Properties::LayoutPropertyGroup* layout = query.properties()->layout();
    return layout ? layout->width().value_or(0.0) : 0.0;
}
} // namespace

SpinBoxMetrics::SpinBoxMetrics(QObject* control)
    : QObject(control)
    , m_control(control)
    , m_availableWidth(std::numeric_limits<double>::infinity())
{
    if (!control) {
        return;
    }
    followProperty(control, "from", this, "invalidateText()");
    followProperty(control, "to", this, "invalidateText()");
    followProperty(control, "font", this, "invalidateText()");
    followProperty(control, "decimals", this, "invalidateText()");
    followProperty(control, "textFromValue", this, "takeOwnFormatting()");
    followProperty(control, "spacing", this, "updateConstrained()");
    // A decimal spin box formats its ends as its own function does; only a
    // whole-number one is formatted here while it keeps the template's.
    m_ownFormatting = control->metaObject()->indexOfProperty("decimals") >= 0;
    m_element = detail::attachedObject<QuickElement>(control, true);
    if (m_element) {
        connect(m_element, &QuickElement::updated, this, &SpinBoxMetrics::followStyle);
    }
    // Reads the initial indicator width now, without waiting for an update from the element.
    followStyle();
}

SpinBoxMetrics::~SpinBoxMetrics() = default;

SpinBoxMetrics* SpinBoxMetrics::qmlAttachedProperties(QObject* object)
{
    return new SpinBoxMetrics(object);
}

double SpinBoxMetrics::availableWidth() const
{
    return m_availableWidth;
}

void SpinBoxMetrics::setAvailableWidth(double width)
{
    // An exact comparison; infinity equals infinity, so setting "no limit" twice emits once.
    if (width == m_availableWidth) {
        return;
    }
    m_availableWidth = width;
    Q_EMIT availableWidthChanged();
    updateConstrained();
}

double SpinBoxMetrics::textWidth() const
{
    // Const getters may still remeasure, through the mutable fields, when the text is dirty.
    measure();
    return m_textWidth;
}

double SpinBoxMetrics::textHeight() const
{
    measure();
    return m_textHeight;
}

double SpinBoxMetrics::indicatorWidth() const
{
    return m_indicatorWidth;
}

bool SpinBoxMetrics::constrained() const
{
    return m_constrained;
}

QString SpinBoxMetrics::measuredText() const
{
    if (!m_control) {
        return {};
    }
    // A missing property gives an invalid QVariant, which formats as 0.
    const QVariant from = m_control->property("from");
    const QVariant to = m_control->property("to");
    QString lower;
    QString upper;
    if (!m_ownFormatting) {
        // What the template's own function makes of a whole number.
        const QLocale locale;
        // Formats with zero decimals in the default locale. For example, a range of -5..100 gives
        // "-5" and "100".
        lower = locale.toString(from.toDouble(), 'f', 0);
        upper = locale.toString(to.toDouble(), 'f', 0);
    } else {
        // An application's function may return null or a number.
        const QJSValue function = m_control->property("textFromValue").value<QJSValue>();
        QQmlEngine* engine = qmlEngine(m_control);
        if (function.isCallable() && engine) {
            const QJSValue locale = engine->toScriptValue(QLocale());
            // A decimal spin box's function takes its decimals before the
            // locale.
            const QVariant decimals = m_control->property("decimals");
            const auto text = [&](const QVariant& value) {
                const QJSValue result = decimals.isValid()
                    ? function.call({ QJSValue(value.toDouble()), QJSValue(decimals.toInt()), locale })
                    : function.call({ QJSValue(value.toDouble()), locale });
                // A null or undefined result counts as empty text, so the other end is measured.
                return result.isNull() || result.isUndefined() ? QString() : result.toString();
            };
            lower = text(from);
            upper = text(to);
        }
    }
    // Compares character counts, not widths; a tie takes the upper end. In the -5..100 example, 2
    // > 3 is false, so "100" is measured.
    return lower.size() > upper.size() ? lower : upper;
}

void SpinBoxMetrics::measure() const
{
    if (!m_textDirty) {
        return;
    }
    // Cleared first, so a later call returns the cached size until a slot marks the text dirty
    // again.
    m_textDirty = false;
    const QFont font = m_control ? m_control->property("font").value<QFont>() : QFont();
    const QRectF rect = boundingRect(font, measuredText());
    m_textWidth = rect.width();
    m_textHeight = rect.height();
}

void SpinBoxMetrics::invalidateText()
{
    // Keeps the old size, so textChanged and the constrained check follow only a real change in
    // size, not every notification of from, to, font or decimals.
    const double width = m_textWidth;
    const double height = m_textHeight;
    m_textDirty = true;
    measure();
    if (width != m_textWidth || height != m_textHeight) {
        Q_EMIT textChanged();
        updateConstrained();
    }
}

void SpinBoxMetrics::takeOwnFormatting()
{
    // Never cleared again. Each later change of the function comes back through this slot and
    // remeasures with it.
    m_ownFormatting = true;
    invalidateText();
}

void SpinBoxMetrics::updateConstrained()
{
    const double spacing = m_control ? m_control->property("spacing").toDouble() : 0.0;
    // Example: text 40, buttons 20 each and spacing 6 need 40 + 40 + 12 = 92. An available width
    // of 90 is then constrained; 92 is not, because the test is strict.
    const bool constrained = textWidth() + 2 * m_indicatorWidth + 2 * spacing > m_availableWidth;
    if (constrained != m_constrained) {
        m_constrained = constrained;
        Q_EMIT constrainedChanged();
    }
}

void SpinBoxMetrics::followStyle()
{
    // Without an attached element, or while it has no style, the default style is measured.
    std::shared_ptr<Quilt::Style> style = m_element ? m_element->style() : nullptr;
    if (!style) {
        style = Quilt::Quick::defaultStyle();
    }
    // Stops when this is the style already followed, so an update from the element that keeps its
    // style does not requery.
    if (!style || (style == m_style.lock() && !m_style.expired())) {
        return;
    }
    m_style = style;
    const double width = bareIndicatorWidth(style);
    if (width != m_indicatorWidth) {
        m_indicatorWidth = width;
        Q_EMIT indicatorWidthChanged();
        updateConstrained();
    }
}
} // namespace Quilt::Quick
