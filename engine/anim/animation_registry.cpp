/*
 * Holds process-wide tables that link clip data to component code: event functions by name, and
 * alpha writers in order of registration. The templates in the header wrap typed methods into
 * plain functions and store them here with their type, which serves to recognise a repeated
 * registration. Dispatch and WriteAlpha then go through these tables for a given object.
 */
#include "engine/anim/animation_registry.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Receiver {
    std::type_index type;
    std::function<bool(Component&)> accepts;
    std::function<void(Component&)> call;
};
struct AlphaWriter {
    std::type_index type;
    std::function<bool(GameObject&, float)> write;
};

struct Registry {
    std::unordered_map<std::string, std::vector<Receiver>> receivers;
    std::vector<AlphaWriter> alpha;
};

// Built on first use, so registrations made during static initialisation find it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void AnimationRegistry::AddReceiver(const std::string& function, std::type_index type,
                                    std::function<bool(Component&)> accepts,
                                    std::function<void(Component&)> call) {
    auto& list = TheRegistry().receivers[function];
    auto same = std::find_if(list.begin(), list.end(), [&](const Receiver& r) { return r.type == type; });
    // Registering a type again for the same function replaces its entry; one event therefore does
    // not call the method twice.
    if (same != list.end())
        *same = {type, std::move(accepts), std::move(call)};
    else
        list.push_back({type, std::move(accepts), std::move(call)});
}

void AnimationRegistry::AddAlphaWriter(std::type_index type, std::function<bool(GameObject&, float)> write) {
    auto& list = TheRegistry().alpha;
    // Here a repeated type is ignored, so the first registration keeps its place in the order of
    // preference.
    if (std::none_of(list.begin(), list.end(), [&](const AlphaWriter& w) { return w.type == type; }))
        list.push_back({type, std::move(write)});
}

bool AnimationRegistry::Dispatch(GameObject& go, const std::string& function) {
    auto it = TheRegistry().receivers.find(function);
    if (it == TheRegistry().receivers.end()) return false;
    auto receivers = it->second;        // a receiver may register more
    auto components = go.Components();  // or add and remove components
    bool found = false;
    for (auto& c : components) {
        // An earlier receiver may have destroyed this component; the copied list still holds it.
        if (c->IsDestroyed()) continue;
        for (auto& r : receivers) {
            // Registrations test with a dynamic cast, so a derived component also answers to an
            // entry made for its base class.
            if (!r.accepts(*c)) continue;
            // Set before the call, so a receiver that fails still counts as found.
            found = true;
            Guard([&] { return "animation event " + function + " on " + go.Path(); }, [&] { r.call(*c); });
        }
    }
    return found;
}

bool AnimationRegistry::WriteAlpha(GameObject& go, float alpha) {
    for (auto& w : TheRegistry().alpha)
        if (w.write(go, alpha)) return true;
    return false;
}

}  // namespace engine
