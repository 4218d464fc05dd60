/*
 * Plays the host for tests, in two independent parts. ScriptedHost passes every request through
 * Invoke, which records it, works out the answer and then raises the callbacks tied to that code.
 * ScriptedHostClasses keeps fields and methods by class name, and its static and instance calls
 * both end in Object::Call, which logs them and runs the scripted body.
 */
#include "tests/support/scripted_host.h"

#include "engine/core/time.h"

namespace testing_support {

using engine::HostResult;
using engine::HostValue;

void ScriptedHost::Answer(int32_t code, std::string answer) {
    // Each code has one answer: a later Answer, AnswerSequence or AnswerWith for it replaces this
    // one.
    answers_[code] = [answer = std::move(answer)](const std::string&) { return answer; };
}

void ScriptedHost::AnswerSequence(int32_t code, std::vector<std::string> answers) {
    // The position is shared because a std::function may be copied, and every copy has to go on
    // from the same place.
    auto next = std::make_shared<size_t>(0);
    answers_[code] = [answers = std::move(answers), next](const std::string&) {
        if (answers.empty()) return std::string();
        // With answers "a" and "b", three requests get "a", "b", "b".
        std::string answer = answers[std::min(*next, answers.size() - 1)];
        ++*next;
        return answer;
    };
}

void ScriptedHost::AnswerWith(int32_t code, AnswerFn answer) {
    answers_[code] = std::move(answer);
}

void ScriptedHost::CallbackOn(int32_t request, int32_t callbackCode, std::string message, int frames) {
    // Further calls for the same request add to the list rather than replace it.
    raised_[request].push_back({callbackCode, std::move(message), frames});
}

void ScriptedHost::ScheduleCallback(int32_t code, std::string message, int frames) {
    PostCallback(code, message, frames);
}

void ScriptedHost::ScheduleText(std::string text, int frames) {
    // The text is handed over as given, with no callback code put in front.
    PostText(CallbackTarget(), std::move(text), frames);
}

std::string ScriptedHost::Invoke(int32_t code, const std::string& message) {
    // Recorded before the answer is worked out, so an answer function already finds its own
    // request in Requests().
    requests_.push_back({engine::Time::FrameCount(), code, message});
    auto it = answers_.find(code);
    // The answer is fixed before any callback goes out, so a callback delivered below cannot
    // change what this request returns.
    std::string answer = it != answers_.end() ? it->second(message) : std::string();
    auto raised = raised_.find(code);
    if (raised != raised_.end()) {
        for (const auto& r : raised->second) {
            if (editor_)
                DeliverNow(CallbackTarget(), std::to_string(r.code) + "," + r.message);
            else
                PostCallback(r.code, r.message, r.frames);
        }
    }
    return answer;
}

int ScriptedHost::Count(int32_t code) const {
    int n = 0;
    for (const auto& r : requests_)
        n += r.code == code;
    return n;
}

std::vector<std::string> ScriptedHost::Messages(int32_t code) const {
    std::vector<std::string> out;
    for (const auto& r : requests_)
        if (r.code == code) out.push_back(r.message);
    return out;
}

// Objects see their classes weakly: a static field may hold an object, and the classes hold the fields.
class ScriptedHostClasses::Object : public engine::HostObject {
public:
    // The object shares the tables of the ScriptedHostClasses that made it, so methods defined
    // later are found by objects that already exist.
    Object(std::string className, std::weak_ptr<std::map<std::string, Class>> classes,
           std::weak_ptr<std::vector<std::string>> calls)
        : className_(std::move(className)), classes_(std::move(classes)), calls_(std::move(calls)) {}

    const std::string& ClassName() const override { return className_; }

    HostResult Call(const std::string& method, const std::vector<HostValue>& args) override {
        // The locked pointers keep both tables alive while the method body runs. Once the
        // ScriptedHostClasses is gone, the lock fails and the call returns an error.
        auto classes = classes_.lock();
        auto calls = calls_.lock();
        if (!classes || !calls) return HostResult::Fail("the host is gone");
        // Logged before the lookup, so a call to a missing method also shows up in Calls().
        calls->push_back(className_ + "." + method);
        auto& methods = (*classes)[className_].methods;
        auto it = methods.find(method);
        if (it == methods.end()) return HostResult::Fail("no such method: " + className_ + "." + method);
        return it->second(args);
    }

private:
    std::string className_;
    std::weak_ptr<std::map<std::string, Class>> classes_;
    std::weak_ptr<std::vector<std::string>> calls_;
};

void ScriptedHostClasses::SetStatic(const std::string& className, const std::string& field, HostValue value) {
    (*classes_)[className].fields[field] = std::move(value);
}

void ScriptedHostClasses::DefineMethod(const std::string& className, const std::string& method, Method body) {
    (*classes_)[className].methods[method] = std::move(body);
}

HostResult ScriptedHostClasses::GetStatic(const std::string& className, const std::string& field) {
    auto c = classes_->find(className);
    // A missing class and a missing field fail with different messages, so a test can tell which
    // one it forgot to script.
    if (c == classes_->end()) return HostResult::Fail("no such class: " + className);
    auto f = c->second.fields.find(field);
    if (f == c->second.fields.end()) return HostResult::Fail("no such field: " + className + "." + field);
    return HostResult::Ok(f->second);
}

HostResult ScriptedHostClasses::CallStatic(const std::string& className, const std::string& method,
                                           const std::vector<HostValue>& args) {
    // Checked here because Object::Call would create an empty entry for an unknown class. Such a
    // call is not logged.
    if (!classes_->count(className)) return HostResult::Fail("no such class: " + className);
    // A temporary object lets static calls take the same path as instance calls.
    return Object(className, classes_, calls_).Call(method, args);
}

HostResult ScriptedHostClasses::NewObject(const std::string& className, const std::vector<HostValue>&) {
    // The constructor arguments are ignored and the creation is not logged; the class only has to
    // exist.
    if (!classes_->count(className)) return HostResult::Fail("no such class: " + className);
    return HostResult::Ok(
        std::shared_ptr<engine::HostObject>(std::make_shared<Object>(className, classes_, calls_)));
}

}  // namespace testing_support
