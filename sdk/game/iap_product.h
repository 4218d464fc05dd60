// IapProduct: the one product the game sells, the removal of ads, named by the price and type that the
// strategy configuration's purchase list keys it by. Its list row needs TYPE "inAppUnConsume", PRICE "5.99"
// and a RESTORE_ITEM holding "removeAdsStatus=1" for the purchase and the restore to work.
#pragma once

#include <string>
#include <string_view>

#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {

enum class EIAPType { inApp = 0, inAppUnConsume = 1 };

std::string_view NameOf(EIAPType type);

struct IapProductItem {
    std::string price;
    EIAPType type = EIAPType::inApp;

    // The callback hears true only when the purchase completed; the remove-ads status is then set and the
    // banner hidden already.
    void Buy(DelegateActionClick callback) const;
};

class IapProduct {
public:
    IapProduct() = delete;

    static inline const IapProductItem RemoveAds{"5.99", EIAPType::inAppUnConsume};
};

}  // namespace Kuzo
