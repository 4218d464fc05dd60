#include "sdk/facade/kzo_push.h"

#include "sdk/base/kz_log.h"

namespace Kuzo {
namespace {

std::shared_ptr<KZOPush>& Current() {
    static std::shared_ptr<KZOPush> push = std::make_shared<KZOPush>();
    return push;
}

}  // namespace

KZOPush& KZOPush::Instance() {
    return *Current();
}

void KZOPush::SetInstance(std::shared_ptr<KZOPush> push) {
    Current() = push ? std::move(push) : std::make_shared<KZOPush>();
}

void KZOPush::AddNotific(const std::string& node, int32_t, int32_t) {
    if (node.empty()) {
        KZLog::Log_Push(" 你倒是传啊~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ID为null");
        return;
    }
    KZLog::Log_Push(" 添加通知 NODE = " + node);
}

void KZOPush::CancelNotific(const std::string&) {}

void KZOPush::PushRequestPermission(DelegateActionClick_Str callback) {
    if (callback) callback("true");
}

}  // namespace Kuzo
