/*
 * Provides one shared object whose start call ignores its argument.
 */
#include "sdk/facade/kzu_aws.h"

namespace Kuzo {

KZUAWS& KZUAWS::Instance() {
    static KZUAWS aws;
    return aws;
}

void KZUAWS::Init(const std::string&) {}

}  // namespace Kuzo
