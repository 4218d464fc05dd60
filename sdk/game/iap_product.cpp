/*
 * Passes a product's price and type, the type as its name text, to the SDK's purchase call.
 */
#include "sdk/game/iap_product.h"

namespace Kuzo {

std::string_view NameOf(EIAPType type) {
    return type == EIAPType::inAppUnConsume ? "inAppUnConsume" : "inApp";
}

void IapProductItem::Buy(DelegateActionClick callback) const {
    KuzoSDK::IapBuy("", price, std::string(NameOf(type)), std::move(callback), true);
}

}  // namespace Kuzo
