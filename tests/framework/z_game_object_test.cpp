// Objects made from templates by address, synchronously and asynchronously: the order of attachment, start,
// onInstanced and sprites; atlas loads per address; what is given back on destroy and after it; sprite
// recovery of one collector and the cached sprite lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/core/z_tools.h"
#include "framework/objects/z_async_game_object.h"
#include "framework/objects/z_extends.h"
#include "tests/framework/ui_fixture.h"

using namespace Zanvo;
using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::SpriteRenderer;
using testing_support::kUiAtlas;
using testing_support::UiWorld;

namespace {

// The two addresses differ in what they need: thing carries atlas collectors, while plain has a
// bare SpriteRenderer and so loads no atlas.
constexpr const char* kThing = "Assets/ZBundles/Prefabs/thing.prefab";
constexpr const char* kPlain = "Assets/ZBundles/Prefabs/plain.prefab";

// Two collectors of one atlas (one on an inactive child), one naming two atlases, one with nothing to
// restore.
const char* kThingTemplate = R"({"name": "thing", "components": [
    {"type": "Transform", "localPosition": [1, 2, 0]},
    {"type": "SpriteRenderer"},
    {"type": "ZSpriteAtlasCollector", "spriteAtlas": ["ui"], "spRenderers": [""],
     "spriteRendererSpriteNames": ["a"]}],
  "children": [
    {"name": "hidden", "active": false, "components": [{"type": "SpriteRenderer"},
      {"type": "ZSpriteAtlasCollector", "spriteAtlas": ["ui"], "spRenderers": [""],
       "spriteRendererSpriteNames": ["b"]}]},
    {"name": "two", "components": [{"type": "SpriteRenderer"},
      {"type": "ZSpriteAtlasCollector", "spriteAtlas": ["ui", "other"], "spRenderers": [""],
       "spriteRendererSpriteNames": ["c"]}]},
    {"name": "empty", "components": [{"type": "ZSpriteAtlasCollector", "spriteAtlas": ["ui"]}]}]})";

// Reads the sprite of the object itself, or of a child when a path is given, inactive children
// included. The target and its SpriteRenderer must exist, as neither is checked.
std::shared_ptr<engine::Sprite> SpriteOf(const Ref<GameObject>& go, const std::string& path = "") {
    auto target = path.empty() ? go : go->Find(path);
    return target->GetComponent<SpriteRenderer>()->GetSprite();
}

