// QuietUIModule: a UI module for entries made in tests without a template or launch content. Being a
// subclass, it registers no launch panel, so the entry's launch stops at its one warning and loads nothing.
#pragma once

#include "framework/ui/z_ui_module.h"

namespace testing_support {

class QuietUIModule : public Zanvo::ZUIModule {};

}  // namespace testing_support
