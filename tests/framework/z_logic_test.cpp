/*
 * Checks the order in which a ZModule drives, removes and destroys its children, and how
 * registered objects are found by type. Each Probe writes its name and hook into a shared Trace
 * before it calls the base hook, so the trace shows calls in the order they began. Each table row
 * gets a Tree of its own, runs its actions on it, compares the joined trace and then makes its
 * optional further checks. In a trace, "|" separates one pass from what came before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/core/z_module.h"
#include "tests/framework/trace.h"

using namespace Zanvo;

namespace {

using testing_support::Trace;

// Records its hooks; onUpdate runs inside its ZUpdate, before its children are driven.
class Probe : public ZModule {
public:
    // The trace is borrowed and must outlive the probe. It may be null only if no hook of the
    // probe runs, as in the type test at the end.
    Probe(std::string name, Trace* trace) : name_(std::move(name)), trace_(trace) {}
    std::function<void(Probe&)> onUpdate;

    void ZStart() override {
        trace_->lines.push_back(name_ + ".S");
        ZModule::ZStart();
    }
    void ZUpdate() override {
        trace_->lines.push_back(name_ + ".U");
        if (onUpdate) onUpdate(*this);
        ZModule::ZUpdate();
    }
    void ZLateUpdate() override {
        trace_->lines.push_back(name_ + ".L");
        ZModule::ZLateUpdate();
    }
    void ZDestroy() override {
        // Written on every call, even one the base refuses, which is why a second ZDestroy still
        // leaves a "P.D" in the trace.
        trace_->lines.push_back(name_ + ".D");
        ZModule::ZDestroy();
    }

private:
    std::string name_;
    Trace* trace_;
};
// SubProbe and SubSubProbe add two levels below Probe, so a lookup can tell an exact type from a
// subtype.
class SubProbe : public Probe {
    using Probe::Probe;
};
class SubSubProbe : public SubProbe {
    using SubProbe::SubProbe;
};

// P drives a, b and c.
struct Tree {
    // Declared first so that it is destroyed last: the probes below hold pointers to it.
    Trace trace;
    std::shared_ptr<Probe> P = Make<Probe>("P", &trace);
    std::shared_ptr<Probe> a = Make<Probe>("a", &trace), b = Make<Probe>("b", &trace),
                           c = Make<Probe>("c", &trace);
    engine::LogCapture logs;

    Tree() {
        // This order is the order in which P drives its children.
        for (auto& child : {a, b, c})
            P->AddToDirveList(child);
    }
    template <class T = Probe>
    std::shared_ptr<T> New(const char* name) {
        // The new object belongs to nothing yet; the row decides whether to drive it, register it
        // or leave it a stranger.
        return Make<T>(name, &trace);
    }
    // Adds no mark while the trace is empty, so a first pass starts with "P.U" and not with "|".
    void Mark() {
        if (!trace.lines.empty()) trace.lines.push_back("|");
    }
    void Update() {
        Mark();
        P->ZUpdate();
    }
    void Late() {
        Mark();
        P->ZLateUpdate();
    }
};

class LogicTree : public ::testing::Test {
protected:
    // Many rows cause errors on purpose; this keeps them off stderr, while the LogCapture of the
    // Tree still sees them.
    void SetUp() override { engine::Log::SetStderr(false); }
    void TearDown() override { engine::Log::SetStderr(true); }
};

}  // namespace

TEST_F(LogicTree, EdgeCasesOfTheDriveListAndTheRegistry) {
    struct Row {
        const char* name;
        std::function<void(Tree&)> run;
        const char* expected;
        std::function<void(Tree&)> check;
    };
    const Row rows[] = {
        {"a child added during a pass is first driven in the next pass of any kind",
         [](Tree& t) {
             auto d = t.New("d");
             t.a->onUpdate = [&t, d](Probe&) { EXPECT_TRUE(t.P->AddToDirveList(d)); };
             t.Update();
             t.a->onUpdate = nullptr;
             t.Late();
         },
         "P.U a.U b.U c.U | P.L a.L b.L c.L d.L", nullptr},
        {"removed before its turn it is skipped, removed after its turn it was driven",
         [](Tree& t) {
             // b is second in the list: a has had its turn and keeps its a.U, c has not and loses
             // its c.U.
             t.b->onUpdate = [&t](Probe&) { EXPECT_TRUE(t.P->RemoveFromDirveList({t.a, t.c})); };
             t.Update();
             t.b->onUpdate = nullptr;
             t.Update();
         },
         "P.U a.U b.U | P.U b.U", nullptr},
        {"removed and added again in one pass it is driven again only in the next",
         [](Tree& t) {
             t.a->onUpdate = [&t](Probe&) {
                 // b loses its old place and comes back behind c, so the second pass runs a, c, b.
                 t.P->RemoveFromDirveList({t.b});
                 t.P->AddToDirveList(t.b);
             };
             t.Update();
             t.a->onUpdate = nullptr;
             t.Update();
         },
         "P.U a.U c.U | P.U a.U c.U b.U", nullptr},
        {"a destroyed child is never driven and stays on the drive list",
         [](Tree& t) {
             // Destroying a child does not take it off its parent's list: the passes skip b, yet
             // the list still counts 3.
             t.b->ZDestroy();
             t.Update();
             t.Late();
         },
         "b.D | P.U a.U c.U | P.L a.L c.L",
         [](Tree& t) {
             EXPECT_EQ(t.P->dirveList().size(), 3u);
             EXPECT_FALSE(t.P->AddToDirveList(t.b)) << "a destroyed object cannot be added";
         }},
        {"with every child removed a pass drives nothing",
         [](Tree& t) {
             t.P->RemoveFromDirveList({t.a, t.b, t.c});
             t.Update();
         },
         "P.U", nullptr},
        {"ZStart on a parent does not start its children", [](Tree& t) { t.P->ZStart(); }, "P.S",
         [](Tree& t) {
             EXPECT_TRUE(t.P->started);
             EXPECT_FALSE(t.a->started);
         }},
        {"except naming every child removes nothing and answers false",
         [](Tree& t) {
             // With true as second argument the list names the children to keep. Keeping all three
             // leaves nothing to remove, hence the answer false.
             EXPECT_FALSE(t.P->RemoveFromDirveList({t.a, t.b, t.c}, true));
         },
         "", [](Tree& t) { EXPECT_EQ(t.P->dirveList().size(), 3u); }},
        {"except naming a stranger warns and still removes the other children",
         [](Tree& t) {
             // a is kept, b and c go, and the stranger causes no more than the warning.
             EXPECT_TRUE(t.P->RemoveFromDirveList({t.a, t.New("stranger")}, true));
             t.Update();
         },
         "P.U a.U",
         [](Tree& t) {
             EXPECT_TRUE(t.logs.Contains(engine::LogLevel::Warning, "不在驱动列表的对象无法移除！"));
         }},
        {"removing with destroy skips a child already destroyed",
         [](Tree& t) {
             t.b->ZDestroy();
             // The third argument also destroys what is removed. c gets its c.D here, while the
             // only b.D comes from the line above; both leave the list, so a alone remains.
             EXPECT_TRUE(t.P->RemoveFromDirveList({t.b, t.c}, false, true));
         },
         "b.D c.D",
         [](Tree& t) {
             EXPECT_EQ(t.P->dirveList().size(), 1u);
             EXPECT_EQ(t.logs.Count(engine::LogLevel::Error), 0);
         }},
        {"a second ZDestroy only logs the error",
         [](Tree& t) {
             t.P->ZDestroy();
             // Adds just P's own trace line, since the children are not destroyed again. The
             // update that follows traces P.U but drives no child.
             t.P->ZDestroy();
             t.Update();
         },
         "P.D a.D b.D c.D P.D | P.U", [](Tree& t) { EXPECT_TRUE(t.logs.Contains("对象已经被释放过了！")); }},
        {"a child that throws is logged and its siblings still run",
         [](Tree& t) {
             // a.U is written before the throw, and the pass catches the exception, so it reaches
             // neither the test nor the siblings.
             t.a->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
             t.Update();
         },
         "P.U a.U b.U c.U", [](Tree& t) { EXPECT_TRUE(t.logs.Contains(engine::LogLevel::Error, "boom")); }},
        {"a child that destroys its parent ends the parent's pass",
         [](Tree& t) {
             // The destruction runs inside b's update, so its entries follow b.U directly, and c
             // is destroyed without getting its turn.
             t.b->onUpdate = [&t](Probe&) { t.P->ZDestroy(); };
             t.Update();
         },
         "P.U a.U b.U P.D a.D b.D c.D", nullptr},
        {"a cycle in the tree is refused instead of recursing",
         [](Tree& t) {
             // Makes P a child of its own child. The probe traces the inner P.U and P.D before the
             // base refuses the re-entry, so each appears a second time, and b and c still follow.
             t.a->AddToDirveList(t.P);
             t.Update();
             t.P->ZDestroy();
         },
         "P.U a.U P.U b.U c.U P.D a.D P.D b.D c.D",
         [](Tree& t) {
             EXPECT_TRUE(t.logs.Contains(engine::LogLevel::Error, "re-entered"));
             EXPECT_FALSE(t.P->AddToDirveList(t.P));
         }},
        {"two objects of one type are both kept and GetLogic answers the first",
         [](Tree& t) {
             auto x = t.New<SubProbe>("x"), y = t.New<SubProbe>("y");
             EXPECT_TRUE(t.P->AddLogic(x));
             EXPECT_TRUE(t.P->AddLogic(y));
             // What is refused is the same object twice, or null, not a second object of a type
             // already registered.
             EXPECT_FALSE(t.P->AddLogic(x));
             EXPECT_FALSE(t.P->AddLogic(nullptr));
             EXPECT_EQ(t.P->GetLogic<SubProbe>(true), x);
         },
         "", nullptr},
        {"a base never registered exactly finds the first registered subtype, unless accurate",
         [](Tree& t) {
             auto deep = t.New<SubSubProbe>("deep");
             auto mid = t.New<SubProbe>("mid");
             t.P->AddLogic(deep);
             t.P->AddLogic(mid);
             EXPECT_EQ(t.P->GetLogic<Probe>(false), deep);
             EXPECT_EQ(t.P->GetLogic<Probe>(true), nullptr);
             EXPECT_EQ(t.P->GetLogic<SubProbe>(false), mid) << "an exact registration comes first";
             // The form that takes the type as a value follows the same rule: nothing is
             // registered as ZModule itself, so the first registered subtype answers.
             EXPECT_EQ(t.P->GetLogic(ZType::Of<ZModule>(), false), deep);
         },
         "", nullptr},
        {"a module destroys its registered objects front first, then its drive list",
         [](Tree& t) {
             t.P->AddLogic(t.New("r1"));
             t.P->AddLogic(t.b);  // registered and driven: destroyed once
             t.P->AddLogic(t.New("r2"));
             // The registered objects go first, as r1, b, r2. Of the drive list a, b, c only a and
             // c are then left, so b.D appears once.
             t.P->ZDestroy();
         },
         "P.D r1.D b.D r2.D a.D c.D", [](Tree& t) { EXPECT_EQ(t.P->GetLogic<Probe>(false), nullptr); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Tree t;
        row.run(t);
        // Compared before check runs, so calls made there cannot change the trace.
        EXPECT_EQ(t.trace.Joined(), row.expected);
        if (row.check) row.check(t);
    }
}

TEST(ZTypes, ExactTypesSubtypesAndFullNames) {
    EXPECT_TRUE(ZType::Of<SubSubProbe>().IsSubclassOf(ZType::Of<Probe>()));
    EXPECT_TRUE(ZType::Of<SubSubProbe>().IsSubclassOf(ZType::Of<ZLogic>()));
    // The relation is strict: a type is not a subclass of itself.
    EXPECT_FALSE(ZType::Of<Probe>().IsSubclassOf(ZType::Of<Probe>()));
    EXPECT_FALSE(ZType::Of<Probe>().IsSubclassOf(ZType::Of<SubProbe>()));
    std::shared_ptr<ZLogic> asBase = Make<SubProbe>("s", nullptr);
    // The type is that of the object made, not that of the pointer holding it.
    EXPECT_EQ(asBase->GetZType(), ZType::Of<SubProbe>());
    EXPECT_EQ(ZType::Of<ZModule>().FullName(), "Zanvo::ZModule");
}
