/*
 * Checks at compile time that the alternatives of Value::Data and Color::Data follow the ValueKind
 * and ColorKind numbering, so an enum value cast to an index selects the matching type. Also
 * compares colours held through shared pointers, exposes the text of string and URL values, and
 * keeps Rule's shared property list and source location.
 */
#include "cssweave.h"

namespace cssparser
{

// Adding an alternative to Value::Data fails this check until the count and the checks below are
// updated.
static_assert(std::variant_size_v<Value::Data> == 7);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(ValueKind::Dimension), Value::Data>, Dimension>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(ValueKind::String), Value::Data>, Text>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(ValueKind::Color), Value::Data>, Color>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(ValueKind::Separator), Value::Data>, Separator>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(ValueKind::Url), Value::Data>, Url>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(ValueKind::Integer), Value::Data>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(ColorKind::Rgba), Color::Data>, Rgba>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(ColorKind::Custom), Color::Data>, CustomColor>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(ColorKind::Modified), Color::Data>, ModifiedColor>);

namespace
{
// Equal when both pointers are the same object or both are null; exactly one null means unequal;
// otherwise the colours are compared by value.
bool sameColor(const std::shared_ptr<const Color>& a, const std::shared_ptr<const Color>& b)
{
    if (a == b) {
        return true;
    }
    if (!a || !b) {
        return false;
    }
    return *a == *b;
}

// A function-local static, so properties() can return a reference even when the rule holds no
// property list.
const std::vector<Property>& noProperties()
{
    static const std::vector<Property> empty;
    return empty;
}
} // namespace

bool ModifiedColor::operator==(const ModifiedColor& other) const
{
    return operation == other.operation && sameColor(base, other.base) && sameColor(second, other.second)
        && red == other.red && green == other.green && blue == other.blue && alpha == other.alpha
        && amount == other.amount;
}

// The pointer refers to this value's own storage, so it stays valid only while the value lives and
// keeps its kind; every other kind gives null.
const std::string* Value::text() const
{
    if (const auto* t = std::get_if<Text>(&data)) {
        return &t->text;
    }
    if (const auto* u = std::get_if<Url>(&data)) {
        return &u->text;
    }
    return nullptr;
}

Rule::Rule(std::vector<SelectorPart> selectors, std::vector<Property> properties)
    : m_selectors(std::move(selectors))
    , m_properties(std::make_shared<const std::vector<Property>>(std::move(properties)))
{ }

// Taking a shared list lets several rules hold the same properties without copying them.
Rule::Rule(std::vector<SelectorPart> selectors, std::shared_ptr<const std::vector<Property>> properties)
    : m_selectors(std::move(selectors))
    , m_properties(std::move(properties))
{ }

const std::vector<Property>& Rule::properties() const
{
    return m_properties ? *m_properties : noProperties();
}

const std::string& Rule::file() const
{
    static const std::string none;
    // A rule without a source file gets a reference to an empty static string rather than a
    // dangling one.
    return m_file ? *m_file : none;
}

void Rule::setSource(std::shared_ptr<const std::string> file, std::uint32_t line, std::uint32_t column)
{
    m_file = std::move(file);
    m_line = line;
    m_column = column;
}

} // namespace cssparser