struct ObjectTest : ::testing::Test {
    UiWorld world;
    Ref<GameObject> parent;
    void SetUp() override {
        world.assets.AddTemplate(kThing, kThingTemplate);
        world.assets.AddTemplate(kPlain, R"({"name": "plain", "components": [{"type": "SpriteRenderer"}]})");
        world.OpenContent();
        parent = GameObject::Create("parent");
        // A layer other than the default 0, so that an instance which didn't take over its
        // parent's layer would show.
        parent->SetLayer(7);
    }
    // Counts instead of just searching, so a test can also catch a warning that is logged twice.
    int Warnings(const std::string& fragment) {
        int n = 0;
        for (const auto& line : world.app.Logs().Lines())
            if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

class Thing : public ZGameObject {
public:
    using ZGameObject::ZGameObject;
    int starts = 0;
    // Holds what ZStart saw at that moment. Looking at the sprite after Make couldn't tell whether
    // it was there before the start or came later.
    bool startSawSprite = false;
    void ZStart() override {
        ZGameObject::ZStart();
        ++starts;
        startSawSprite = SpriteOf(gameobject()) != nullptr;
    }
};

class AsyncThing : public ZASyncGameObject {
public:
    using ZASyncGameObject::ZASyncGameObject;
    // Must be set before the object starts, since ZStart uses it unchecked. Setting it right after
    // Make is early enough because the instance arrives in a later frame.
    std::vector<std::string>* order = nullptr;
    void ZStart() override {
        ZASyncGameObject::ZStart();
        order->push_back(std::string("start:") + (SpriteOf(gameobject()) ? "sprite" : "none"));
    }
};

}  // namespace

TEST_F(ObjectTest, AnObjectFromAnAddressStartsBeforeMakeReturnsWithItsSpritesBack) {
    auto thing = Make<Thing>(kThing, parent->GetTransform());
    ASSERT_TRUE(thing->gameobject());
    // No frame has been stepped yet, so loading, sprite recovery and the start all happened within
    // Make.
    EXPECT_EQ(thing->starts, 1);
    EXPECT_TRUE(thing->startSawSprite);
    auto go = thing->gameobject();
    EXPECT_EQ(go->Parent(), parent);
    EXPECT_EQ(go->Layer(), 7);
    // The layer is passed down to inactive children too.
    EXPECT_EQ(go->Find("hidden")->Layer(), 7);
    EXPECT_EQ(SpriteOf(go)->name, "a");
    EXPECT_EQ(SpriteOf(go, "hidden")->name, "b");
    // This collector names two atlases, so it gets no sprite back.
    EXPECT_EQ(SpriteOf(go, "two"), nullptr);
    EXPECT_EQ(thing->atlas()->Name(), "ui");
    // Two collectors need the ui atlas, yet the wrapper holds one reference and the file is read
    // once.
    EXPECT_EQ(world.loader->RefCount(kUiAtlas), 1);
    EXPECT_EQ(world.loader->ReadCount(kUiAtlas), 1);
    EXPECT_EQ(Warnings("this.type="), 1);
    // Both counts are 1, so the only warning of this kind is the one that names the wrapper's type
    // and its object.
    EXPECT_EQ(Warnings("this.type=" + ZType::Of<Thing>().FullName() + ",gameobject.name=thing"), 1);
    EXPECT_EQ(thing->RecoverAtlas().size(), 1u);  // held already: nothing loads again
    EXPECT_EQ(world.loader->RefCount(kUiAtlas), 1);

    thing->ZDestroy();
    // A second destroy must do nothing; releasing again would give back a reference that the
    // wrapper no longer holds.
    thing->ZDestroy();
    world.Step();
    EXPECT_EQ(world.loader->RefCount(kUiAtlas), 0);
    EXPECT_EQ(world.loader->InstanceCount(), 0);
    // The reference kept by the test reads as null once the instance is gone.
    EXPECT_FALSE(go);
    EXPECT_FALSE(thing->gameobject());
}

TEST_F(ObjectTest, AWrapperAroundAnExistingObjectNeverReleasesIt) {
    auto existing = GameObject::Create("existing");
    auto wrapper = Make<ZGameObject>(existing);
    EXPECT_TRUE(wrapper->started);
    EXPECT_EQ(wrapper->gameobject(), existing);
    // The object has no collectors, so there is no atlas to load.
    EXPECT_TRUE(wrapper->RecoverAtlas().empty());

    auto atlas = world.loader->LoadAsset<engine::SpriteAtlas>(kUiAtlas);
    // Wrappers around existing objects refuse an atlas and only log a warning. The test keeps its
    // own handle and gives it back at the end.
    wrapper->ApplyAtlas(atlas.Result(), true);
    EXPECT_EQ(Warnings("调用不规范，不应该对基于现有节点创建的ZGameObject调用次接口……"), 1);
    // A wrapper takes one object in its life; the second attach is logged as an error and the
    // first object stays.
    wrapper->AttachGameObject(GameObject::Create("another"));
    EXPECT_TRUE(world.app.Logs().Contains(LogLevel::Error, "无效操作，多次使用了接口……"));
    EXPECT_EQ(wrapper->gameobject(), existing);

    wrapper->ZDestroy();
    world.Step();
    // The wrapper didn't create this object, so destroying the wrapper must leave it in the scene.
    EXPECT_TRUE(existing);
    atlas.Release();
}

TEST_F(ObjectTest, AnAsyncObjectStartsThenAnnouncesItselfThenGetsItsSprites) {
    struct Row {
        const char* name;
        const char* address;
        bool attaches;
        bool sprites;
    };
    for (const Row& row :
         {Row{"with atlases to load", kThing, true, true}, Row{"without atlases", kPlain, true, false},
          Row{"from an address the catalog lacks", "Assets/ZBundles/Prefabs/none.prefab", false, false}}) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> order;
        auto thing = Make<AsyncThing>(row.address, parent->GetTransform());
        thing->order = &order;
        // Registering after Make is in time because the load can't finish before a frame is
        // pumped; the check on started below confirms it.
        thing->onInstanced.Add([&](const std::shared_ptr<ZASyncGameObject>& o) {
            EXPECT_EQ(o, thing);
            order.push_back(std::string("instanced:") + (SpriteOf(o->gameobject()) ? "sprite" : "none"));
        });
        EXPECT_FALSE(thing->started);
        ASSERT_TRUE(world.Pump([&] { return thing->asyncHandle().IsDone(); }));
        // The handle reports the instance, not the atlases. The sprites arrive later and need a
        // second wait.
        if (row.sprites) {
            ASSERT_TRUE(world.Pump([&] { return thing->gameobject() && SpriteOf(thing->gameobject()); }));
        }
        // An unknown address still completes its handle, but nothing is attached, so neither the
        // start nor onInstanced may run.
        if (!row.attaches) {
            EXPECT_TRUE(order.empty());
            EXPECT_FALSE(thing->gameobject());
            continue;
        }
        // Both lines say none because the start and the announcement don't wait for the sprites; a
        // handler of onInstanced can't count on seeing them.
        EXPECT_EQ(order, (std::vector<std::string>{"start:none", "instanced:none"}));
        auto go = thing->gameobject();
        EXPECT_EQ(go->Layer(), 7);
        // The template of thing places its root at (1, 2, 0), so zero shows that the async path
        // resets the local position under the parent.
        EXPECT_EQ(go->TransformRef().LocalPosition(), (engine::Vector3{0, 0, 0}));
        if (row.sprites) {
            EXPECT_EQ(SpriteOf(go)->name, "a");
            EXPECT_EQ(SpriteOf(go, "hidden")->name, "b");
            EXPECT_EQ(thing->atlas()->Name(), "ui");
            EXPECT_EQ(world.loader->ReadCount(kUiAtlas), 1);
        }
        thing->ZDestroy();
        world.Step();
        EXPECT_EQ(world.loader->InstanceCount(), 0);
        EXPECT_EQ(world.loader->RefCount(kUiAtlas), 0);
    }
}

