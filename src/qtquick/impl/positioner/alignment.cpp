/*
 * Converts the style's alignment numbers from QML into Qt alignment flags, by casting each to the
 * value model's alignment type and handing it to that model's horizontal or vertical converter.
 */
#include "alignment.h"

#include "qtvalues.h"

namespace Quilt::Quick
{
Alignment::Alignment(QObject* parent)
    : QObject(parent)
{ }

Alignment::~Alignment() = default;

// The casts below depend on both enumerations numbering alike; only the first and last values are
// checked at compile time.
static_assert(int(Alignment::Unspecified) == int(Properties::Alignment::Unspecified)
              && int(Alignment::StackFill) == int(Properties::Alignment::StackFill));

Qt::Alignment Alignment::toQtHorizontal(AlignmentType alignment) const
{
    return Properties::toQtHorizontalAlignment(Properties::Alignment(alignment));
}

Qt::Alignment Alignment::toQtVertical(AlignmentType alignment) const
{
    return Properties::toQtVerticalAlignment(Properties::Alignment(alignment));
}
} // namespace Quilt::Quick
