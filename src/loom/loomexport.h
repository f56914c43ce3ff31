#pragma once

#include <QtGlobal>

// What a Loom library offers its users; the rest of each library stays
// inside it, so that loading it binds and relocates only these.
#define LOOM_EXPORT Q_DECL_EXPORT