// In the first round the instance arrives for a wrapper that is already destroyed. In the second
// the instance is there, but the destroy comes before the start while the atlas is still loading.
// Both must end with no callbacks and with each count back at 0.
TEST_F(ObjectTest, WhatArrivesAfterADestroyIsGivenBackOnce) {
    for (bool whileAtlasesLoad : {false, true}) {
        SCOPED_TRACE(whileAtlasesLoad ? "destroyed while its atlases load" : "destroyed before the instance");
        std::vector<std::string> order;
        auto thing = Make<AsyncThing>(kThing, parent->GetTransform());
        thing->order = &order;
        thing->onInstanced.Add(
            [&](const std::shared_ptr<ZASyncGameObject>&) { order.push_back("instanced"); });
        if (whileAtlasesLoad)
            // Runs just after the wrapper's own completion, which started the atlas load.
            thing->asyncHandle().Completed([&](const engine::InstanceHandle&) {
                EXPECT_EQ(world.loader->RefCount(kUiAtlas), 1);
                EXPECT_FALSE(thing->started);
                thing->ZDestroy();
            });
        else
            thing->ZDestroy();
        // The condition is never true, so the pump runs to its limit and gives late loads time to
        // arrive and be handed back.
        world.Pump([] { return false; }, 60);
        EXPECT_TRUE(order.empty());
        EXPECT_FALSE(thing->gameobject());
        EXPECT_EQ(world.loader->InstanceCount(), 0);
        EXPECT_EQ(world.loader->RefCount(kUiAtlas), 0);
        EXPECT_EQ(world.loader->RefCount(kThing), 0);
    }
}

