#include "element.h"
#include "elementquery.h"
#include "properties.h"
#include "style.h"
#include "stylepropertygroup.h"
#include "styleregistry.h"
#include "stylerule.h"
#include "widgetparts.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{
// What a rule's selectors name that the widget style never draws; on with
// --verbose, as the rest of the matching trace.
Q_STATIC_LOGGING_CATEGORY(lcParts, "quilt.query.parts", QtWarningMsg)

void print(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

// The element being described on the command line, and what it gathers until
// the next --child closes it.
class ChainBuilder
{
public:
    void setType(const QString& type) { m_current->setType(type); }
    void setId(const QString& id) { m_current->setId(id); }
    void addState(Quilt::Element::State state) { m_states |= state; }
    void addHint(const QString& hint) { m_hints.append(hint); }
    void setAttribute(const QString& key, const QString& value) { m_attributes.insert(key, value); }

    void finishElement()
    {
        m_current->setStates(m_states);
        m_current->setHints(m_hints);
        m_current->setAttributes(m_attributes);
        m_chain.append(m_current);
        m_current = Quilt::Element::create();
        m_states = {};
        m_hints.clear();
        m_attributes.clear();
    }

    const Quilt::ElementChain& chain() const { return m_chain; }

private:
    Quilt::ElementChain m_chain;
    std::shared_ptr<Quilt::Element> m_current = Quilt::Element::create();
    Quilt::Element::States m_states;
    QStringList m_hints;
    QVariantMap m_attributes;
};

// The values of one option in command-line order, taken one per occurrence.
class ValueCursor
{
public:
    ValueCursor(const QCommandLineParser& parser, const QString& name)
        : m_values(parser.values(name))
    { }

    QString next() { return m_next < m_values.size() ? m_values.at(m_next++) : QString(); }

private:
    QStringList m_values;
    qsizetype m_next = 0;
};

// Walks the options in the order given: --child closes the element described
// so far, and the first element is the outermost one.
Quilt::ElementChain buildChain(const QCommandLineParser& parser)
{
    static const QMetaEnum states = [] {
        const QMetaObject& meta = Quilt::Element::staticMetaObject;
        return meta.enumerator(meta.indexOfEnumerator("States"));
    }();

    ValueCursor types(parser, u"type"_s);
    ValueCursor ids(parser, u"id"_s);
    ValueCursor stateNames(parser, u"state"_s);
    ValueCursor hints(parser, u"hint"_s);
    ValueCursor attributes(parser, u"attribute"_s);
    ChainBuilder builder;

    const QStringList names = parser.optionNames();
    for (const QString& name : names) {
        if (name == u"type") {
            builder.setType(types.next());
        } else if (name == u"id") {
            builder.setId(ids.next());
        } else if (name == u"state") {
            const QString stateName = stateNames.next();
            bool ok = false;
            const int value = states.keyToValue(stateName.toUtf8().constData(), &ok);
            if (ok) {
                builder.addState(Quilt::Element::State(value));
            } else {
                // The lookup's failure value would set every flag.
                print("Ignoring unknown state " + stateName.toLocal8Bit() + '\n');
            }
        } else if (name == u"hint") {
            builder.addHint(hints.next());
        } else if (name == u"attribute") {
            const QString attribute = attributes.next();
            const QStringList parts = attribute.split(u'=', Qt::KeepEmptyParts, Qt::CaseSensitive);
            if (parts.size() == 2) {
                builder.setAttribute(parts.at(0), parts.at(1));
            } else {
                // A line of its own: run into the next output it read as one word.
                print("Ignoring invalid attribute " + attribute.toUtf8() + '\n');
            }
        } else if (name == u"child") {
            builder.finishElement();
        }
    }
    builder.finishElement();
    return builder.chain();
}
// A type that no rule names matches type selectors nowhere: most likely a
// name the front ends do not use (PushButton where the widgets say Button).
void warnAboutUnnamedTypes(const Quilt::Style& style, const Quilt::ElementChain& chain)
{
    QSet<QString> named;
    const QList<std::shared_ptr<Quilt::StyleRule>> rules = style.rules();
    for (const auto& rule : rules) {
        const Quilt::SelectorList selectors = rule->selectors();
        for (const Quilt::Selector& selector : selectors) {
            if (selector.type() == Quilt::SelectorType::Type) {
                named.insert(selector.toString());
            }
        }
    }
    QSet<QString> warned;
    for (const auto& element : chain) {
        const QString type = element->type();
        if (!type.isEmpty() && !named.contains(u"Type(%1)"_s.arg(type)) && !warned.contains(type)) {
            warned.insert(type);
            std::fprintf(stderr, "No rule of the style names the element type \"%s\"\n",
                         type.toLocal8Bit().constData());
        }
    }
}

// Type names are compared as the engine matches them, without regard to case.
bool sameName(const QString& name, std::string_view known)
{
    return name.compare(QLatin1StringView(known.data(), qsizetype(known.size())), Qt::CaseInsensitive) == 0;
}

QString text(std::string_view known)
{
    return QString::fromLatin1(known.data(), qsizetype(known.size()));
}

bool isWidgetElement(const QString& name)
{
    return std::any_of(std::begin(WidgetParts::parts), std::end(WidgetParts::parts),
                       [&name](const WidgetParts::Part& part) { return sameName(name, part.element); });
}

// A part drawn on a widget, of the element given or, without one, of any.
bool isDrawnPart(const QString& name, const QString& element = QString())
{
    return std::any_of(std::begin(WidgetParts::parts), std::end(WidgetParts::parts),
                       [&](const WidgetParts::Part& part) {
                           return part.instead.empty() && !part.part.empty() && sameName(name, part.part)
                               && (element.isEmpty() || sameName(element, part.element));
                       });
}

// Why the widget style draws nothing for `part` after `element` in a rule's
// selectors, or nothing when it may: its own part, an element of its own (a
// widget inside another), a part of some element below it, or a name asked
// for after any element.
QString unpaintedPart(const QString& element, const QString& part)
{
    if (!isWidgetElement(element)
        || std::any_of(std::begin(WidgetParts::anywhere), std::end(WidgetParts::anywhere),
                       [&part](std::string_view name) { return sameName(part, name); })) {
        return QString();
    }
    QStringList own;
    for (const WidgetParts::Part& entry : WidgetParts::parts) {
        if (!sameName(element, entry.element) || entry.part.empty()) {
            continue;
        }
        if (sameName(part, entry.part) && !entry.instead.empty()) {
            return u"the widget style draws nothing from %1 after %2: %3"_s.arg(part, element, text(entry.instead));
        }
        if (entry.instead.empty()) {
            own.append(text(entry.part));
        }
    }
    if (isDrawnPart(part, element) || isWidgetElement(part) || isDrawnPart(part)) {
        return QString();
    }
    if (sameName(part, "Icon") || sameName(part, "Text")) {
        const QString what = part.toLower();
        return u"the widget style draws the %1 of %2 with the %1 properties of the %2 rule itself"_s.arg(what, element);
    }
    return u"the widget style draws nothing from %1 after %2; %3"_s.arg(
        part, element,
        own.isEmpty() ? u"%1 has no parts"_s.arg(element)
                      : u"the parts of %1 are %2"_s.arg(element, own.join(u", "_s)));
}

// Each rule whose selectors put a name after an element type of the widget
// style that the widget style never draws there (`ProgressBar Chunk`, whose
// colour shows nowhere on a QProgressBar), said once per rule with where
// it was written.
void noteUnpaintedParts(const Quilt::Style& style)
{
    if (!lcParts().isInfoEnabled()) {
        return;
    }
    const QList<std::shared_ptr<Quilt::StyleRule>> rules = style.rules();
    for (const auto& rule : rules) {
        // The type of each compound, outermost first; empty for a compound
        // without one (`*`, `.inactive`).
        QStringList types { QString() };
        const Quilt::SelectorList selectors = rule->selectors();
        for (const Quilt::Selector& selector : selectors) {
            if (selector.isCombinator()) {
                types.append(QString());
            } else if (selector.type() == Quilt::SelectorType::Type) {
                // "Type(Name)"
                types.last() = selector.toString().mid(5).chopped(1);
            }
        }
        QStringList notes;
        for (qsizetype i = 0; i + 1 < types.size(); ++i) {
            if (types.at(i).isEmpty() || types.at(i + 1).isEmpty()) {
                continue;
            }
            if (const QString note = unpaintedPart(types.at(i), types.at(i + 1)); !note.isEmpty()) {
                notes.append(u"\"%1 %2\": "_s.arg(types.at(i), types.at(i + 1)) + note);
            }
        }
        if (notes.isEmpty()) {
            continue;
        }
        const std::optional<Quilt::StyleRule::Origin> origin = rule->origin();
        const QString place
            = origin ? u"In file \"%1\" on line %2: "_s.arg(origin->file, QString::number(origin->line)) : QString();
        qCInfo(lcParts).noquote() << place + notes.join(u"; "_s);
    }
}

// The application object takes "--style" (and "--style=") for itself and
// removes it from the arguments it keeps, so the tool's own style option never
// reached the parser. The style options are therefore held back from the
// application object and handed to the parser after the rest; the walk over
// the options passes them over, so their place among the others is immaterial.
class Arguments
{
public:
    Arguments(int argc, char** argv)
    {
        for (int i = 0; i < argc; ++i) {
            const QByteArray argument(argv[i]);
            if (i > 0 && argument == "--style") {
                m_styleOptions.append(QString::fromLocal8Bit(argument));
                if (i + 1 < argc) {
                    m_styleOptions.append(QString::fromLocal8Bit(argv[++i]));
                }
            } else if (i > 0 && argument.startsWith("--style=")) {
                m_styleOptions.append(QString::fromLocal8Bit(argument));
            } else {
                m_forApplication.push_back(argv[i]);
            }
        }
        m_forApplication.push_back(nullptr);
        m_count = int(m_forApplication.size()) - 1;
    }

    int& count() { return m_count; }
    char** values() { return m_forApplication.data(); }
    // After the application object has taken its own options.
    QStringList forParser() const { return QCoreApplication::arguments() + m_styleOptions; }

private:
    std::vector<char*> m_forApplication;
    QStringList m_styleOptions;
    int m_count = 0;
};
} // namespace

