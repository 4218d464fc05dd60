// KZOPSTend: the user-trend rules of the configuration. On every tracked analytics event each rule of type
// "user" whose condition holds sets its portrait values; a rule marked once acts once per install.
#pragma once

#include "sdk/base/kz_singleton.h"

namespace Kuzo {

class KZOPSTend : public KZSingleton<KZOPSTend> {
public:
    void TendAction();

    static constexpr const char* kOnceKeyPrefix = "STG_TendKey_";
};

}  // namespace Kuzo