TEST_F(ObjectTest, LoadInstanceAsyncRefusesAnEmptyAddressAndASecondLoad) {
    auto thing = Make<ZASyncGameObject>();
    // An empty address yields a handle with no operation behind it, so there is nothing to wait
    // for or release.
    EXPECT_FALSE(thing->LoadInstanceAsync("", nullptr).Operation());
    EXPECT_TRUE(world.app.Logs().Contains(LogLevel::Error, "无效的Address……"));
    auto first = thing->LoadInstanceAsync(kPlain, nullptr);
    EXPECT_TRUE(first.IsValid());
    // The second call returns the handle of the load in progress and ignores its own address,
    // which is why the object ends up named "plain".
    EXPECT_EQ(thing->LoadInstanceAsync(kThing, nullptr), first);
    EXPECT_TRUE(world.app.Logs().Contains(LogLevel::Error, "无法多次调用加载实例……"));
    ASSERT_TRUE(world.Pump([&] { return thing->started; }));
    EXPECT_EQ(thing->gameobject()->Name(), "plain");
    thing->ZDestroy();
}

TEST_F(ObjectTest, RecoverSpritesKeepsLoadedSpritesUnlessForced) {
    auto handle = world.loader->LoadAsset<engine::SpriteAtlas>(kUiAtlas);
    auto atlas = handle.Result();
    // A sprite object without a texture isn't null, yet it has to be treated as lost.
    auto gone = std::make_shared<engine::Sprite>();  // its texture is unloaded
    for (bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "not forced");
        auto go = GameObject::Create("o");
        auto image = go->AddComponent<engine::Image>();
        image->SetSprite(atlas->GetSprite("d"));
        auto stale = GameObject::Create("stale", go)->AddComponent<engine::Image>();
        stale->SetSprite(gone);
        auto button = GameObject::Create("button", go)->AddComponent<engine::Button>();
        engine::SpriteState states;
        // The disabled state already has a sprite and gets an empty name below, to show that a
        // blank name leaves the slot as it was.
        states.disabledSprite = atlas->GetSprite("d");
        button->SetSpriteState(states);
        auto fx = GameObject::Create("fx", go)->AddComponent<engine::ParticleSystem>();
        fx->GetTextureSheet().enabled = true;
        fx->GetTextureSheet().sprites.resize(3);
        fx->GetTextureSheet().SetSprite(0, atlas->GetSprite("d"));
        // Its texture sheet isn't switched on, so its slot must stay empty although a name is
        // listed for it.
        auto off = GameObject::Create("off", go)->AddComponent<engine::ParticleSystem>();
        off->GetTextureSheet().sprites.resize(1);

        auto collector = go->AddComponent<ZSpriteAtlasCollector>();
        // The null entry still uses up its name "c": images and names are matched by index, and a
        // missing image is skipped.
        collector->images = {image, stale, nullptr};
        collector->imageSpriteNames = {"a", "b", "c"};
        collector->selectables = {button};
        // Four names belong to each selectable, in the order highlighted, pressed, selected,
        // disabled.
        collector->selectableSpriteNames = {"a", "b", "", ""};
        collector->particleSystems = {fx, off};
        collector->particleSystemSpriteNames = {{{"a", "", "b"}}, {{"a"}}};

        // Without an atlas the call changes nothing, not even when forced.
        collector->RecoverSprites(nullptr, force);
        EXPECT_EQ(stale->GetSprite(), gone);
        collector->RecoverSprites(atlas, force);
        // The image holds a sprite with a texture, so d stays unless forced. The stale image gets
        // its sprite in both rounds.
        EXPECT_EQ(image->GetSprite()->name, force ? "a" : "d");
        EXPECT_EQ(stale->GetSprite()->name, "b");
        const auto& swapped = button->GetSpriteState();
        EXPECT_EQ(swapped.highlightedSprite->name, "a");
        EXPECT_EQ(swapped.pressedSprite->name, "b");
        EXPECT_EQ(swapped.selectedSprite, nullptr);
        EXPECT_EQ(swapped.disabledSprite->name, "d");
        // Slot 0 held d before, so a named particle slot is overwritten in both rounds, unlike the
        // image. The blank second name leaves slot 1 empty.
        EXPECT_EQ(fx->GetTextureSheet().GetSprite(0)->name, "a");
        EXPECT_EQ(fx->GetTextureSheet().GetSprite(1), nullptr);
        EXPECT_EQ(fx->GetTextureSheet().GetSprite(2)->name, "b");
        EXPECT_EQ(off->GetTextureSheet().GetSprite(0), nullptr);
        engine::DestroyImmediate(go);
    }
    handle.Release();
}

