/*
 * Defines each listed element-name constant, its value the stringified identifier.
 */
#include "elementnames.h"

namespace ElementNames
{
// #name stringifies the identifier, so X(Button) defines const QString Button =
// QStringLiteral("Button"). A namespace-scope const alone would have internal linkage. It gets
// external linkage only because the extern declaration from elementnames.h is seen first, so that
// include must stay ahead of this expansion.
#define QUILT_DEFINE_ELEMENT_NAME(name) const QString name = QStringLiteral(#name);
QUILT_ELEMENT_NAMES(QUILT_DEFINE_ELEMENT_NAME)
#undef QUILT_DEFINE_ELEMENT_NAME
} // namespace ElementNames