int main(int argc, char** argv)
{
    // The tool opens no window. Without a display the session's platform
    // would abort at start, so it runs offscreen then; with a display the
    // session's platform stays, since the platform plug-in is chosen by it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Arguments arguments(argc, argv);
    QGuiApplication app(arguments.count(), arguments.values());
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(u"A tool to inspect Quilt's style rules"_s);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        { u"style"_s, u"The style to use. This needs to be specified before any other arguments."_s, u"style"_s },
        { u"verbose"_s, u"Verbose logging, including full query matching logs."_s },
        { u"type"_s, u"The type to match"_s, u"type"_s },
        { u"id"_s, u"The ID to match"_s, u"id"_s },
        { u"state"_s, u"The state to match. Can be specified multiple times per element."_s, u"state"_s },
        { u"hint"_s, u"The hint to match. Can be specified multiple times per element."_s, u"hint"_s },
        { u"attribute"_s,
          u"An attribute and value to match, specified as \"key=value\". Can be specified multiple times per element."_s,
          u"attribute"_s },
        { u"child"_s, u"Indicates that the following arguments apply to a new element."_s },
    });
    parser.process(arguments.forParser());
    // The tool takes no positional arguments: a stray word (a second type
    // without its --type) would otherwise be dropped without a word.
    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty()) {
        parser.showMessageAndExit(QCommandLineParser::MessageType::Error,
                                  u"Unexpected argument: %1\n\n"_s.arg(stray.constFirst()) + parser.helpText(), 1);
    }

    if (parser.isSet(u"verbose"_s)) {
        // The matching trace, and every declaration the CSS reader drops.
        QLoggingCategory::setFilterRules(u"quilt.query*=true\nquilt.css.declarations.debug=true"_s);
        // Only the sheets know where each rule was written and what was
        // dropped: a style restored from its cache file could not explain
        // itself, so the style is read from its sheets (and the cache file
        // left alone).
        qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    }

    const std::shared_ptr<Quilt::StyleRegistry> registry = Quilt::StyleRegistry::instance();
    registry->load();
    const std::shared_ptr<Quilt::Style> style
        = parser.isSet(u"style"_s) ? registry->style(parser.value(u"style"_s)) : registry->defaultStyle();
    if (!style) {
        print("No usable style found!\n");
        return 1;
    }

    noteUnpaintedParts(*style);
    const Quilt::ElementChain chain = buildChain(parser);
    warnAboutUnnamedTypes(*style, chain);

    Quilt::ElementQuery query(style);
    query.setElements(chain);
    query.execute();
    if (!query.hasMatches() || !query.properties()) {
        print("Query had no result!\n");
        return 2;
    }

    print("Matched properties:\n");
    print("\n");
    std::fflush(stdout);
    print(query.properties()->toString(0, Quilt::Properties::ToStringFlag::MultiLine).toLocal8Bit());
    return 0;
}