TEST_F(ObjectTest, GetSpriteOptimizeAnswersFromItsCacheForTheWholeRun) {
    auto handle = world.loader->LoadAsset<engine::SpriteAtlas>(kUiAtlas);
    auto atlas = handle.Result();
    auto a = ZExtends::GetSpriteOptimize(atlas, "a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, atlas->GetSprite("a"));
    EXPECT_EQ(ZExtends::GetSpriteOptimize(atlas, "a"), a);
    EXPECT_EQ(ZExtends::GetSpriteOptimize(atlas, "missing"), nullptr);
    // Asked twice on purpose: a name that isn't in the atlas must give null on the repeated lookup
    // as well.
    EXPECT_EQ(ZExtends::GetSpriteOptimize(atlas, "missing"), nullptr);
    EXPECT_EQ(ZExtends::GetSpriteOptimize(nullptr, "a"), nullptr);

    handle.Release();  // the atlas no longer answers; its cache still does
    EXPECT_EQ(atlas->GetSprite("a"), nullptr);
    EXPECT_EQ(ZExtends::GetSpriteOptimize(atlas, "a"), a);

    auto again = world.loader->LoadAsset<engine::SpriteAtlas>(kUiAtlas);
    // The reloaded atlas must not be answered with the sprite cached from the released one, which
    // has lost its texture. A new sprite that has one shows that the two loads don't share an
    // entry.
    auto fresh = ZExtends::GetSpriteOptimize(again.Result(), "a");
    EXPECT_NE(fresh, a);
    EXPECT_TRUE(fresh->HasTexture());
    again.Release();
}

TEST(SpriteCache, ASecondAppStartsWithoutTheFirstAppsSprites) {
    // Lives outside the first app's scope, so both apps ask with the very same atlas object. A
    // cache that survived the first app would still answer with a; null shows that it went with
    // the app.
    std::shared_ptr<engine::SpriteAtlas> atlas;
    {
        UiWorld world;
        world.OpenContent();
        auto handle = world.loader->LoadAsset<engine::SpriteAtlas>(kUiAtlas);
        atlas = handle.Result();
        auto a = ZExtends::GetSpriteOptimize(atlas, "a");
        ASSERT_TRUE(a);
        handle.Release();  // the atlas no longer answers; the app's cache still does
        EXPECT_EQ(ZExtends::GetSpriteOptimize(atlas, "a"), a);
    }
    UiWorld world;
    world.OpenContent();
    EXPECT_EQ(ZExtends::GetSpriteOptimize(atlas, "a"), nullptr);
}

TEST(ZToolsSetLayer, SetsTheObjectOrItsWholeTreeInactiveOnesIncluded) {
    testing_support::TestApp app;
    auto root = GameObject::Create("root");
    auto child = GameObject::Create("child", root);
    child->SetActive(false);
    auto grandchild = GameObject::Create("grandchild", child);
    ZTools::SetLayer(root, 3, false);
    EXPECT_EQ(root->Layer(), 3);
    // Without the flag the child keeps the default layer 0.
    EXPECT_EQ(child->Layer(), 0);
    ZTools::SetLayer(root, 4, true);
    EXPECT_EQ(child->Layer(), 4);
    // The grandchild sits below an inactive child, so the walk must not stop at inactive objects.
    EXPECT_EQ(grandchild->Layer(), 4);
    // Passing null must simply return; getting past this call is the check.
    ZTools::SetLayer(nullptr, 5, true);
}
