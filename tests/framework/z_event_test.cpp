// The framework's multicast event: handlers tied to logic objects and scene components are never called
// once their owner is destroyed, also when a handler of the same raise destroys it; tokens and methods
// remove their registration; a throwing handler is logged and the next one runs.
#include "framework/objects/z_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "framework/core/z_logic.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using testing_support::TestApp;

namespace {

// Shared by the listeners and the lambdas, which can then record without capturing anything. It
// points into the running fixture and is null between tests.
std::vector<std::string>* gCalls = nullptr;

class Listener : public ZLogic {
public:
    explicit Listener(std::string listenerName) : name(std::move(listenerName)) {}
    std::string name;
    void OnValue(int value) { gCalls->push_back(name + std::to_string(value)); }
};

class ComponentListener : public engine::Behaviour {
public:
    void OnValue(int value) { gCalls->push_back("component" + std::to_string(value)); }
};

// Members are destroyed in reverse order, so the event and its registrations go before the app
// that owns the component listeners' objects.
struct ZEventTest : ::testing::Test {
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    TestApp app;
    std::vector<std::string> calls;
    ZEvent<int> event;
};

}  // namespace

TEST_F(ZEventTest, AHandlerIsNeverCalledOnceItsOwnerIsDestroyedOrFreed) {
    auto destroyed = Make<Listener>("destroyed"), released = Make<Listener>("released");
    auto live = Make<Listener>("live");
    auto component = engine::GameObject::Create("listener")->AddComponent<ComponentListener>();
    auto lambdaOwner = Make<Listener>("lambda");
    event.Add(destroyed, &Listener::OnValue);
    event.Add(released, &Listener::OnValue);
    event.Add(component, &ComponentListener::OnValue);
    // The lambda never touches its owner; the owner passed to Add is what ends the registration.
    event.Add(lambdaOwner, [](int v) { gCalls->push_back("lambda" + std::to_string(v)); });
    event.Add(live, &Listener::OnValue);
    event.Add([](int v) { gCalls->push_back("free" + std::to_string(v)); });
    event.Invoke("test", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"destroyed1", "released1", "component1", "lambda1", "live1",
                                               "free1"}));

    calls.clear();
    destroyed->ZDestroy();  // still held here, but destroyed
    // Drops the last strong reference. If the event held its owners strongly, this listener would
    // stay alive and go on receiving values.
    released.reset();
    engine::DestroyImmediate(component->GetGameObject());
    lambdaOwner->ZDestroy();
    event.Invoke("test", 2);
    event.Invoke("test", 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"live2", "free2", "live3", "free3"}));
    // An owner that is already gone adds nothing.
    EXPECT_EQ(event.Add(destroyed, &Listener::OnValue), 0);
    // Zero stands for "nothing registered". A reference to a destroyed component counts as a gone
    // owner, just like a logic object that is destroyed but still held.
    EXPECT_EQ(event.Add(component, &ComponentListener::OnValue), 0);
}

// Destroyed during a raise, by an earlier handler: a logic object, a component, the handler's own owner.
TEST_F(ZEventTest, AnOwnerDestroyedDuringARaiseIsNotCalledInIt) {
    auto first = Make<Listener>("first"), logic = Make<Listener>("logic"), self = Make<Listener>("self");
    auto last = Make<Listener>("last");
    auto component = engine::GameObject::Create("listener")->AddComponent<ComponentListener>();
    event.Add(first, [&](int v) {
        gCalls->push_back("first" + std::to_string(v));
        // Only the first raise destroys them. In the second one the component is gone, and asking
        // it for its object would no longer be valid.
        if (v == 1) {
            logic->ZDestroy();
            engine::DestroyImmediate(component->GetGameObject());
        }
    });
    // The handler destroys its own owner while it runs. It was already called for value 1, so
    // self1 is recorded, and the raise goes on to last; value 2 no longer reaches it.
    event.Add(self, [&](int v) {
        gCalls->push_back("self" + std::to_string(v));
        self->ZDestroy();
    });
    event.Add(logic, &Listener::OnValue);
    event.Add(component, &ComponentListener::OnValue);
    event.Add(last, &Listener::OnValue);
    event.Invoke("test", 1);
    event.Invoke("test", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "self1", "last1", "first2", "last2"}));
}

TEST_F(ZEventTest, TokensAndMethodsRemoveTheirRegistrationAndChangesCountFromTheNextRaise) {
    auto a = Make<Listener>("A"), b = Make<Listener>("B");
    event.Add(a, &Listener::OnValue);
    event.Add(b, &Listener::OnValue);
    event.Add(a, &Listener::OnValue);
    int token = event.Add([](int v) { gCalls->push_back("free" + std::to_string(v)); });
    // A is registered before and after B. Taking away the later one leaves A, B and so "A1 B1";
    // taking the earlier one would give "B1 A1".
    event.Remove(a, &Listener::OnValue);  // the last registration
    // An owner that was never added must leave the other registrations alone.
    event.Remove(Make<Listener>("stranger"), &Listener::OnValue);
    event.Remove(token);
    event.Invoke("test", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B1"}));

    calls.clear();
    int added = 0;
    // Raise 2 calls A, B and the adder, which appends another B and removes A; the new B has to
    // wait. Raise 3 then runs B, adder, B. The check on added keeps the list from growing again,
    // and the second removal finds nothing left to remove.
    event.Add(a, [&](int v) {
        gCalls->push_back("adder" + std::to_string(v));
        if (!added) added = event.Add(b, &Listener::OnValue);
        event.Remove(a, &Listener::OnValue);
    });
    event.Invoke("test", 2);
    event.Invoke("test", 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"A2", "B2", "adder2", "B3", "adder3", "B3"}));
    EXPECT_TRUE(event.HasHandlers());
    event.Clear();
    EXPECT_FALSE(event.HasHandlers());
}

TEST_F(ZEventTest, InvokeLogsAThrowingHandlerAndGoesOnWhileInvokeUnguardedEndsTheRaise) {
    event.Add([](int) { throw std::runtime_error("handler failed"); });
    event.Add([](int v) { gCalls->push_back("after" + std::to_string(v)); });
    event.Invoke("a test event", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"after1"}));
    EXPECT_TRUE(app.Logs().Contains(engine::LogLevel::Error, "handler failed"));
    // The exception reaches the caller and the second handler isn't run, so calls still holds just
    // "after1" from the guarded raise.
    EXPECT_THROW(event.InvokeUnguarded(2), std::runtime_error);
    EXPECT_EQ(calls.size(), 1u);
}
