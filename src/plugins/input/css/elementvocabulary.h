#pragma once

#include <QString>
#include <QStringView>

#include <cssweave.h>

#include <vector>

namespace Quilt::Css
{
// Whether an element of the front ends that come with Quilt can have this
// type (compared without regard to case, as type selectors compare): the
// widget style's element, part, indicator and metric names, the Quick
// controls' and their parts', those the application palette is made from,
// and "Window". An application may give elements of its own other types
// through the Quick items library, so an unknown type is worth a word to
// the author, not an error.
bool isKnownElementType(QStringView type);

// Why a selector (one selector of a list) can never apply to an element of
// these front ends, for the author; empty when it may apply.
QString whySelectorNeverApplies(const std::vector<cssparser::SelectorPart>& parts);
} // namespace Quilt::Css
