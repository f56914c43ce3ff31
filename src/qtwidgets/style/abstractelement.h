#pragma once

#include "style/servedrequest.h"
#include "style/subelementlayout.h"

#include "element.h"

#include <QFontMetrics>
#include <QIcon>
#include <QMarginsF>
#include <QObject>
#include <QPalette>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QVariantMap>
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <span>

class QPainter;
class QStyleOption;
class QWidget;
class QuiltStyle;

namespace Quilt
{
class ElementQuery;
namespace Properties
{
class StylePropertyGroup;
}
} // namespace Quilt

// The base of every element class: one object answers the style requests of
// one kind of widget part for one request site. It describes the part and its
// ancestors as an element chain, queries the default style for it and for its
// named sub-elements, lays those out and paints background, border, icon and
// text. Subclasses say only what is their own: their type, states, hints and
// part names, and the requests they serve.
class AbstractElement : public QObject
{
    Q_OBJECT

public:
    enum Flag
    {
        SubtractHalfPadding = 0x1,
        Mnemonic = 0x2,
        // The data's alignment places the text even where the style aligns
        // it: a header's label stands above its cells as they stand.
        DataAlignmentFirst = 0x4,
        // The style's width is a default for the caller, not a least width
        // of the contents: a row header's width follows its label.
        NoWidthMinimum = 0x8,
    };

    using Properties = Quilt::Properties::StylePropertyGroup;

    AbstractElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget);
    ~AbstractElement() override;

    // Forgets what was derived from the former request, then updates. The
    // dispatch calls this before each paint and rectangle request. A class
    // that names what its update reads (ownInputs()) skips the update while
    // none of it changed since the last one.
    void refresh();
    // Takes the current request as the one the last update answered; for a
    // freshly made element, whose constructor has just updated.
    void rememberInputs();

    // Serves another request site with the same object: the shared elements
    // that answer metrics and sizes for every widget. False for a class that
    // cannot (the dispatch then makes an element per site); a class that can
    // sets its typed option and calls setTarget().
    virtual bool retarget(const QStyleOption* option, const QWidget* widget);
    // Whether a class's elements may serve as those shared elements.
    static constexpr bool sharesAnswers = false;
    // Whether they answer sub-element rectangles too: for a class whose
    // rectangles are asked for while widgets are made and laid out, not on
    // every paint, where sites taking turns would update the one element
    // again and again.
    static constexpr bool sharesRectAnswers = false;
    // Whether the dispatch keeps a class's elements per option rectangle.
    static constexpr bool keptPerPlace = false;
    // Whether a class's metrics read nothing but its rules (padding, border,
    // sizes, spacing), never its laid-out parts: the dispatch then makes the
    // elements that answer its metrics rules-only (see RulesOnly).
    static constexpr bool metricsFromRules = false;
    // The same for its sizes: a class whose size reads its rules and the
    // request's option, never its laid-out parts.
    static constexpr bool sizesFromRules = false;
    // Whether a metric answer is kept per widget with the inputs of the
    // request it answered, and given again to a request of the same inputs
    // without searching and refreshing the shared elements: for a class
    // whose metrics read nothing but its rules and the inputs it names
    // (ownInputs()).
    static constexpr bool keepsMetricAnswers = false;

    // Makes the next element constructed rules-only: its updates query its
    // chains but lay out no parts and measure no text, and it resolves no
    // indicator icons. Enough to answer a metric or a rule font, which is
    // all that such an element is ever asked; an element that draws or
    // answers rectangles and sizes is made without it. Only the element made
    // next takes it, not those that its update makes in turn.
    class RulesOnly
    {
    public:
        // Out of line: the flag is the library's own thread-local, which a
        // test or plug-in inlining these would reach through its own
        // wrapper.
        RulesOnly();
        ~RulesOnly();
        RulesOnly(const RulesOnly&) = delete;
        RulesOnly& operator=(const RulesOnly&) = delete;
    };
    bool rulesOnly() const { return m_rulesOnly; }

    // What a class adds to a plain option, or to one made from the widget,
    // before it answers a metric served with ServedRequest::PlainToo.
    static void preparePlainOption(QStyleOption&, const QStyleOption*, const QWidget*) { }

    // Marks an element busy with a request, so that a request made from
    // within it does not retarget it underneath.
    class Answering
    {
    public:
        explicit Answering(AbstractElement& element)
            : m_element(element)
            , m_was(element.m_answering)
        {
            element.m_answering = true;
        }
        ~Answering() { m_element.m_answering = m_was; }
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

    private:
        AbstractElement& m_element;
        bool m_was;
    };
    bool isAnswering() const { return m_answering; }
    // The elements that serve one class's metrics and sizes for every place
    // take turns. Of `pool` (elements of one class, the most recently used
    // first, none of them answering), the one whose last update read what
    // the request of `option` and `widget` reads, retargeted to it; null
    // when none did, or the class does not say what its update reads.
    // Whether the element's answers follow from what describes its chain
    // alone, so that one element may take turns with others at any place.
    bool servesAnyPlace() const { return updatesFromDescriptionOnly(); }
    static AbstractElement* answeredAlike(std::span<AbstractElement* const> pool, const QStyleOption* option,
                                          const QWidget* widget);
    // The style that made the element, whose proxy its requests go through.
    QuiltStyle* style() const { return m_style; }

    virtual void draw(QPainter* painter, int control, int complex, int primitive);
    virtual void query();
    virtual QSizeF sizeFromContents(const QSizeF& contents);
    virtual QRectF subElementRect(QStyle::SubElement element);
    virtual QRectF subControlRect(QStyle::SubControl control);
    virtual double pixelMetric(QStyle::PixelMetric metric);
    virtual int styleHint(QStyle::StyleHint hint);
    virtual QIcon standardIcon(QStyle::StandardPixmap pixmap);
    virtual void update();
    virtual void drawText(QPainter* painter);
    virtual void drawIcon(QPainter* painter);
    virtual void drawBackgroundAndBorder(QPainter* painter);
    virtual void drawBorder(QPainter* painter);
    virtual void drawBackground(QPainter* painter);
    virtual void drawIndicator(QPainter* painter);
    virtual QVariantMap attributes() const;
    virtual QStringList hints() const;
    virtual Quilt::Element::States states() const;
    virtual void updateSubElementNames();
    virtual QSizeF sizeOf(const QStringList& names);
    virtual Quilt::ElementChain elementList(const QStyleOption* option, const QWidget* widget,
                                            const QStringList& extraNames);
    virtual QString elementType(const QStyleOption* option) const;
    virtual const Properties* queryProperties(const Quilt::ElementChain& chain);
    virtual SubElementLayout layout(const Quilt::ElementChain& chain, const QStyleOption* option,
                                    const QStringList& names);
    virtual QMarginsF padding() const;
    virtual QMarginsF borderSizes() const;
    virtual double height() const;
    virtual double width() const;
    virtual double spacing() const;
    virtual QSizeF secondarySize() const;
    virtual QSizeF iconSize() const;
    // The font the request's own data asks for (a menu action's, an item's),
    // taken where the style sets none; unset, the widget's.
    virtual std::optional<QFont> dataFont() const { return std::nullopt; }
    // The font the style gives the text of `properties`, unset where it
    // gives none or where the widget keeps a font of its own (its
    // application's or its style sheet's), which then measures and draws.
    // Unset too where the data has a font of its own: the application gave
    // that action, item or section its font, and Qt measured it in that.
    std::optional<QFont> textFont(const Properties* properties) const;
    // Whether a data font is other than its widget's, so the application's.
    bool isOwnDataFont(const QFont& data) const;
    // The same for the element's own properties.
    std::optional<QFont> styleFont() const { return textFont(m_properties); }
    // The font the style's rules give the element's own text, also where
    // the widget keeps a font of its own.
    std::optional<QFont> ruleFont() const;

    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon) { m_icon = icon; }
    bool hasIcon() const { return !m_icon.isNull(); }
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    bool hasText() const { return !m_text.isEmpty(); }
    QIcon indicatorIcon() const { return m_indicatorIcon; }
    void setIndicatorIcon(const QIcon& icon) { m_indicatorIcon = icon; }
    bool hasIndicatorIcon() const { return !m_indicatorIcon.isNull(); }
    bool isValid() const { return m_valid; }
    int flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }
    void setFlag(int flag, bool on);

    // Mirrors the laid-out places for a right-to-left request (a second call
    // mirrors them back): elements whose geometry answers stay left to right
    // paint between two calls, so that what they paint sits where their
    // mirrored rectangles and hit tests say.
    void mirrorPlaces();

    // How the places stand when a label is drawn: laid out left to right, and
    // mirrored for a right-to-left request while the label is painted (see
    // mirrorPlaces()), or already where they show.
    enum class LabelPlaces
    {
        LeftToRight,
        AsShown,
    };
    enum class LabelIndicator
    {
        Without,
        With,
    };
    // Draws a label: its icon, then its text, then with LabelIndicator::With
    // the indicator, each in its place. The one sequence of the elements
    // whose controls show a label, so that an icon never lands under the
    // text in one of them while it stands beside it in the others.
    void drawLabel(QPainter* painter, LabelPlaces places, LabelIndicator indicator = LabelIndicator::Without);

    const Quilt::ElementChain& elementChain() const { return m_elements; }
    const Quilt::ElementChain& subElementChain() const { return m_subElements; }
    const SubElementLayout& subElementLayout() const { return m_layout; }

    QSizeF sizeFromContents(const QSizeF& contents, const Properties* properties);
    void drawText(QPainter* painter, const QString& text, const QRectF& rect, const Properties* properties);
    // The same, with the alignment and font that the request's data asks for
    // (a model's alignment and font roles, a header's text alignment) where
    // the style sets none of its own.
    void drawText(QPainter* painter, const QString& text, const QRectF& rect, const Properties* properties,
                  Qt::Alignment dataAlignment, const QFont* dataFont);
    // `state` picks the icon's on or off pixmaps: an item view shows an open
    // item's icon in the on state, as Qt's styles do.
    void drawIcon(QPainter* painter, const QIcon& icon, const Properties* properties, const QRectF& rect,
                  QIcon::State state = QIcon::Off);
    // Draws `icon` like drawIcon(); where neither the style nor the icon theme
    // gives one, draws `fallback` (an arrow, plus or minus, or
    // PE_IndicatorTabClose for a cross) in the element's icon colour, so that
    // a control never loses its arrow or button to a missing theme.
    void drawSymbol(QPainter* painter, const QIcon& icon, const Properties* properties, const QRectF& rect,
                    QStyle::PrimitiveElement fallback);
    void drawFallbackSymbol(QPainter* painter, const Properties* properties, const QRectF& rect,
                            QStyle::PrimitiveElement symbol) const;
    // The same symbol in a colour given, at most `largest` wide.
    void drawFallbackSymbol(QPainter* painter, const QColor& color, double largest, const QRectF& rect,
                            QStyle::PrimitiveElement symbol) const;
    // The two halves of drawSymbol(), for an element that paints the same
    // symbol on every paint and keeps what the first half gives: the icon
    // that `icon` resolves to (null where none does), and painting it.
    QIcon resolveSymbol(const QIcon& icon, const Properties* properties) const;
    void drawResolvedSymbol(QPainter* painter, const QIcon& resolved, const Properties* properties, const QRectF& rect,
                            QStyle::PrimitiveElement fallback);
    // While the element shows keyboard focus, frames its label (text and
    // icon places) with the style's focus frame: the one mark of focus that
    // a checked indicator cannot hide.
    void drawLabelFocus(QPainter* painter);
    // Draws icon, text and focus frame of a label that Qt places on its own
    // (CE_CheckBoxLabel into the contents rectangle beside the indicator):
    // the option's rectangle is then the label's alone, so the label starts
    // at its start instead of past a second indicator.
    void drawLabelAlone(QPainter* painter);
    QString elidedText(const QString& text, const QRectF& rect, const Properties* properties, const QFont& font) const;
    std::shared_ptr<Quilt::Element> elementForName(const QString& name);

    double averagePadding() const;
    double horizontalPadding() const;
    double verticalPadding() const;
    double averageBorderSize() const;

    using InputValues = QVarLengthArray<qint64, 16>;
    // The common inputs of one update, compared in full.
    struct Inputs
    {
        const QStyleOption* option = nullptr;
        const QWidget* widget = nullptr;
        int optionType = -1;
        int optionVersion = -1;
        int state = 0;
        QRect rect;
        int direction = 0;
        qint64 palette = 0;
        // Not in the palette's cache key, and changed by its window's
        // activation.
        int colorGroup = 0;
        std::optional<QFontMetrics> fontMetrics;
        // A menu action's font changes without its option's metrics.
        std::optional<QFont> dataFont;
        const QObject* styleObject = nullptr;
        QString text;
        QSizeF iconSize;
        QStringList memberNames;
        bool highlightNeutral = false;
        bool enabled = true;
        bool hasWidget = false;
        const QWidget* window = nullptr;
        // The "inactive" hint; the generation does not count activations.
        bool windowActive = false;
        QFont widgetFont;
        quint64 generation = 0;
        InputValues own;

        bool operator==(const Inputs& other) const;
    };
    // The inputs of a request of `option` and `widget` as this element's
    // class reads them; the element keeps its own target. False for a class
    // that does not name what its update reads.
    bool inputsOf(const QStyleOption* option, const QWidget* widget, Inputs& inputs);

    // How many chain elements all element objects have made so far; a warm
    // update makes none.
    static quint64 createdChainElements();

