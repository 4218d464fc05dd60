// ScriptedHost: the host layer of tests. It records every request with its frame, answers by a table (a fixed
// text, a sequence, or a function of the message), and plays callbacks: the ones a request raises, after a
// number of frames or, in editor emulation, inside the request itself; and unsolicited ones on a schedule.
// ScriptedHostClasses stands in for the host's classes with scripted static fields and methods.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/host_bridge.h"
#include "engine/host/host_classes.h"

namespace testing_support {

class ScriptedHost : public engine::HostBridge {
public:
    struct Request {
        int64_t frame;
        int32_t code;
        std::string message;
    };
    using AnswerFn = std::function<std::string(const std::string& message)>;

    // Requests without an answer get "".
    void Answer(int32_t code, std::string answer);
    // One answer per request in turn; the last one repeats.
    void AnswerSequence(int32_t code, std::vector<std::string> answers);
    void AnswerWith(int32_t code, AnswerFn answer);

    // Each request of code `request` raises "callbackCode,message" after `frames` frames, in the order these
    // were added.
    void CallbackOn(int32_t request, int32_t callbackCode, std::string message, int frames = 1);
    // A callback of the host's own accord.
    void ScheduleCallback(int32_t code, std::string message, int frames = 1);
    // Any text for the callback target (for malformed messages).
    void ScheduleText(std::string text, int frames = 1);
    // Callbacks raised by a request are delivered inside Invoke, before it returns.
    void SetEditorEmulation(bool on) { editor_ = on; }

    std::string Invoke(int32_t code, const std::string& message) override;

    const std::vector<Request>& Requests() const { return requests_; }
    int Count(int32_t code) const;
    std::vector<std::string> Messages(int32_t code) const;
    void ClearRequests() { requests_.clear(); }

private:
    struct Raised {
        int32_t code;
        std::string message;
        int frames;
    };
    std::map<int32_t, AnswerFn> answers_;
    std::map<int32_t, std::vector<Raised>> raised_;
    std::vector<Request> requests_;
    bool editor_ = false;
};

// The host's classes as scripted by a test: static fields, and methods shared by the class and its instances.
class ScriptedHostClasses : public engine::HostClasses {
public:
    using Method = std::function<engine::HostResult(const std::vector<engine::HostValue>& args)>;

    void SetStatic(const std::string& className, const std::string& field, engine::HostValue value);
    // The class exists once it has a field or a method; instance and static calls share the methods.
    void DefineMethod(const std::string& className, const std::string& method, Method body);

    engine::HostResult GetStatic(const std::string& className, const std::string& field) override;
    engine::HostResult CallStatic(const std::string& className, const std::string& method,
                                  const std::vector<engine::HostValue>& args) override;
    engine::HostResult NewObject(const std::string& className,
                                 const std::vector<engine::HostValue>& args) override;

    // "Class.method" for each call made, static or on an instance, in order.
    const std::vector<std::string>& Calls() const { return *calls_; }

private:
    struct Class {
        std::map<std::string, engine::HostValue> fields;
        std::map<std::string, Method> methods;
    };
    class Object;
    std::shared_ptr<std::map<std::string, Class>> classes_ = std::make_shared<std::map<std::string, Class>>();
    std::shared_ptr<std::vector<std::string>> calls_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace testing_support
