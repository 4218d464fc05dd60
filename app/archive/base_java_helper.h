// BaseJavaHelper<T>: a bridge to one object of the host's own classes: a new instance of the class that
// javaClassPackage names, or the host's current activity when that name is empty. Calls that cannot be made
// (no host, no class, no such method) fail and are answered as failures, never thrown.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/archive/scene_singleton.h"
#include "engine/host/host_classes.h"

namespace solitaire {

template <class T>
class BaseJavaHelper : public SceneSingleton<T> {
public:
    // The host's player class, whose static field "currentActivity" is the running activity.
    static constexpr const char* kPlayerClass = "local.host.Player";

    // The full class name of the target; empty targets the activity.
    virtual std::string javaClassPackage() const = 0;

    engine::HostResult CallJava(const std::string& method, const std::vector<engine::HostValue>& args) {
        auto target = javaObject();
        if (!target) return engine::HostResult::Fail("no host object for " + javaClassPackage());
        return Guarded([&] { return target->Call(method, args); });
    }
    // The result as an R, or nothing when the call failed or answered something else.
    template <class R>
    std::optional<R> CallJava(const std::string& method, const std::vector<engine::HostValue>& args) {
        return As<R>(CallJava(method, args));
    }
    engine::HostResult CallJavaStatic(const std::string& method, const std::vector<engine::HostValue>& args) {
        auto target = javaObject();
        if (!target) return engine::HostResult::Fail("no host object for " + javaClassPackage());
        return Guarded(
            [&] { return engine::HostClasses::Current().CallStatic(target->ClassName(), method, args); });
    }
    template <class R>
    std::optional<R> CallJavaStatic(const std::string& method, const std::vector<engine::HostValue>& args) {
        return As<R>(CallJavaStatic(method, args));
    }

protected:
    // The activity, read once from the player class.
    const engine::HostValue& androidActivity() {
        if (!_activityRead) {
            _activityRead = true;
            auto result = Guarded(
                [] { return engine::HostClasses::Current().GetStatic(kPlayerClass, "currentActivity"); });
            if (result.ok) _androidActivity = result.value;
        }
        return _androidActivity;
    }

    std::shared_ptr<engine::HostObject> javaObject() {
        if (_javaObject) return _javaObject;
        std::string className = javaClassPackage();
        if (className.empty()) {
            auto* activity = std::get_if<std::shared_ptr<engine::HostObject>>(&androidActivity());
            _javaObject = activity ? *activity : nullptr;
        } else {
            _javaObject =
                Guarded([&] { return engine::HostClasses::Current().NewObject(className, {}); }).Object();
        }
        return _javaObject;
    }

private:
    template <class Call>
    static engine::HostResult Guarded(Call&& call) {
        try {
            return call();
        } catch (const std::exception& e) {
            return engine::HostResult::Fail(e.what());
        }
    }
    template <class R>
    static std::optional<R> As(const engine::HostResult& result) {
        if (!result.ok) return std::nullopt;
        if (auto* value = std::get_if<R>(&result.value)) return *value;
        return std::nullopt;
    }

    bool _activityRead = false;
    engine::HostValue _androidActivity;
    std::shared_ptr<engine::HostObject> _javaObject;
};

}  // namespace solitaire