protected:
    // What update() reads beyond the common inputs (the option's state,
    // rectangle, direction, palette, font, text and icon size; the font the
    // request's data asks for; the widget's
    // member list, properties, font and enabled state; the style
    // generation), as numbers that compare. False, the default, for a class
    // that does not say: its update then runs on every refresh.
    virtual bool ownInputs(InputValues& values) const;
    // True for a class whose update reads nothing but what describes its
    // chain (the option's type and state, the widget's member list,
    // properties, enabled state and window): a shared element of it then
    // serves requests of other places, options and widgets without updating.
    virtual bool updatesFromDescriptionOnly() const;

    void setTarget(const QStyleOption* option, const QWidget* widget);

    // The palette role a style sheet's background reaches this element's
    // panel through: the widget's background role, unless the class says.
    virtual QPalette::ColorRole sheetBackgroundRole() const;
    // The background a style sheet over this style gives the widget (Qt's
    // style sheet style hands it down in the option's palette, as it does
    // to every style), else invalid: the panel then takes the style's.
    QColor sheetBackground() const;

    bool collectInputs(Inputs& inputs) const;

    // Runs the query on `chain` and keeps its result alive in `hold`, past
    // later queries and past its eviction from the engine's cache. A result
    // read before the next query needs no hold.
    const Properties* queryAndKeep(const Quilt::ElementChain& chain, std::shared_ptr<const Properties>& hold);
    // What query() does, with the sub-element chain extended by `names`
    // instead of the laid-out part names.
    void queryWithSubChain(const QStringList& names);
    // The sub-element chain extended by `names`, queried and kept; without
    // one the element is not valid.
    void querySubChain(const QStringList& names);

    const QStyleOption* m_option = nullptr;
    QuiltStyle* m_style = nullptr;
    const QWidget* m_widget = nullptr;
    QIcon m_icon;
    QString m_text;
    QIcon m_indicatorIcon;
    // Drawn in the indicator's place when no icon resolves; PE_CustomBase
    // for none.
    QStyle::PrimitiveElement m_indicatorSymbol = QStyle::PE_CustomBase;
    Quilt::ElementChain m_elements;
    Quilt::ElementChain m_subElements;
    Quilt::ElementChain m_secondaryElements;
    const Properties* m_properties = nullptr;
    const Properties* m_subProperties = nullptr;
    const Properties* m_secondaryProperties = nullptr;
    SubElementLayout m_layout;
    QStringList m_subElementNames;
    bool m_valid = false;
    int m_flags = 0;
    std::unique_ptr<Quilt::ElementQuery> m_query;

    std::shared_ptr<const Properties> m_propertiesHold;
    std::shared_ptr<const Properties> m_subPropertiesHold;
    std::shared_ptr<const Properties> m_secondaryPropertiesHold;

