// Launches of the progression modules for tests: an entry that registers the game's modules in the game's
// order (a game module that records the games it is asked to enter), the archive's fixture sheets, and a
// push recorder in place of the SDK's scheduling.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/notifications/notific_module.h"
#include "features/daily_challenge/daily_challenge_module.h"
#include "features/daily_reward/daily_reward_module.h"
#include "features/puzzle/puzzle_activity_module.h"
#include "game/data/game_play_module.h"
#include "sdk/facade/kzo_push.h"
#include "tests/app/archive_fixture.h"

namespace features_fixture {

// Records the games entered; builds no tables.
class RecordingGamePlay : public solitaire::GamePlayModule {
public:
    void ZStart() override { Zanvo::ZModule::ZStart(); }
    void EnterGame(solitaire::EGameMode mode, bool fromEntry) override {
        entered.push_back(std::string(solitaire::NameOf(mode)) + (fromEntry ? " entry" : ""));
    }
    std::vector<std::string> entered;
};

// Push requests as "add node seconds" and "cancel node"; cancels fail while failCancel is set.
class RecordingPush : public Kuzo::KZOPush {
public:
    void AddNotific(const std::string& node, int32_t startSeconds, int32_t) override {
        calls.push_back("add " + node + " " + std::to_string(startSeconds));
    }
    void CancelNotific(const std::string& node) override {
        if (failCancel) throw std::runtime_error("no push service");
        calls.push_back("cancel " + node);
    }
    std::vector<std::string> calls;
    bool failCancel = false;
};

class Entry : public Zanvo::ZEntry {
public:
    void Start() override {
        AddModule(Zanvo::ZArchiveModule::LoadArchive<solitaire::Archive>());
        AddModule(Zanvo::Make<testing_support::QuietUIModule>());
        AddModule(Zanvo::Make<RecordingGamePlay>());
        AddModule(Zanvo::Make<solitaire::DailyChallengeModule>());
        AddModule(Zanvo::Make<solitaire::NotificModule>());
        AddModule(Zanvo::Make<solitaire::DailyRewardModule>());
        AddModule(Zanvo::Make<solitaire::PuzzleActivityModule>());
        ZEntry::Start();
    }
    using ZEntry::LaunchLoaderComplete;
};

class FeaturesTest : public testing::Test {
protected:
    // The theme rows of the launch; the fixture's by default.
    virtual std::vector<archive_fixture::ThemeRow> ThemeRows() const { return archive_fixture::kThemeRows; }

    void SetUp() override {
        Zanvo::Z::Reset();
        archive_fixture::RegisterSheets(archive_fixture::ItemSheet(), ThemeRows());
        Kuzo::KZOPush::SetInstance(push);
    }
    void TearDown() override {
        Kuzo::KZOPush::SetInstance(nullptr);
        Zanvo::Z::Reset();
    }

    // Stores the archive text (none: a fresh archive), starts the entry and the modules.
    void Launch(testing_support::TestApp& app, const std::string& stored = "") {
        if (!stored.empty()) app.App().Store().SetString(Zanvo::ZArchiveModule::kArchiveKey, stored);
        auto entry = engine::GameObject::Create("Entry")->AddComponent<Entry>();
        app.StepFrames(1);
        entry->LaunchLoaderComplete(true);
        archive = Zanvo::Z::ArchiveModule<solitaire::Archive>();
        gamePlay = Zanvo::Z::Module<RecordingGamePlay>();
    }

    std::shared_ptr<RecordingPush> push = std::make_shared<RecordingPush>();
    std::shared_ptr<solitaire::Archive> archive;
    std::shared_ptr<RecordingGamePlay> gamePlay;
};

}  // namespace features_fixture
