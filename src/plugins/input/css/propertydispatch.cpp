#include "cssloader.h"
#include "propertyhandlers.h"
#include "propertyhelpers.h"

#include "csslogging_p.h"
#include "style.h"
#include "stylepropertygroup.h"

namespace Quilt::Css
{
using Properties::StylePropertyGroup;

namespace
{
using Case = PropertyCase<const CssLoader&, StylePropertyGroup&, const cssparser::Property&>;

// Handlers that need no loader, in the shape of the table's actions.
template<void (*Handler)(StylePropertyGroup&, const cssparser::Property&)>
void without(const CssLoader&, StylePropertyGroup& style, const cssparser::Property& property)
{
    Handler(style, property);
}

// The order decides: the first case that accepts a name handles it.
const std::array<Case, 15>& dispatchTable()
{
    static const std::array<Case, 15> table { {
        { PropertyMatcher::list({ QStringLiteral("visibility"), QStringLiteral("opacity") }),
          without<parseDisplayProperty> },
        { PropertyMatcher::list({ QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("spacing") }),
          without<parseLayoutProperty> },
        { PropertyMatcher::prefix(QStringLiteral("padding")), without<parseLayoutProperty> },
        { PropertyMatcher::prefix(QStringLiteral("inset")), without<parseLayoutProperty> },
        { PropertyMatcher::prefix(QStringLiteral("margin")), without<parseLayoutProperty> },
        { PropertyMatcher::prefix(QStringLiteral("layout")), without<parseLayoutProperty> },
        { PropertyMatcher::prefix(QStringLiteral("background")), parseBackgroundProperty },
        { PropertyMatcher::prefix(QStringLiteral("border")), without<parseBorderProperty> },
        { PropertyMatcher::prefix(QStringLiteral("outline")), without<parseOutlineProperty> },
        { PropertyMatcher::prefix(QStringLiteral("text")), without<parseTextProperty> },
        { PropertyMatcher::prefix(QStringLiteral("font")), without<parseTextProperty> },
        { PropertyMatcher::prefix(QStringLiteral("icon")), without<parseIconProperty> },
        // "color" colours the text and the icon alike.
        { PropertyMatcher::exact(QStringLiteral("color")),
          [](const CssLoader&, StylePropertyGroup& style, const cssparser::Property& property) {
              parseTextProperty(style, property);
              parseIconProperty(style, property);
          } },
        { PropertyMatcher::prefix(QStringLiteral("shadow")), without<parseShadowProperty> },
        { PropertyMatcher::prefix(QStringLiteral("box-shadow")), without<parseShadowProperty> },
    } };
    return table;
}

// No property takes a list: a ',' or '/' among its values would be read as
// a value, as 0 or an invalid colour, and shift the values after it.
const cssparser::Value* separatorIn(const cssparser::Property& property)
{
    for (const cssparser::Value& value : property.values) {
        if (value.kind() == cssparser::ValueKind::Separator) {
            return &value;
        }
    }
    return nullptr;
}
} // namespace

void CssLoader::parseProperties(StylePropertyGroup& style, const std::vector<cssparser::Property>& properties) const
{
    for (const cssparser::Property& property : properties) {
        const QString name = propertyName(property);
        if (name.isEmpty()) {
            continue;
        }
        if (const cssparser::Value* separator = separatorIn(property)) {
            refuseDeclaration(property, *separator);
            continue;
        }
        if (lcCssDeclarations().isDebugEnabled()) {
            parseReported(style, property, name);
        } else {
            runFirstCase(dispatchTable(), name, *this, style, property);
        }
    }
}

void CssLoader::parseReported(StylePropertyGroup& style, const cssparser::Property& property, const QString& name) const
{
    const QString before = style.toString(0, {});
    DeclarationNotes notes;
    if (!runFirstCase(dispatchTable(), name, *this, style, property)) {
        reportDeclaration(property, QStringLiteral("no property has this name; it is ignored"));
        return;
    }
    if (!notes.notes().isEmpty()) {
        // A shorthand reads one value for several slots: say it once.
        QStringList distinct = notes.notes();
        distinct.removeDuplicates();
        reportDeclaration(property, distinct.join(QLatin1String("; ")));
        return;
    }
    if (style.toString(0, {}) != before) {
        return;
    }
    // Nothing changed: either the values could not be read, or an earlier
    // declaration of the rule set the same. Alone, the former sets nothing.
    StylePropertyGroup alone;
    runFirstCase(dispatchTable(), name, *this, alone, property);
    if (alone.isEmpty()) {
        reportDeclaration(
            property,
            QStringLiteral("it sets nothing as written (check the case of its name and its values); it is ignored"));
    }
}

void CssLoader::reportDeclaration(const cssparser::Property& property, const QString& why) const
{
    // Rules of one selector list share their declarations: one message each.
    if (!m_reported.insert(&property).second) {
        return;
    }
    qCDebug(lcCssDeclarations).nospace().noquote()
        << "In file " << QDebug::toString(QByteArray::fromStdString(m_file ? *m_file : std::string())) << " on line "
        << property.line << " column " << property.column << ": " << propertyName(property) << ": " << why;
}

void CssLoader::reportMissingImage(const cssparser::Property& property, const std::filesystem::path& path) const
{
    if (!m_reported.insert(&property).second) {
        return;
    }
    QString place;
    if (property.line > 0 && m_file && !m_file->empty()) {
        place = QStringLiteral(" (%1 in file %2 on line %3 column %4)")
                    .arg(propertyName(property), QDebug::toString(QByteArray::fromStdString(*m_file)))
                    .arg(property.line)
                    .arg(property.column);
    }
    qCWarning(lcCss).nospace().noquote() << "Could not load image "
                                         << QDebug::toString(QByteArray::fromStdString(path.native()))
                                         << ": no such file was found there" << place;
}

void CssLoader::refuseDeclaration(const cssparser::Property& property, const cssparser::Value& separator) const
{
    // Rules of one selector list share their declarations: one message each.
    if (m_style && !m_refused.insert(&property).second) {
        return;
    }
    const auto* character = std::get_if<cssparser::Separator>(&separator.data);
    qCWarning(lcCss).nospace() << "Ignoring the declaration of " << propertyName(property) << ": the separator \""
                               << (character ? character->character : ',')
                               << "\" stands where the property takes none (its values are separated by blanks)";
    // Like a parse error, it keeps the style out of the cache, so that the
    // message shows at every start until the sheet is mended.
    if (m_style) {
        m_style->setHasErrors(true);
    }
}

} // namespace Quilt::Css