private:
    void paintIcon(QPainter* painter, const QIcon& resolved, const QRectF& rect, QIcon::State state = QIcon::Off) const;
    void paintSymbol(QPainter* painter, const QColor& color, const QRectF& square,
                     QStyle::PrimitiveElement symbol) const;
    // The element's properties, or a copy without corners in `square` where
    // the element paints an opaque popup window.
    const Properties* panelProperties();
    void clearOutsideFrame(QPainter* painter) const;

    // What every chain element of one update carries, worked out once.
    struct Description
    {
        QStringList memberNames;
        Quilt::Element::States states;
        QVariantMap attributes;
        QStringList hints;
        QStringList windowHints;
    };
    const Description& description();

    Description m_description;
    bool m_describeAgain = true;
    std::optional<Inputs> m_inputs;
    bool m_answering = false;
    const bool m_rulesOnly;
    static thread_local bool s_nextRulesOnly;
    // The corner-less copy of the properties that an opaque popup paints,
    // made once per properties object.
    std::shared_ptr<const Properties> m_squareSource;
    std::unique_ptr<Properties> m_square;
    // Chain elements by type, reused from update to update. A chain names a
    // handful of types: a hash of them would allocate room for dozens in
    // every one of the hundreds of elements a window keeps.
    struct NamedElement
    {
        QString name;
        std::shared_ptr<Quilt::Element> element;
    };
    QVarLengthArray<NamedElement, 4> m_namedElements;
};
