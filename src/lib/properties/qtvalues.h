#pragma once

#include "properties.h"

#include <QtCore/qnamespace.h>
#include <QTextOption>

// The value model's enumerations as Qt's own values, for the front ends that
// hand them to Qt's text layout. Both front ends map through these, so that a
// style reads alike in widgets and in Qt Quick. A number outside an
// enumeration (a cache file's values are read unchecked) maps to Qt's plain
// value: left, centred, not elided, not wrapped.
namespace Quilt::Properties
{
// Unspecified and Start left, Center centred, End right, and the filling and
// stacking values justified.
constexpr Qt::Alignment toQtHorizontalAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::End:
        return Qt::AlignRight;
    case Alignment::Fill:
    case Alignment::StackCenter:
    case Alignment::StackFill:
        return Qt::AlignJustify;
    case Alignment::Unspecified:
    case Alignment::Start:
        break;
    }
    return Qt::AlignLeft;
}

// Start top, End bottom, everything else centred.
constexpr Qt::Alignment toQtVerticalAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Start:
        return Qt::AlignTop;
    case Alignment::End:
        return Qt::AlignBottom;
    default:
        break;
    }
    return Qt::AlignVCenter;
}

// None, and anything else, elides nothing.
constexpr Qt::TextElideMode toQtElideMode(TextElide elide)
{
    switch (elide) {
    case TextElide::Left:
        return Qt::ElideLeft;
    case TextElide::Middle:
        return Qt::ElideMiddle;
    case TextElide::Right:
        return Qt::ElideRight;
    case TextElide::None:
        break;
    }
    return Qt::ElideNone;
}

// The wrap mode of a text layout (and of Qt Quick's text items, whose modes
// are these); anything else does not wrap.
constexpr QTextOption::WrapMode toQtWrapMode(TextWrapMode mode)
{
    switch (mode) {
    case TextWrapMode::WordWrap:
        return QTextOption::WordWrap;
    case TextWrapMode::ManualWrap:
        return QTextOption::ManualWrap;
    case TextWrapMode::WrapAnywhere:
        return QTextOption::WrapAnywhere;
    case TextWrapMode::WrapAtWordBoundaryOrAnywhere:
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    case TextWrapMode::NoWrap:
        break;
    }
    return QTextOption::NoWrap;
}

// The wrapping flag of a text drawn in one call (QPainter::drawText, a
// style's drawItemText): wrapping at word boundaries, or anywhere; none for
// the modes that do not wrap on their own.
constexpr int toQtTextWrapFlag(TextWrapMode mode)
{
    switch (toQtWrapMode(mode)) {
    case QTextOption::WordWrap:
    case QTextOption::WrapAtWordBoundaryOrAnywhere:
        return Qt::TextWordWrap;
    case QTextOption::WrapAnywhere:
        return Qt::TextWrapAnywhere;
    default:
        return 0;
    }
}
} // namespace Quilt::Properties
