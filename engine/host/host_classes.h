// HostClasses: the stand-in for the host's own classes that game code reaches by name on a phone: static
// fields, new instances and method calls, with simple values as arguments and results. Where no host
// exists (the desktop), NoHostClasses answers every call with the failure "no such class".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class HostObject;
using HostValue =
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<HostObject>>;

struct HostResult {
    bool ok = false;
    HostValue value;
    std::string error;

    static HostResult Ok(HostValue value = {}) { return {true, std::move(value), {}}; }
    static HostResult Fail(std::string error) { return {false, {}, std::move(error)}; }
    // The text result, or null when the call failed or gave something else.
    const std::string* Text() const { return ok ? std::get_if<std::string>(&value) : nullptr; }
    std::shared_ptr<HostObject> Object() const {
        auto* object = ok ? std::get_if<std::shared_ptr<HostObject>>(&value) : nullptr;
        return object ? *object : nullptr;
    }
};

class HostObject {
public:
    virtual ~HostObject() = default;
    virtual const std::string& ClassName() const = 0;
    virtual HostResult Call(const std::string& method, const std::vector<HostValue>& args) = 0;
};

class HostClasses {
public:
    virtual ~HostClasses() = default;
    virtual HostResult GetStatic(const std::string& className, const std::string& field) = 0;
    virtual HostResult CallStatic(const std::string& className, const std::string& method,
                                  const std::vector<HostValue>& args) = 0;
    // A new instance, as a HostObject value.
    virtual HostResult NewObject(const std::string& className, const std::vector<HostValue>& args) = 0;

    static HostClasses& Current();
    // Null puts NoHostClasses back.
    static void SetCurrent(std::shared_ptr<HostClasses> classes);
};

class NoHostClasses : public HostClasses {
public:
    HostResult GetStatic(const std::string& className, const std::string&) override {
        return HostResult::Fail("no such class: " + className);
    }
    HostResult CallStatic(const std::string& className, const std::string&,
                          const std::vector<HostValue>&) override {
        return HostResult::Fail("no such class: " + className);
    }
    HostResult NewObject(const std::string& className, const std::vector<HostValue>&) override {
        return HostResult::Fail("no such class: " + className);
    }
};

}  // namespace engine
