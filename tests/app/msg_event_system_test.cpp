/*
 * Checks the event bus that the whole process shares: the order of its handlers, cancelling and
 * registering during a broadcast, owners that die, and handlers that throw. The handlers append a
 * short text to the vector behind gCalls, which the fixture points at the running test's own list,
 * and each test compares that list with the sequence it expects. Because the bus keeps its
 * registrations after a test ends, each test uses a payload type of its own and cancels the
 * handlers whose owners are still alive.
 */
#include "app/utilities/msg_event_system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "framework/core/z_logic.h"
#include "tests/support/test_app.h"

using solitaire::MsgEventSystem;
using testing_support::TestApp;

namespace {

// Each test broadcasts its own payload type: the bus lives for the whole process.
struct OrderEvent {
    int value;
};
struct SelfCancelEvent {
    int value;
};
struct OwnerEvent {
    int value;
};
struct FailEvent {
    int value;
};
struct DestroyEvent {
    int value;
};

// Null outside a running test, so a handler left registered must not be reached by a later
// broadcast of its type.
std::vector<std::string>* gCalls = nullptr;
// A handler with no owner: it is registered and cancelled by its address alone.
void FreeHandler(const OrderEvent& e) {
    gCalls->push_back("free" + std::to_string(e.value));
}

// An owner held by shared pointer that can also be destroyed with ZDestroy while pointers to it
// remain. The name tells the instances apart in the call list.
class Listener : public Zanvo::ZLogic {
public:
    explicit Listener(std::string listenerName) : name(std::move(listenerName)) {}
    std::string name;
    void OnOrder(const OrderEvent& e) { gCalls->push_back(name + std::to_string(e.value)); }
    // Swaps its own registration for OnLateJoin in the middle of a broadcast, so the bus has its
    // handler list changed while it is working through it. The payload comes by value here and by
    // reference elsewhere, and the bus takes both forms.
    void OnSelfCancel(SelfCancelEvent e) {
        gCalls->push_back(name + std::to_string(e.value));
        MsgEventSystem::instance().Cancle<SelfCancelEvent>(SharedSelf<Listener>(), &Listener::OnSelfCancel);
        MsgEventSystem::instance().Register<SelfCancelEvent>(SharedSelf<Listener>(), &Listener::OnLateJoin);
    }
    void OnLateJoin(SelfCancelEvent e) { gCalls->push_back(name + "-late" + std::to_string(e.value)); }
    void OnOwner(const OwnerEvent& e) { gCalls->push_back(name + std::to_string(e.value)); }
    // Records the call before throwing, so the list shows that the handler was reached.
    void OnFail(const FailEvent&) {
        gCalls->push_back(name);
        throw std::runtime_error("handler failed");
    }
    void OnFailSafe(const FailEvent&) { gCalls->push_back(name); }
    void OnDestroyEvent(const DestroyEvent& e) { gCalls->push_back(name + std::to_string(e.value)); }
};

// An owner whose life ends with its game object, not with a shared pointer.
class ComponentListener : public engine::Behaviour {
public:
    void OnOwner(const OwnerEvent& e) { gCalls->push_back("component" + std::to_string(e.value)); }
    void OnDestroyEvent(const DestroyEvent& e) { gCalls->push_back("component" + std::to_string(e.value)); }
};

// Destroys the listeners it is given when it hears the event.
class Destroyer : public Zanvo::ZLogic {
public:
    // A strong pointer, so the listener stays in memory after ZDestroy. If it is not called, that
    // is because it was destroyed, not because it was freed.
    std::shared_ptr<Listener> logic;
    engine::Ref<ComponentListener> component;
    void OnDestroyEvent(const DestroyEvent& e) {
        gCalls->push_back("destroyer" + std::to_string(e.value));
        if (logic) logic->ZDestroy();
        if (component) engine::DestroyImmediate(component->GetGameObject());
    }
};

// Gives each test an empty call list, but the bus is the shared instance and is not reset.
class EventBus : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    MsgEventSystem& bus = MsgEventSystem::instance();
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(EventBus, HandlersRunInSubscriptionOrderAndCancleRemovesTheLastRegistration) {
    auto a = Zanvo::Make<Listener>("A"), b = Zanvo::Make<Listener>("B");
    bus.Register<OrderEvent>(a, &Listener::OnOrder);
    bus.Register<OrderEvent>(b, &Listener::OnOrder);
    // A second registration of the same owner and method is kept, not merged, so A runs twice,
    // each time in its own place.
    bus.Register<OrderEvent>(a, &Listener::OnOrder);
    bus.Register<OrderEvent>(&FreeHandler);
    bus.Broadcast(OrderEvent{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B1", "A1", "free1"}));

    calls.clear();
    // Takes away one registration, the later one. Had the first gone instead, the next broadcast
    // would give B2 before A2.
    bus.Cancle<OrderEvent>(a, &Listener::OnOrder);
    bus.Cancle<OrderEvent>(&FreeHandler);
    // This owner was never registered, so the call must leave A's and B's handlers alone although
    // the method is the same.
    bus.Cancle<OrderEvent>(Zanvo::Make<Listener>("stranger"), &Listener::OnOrder);
    bus.Broadcast(OrderEvent{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"A2", "B2"}));

    bus.Cancle<OrderEvent>(a, &Listener::OnOrder);
    bus.Cancle<OrderEvent>(b, &Listener::OnOrder);
}

TEST_F(EventBus, AHandlerThatCancelsItselfStillGetsTheCurrentBroadcastAndNoLaterOne) {
    auto a = Zanvo::Make<Listener>("A"), b = Zanvo::Make<Listener>("B");
    bus.Register<SelfCancelEvent>(a, &Listener::OnSelfCancel);
    bus.Register<SelfCancelEvent>(b, &Listener::OnSelfCancel);
    // Runs A1 and B1. Both handlers swap themselves out on the way, yet B is not skipped and
    // neither late handler runs. The second broadcast then finds only the late ones.
    bus.Broadcast(SelfCancelEvent{1});
    bus.Broadcast(SelfCancelEvent{2});
    // Handlers registered during a broadcast run from the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B1", "A-late2", "B-late2"}));
    bus.Cancle<SelfCancelEvent>(a, &Listener::OnLateJoin);
    bus.Cancle<SelfCancelEvent>(b, &Listener::OnLateJoin);
}

TEST_F(EventBus, AHandlerWhoseOwnerIsDestroyedIsNeverCalled) {
    TestApp t;
    auto destroyed = Zanvo::Make<Listener>("destroyed");
    auto released = Zanvo::Make<Listener>("released");
    auto live = Zanvo::Make<Listener>("live");
    auto component = engine::GameObject::Create("listener")->AddComponent<ComponentListener>();
    bus.Register<OwnerEvent>(destroyed, &Listener::OnOwner);
    bus.Register<OwnerEvent>(released, &Listener::OnOwner);
    bus.Register<OwnerEvent>(component, &ComponentListener::OnOwner);
    bus.Register<OwnerEvent>(live, &Listener::OnOwner);
    bus.Broadcast(OwnerEvent{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"destroyed1", "released1", "component1", "live1"}));

    calls.clear();
    destroyed->ZDestroy();  // still held here, but destroyed
    // Drops the only strong pointer the test has. The listener can fall silent only if the bus
    // does not keep its owners alive.
    released.reset();
    engine::DestroyImmediate(component->GetGameObject());
    bus.Broadcast(OwnerEvent{2});
    // Broadcast twice, so that the live handler is shown to survive whatever the first pass does
    // with the dead registrations before it.
    bus.Broadcast(OwnerEvent{3});
    EXPECT_EQ(calls, (std::vector<std::string>{"live2", "live3"}));
    bus.Cancle<OwnerEvent>(live, &Listener::OnOwner);
}

TEST_F(EventBus, AListenerDestroyedDuringABroadcastIsNotCalledInIt) {
    TestApp t;
    auto destroyer = Zanvo::Make<Destroyer>();
    auto logic = Zanvo::Make<Listener>("logic"), live = Zanvo::Make<Listener>("live");
    auto component = engine::GameObject::Create("listener")->AddComponent<ComponentListener>();
    destroyer->logic = logic;
    destroyer->component = component;
    // Registered first, so it runs before the two listeners it destroys. Both are still alive when
    // the broadcast starts, so the bus has to check an owner just before calling it, not only at
    // the start.
    bus.Register<DestroyEvent>(destroyer, &Destroyer::OnDestroyEvent);
    bus.Register<DestroyEvent>(logic, &Listener::OnDestroyEvent);
    bus.Register<DestroyEvent>(component, &ComponentListener::OnDestroyEvent);
    bus.Register<DestroyEvent>(live, &Listener::OnDestroyEvent);
    bus.Broadcast(DestroyEvent{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"destroyer1", "live1"}));
    bus.Cancle<DestroyEvent>(destroyer, &Destroyer::OnDestroyEvent);
    bus.Cancle<DestroyEvent>(live, &Listener::OnDestroyEvent);
}

TEST_F(EventBus, AThrowingHandlerEndsThatBroadcastAndIsLogged) {
    TestApp t;
    auto first = Zanvo::Make<Listener>("first"), after = Zanvo::Make<Listener>("after");
    bus.Register<FailEvent>(first, &Listener::OnFail);
    bus.Register<FailEvent>(after, &Listener::OnFailSafe);
    // The exception must not reach this caller. The handler after the throwing one is skipped, so
    // only "first" is recorded.
    bus.Broadcast(FailEvent{});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(t.Logs().Contains(engine::LogLevel::Error, "handler failed"));

    calls.clear();
    bus.Cancle<FailEvent>(first, &Listener::OnFail);
    // Shows that the exception did not harm the bus: the handler skipped before is still
    // registered and now runs.
    bus.Broadcast(FailEvent{});
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    bus.Cancle<FailEvent>(after, &Listener::OnFailSafe);
}
