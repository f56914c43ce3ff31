/*
 * Holds a rule's selector list, its optional property group and the place it was written, all
 * behind a private that is never null. A rule restored from a style cache starts with shared cache
 * bytes and an offset instead of a group; the first properties() call builds the group from them
 * and drops the bytes, so later calls only return the pointer. Changing the selectors of a rule
 * that a rule index has filed tells RuleIndex. describeRule() turns a rule into one line for a
 * style's author by reading back the group's multi-line text.
 */
#include "stylerule.h"
#include "stylerule_p.h"

#include "logging_p.h"
#include "propertygroup_p.h"
#include "ruleindex_p.h"

#include <QDebugStateSaver>

#include <algorithm>

namespace Quilt
{
std::shared_ptr<StyleRule> StyleRule::create()
{
    return std::make_shared<StyleRule>(std::make_unique<StyleRulePrivate>());
}

StyleRule::StyleRule(std::unique_ptr<StyleRulePrivate>&& dd)
    : QObject(nullptr)
    , d(std::move(dd))
{
    // A null private handed in is replaced by an empty one, so the other members never have to
    // test d.
    if (!d) {
        d = std::make_unique<StyleRulePrivate>();
    }
}

StyleRule::~StyleRule() = default;

SelectorList StyleRule::selectors() const
{
    return d->selectors;
}

void StyleRule::setSelectors(const SelectorList& selectors)
{
    d->selectors = selectors;
    // Only rules some index has filed notify RuleIndex; a rule outside every index changes its
    // selectors silently.
    if (d->indexed) {
        RuleIndex::selectorsChanged();
    }
}

void StyleRulePrivate::buildStoredGroup()
{
    // Moving out clears storedGroups before reading, so the group is built at most once even when
    // the read fails; the local pointer keeps the bytes alive while they are read.
    const std::shared_ptr<StoredGroups> stored = std::move(storedGroups);
    detail::ByteReader reader(stored->bytes, storedOffset);
    std::unique_ptr<Properties::StylePropertyGroup> group;
    detail::GroupAccess::read(reader, group, &stored->colors);
    // The bytes were checked when the file was restored; this cannot fail
    // unless the checks and the reader disagree.
    if (!reader.ok()) {
        qCWarning(lcGeneral) << "Could not build the stored property group of rule" << selectors;
        return;
    }
    // On failure properties keeps what it held, which stays null for a restored rule.
    properties = std::move(group);
}

Properties::StylePropertyGroup* StyleRule::properties() const
{
    // A const method can still build the group, since the private is reached through a pointer.
    if (d->storedGroups) {
        d->buildStoredGroup();
    }
    return d->properties.get();
}

void StyleRule::setProperties(std::unique_ptr<Properties::StylePropertyGroup>&& properties)
{
    // Dropping the stored bytes keeps a later properties() from replacing the group set here with
    // the one from the cache.
    d->storedGroups.reset();
    d->properties = std::move(properties);
}

bool StyleRule::isEmpty() const
{
    if (!d->selectors.isEmpty()) {
        return false;
    }
    // Going through properties() builds a stored group first, so a restored rule is not taken for
    // empty before its group exists.
    const Properties::StylePropertyGroup* group = properties();
    return !group || group->isEmpty();
}

std::optional<StyleRule::Origin> StyleRule::origin() const
{
    return d->origin;
}

void StyleRule::setOrigin(const std::optional<Origin>& origin)
{
    d->origin = origin;
}

namespace
{
// The slots that hold a value, from the group's multi-line text, where each
// level is indented by two blanks and a group's own line has no value.
QStringList valuesSet(const Properties::StylePropertyGroup& group)
{
    QStringList values;
    QStringList path;
    const QStringList lines = group.toString(0, Properties::ToStringFlag::MultiLine).split(u'\n');
    for (const QString& line : lines) {
        qsizetype text = 0;
        while (text < line.size() && line.at(text) == u' ') {
            ++text;
        }
        const qsizetype colon = line.indexOf(QLatin1String(": "), text);
        if (colon < 0) {
            continue;
        }
        // Two blanks per level make text / 2 the depth, and the path is cut back to it. For
        // example, lines "frame: ", "  border: " and "    radius: 4" give the path [frame, border]
        // and the value "frame.border.radius: 4".
        path.resize(std::min<qsizetype>(path.size(), text / 2));
        const QString name = line.mid(text, colon - text);
        const QString value = line.mid(colon + 2);
        if (value.isEmpty()) {
            path.append(name);
        } else if (value != QLatin1String("(empty)")) {
            values.append((path + QStringList { name }).join(u'.') + QLatin1String(": ") + value);
        }
    }
    return values;
}
} // namespace

QString describeRule(const StyleRule& rule, bool restoredFromCache)
{
    QString text;
    QDebug(&text).nospace() << "StyleRule(" << rule.selectors() << ")";
    // The weight decides between matching rules before their order does.
    text += QLatin1String(" weight ") + QString::number(rule.selectors().weight());
    // A known origin wins; the cache note appears only when there is no origin and the caller says
    // the rule was restored.
    if (const std::optional<StyleRule::Origin> origin = rule.origin()) {
        text += QLatin1String(" in \"") + origin->file + QLatin1String("\" line ") + QString::number(origin->line);
    } else if (restoredFromCache) {
        text += QLatin1String(" (from the style cache)");
    }
    const Properties::StylePropertyGroup* group = rule.properties();
    const QStringList values = group ? valuesSet(*group) : QStringList();
    text += QLatin1String(" sets ");
    text += values.isEmpty() ? QStringLiteral("nothing") : values.join(QLatin1String("; "));
    return text;
}

QDebug operator<<(QDebug debug, const std::shared_ptr<StyleRule>& rule)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "StyleRule(";
    // A null rule prints as "StyleRule()".
    if (rule) {
        debug << rule->selectors();
    }
    debug << ")";
    return debug;
}

} // namespace Quilt
