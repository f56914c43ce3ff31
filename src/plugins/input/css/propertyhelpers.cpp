/*
 * Implements the reading helpers that the property handlers share. PropertyMatcher decides, by
 * comparing names without regard to case, which case of a dispatch table takes a property. The
 * value readers fetch a value by index and give null or nullopt when it is missing or of another
 * kind. The conversions turn parser values into enumerations, colours and lengths, and report what
 * they cannot read through DeclarationNotes: a per-thread stack of collectors in which only the
 * innermost live one receives notes, and with none alive the notes are dropped.
 */
#include "propertyhelpers.h"

#include <QByteArray>

namespace Quilt::Css
{
PropertyMatcher::PropertyMatcher(Mode mode, const QStringList& patterns)
    : m_mode(mode)
    , m_patterns(patterns)
{ }

PropertyMatcher PropertyMatcher::exact(const QString& name)
{
    return PropertyMatcher(Mode::Exact, { name });
}

PropertyMatcher PropertyMatcher::list(const QStringList& names)
{
    return PropertyMatcher(Mode::List, names);
}

// The prefix and suffix matchers hold exactly one pattern, which matches() reads with constFirst.
PropertyMatcher PropertyMatcher::prefix(const QString& text)
{
    return PropertyMatcher(Mode::Prefix, { text });
}

PropertyMatcher PropertyMatcher::suffix(const QString& text)
{
    return PropertyMatcher(Mode::Suffix, { text });
}

bool PropertyMatcher::matches(const QString& name) const
{
    // Exact and List share one loop, since an exact matcher is a list of one name; "Color" matches
    // exact("color").
    switch (m_mode) {
    case Mode::Exact:
    case Mode::List:
        for (const QString& pattern : m_patterns) {
            if (name.compare(pattern, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    case Mode::Prefix:
        return name.startsWith(m_patterns.constFirst(), Qt::CaseInsensitive);
    case Mode::Suffix:
        return name.endsWith(m_patterns.constFirst(), Qt::CaseInsensitive);
    }
    // Reached only for a mode value outside the enumeration.
    return false;
}

namespace
{
// Loading runs in one thread, but a style may be loaded in any.
thread_local DeclarationNotes* currentNotes = nullptr;
} // namespace

// Pushes this collector: it remembers the innermost one before it and takes its place. Collectors
// must therefore end in the reverse order of their creation, because each destructor restores the
// one it replaced.
DeclarationNotes::DeclarationNotes()
    : m_outer(currentNotes)
{
    currentNotes = this;
}

DeclarationNotes::~DeclarationNotes()
{
    currentNotes = m_outer;
}

// A note goes to the innermost collector only, so an outer collector receives none while an inner
// one is alive.
void DeclarationNotes::add(const QString& note)
{
    if (currentNotes) {
        currentNotes->m_notes.append(note);
    }
}

QString propertyName(const cssparser::Property& property)
{
    return QString::fromStdString(property.name);
}

namespace
{
// The key names in declaration order, joined by ", ", so that the note shows every keyword the
// property takes.
QString keyList(const QMetaEnum& metaEnum)
{
    QStringList keys;
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        keys.append(QString::fromLatin1(metaEnum.key(i)));
    }
    return keys.join(QLatin1String(", "));
}
} // namespace

int enumFromName(const QMetaEnum& metaEnum, std::string_view name)
{
    // The copy by size gives qstrnicmp a terminated string even when the view is not; removing
    // every '-' lets "visual-focus" compare as "visualfocus".
    QByteArray bare(name.data(), qsizetype(name.size()));
    bare.removeIf([](char c) { return c == '-'; });
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        const char* key = metaEnum.key(i);
        // Only the name's length is compared, so any key that begins with the name matches; a name
        // longer than the key fails at the key's terminator.
        if (qstrnicmp(key, bare.constData(), size_t(bare.size())) == 0) {
            return metaEnum.value(i);
        }
    }
    DeclarationNotes::add(QStringLiteral("\"%1\" begins no keyword it takes (%2)")
                              .arg(QString::fromUtf8(name.data(), qsizetype(name.size())), keyList(metaEnum)));
    // keywordAt keeps this -1 as the enumeration's value instead of dropping it.
    return -1;
}

bool isKeyword(const cssparser::Value& value, const QString& word)
{
    // Only a string counts, so a url or a number whose text reads the same is never a keyword.
    if (value.kind() != cssparser::ValueKind::String) {
        return false;
    }
    const std::string* text = value.text();
    return text && QString::fromStdString(*text).compare(word, Qt::CaseInsensitive) == 0;
}

Color convertColor(const cssparser::Color& color)
{
    using cssparser::ColorOperation;
    // The channels are passed through unchanged; a custom colour keeps its source name and its
    // arguments, converted to QString.
    if (const auto* rgba = std::get_if<cssparser::Rgba>(&color.data)) {
        return Color::rgba(rgba->red, rgba->green, rgba->blue, rgba->alpha);
    }
    if (const auto* custom = std::get_if<cssparser::CustomColor>(&color.data)) {
        QStringList arguments;
        arguments.reserve(qsizetype(custom->arguments.size()));
        for (const std::string& argument : custom->arguments) {
            arguments.append(QString::fromStdString(argument));
        }
        return Color::custom(QString::fromStdString(custom->source), arguments);
    }
    // Any other alternative of the variant gives Color().
    const auto* modified = std::get_if<cssparser::ModifiedColor>(&color.data);
    if (!modified) {
        return Color();
    }
    // A missing operand becomes Color(), so an incomplete modification still gives a colour.
    // Nested modified colours convert by recursion.
    const auto operand = [](const std::shared_ptr<const cssparser::Color>& c) {
        return c ? convertColor(*c) : Color();
    };
    switch (modified->operation) {
    case ColorOperation::Set:
        return Color::set(operand(modified->base), modified->red, modified->green, modified->blue, modified->alpha);
    case ColorOperation::Add:
        return Color::add(operand(modified->base), operand(modified->second));
    case ColorOperation::Subtract:
        return Color::subtract(operand(modified->base), operand(modified->second));
    case ColorOperation::Multiply:
        return Color::multiply(operand(modified->base), operand(modified->second));
    case ColorOperation::Mix:
        return Color::mix(operand(modified->base), operand(modified->second), double(modified->amount));
    // None falls through to the Color() at the end.
    case ColorOperation::None:
        break;
    }
    return Color();
}

Color colorFromValue(const cssparser::Value& value)
{
    if (const cssparser::Color* color = value.color()) {
        return convertColor(*color);
    }
    if (value.kind() != cssparser::ValueKind::None) {
        const std::string* text = value.text();
        DeclarationNotes::add(
            text ? QStringLiteral("\"%1\" is no colour and is read as none").arg(QString::fromStdString(*text))
                 : QStringLiteral("a colour is wanted here; the value is read as none"));
    }
    return Color();
}

double dimensionIn(const cssparser::Value& value, cssparser::Unit unit)
{
    const cssparser::Dimension* dimension = value.dimension();
    if (dimension && dimension->unit == unit) {
        return double(dimension->number);
    }
    // A zero needs no unit, in CSS as here; an empty value is a handler's
    // stand-in for one its property leaves out.
    const std::int32_t* integer = value.integer();
    // A zero reads as 0 without a note whatever its form, e.g. "0" or "0em" where px is wanted,
    // and so does an empty value.
    if ((integer && *integer == 0) || (dimension && dimension->number == 0.0f)
        || value.kind() == cssparser::ValueKind::None) {
        return 0.0;
    }
    // For px, "12" (an integer) gives the note "as in 12px", while "5em" gives "written in px
    // here". For any other unit, every mismatch gives the plain-number note.
    if (unit == cssparser::Unit::Px) {
        DeclarationNotes::add(integer || (dimension && dimension->unit == cssparser::Unit::Number)
                                  ? QStringLiteral("a length needs its unit, as in %1px, and is read as 0")
                                        .arg(integer ? QString::number(*integer) : QString::number(dimension->number))
                                  : QStringLiteral("a length is written in px here; the value is read as 0"));
    } else {
        DeclarationNotes::add(QStringLiteral("a plain number is wanted here; the value is read as 0"));
    }
    return 0.0;
}

const cssparser::Value* valueAt(const cssparser::Property& property, std::size_t index)
{
    // An index past the end gives nullptr rather than reading outside the vector.
    return index < property.values.size() ? &property.values[index] : nullptr;
}

const std::string* rawTextAt(const cssparser::Property& property, std::size_t index)
{
    const cssparser::Value* value = valueAt(property, index);
    return value ? value->text() : nullptr;
}

std::optional<QString> textAt(const cssparser::Property& property, std::size_t index)
{
    // nullopt both when there is no value at the index and when the value there has no text.
    const std::string* text = rawTextAt(property, index);
    if (!text) {
        return std::nullopt;
    }
    return QString::fromStdString(*text);
}

std::optional<std::int32_t> integerAt(const cssparser::Property& property, std::size_t index)
{
    const cssparser::Value* value = valueAt(property, index);
    // Only an integer value gives a number; a dimension such as 3px gives nullopt.
    const std::int32_t* integer = value ? value->integer() : nullptr;
    if (!integer) {
        return std::nullopt;
    }
    return *integer;
}

const cssparser::Dimension* dimensionAt(const cssparser::Property& property, std::size_t index)
{
    const cssparser::Value* value = valueAt(property, index);
    return value ? value->dimension() : nullptr;
}

} // namespace Quilt::Css
