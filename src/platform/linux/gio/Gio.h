#pragma once

// GLib's headers name a structure member "signals", which Qt defines as a keyword; in a unity batch a Qt header may
// come first.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
