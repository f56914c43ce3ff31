#pragma once

#include <QStyle>

#include <type_traits>

// One QStyle request that an element class answers, as the class lists it in
// its `served` table: the enumerator, whose type says the kind of request (a
// complex control covers its sub-control rectangles too), and what option it
// must come with. The dispatch reads every class's table into one lookup.
struct ServedRequest
{
    enum class Kind : unsigned char
    {
        Control,
        Complex,
        Primitive,
        Contents,
        SubElement,
        Metric,
        Hint,
        Icon,
    };
    static constexpr int KindCount = int(Kind::Icon) + 1;

    enum OptionNeed : unsigned char
    {
        // An option of the class's `Option` type, any option at all for a
        // class whose type is QStyleOption.
        Typed,
        // Any option, null too, where the class's type says otherwise.
        AnyOption,
        // A metric that Qt also asks with a plain option or none (a list view
        // the scroll bar's extent, an item delegate the check indicator's
        // size): it is answered for an option of the class's type made from
        // the given one or the widget, else the common style's numbers would
        // disagree with every size the style draws.
        PlainToo,
    };

    // From any of QStyle's request enumerators, whose type says the kind.
    template<typename Enum>
        requires(std::is_enum_v<Enum>)
    constexpr ServedRequest(Enum enumerator, OptionNeed need = Typed)
        : kind(kindOf<Enum>())
        , enumerator(enumerator)
        , need(need)
    { }

    Kind kind;
    int enumerator;
    OptionNeed need;

private:
    template<typename Enum> static constexpr Kind kindOf()
    {
        if constexpr (std::is_same_v<Enum, QStyle::ControlElement>) {
            return Kind::Control;
        } else if constexpr (std::is_same_v<Enum, QStyle::ComplexControl>) {
            return Kind::Complex;
        } else if constexpr (std::is_same_v<Enum, QStyle::PrimitiveElement>) {
            return Kind::Primitive;
        } else if constexpr (std::is_same_v<Enum, QStyle::ContentsType>) {
            return Kind::Contents;
        } else if constexpr (std::is_same_v<Enum, QStyle::SubElement>) {
            return Kind::SubElement;
        } else if constexpr (std::is_same_v<Enum, QStyle::PixelMetric>) {
            return Kind::Metric;
        } else if constexpr (std::is_same_v<Enum, QStyle::StyleHint>) {
            return Kind::Hint;
        } else {
            static_assert(std::is_same_v<Enum, QStyle::StandardPixmap>, "not a request QStyle dispatches");
            return Kind::Icon;
        }
    }
};
