/*
 * Runs a ZEntry inside a TestApp and checks how it registers, updates, pauses, starts and destroys
 * its modules. Fake modules append "name.letter" lines to one shared Trace, and the tests compare
 * the joined lines with an expected call order. An entry is created first and runs its Start in
 * the first stepped frame, so callbacks and switches are set between the two. Tests that look at
 * one later step clear the trace just before it. Z keeps state that outlives a single app, so the
 * fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "framework/audio/z_audio_module.h"
#include "framework/core/z_archive_saver.h"
#include "framework/core/z_state_machine.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "framework/launch/z_load_module.h"
#include "framework/launch/z_scene_load_module.h"
#include "framework/launch/z_scene_module.h"
#include "tests/framework/trace.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using engine::GameObject;
using engine::LogLevel;
using engine::PlatformEvent;
using testing_support::TestApp;

namespace {

using testing_support::Trace;

// Records the entry object's calls; onUpdate runs inside its ZUpdate.
class TraceModule : public ZModule {
public:
    TraceModule(std::string moduleName, Trace* trace) : name(std::move(moduleName)), trace_(trace) {}
    std::function<void()> onUpdate;
    std::string name;

    void ZStart() override {
        Add("S");
        ZModule::ZStart();
    }
    void ZUpdate() override {
        // The line goes in before onUpdate runs, so an update that throws still shows up as U in
        // the trace.
        Add("U");
        if (onUpdate) onUpdate();
        ZModule::ZUpdate();
    }
    void ZFixedUpdate() override { Add("F"); }
    void ZLateUpdate() override { Add("L"); }
    void ZOnGUI() override { Add("G"); }
    void ZApplicationPause(bool isPause) override { Add(isPause ? "P1" : "P0"); }
    void ZApplicationQuit() override { Add("Q"); }
    void ZDestroy() override {
        Add("D");
        ZModule::ZDestroy();
    }

protected:
    void Add(const char* what) { trace_->lines.push_back(name + "." + what); }
    Trace* trace_;
};
// These empty subclasses exist for their types, since AddModule decides by type what replaces
// what. BaseModule and SubModule are parent and child; OtherModule and ThirdModule are unrelated
// to them and to each other, so they can sit beside them.
class BaseModule : public TraceModule {
    using TraceModule::TraceModule;
};
class SubModule : public BaseModule {
    using BaseModule::BaseModule;
};
class OtherModule : public TraceModule {
    using TraceModule::TraceModule;
};
class ThirdModule : public TraceModule {
    using TraceModule::TraceModule;
};

// Stands in for the save-archive module.
class FakeArchive : public TraceModule, public ZArchiveSaver {
public:
    using TraceModule::TraceModule;
    std::string SaveAll() override {
        Add("save");
        return {};
    }
    void UploadArchive2Cloud(std::function<void(bool)> callback) override {
        // Tells whether a callback came along. The pause test expects the plain "upload", so an
        // empty callback is passed there.
        Add(callback ? "upload+callback" : "upload");
    }
};

// Not a TraceModule, so its destruction is the one thing it records; its updates and pauses don't
// appear in the expected strings.
class GameMachine : public ZGameMachine {
public:
    GameMachine(Trace* trace) : trace_(trace) {}
    void ZDestroy() override {
        trace_->lines.push_back("machine.D");
        ZGameMachine::ZDestroy();
    }

private:
    Trace* trace_;
};

// The game's entry: registers its modules before the base start runs.
class TestEntry : public ZEntry {
public:
    std::function<void(TestEntry&)> registerModules;
    ZPassSwitches switches;
    Trace* trace = nullptr;

    void Start() override {
        if (registerModules) registerModules(*this);
        ZEntry::Start();
    }
    void LaunchComplete() override {
        if (trace) trace->lines.push_back("LaunchComplete");
        engine::Log::Info("launch-complete hook");
    }
    using ZEntry::LaunchLoaderComplete;

protected:
    ZPassSwitches passSwitches() const override { return switches; }
};

// The fields are filled after AddComponent returns, which works because Start waits for the first
// stepped frame. A test that needs the registered modules must step once before it looks them up.
engine::Ref<TestEntry> MakeEntry(Trace* trace, std::function<void(TestEntry&)> registerModules = nullptr) {
    auto entry = GameObject::Create("Entry")->AddComponent<TestEntry>();
    entry->trace = trace;
    entry->registerModules = std::move(registerModules);
    return entry;
}

template <class T>
std::shared_ptr<T> Module(const char* name, Trace* trace) {
    return Make<T>(name, trace);
}

class EntryTest : public ::testing::Test {
protected:
    // A hook left in Z, such as an onCreateGame lambda that captures a test's locals by reference,
    // would outlive those locals.
    void SetUp() override { Z::Reset(); }
    void TearDown() override { Z::Reset(); }
};

}  // namespace

// Adding other, base, third and then sub gives other, sub, third and the trace "base.D": a
// replacement takes over the slot instead of going to the end, and the module it pushes out is
// destroyed.
TEST_F(EntryTest, AddModuleReplacesRefusesAndKeepsTheOrder) {
    struct Row {
        const char* name;
        std::function<void(ZEntry&, Trace&)> run;
        std::vector<ZType> order;
        const char* trace;  // the destroyed modules
        LogLevel level;
        std::string message;  // empty: nothing logged
    };
    const Row rows[] = {
        {"a subclass replaces its base in the base's place",
         [](ZEntry& e, Trace& t) {
             e.AddModule(Module<OtherModule>("other", &t));
             e.AddModule(Module<BaseModule>("base", &t));
             e.AddModule(Module<ThirdModule>("third", &t));
             e.AddModule(Module<SubModule>("sub", &t));
             EXPECT_EQ(e.GetModule<BaseModule>()->name, "sub");
         },
         {ZType::Of<OtherModule>(), ZType::Of<SubModule>(), ZType::Of<ThirdModule>()},
         "base.D",
         LogLevel::Info,
         ""},
        {"a base class after its subclass is refused",
         [](ZEntry& e, Trace& t) {
             // Replacement goes one way only. The subclass keeps its slot, the parent never enters
             // the list, and the empty trace shows that neither was destroyed.
             e.AddModule(Module<SubModule>("sub", &t));
             e.AddModule(Module<BaseModule>("base", &t));
         },
         {ZType::Of<SubModule>()},
         "",
         LogLevel::Warning,
         ZType::Of<BaseModule>().FullName() + " 替换 " + ZType::Of<SubModule>().FullName() +
             " 无效，模块父类无法替换子类模块!"},
        {"the same object twice is an error",
         [](ZEntry& e, Trace& t) {
             // One shared pointer is added twice, so this is the same object and not merely the
             // same type. Handling it as a replacement would destroy the very module being added.
             auto base = Module<BaseModule>("base", &t);
             e.AddModule(base);
             e.AddModule(base);
         },
         {ZType::Of<BaseModule>()},
         "",
         LogLevel::Error,
         "重复添加模块>" + ZType::Of<BaseModule>().FullName() + "!"},
        {"another object of the same type replaces the first in its place",
         [](ZEntry& e, Trace& t) {
             e.AddModule(Module<OtherModule>("other", &t));
             e.AddModule(Module<BaseModule>("first", &t));
             e.AddModule(Module<ThirdModule>("third", &t));
             e.AddModule(Module<BaseModule>("second", &t));
             EXPECT_EQ(e.GetModule<BaseModule>()->name, "second");
         },
         {ZType::Of<OtherModule>(), ZType::Of<BaseModule>(), ZType::Of<ThirdModule>()},
         "first.D",
         LogLevel::Info,
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Trace trace;
        TestApp t;
        // No frame is stepped in this loop, so Start hasn't run and typesList holds just the row's
        // modules, without the framework's own.
        auto entry = MakeEntry(&trace);
        row.run(*entry, trace);
        EXPECT_EQ(entry->typesList(), row.order);
        EXPECT_EQ(trace.Joined(), row.trace);
        if (row.message.empty())
            EXPECT_EQ(t.Logs().Count(LogLevel::Warning) + t.Logs().Count(LogLevel::Error), 0);
        else
            EXPECT_TRUE(t.Logs().Contains(row.level, row.message));
    }
}

TEST_F(EntryTest, PassesFollowTheSwitchesAndRoutinesRunRegardless) {
    struct Row {
        const char* name;
        ZPassSwitches switches;
        const char* frame;  // what one frame drives
    };
    // 1/50 s frames match the fixed step, so each frame runs one fixed-step pass.
    const Row rows[] = {
        {"construction defaults: the frame pass only", {}, "m.U"},
        {"every switch on", {true, true, true, true}, "m.F m.U m.L m.G"},
        {"every switch off", {false, false, false, false}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Trace trace;
        testing_support::TestAppOptions options;
        options.fixedDelta = 0.02;
        TestApp t(options);
        auto entry = MakeEntry(&trace, [&](TestEntry& e) { e.AddModule(Module<OtherModule>("m", &trace)); });
        entry->switches = row.switches;
        int steps = 0;
        // The lambda captures nothing and takes the counter as a parameter. The closure is a
        // temporary that dies with this statement, while parameters are copied into the coroutine
        // frame and stay valid when the routine resumes.
        entry->StartRoutine([](int* n) -> engine::Routine {
            for (;;) {
                ++*n;
                co_await engine::NextFrame{};
            }
        }(&steps));
        // The first frame runs Start and registers the module; only the second one is measured.
        t.StepFrames(1);
        trace.lines.clear();
        t.StepFrames(1);
        EXPECT_EQ(trace.Joined(), row.frame);
        // One step runs up to the first co_await when the routine starts, then one in each of the
        // two frames: 1 + 2 = 3, even with every switch off.
        EXPECT_EQ(steps, 3) << "hosted routines step every frame";
    }
}

TEST_F(EntryTest, AModuleRegisteredDuringAPassIsDrivenFromTheNextAndAFailureSkipsOnlyItself) {
    Trace trace;
    TestApp t;
    auto late = Module<ThirdModule>("late", &trace);
    auto entry = MakeEntry(&trace, [&](TestEntry& e) {
        auto first = Module<OtherModule>("first", &trace);
        // Frame 1 leaves two lines, because late joins during the pass and has to wait. Frame 2
        // adds three, which makes five. In frame 3 first's own U is the sixth line, 6 > 4, so it
        // throws, and second and late must still be driven.
        first->onUpdate = [&e, &late, &trace] {
            if (!e.GetModule<ThirdModule>()) e.AddModule(late);
            if (trace.lines.size() > 4) throw std::runtime_error("first failed");
        };
        e.AddModule(first);
        e.AddModule(Module<BaseModule>("second", &trace));
    });
    t.StepFrames(3);
    EXPECT_EQ(trace.Joined(), "first.U second.U first.U second.U late.U first.U second.U late.U");
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "first failed"));
}

TEST_F(EntryTest, PauseSavesAndUploadsQuitSavesUnlessPausedThenModulesAreDestroyedInOrder) {
    struct Row {
        const char* name;
        bool pausedAtQuit;
        const char* quit;
    };
    // On quit, each traced module hears of it first, then the archive saves, and only then are
    // modules destroyed, so the save still finds them alive. The paused row has no archive.save
    // because the pause already wrote one.
    const Row rows[] = {
        {"quit while running saves", false, "a.Q archive.Q b.Q archive.save a.D archive.D b.D machine.D"},
        {"quit while paused relies on the pause's save", true,
         "a.Q archive.Q b.Q a.D archive.D b.D machine.D"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Trace trace;
        TestApp t;
        // The game's machine is registered before the others yet goes last; no second machine is added, and
        // the missing framework modules join after them.
        MakeEntry(&trace, [&](TestEntry& e) {
            e.AddModule(Module<OtherModule>("a", &trace));
            e.AddModule(Make<GameMachine>(&trace));
            e.AddModule(Module<FakeArchive>("archive", &trace));
            e.AddModule(Module<BaseModule>("b", &trace));
        });
        t.StepFrames(1);
        // The machine keeps its registered second place in the list; only its destruction is moved
        // to the end.
        EXPECT_EQ(ZEntry::instance()->typesList(),
                  (std::vector<ZType>{
                      ZType::Of<OtherModule>(), ZType::Of<GameMachine>(), ZType::Of<FakeArchive>(),
                      ZType::Of<BaseModule>(), ZType::Of<ZLoadModule>(), ZType::Of<ZAudioModule>(),
                      ZType::Of<ZUIModule>(), ZType::Of<ZSceneLoadModule>(), ZType::Of<ZSceneModule>()}));
        EXPECT_EQ(Z::GameMachine(), ZEntry::instance()->GetModule<GameMachine>());

        // Sends one platform event, steps a frame and returns what it caused. The U lines are
        // dropped because the update pass runs in that frame as well.
        auto frameWith = [&](PlatformEvent::Type type) {
            trace.lines.clear();
            t.App().InjectEvent({type});
            t.StepFrames(1);
            std::string seen;
            for (const auto& l : trace.lines)
                if (l.find(".U") == std::string::npos) seen += (seen.empty() ? "" : " ") + l;
            return seen;
        };
        EXPECT_EQ(frameWith(PlatformEvent::Type::FocusLost),
                  "a.P1 archive.P1 b.P1 archive.save archive.upload");
        EXPECT_EQ(frameWith(PlatformEvent::Type::FocusGained), "a.P0 archive.P0 b.P0");
        // The check above gave the focus back, so it has to be lost again for the quit to happen
        // while paused.
        if (row.pausedAtQuit) frameWith(PlatformEvent::Type::FocusLost);

        trace.lines.clear();
        t.App().Shutdown();
        EXPECT_EQ(trace.Joined(), row.quit);
        EXPECT_FALSE(ZEntry::instance());
    }
}

TEST_F(EntryTest, AnArchiveModuleReplacedAfterTheStartStillGetsThePauseSave) {
    Trace trace;
    TestApp t;
    auto entry = MakeEntry(&trace, [&](TestEntry& e) { e.AddModule(Module<FakeArchive>("old", &trace)); });
    t.StepFrames(1);
    // The old module's D line is cleared below. An entry that held on to the archive found at its
    // start would now save through a destroyed module, so the expected lines all come from new.
    entry->AddModule(Module<FakeArchive>("new", &trace));
    trace.lines.clear();
    t.App().InjectEvent({PlatformEvent::Type::FocusLost});
    t.StepFrames(1);
    EXPECT_EQ(trace.Joined(), "new.P1 new.save new.upload new.U");
}

TEST_F(EntryTest, ASecondEntryDestroysItselfAndLeavesTheFirstRunning) {
    Trace trace;
    TestApp t;
    auto first = MakeEntry(&trace, [&](TestEntry& e) { e.AddModule(Module<OtherModule>("m", &trace)); });
    t.StepFrames(1);
    auto machine = Z::GameMachine();
    ASSERT_TRUE(machine);

    // On the same object only the extra component goes; the object and its first entry stay. The
    // returned reference already reads as null, with no frame stepped.
    auto sameObject = first->GetGameObject()->AddComponent<ZEntry>();
    EXPECT_FALSE(sameObject);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "只允许挂载一个 Zanvo::ZEntry"));
    auto otherObject = GameObject::Create("Entry2");
    // On an object of its own, the refused entry takes the whole object with it.
    otherObject->AddComponent<ZEntry>();
    EXPECT_FALSE(otherObject);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "只允许存在一个 Zanvo::ZEntry"));

    trace.lines.clear();
    t.StepFrames(1);
    EXPECT_EQ(trace.Joined(), "m.U");
    // The refused entries must not tear down the modules that the first entry still drives.
    EXPECT_FALSE(machine->isDestroyed());
    EXPECT_EQ(ZEntry::instance(), first);
}

TEST_F(EntryTest, AfterTheLaunchLoadEveryLiveModuleStartsOnceInOrder) {
    Trace trace;
    TestApp t;
    auto entry = MakeEntry(&trace, [&](TestEntry& e) {
        e.AddModule(Module<OtherModule>("a", &trace));
        e.AddModule(Module<BaseModule>("gone", &trace));
        e.AddModule(Module<ThirdModule>("c", &trace));
    });
    t.StepFrames(1);
    // Destroyed directly and not through the entry, so the launch has to notice by itself that
    // this module must not be started.
    entry->GetModule<BaseModule>()->ZDestroy();
    trace.lines.clear();

    // A failed load starts nothing and isn't final: the same entry accepts a successful completion
    // afterwards.
    entry->LaunchLoaderComplete(false);
    EXPECT_EQ(trace.Joined(), "");
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "启动Loader加载失败??????"));

    entry->LaunchLoaderComplete(true);
    EXPECT_EQ(trace.Joined(), "a.S c.S LaunchComplete");
    EXPECT_TRUE(Z::GameMachine()->started);
    // "LaunchComplete" is logged once the hook has run.
    std::vector<std::string> texts;
    for (const auto& line : t.Logs().Lines())
        texts.push_back(line.text);
    auto hook = std::find(texts.begin(), texts.end(), "launch-complete hook");
    EXPECT_NE(hook, texts.end());
    // The search begins at the hook's line, so an earlier "LaunchComplete" wouldn't count. Texts
    // are compared whole, which keeps "launch-complete hook" from matching.
    EXPECT_NE(std::find(hook, texts.end(), "LaunchComplete"), texts.end());
}

TEST_F(EntryTest, TheFacadeFollowsARestartOfTheEntryObject) {
    Trace trace;
    TestApp t;
    engine::Ref<ZEntry> created;
    Z::onCreateGame = [&](const engine::Ref<ZEntry>& e) { created = e; };
    auto first = MakeEntry(&trace);
    t.StepFrames(1);
    EXPECT_EQ(created, first);
    auto machine = Z::GameMachine();
    ASSERT_TRUE(machine);
    // Asking by the base type finds the game machine too.
    EXPECT_EQ(Z::Module<ZStateMachine>(), machine);

    // Destroying the entry's object destroys its modules at once, and the facade must answer null
    // instead of handing out the dead machine.
    engine::DestroyImmediate(first->GetGameObject());
    EXPECT_TRUE(machine->isDestroyed());
    EXPECT_EQ(Z::GameMachine(), nullptr);

    // Z isn't reset in between, so the same onCreateGame hook has to fire again, this time with
    // the second entry.
    auto second = MakeEntry(&trace);
    t.StepFrames(1);
    auto again = Z::GameMachine();
    ASSERT_TRUE(again);
    EXPECT_NE(again, machine);
    EXPECT_FALSE(again->isDestroyed());
    EXPECT_EQ(created, second);
}
