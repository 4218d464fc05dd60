/*
 * Routes each callback that KuzoSDK raises to the handlers stored under its code. Init makes that
 * connection; until it has run, handlers can be registered but are reached only by calling
 * CallBack directly.
 */
#include "sdk/facade/kzu_callback.h"

#include "engine/core/log.h"
#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {

void KZUCallback::Init() {
    KuzoSDK::AddCallBack([](int32_t type, const std::string& msg) { Instance().CallBack(type, msg); });
}

void KZUCallback::AddListener(int32_t type, KZCallbackHandle handle) {
    auto& list = m_Dic[type];
    if (!list) list = std::make_shared<List>();
    list->push_back(std::move(handle));
}

void KZUCallback::AddOneListener(int32_t type, KZCallbackHandle handle) {
    // Builds a new list instead of clearing the old one, which a running walk may still be using.
    m_Dic[type] = std::make_shared<List>(List{std::move(handle)});
}

void KZUCallback::RemoveListener(int32_t type) {
    m_Dic.erase(type);
}

int KZUCallback::ListenerCount(int32_t type) const {
    auto it = m_Dic.find(type);
    return it == m_Dic.end() ? 0 : static_cast<int>(it->second->size());
}

void KZUCallback::CallBack(int32_t type, const std::string& msg) {
    auto it = m_Dic.find(type);
    if (it == m_Dic.end()) return;
    std::shared_ptr<List> list = it->second;  // the walk keeps the list it took
    // The size is read again at each step to include appended handlers. The handler is copied out
    // because an append can move the vector's elements while it runs.
    for (size_t i = 0; i < list->size(); ++i) {
        KZCallbackHandle handle = (*list)[i];
        if (handle)
            engine::Guard([&] { return "listener of host callback " + std::to_string(type); },
                          [&] { handle(msg); });
    }
}

}  // namespace Kuzo
