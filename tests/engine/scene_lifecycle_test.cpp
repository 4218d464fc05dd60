/*
 * Steps a headless scene frame by frame and compares what happened with exact expectations.
 * Behaviours and routines write hook names through one global pointer into the trace vector of the
 * running fixture, and each test clears that vector between steps so a comparison covers one step.
 * Later tests leave the trace aside and check what a Ref reads after destruction, how paths and
 * world placement follow the hierarchy, and how cloning treats references. Objects are created
 * after the TestApp, which supplies the scene, the frame stepping and the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/internal/main_thread.h"
#include "engine/core/routine.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// Null except while a TraceTest runs, and Trace then drops its text, so a Tracer used elsewhere
// does no harm.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) {
    if (gTrace) gTrace->push_back(s);
}

// Records each hook under its tag. The tag is read when the hook runs, so hooks that fire inside
// AddComponent still carry the default "t".
class Tracer : public Behaviour {
public:
    std::string tag = "t";
    void Awake() override { Trace(tag + ".Awake"); }
    void OnEnable() override { Trace(tag + ".OnEnable"); }
    void Start() override { Trace(tag + ".Start"); }
    void Update() override { Trace(tag + ".Update"); }
    void LateUpdate() override { Trace(tag + ".LateUpdate"); }
    void OnDisable() override { Trace(tag + ".OnDisable"); }
    void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};

// Traces before it waits, so StartRoutine itself records the first step and each later frame
// records one more.
Routine TraceRoutine() {
    for (int i = 0;; ++i) {
        Trace("routine.step");
        co_await NextFrame{};
    }
}

// Waits before it traces, so starting it records nothing until the end of the next frame.
Routine TraceEndOfFrame() {
    for (;;) {
        co_await WaitEndOfFrame{};
        Trace("routine.endOfFrame");
    }
}

// A TestApp local to a test body is destroyed before TearDown, so hooks that fire while it goes
// down still find a live vector.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(TraceTest, FrameOrderOverThreeFrames) {
    TestApp t;
    auto& app = t.App();
    app.AddSystem(Phase::Tweens, [] { Trace("tweens"); });
    app.AddSystem(Phase::Layout, [] { Trace("layout"); });
    app.AddSystem(Phase::Draw, [] { Trace("draw"); });

    // The host is made before the doomed object, and that order shows in every pass: "t" comes
    // before "d".
    auto go = GameObject::Create("host");
    auto tracer = go->AddComponent<Tracer>();
    auto doomed = GameObject::Create("doomed");
    auto doomedTracer = doomed->AddComponent<Tracer>();
    // Set after AddComponent has run Awake and OnEnable, which is why the first four entries all
    // read "t".
    doomedTracer->tag = "d";
    ASSERT_EQ(trace, (std::vector<std::string>{"t.Awake", "t.OnEnable", "t.Awake", "t.OnEnable"}));
    trace.clear();

    tracer->StartRoutine(TraceRoutine());  // runs to its first wait at once
    tracer->StartRoutine(TraceEndOfFrame());
    ASSERT_EQ(trace, (std::vector<std::string>{"routine.step"}));
    trace.clear();

    // Frame 1: starts, update, routines, completions, tweens, late, layout, draw, end of frame.
    MainThread::Post([] { Trace("completion"); });
    // The completion was posted before the frame began, yet it runs in its own slot, after the
    // routines and before the tweens.
    t.StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"t.Start", "d.Start", "t.Update", "d.Update", "routine.step",
                                               "completion", "tweens", "t.LateUpdate", "d.LateUpdate",
                                               "layout", "draw", "routine.endOfFrame"}));
    trace.clear();

    // Frame 2: a deferred destroy asked for during the frame happens after the late pass and the draw.
    app.AddSystem(Phase::Update, [&] {
        // This system stays registered for frame 3 as well; by then the captured ref reads null
        // and the guard skips the second Destroy.
        if (doomed) Destroy(doomed);
    });
    t.StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"t.Update", "d.Update", "routine.step", "tweens",
                                               "t.LateUpdate", "d.LateUpdate", "layout", "draw",
                                               "routine.endOfFrame", "d.OnDisable", "d.OnDestroy"}));
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(doomed == nullptr);
    trace.clear();

    // Frame 3: the destroyed behaviour is gone from every pass.
    t.StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"t.Update", "routine.step", "tweens", "t.LateUpdate", "layout",
                                               "draw", "routine.endOfFrame"}));
}

TEST_F(TraceTest, ActivationRunsHooksOnceAndInOrder) {
    TestApp t;
    auto root = GameObject::Create("root");
    root->SetActive(false);
    auto child = GameObject::Create("child", root);
    // Under the inactive root no hook has run yet, so this tag is in place before Awake and the
    // trace reads "c".
    child->AddComponent<Tracer>()->tag = "c";
    EXPECT_TRUE(trace.empty()) << "nothing wakes under an inactive parent";
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag stays true; the inactive root alone makes it inactive in the hierarchy.
    EXPECT_TRUE(child->ActiveSelf());

    root->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    trace.clear();
    // Going off and on again repeats OnDisable and OnEnable but not Awake. Start is absent because
    // no frame has been stepped.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    trace.clear();

    auto tracer = child->GetComponent<Tracer>();
    tracer->SetEnabled(false);
    t.StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable"}))
        << "a disabled behaviour neither starts nor updates";
    trace.clear();
    // Start was held back while the behaviour was disabled, so it runs now, in the same frame as
    // the first Update and ahead of it.
    tracer->SetEnabled(true);
    t.StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
    trace.clear();

    // Destroying the root takes the child and its component along at once: both refs read null
    // with no frame stepped.
    DestroyImmediate(root);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(child);
    EXPECT_FALSE(tracer);
    EXPECT_TRUE(t.Scene().Roots().empty());
}

namespace {

// Its target is destroyed before the first frame, so each Update throws from the arrow operator
// before SetName is reached.
class Thrower : public Behaviour {
public:
    Ref<GameObject> target;
    void Update() override { target->SetName("never"); }
};

class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

TEST(Refs, DestroyedObjectReadsNullAndUseIsContained) {
    TestApp t;
    auto target = GameObject::Create("target");
    Ref<GameObject> copy = target;
    auto thrower = GameObject::Create("thrower")->AddComponent<Thrower>();
    thrower->target = target;
    // Created after the thrower, so its Update comes later in the same pass and would be missed if
    // the exception ended the pass.
    auto counter = GameObject::Create("counter")->AddComponent<Counter>();

    DestroyImmediate(target);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(copy == nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    // Both refs read null here, yet they still compare equal to each other as refs to the same
    // object.
    EXPECT_TRUE(copy == target) << "identity survives destruction";
    EXPECT_THROW(copy->Name(), MissingReference);

    t.StepFrames(2);
    EXPECT_EQ(counter->updates, 2) << "the failing callback does not stop the next one";
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "Update of Thrower on thrower"));
    EXPECT_TRUE(t.Logs().Contains("has been destroyed but is still being accessed"));
}

TEST(Refs, ComponentOfDestroyedObjectAndDowncast) {
    TestApp t;
    auto go = GameObject::Create("go");
    // Held through the base type: As gives a ref for the real type and an empty one for a type the
    // object is not.
    Ref<Behaviour> asBase = go->AddComponent<Counter>();
    EXPECT_TRUE(asBase.As<Counter>());
    EXPECT_FALSE(asBase.As<Thrower>());
    EXPECT_TRUE(go->GetComponent<Behaviour>() == asBase);
    Destroy(go);
    EXPECT_TRUE(asBase) << "a deferred destroy waits for the end of the frame";
    t.StepFrames(1);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(asBase.As<Counter>());
}

TEST(Hierarchy, FindPathsSiblingOrderAndWorldPlacement) {
    TestApp t;
    auto root = GameObject::Create("root");
    auto a = GameObject::Create("a", root);
    auto b = GameObject::Create("b", a);
    // Two children now share the name "a", so Find must choose by sibling order.
    auto a2 = GameObject::Create("a", root);
    EXPECT_TRUE(root->Find("a/b") == b);
    EXPECT_TRUE(root->Find("a") == a) << "the first child of that name";
    EXPECT_FALSE(root->Find("a/x"));
    EXPECT_TRUE(t.Scene().Find("root/a/b") == b);
    EXPECT_EQ(b->Path(), "root/a/b");

    // Moving the second "a" to the front pushes the first one from index 0 to 1.
    a2->SetAsFirstSibling();
    EXPECT_EQ(a2->SiblingIndex(), 0);
    EXPECT_TRUE(root->Child(1) == a);

    root->GetTransform()->SetLocalPosition({10, 0, 0});
    root->GetTransform()->SetLocalScale({2, 2, 1});
    // The root's scale applies before its offset: x is 10 + 2 * 1 = 12 and y is 0 + 2 * 1 = 2. The
    // object between them adds nothing.
    b->GetTransform()->SetLocalPosition({1, 1, 0});
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(12, 2, 0));

    // With no parent left, the scale inherited from the root has to become the object's own, hence
    // a local scale of (2, 2, 1).
    b->SetParent(nullptr, true);  // keeps its world placement
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(12, 2, 0));
    EXPECT_EQ(b->GetTransform()->LocalScale(), Vector3(2, 2, 1));
    // The same local numbers now pass through the root again: x is 10 + 2 * 12 = 34 and y is 2 * 2
    // = 4.
    b->SetParent(root, false);  // keeps its local values
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(12, 2, 0));
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(34, 4, 0));

    t.Logs().Clear();
    // The root is the parent of this object, so the move would close a loop. It is refused with an
    // error and the root stays without a parent.
    root->SetParent(b);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "cannot be placed under itself"));
    EXPECT_FALSE(root->Parent());
}

namespace {
// Passes both refs through the clone map. A ref to an object inside the copied tree changes to its
// copy; one to an object outside keeps its target.
class Linked : public Behaviour {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    int value = 0;
    void OnCloned(const CloneMap& map) override {
        map.Remap(inside);
        map.Remap(outside);
    }
};
}  // namespace

TEST(Hierarchy, InstantiateCopiesTreeAndRemapsInnerReferences) {
    TestApp t;
    auto elsewhere = GameObject::Create("elsewhere");
    auto original = GameObject::Create("card");
    original->SetLayer(5);
    auto face = GameObject::Create("face", original);
    // Only the face's own flag is off, and the copy must carry that flag over.
    face->SetActive(false);
    auto link = original->AddComponent<Linked>();
    link->inside = face;
    link->outside = elsewhere;
    link->value = 7;

    auto parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalPosition({5, 0, 0});
    auto copy = GameObject::Instantiate(original, parent);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "card");
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_TRUE(copy->Parent() == parent);
    auto copyLink = copy->GetComponent<Linked>();
    ASSERT_TRUE(copyLink);
    EXPECT_FALSE(copyLink == link);
    EXPECT_EQ(copyLink->value, 7);
    EXPECT_TRUE(copyLink->inside == copy->Find("face")) << "a ref into the copied tree points at the copy";
    EXPECT_TRUE(copyLink->outside == elsewhere);
    EXPECT_FALSE(copy->Find("face")->ActiveSelf());
    EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
}
