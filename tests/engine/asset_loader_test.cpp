// The asset loader against a small fixture folder: refusals, handle lifecycle and timing, counts, labels,
// templates and their instances, typed sheets, and broken files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "engine/anim/animation.h"
#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/assets/update_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/crypto/digest.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/text/font_registry.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::AssetFixture;
using testing_support::TestApp;

namespace {

// A component with one field of each kind a template can fill: number, text, vector, object,
// component and a list of objects. The awake fields note what the Awake hook saw.
class Probe : public Behaviour {
public:
    int count = 0;
    std::string label;
    Vector3 offset;
    Ref<GameObject> target;
    Ref<Probe> peer;
    std::vector<Ref<GameObject>> items;
    // These names are the keys a template may use for this type. A key outside the list makes the
    // load fail, as the "unknown-field" case below expects.
    ENGINE_FIELDS(count, label, offset, target, peer, items)

    int awakes = 0;
    bool awakeSawTarget = false;
    // -1 marks "Awake has not run", which a default of 0 could not be told from.
    int awakeCount = -1;
    int awakeLayer = -1;
    // Copies the values at the moment of the hook. Checking the fields afterwards would also pass
    // if they were filled in too late.
    void Awake() override {
        ++awakes;
        awakeSawTarget = target != nullptr;
        awakeCount = count;
        awakeLayer = GetGameObject()->Layer();
    }
};

// A record within a record: in the sheet's JSON each element of "layout" is an object with its own
// "list".
struct IntList {
    std::vector<int> list;
    ENGINE_RECORD(list)
};
// One row with a field for each kind of cell the sheet test reads. A field that the JSON row
// leaves out keeps the default given here.
struct ProbeRow {
    int key = 0;
    std::string icon;
    Vector2 size;
    std::vector<Vector3> rewards;
    std::vector<IntList> layout;
    Color32 tint;
    bool on = false;
    ENGINE_RECORD(key, icon, size, rewards, layout, tint, on)
};
using ProbeSheet = TypedSheet<ProbeRow>;

// Connects the type names in JSON with C++ types. The registries belong to the running app, so
// this runs for each test, after its app is made and before anything is loaded.
void RegisterProbeTypes() {
    ComponentTypes::Register<Probe>("TestProbe");
    SheetTypes::Register<ProbeSheet>("Test.ProbeSheetData");
}

// The references use several forms: "front" is a child's name, "/back" starts at the template's
// root, "/" is the root itself and null is an empty reference. "peer" wants a component, so its
// path leads to the object that carries one. "back" starts inactive, which lets a test see that
// its Awake does not run.
const char* kCardTemplate = R"({
  "name": "Card", "layer": 3,
  "components": [
    {"type": "Transform", "localPosition": [1, 2, 0]},
    {"type": "TestProbe", "count": 7, "label": "root", "target": "front", "peer": "back",
     "items": ["front", "/back", null]}],
  "children": [
    {"name": "front", "components": [{"type": "TestProbe", "label": "f", "target": "/", "enabled": false}]},
    {"name": "back", "active": false, "components": [{"type": "TestProbe", "label": "b"}]}]
})";

// These are addresses, the keys of the catalog, and not paths on disk: the atlas below is stored
// as atlases/ui.json. Code that loads an asset must use the address.
constexpr const char* kAtlas = "Assets/ZBundles/SpriteAtlas/ui.spriteatlas";
constexpr const char* kCard = "Assets/ZBundles/Prefabs/Card.prefab";
constexpr const char* kBg = "Assets/ZBundles/Textures/gameBg/bg01.png";
constexpr const char* kHello = "Assets/Texts/hello.txt";
constexpr const char* kSheet = "Assets/Sheets/Probe.asset";

// The standard pack: an atlas of four sprites, a texture, a text under "english", a template, a sheet.
void WriteStandardPack(AssetFixture& f) {
    // The 64 x 64 page is cut into four tiles of 32 x 32. Sprite b has a pivot of its own and c
    // has a border, so the atlas test can tell read values from defaults.
    f.WritePng("atlases/ui_0.png", 64, 64);
    f.Write("atlases/ui.json", R"({"pixelsPerUnit": 100, "pages": ["ui_0.png"], "sprites": [
        {"name": "a", "rect": [0, 0, 32, 32]}, {"name": "b", "rect": [32, 0, 32, 32], "pivot": [0, 1]},
        {"name": "c", "rect": [0, 32, 32, 32], "border": [4, 4, 4, 4]}, {"name": "d", "rect": [32, 32, 32, 32]}]})");
    f.Add(kAtlas, "atlases/ui.json", "spriteatlas");
    f.WritePng("textures/bg01.png", 16, 8);
    f.Add(kBg, "textures/bg01.png", "texture");
    f.Write("texts/hello.txt", "hello");
    f.Add(kHello, "texts/hello.txt", "text", {"english"});
    f.Write("prefabs/card.json", kCardTemplate);
    f.Add(kCard, "prefabs/card.json", "template");
    // The first row fills every field; the second gives just its key and must keep the defaults
    // for the rest.
    f.Write("sheets/probe.json", R"({"_rows": [
        {"key": 1, "icon": "coin", "size": [1.5, 2], "rewards": [[0, 10001, 50], [1, 2, 3]],
         "layout": [{"list": [1, 2]}, {"list": []}], "tint": [10, 20, 30, 40], "on": true},
        {"key": 2}]})");
    // The "class" entry selects the row type, by the name used in RegisterProbeTypes.
    f.Add(kSheet, "sheets/probe.json", "sheet", {"default"}, {{"class", "Test.ProbeSheetData"}});
    // Files added after this point reach the loader only when the catalog is written and opened
    // again, as several tests do.
    f.WriteCatalog();
}

// Valid JSON that is nothing but nesting: Deep(2) is "[[]]". A parser that recurses without a
// limit would run out of stack on a large count.
std::string Deep(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// The same idea in the shape of a template. DeepTemplate(1) is a node "n" with one child "leaf";
// each level nests an object and an array, so the JSON is two deeper per level.
std::string DeepTemplate(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

// Most significant byte first, the order PNG uses: 16000 becomes 00 00 3E 80.
std::string BigEndian32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The start of a PNG file: its signature and a header chunk of that size.
std::string PngHeader(uint32_t w, uint32_t h) {
    // The length 5 is given because the literal holds zero bytes, at which a plain conversion
    // would stop. The header data is 4 + 4 + 5 = 13 bytes, the chunk length written below.
    std::string ihdr = "IHDR" + BigEndian32(w) + BigEndian32(h) + std::string("\x08\x06\0\0\0", 5);
    // No pixel data follows, just zeros, so a refusal that names the size has to come from the
    // header and not from decoding the picture.
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian32(13) + ihdr + BigEndian32(0) +
           std::string(64, '\0');
}

// The start of a JPEG file: an application segment, then a baseline frame header of that size.
std::string JpegHeader(uint16_t w, uint16_t h) {
    auto be16 = [](uint16_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v)}; };
    // A segment's length counts its own two bytes: 2 + 14 = 16 for the first one. The frame header
    // gives the height before the width, the reverse of the PNG above.
    return std::string("\xFF\xD8\xFF\xE0", 4) + be16(16) +
           std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) + std::string("\xFF\xC0", 2) + be16(17) +
           "\x08" + be16(h) + be16(w) + std::string(64, '\0');
}

// Gives each test a new app and a standard pack of its own, so reference and read counts start at
// zero. The loader is a service of the app; the pointer is borrowed.
struct LoaderTest : ::testing::Test {
    TestApp app;
    AssetFixture pack;
    AssetLoader* loader = nullptr;
    void SetUp() override {
        RegisterProbeTypes();
        WriteStandardPack(pack);
        loader = &app.App().Service<AssetLoader>();
        // Stops the test here if the pack does not open, as the other checks would then fail for
        // the wrong reason.
        ASSERT_TRUE(loader->OpenContent(pack.Folder()));
    }
    void Step(int n = 1) { app.StepFrames(n); }
    // Steps until the handle is done (loader threads need real time).
    bool StepUntilDone(const AssetOperationHandle& h, int maxFrames = 600) {
        // The frame limit turns a load that does not arrive into a false result, which the callers
        // assert on, instead of an endless wait.
        return app.StepUntil([&] { return h.IsDone(); }, maxFrames, std::chrono::milliseconds(1));
    }
};

}  // namespace

// The addresses include steps up, an absolute path, a backslash, the path of a file that does
// exist in the pack, and a well-formed address that is not listed. None may reach the disk by
// being taken for a path.
TEST_F(LoaderTest, RefusesAddressesThatAreUnsafeOrNotInTheCatalog) {
    for (std::string bad :
         {"../catalog.json", "Assets/../catalog.json", "/etc/passwd", "Assets/./x", "", "Assets\\ZBundles\\x",
          "atlases/ui.json", "Assets/ZBundles/Prefabs/Missing.prefab"}) {
        app.Logs().Clear();
        auto h = loader->LoadAssetAsync(bad);
        EXPECT_FALSE(h.IsValid()) << bad;
        // A refused request is done at once, so code that waits for IsDone does not wait for ever;
        // it must look at the status to learn of the failure.
        EXPECT_TRUE(h.IsDone()) << bad;
        EXPECT_EQ(h.Status(), AssetStatus::Failed) << bad;
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "refused")) << bad;
        EXPECT_FALSE(loader->LoadAsset(bad).IsValid()) << bad;
    }
}

// Paths in a catalog are checked when it is opened, links when the file is loaded. One bad entry
// costs that entry, not the catalog.
TEST_F(LoaderTest, CatalogEntriesThatWouldLeaveTheFolderAreDropped) {
    AssetFixture outside;
    outside.Write("secret.txt", "secret");
    // The link's own path lies inside the pack and has no step up, so it can be found out only by
    // resolving where it leads.
    std::filesystem::create_symlink(outside.Folder(), pack.Folder() / "link");
    pack.Add("A/up", "../secret.txt", "text");
    pack.Add("A/abs", (outside.Folder() / "secret.txt").string(), "text");
    pack.Add("A/link", "link/secret.txt", "text");
    pack.WriteCatalog();
    app.Logs().Clear();
    ASSERT_TRUE(loader->OpenContent(pack.Folder()));
    EXPECT_EQ(loader->GetCatalog().Find("A/up"), nullptr);
    EXPECT_EQ(loader->GetCatalog().Find("A/abs"), nullptr);
    // One error for each of the two dropped entries; the entry with the link is not reported yet.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 2);
    // A link out of the folder passes the catalog but not the load.
    auto h = loader->LoadAsset<TextAsset>("A/link");
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "outside the asset folder"));
    EXPECT_TRUE(loader->LoadAsset<TextAsset>(kHello).IsValid());
}

// Each row has a catalog that must be refused as a whole, with an error that gives both the file
// and the reason.
TEST_F(LoaderTest, ACatalogPastItsLimitsOrNotARegularFileIsRefusedWithItsFileNamed) {
    struct Row {
        const char* name;
        std::string text;  // empty: the catalog is a FIFO
        const char* why;
    };
    // The second text is one byte over the limit of 16 x 1024 x 1024 = 16777216 bytes. It is all
    // spaces, so the size has to be noticed for that reason to be logged.
    std::vector<Row> rows = {
        {"nested 100,000 levels", R"({"entries": [)" + Deep(100000) + "]}", "nested deeper than 256 levels"},
        {"larger than a catalog may be", std::string(Catalog::kMaxBytes + 1, ' '),
         "larger than 16777216 bytes"},
        {"a FIFO", "", "not a regular file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AssetFixture folder;
        if (row.text.empty())
            ASSERT_EQ(mkfifo((folder.Folder() / "catalog.json").c_str(), 0600), 0);
        else
            folder.Write("catalog.json", row.text);
        app.Logs().Clear();
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here. The
        // kind of file must therefore be checked before the read.
        EXPECT_FALSE(loader->OpenContent(folder.Folder()));
        // The standard pack was open before this, and its entries are gone too: a failed open
        // leaves an empty catalog, not the previous one.
        EXPECT_TRUE(loader->GetCatalog().Entries().empty());
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, (folder.Folder() / "catalog.json").string()));
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, row.why));
    }
}

// An asynchronous load has no result when the call returns. The callbacks run on a later frame, in
// the order in which they were added.
TEST_F(LoaderTest, AsyncLoadCompletesOnALaterFrameWithCallbacksInOrder) {
    auto h = loader->LoadAssetAsync<SpriteAtlas>(kAtlas);
    std::vector<std::string> calls;
    h.Completed([&](const AssetHandle<SpriteAtlas>& done) {
        calls.push_back("first:" + std::to_string(done.Result() ? done.Result()->SpriteCount() : -1));
    });
    h.Completed([&](const AssetHandle<SpriteAtlas>&) { calls.push_back("second"); });
    // The untyped handle refers to the same request, so its callback joins the same queue behind
    // the two typed ones.
    AssetOperationHandle(h).Completed([&](const AssetOperationHandle&) { calls.push_back("third"); });
    EXPECT_TRUE(h.IsValid());
    EXPECT_FALSE(h.IsDone());
    EXPECT_EQ(h.PercentComplete(), 0.0f);
    // Until the request is done the result is null, so callers must check it or wait for the
    // callback.
    EXPECT_EQ(h.Result(), nullptr);
    int64_t started = Time::FrameCount();
    ASSERT_TRUE(StepUntilDone(h));
    EXPECT_GT(Time::FrameCount(), started);
    // "first:4" also shows that the result with its four sprites was already set when the callback
    // ran.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:4", "second", "third"}));
    EXPECT_EQ(h.Status(), AssetStatus::Succeeded);
    EXPECT_EQ(h.PercentComplete(), 1.0f);
    auto b = h.Result()->GetSprite("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rect, (Rect{32, 0, 32, 32}));
    EXPECT_EQ(b->pivot, (Vector2{0, 1}));
    EXPECT_EQ(h.Result()->GetSprite("c")->border, (Vector4{4, 4, 4, 4}));
    EXPECT_EQ(h.Result()->GetSprite("missing"), nullptr);
    // Asking twice for a sprite gives the same object, so sprites can be compared by pointer.
    EXPECT_EQ(h.Result()->GetSprite("b"), b);

    // A callback added to a done handle runs at a later frame, not inside the call.
    bool late = false;
    h.Completed([&](const AssetHandle<SpriteAtlas>&) { late = true; });
    EXPECT_FALSE(late);
    Step();
    EXPECT_TRUE(late);
}

// Each request holds one reference to the asset, and the requests share one read and one result.
// The texture lives until the last of them is released.
TEST_F(LoaderTest, TwoRequestsOfOneAtlasReadItOnceAndTheLastReleaseUnloadsIt) {
    auto first = loader->LoadAssetAsync<SpriteAtlas>(kAtlas);
    auto second = loader->LoadAssetAsync<SpriteAtlas>(kAtlas);
    ASSERT_TRUE(StepUntilDone(first));
    ASSERT_TRUE(StepUntilDone(second));
    EXPECT_EQ(loader->ReadCount(kAtlas), 1);
    EXPECT_EQ(loader->RefCount(kAtlas), 2);
    EXPECT_EQ(first.Result(), second.Result());
    auto sprite = first.Result()->GetSprite("a");
    // Copying a handle does not add a reference: the copy stands for the same request.
    auto copy = first;

    first.Release();
    copy.Release();  // the same request: nothing more
    first.Release();
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.Result(), nullptr);
    // Three calls to Release on one request took off one reference, from 2 to 1, and the second
    // request keeps the sprite's texture alive.
    EXPECT_EQ(loader->RefCount(kAtlas), 1);
    EXPECT_TRUE(sprite->HasTexture());

    second.Release();
    EXPECT_EQ(loader->RefCount(kAtlas), 0);
    EXPECT_FALSE(loader->IsLoaded(kAtlas));
    // The test still holds the sprite object, but the unload has taken its texture away. Holding a
    // sprite does not keep its atlas loaded; a handle must be kept for that.
    EXPECT_FALSE(sprite->HasTexture());

    // Loaded again, it is read again.
    auto again = loader->LoadAsset<SpriteAtlas>(kAtlas);
    EXPECT_EQ(loader->ReadCount(kAtlas), 2);
    again.Release();
}

// A synchronous load of an address that is already being read waits for that read instead of
// starting another, as the read count of 1 shows.
TEST_F(LoaderTest, SyncLoadIsDoneAtOnceAndJoinsARunningRead) {
    auto async = loader->LoadAssetAsync<TextAsset>(kHello);
    bool called = false;
    async.Completed([&](const AssetHandle<TextAsset>&) { called = true; });
    // Returns with the result in place, without a frame being stepped.
    auto sync = loader->LoadAsset<TextAsset>(kHello);
    ASSERT_TRUE(sync.IsDone());
    ASSERT_TRUE(sync.IsValid());
    EXPECT_EQ(sync.Result()->Text(), "hello");
    EXPECT_EQ(loader->ReadCount(kHello), 1);
    EXPECT_FALSE(called);  // the asynchronous request still completes at a later frame
    ASSERT_TRUE(StepUntilDone(async));
    EXPECT_TRUE(called);
    EXPECT_EQ(async.Result(), sync.Result());
    async.Release();
    sync.Release();
    // The two requests were counted apart, so both releases are needed to get to zero.
    EXPECT_EQ(loader->RefCount(kHello), 0);
}

TEST_F(LoaderTest, LabelLoadYieldsEachAssetBeforeItCompletes) {
    // Labels and addresses may be mixed in one list. The result follows the order of the keys:
    // first the text found under "english", then the atlas.
    auto locations = loader->LoadResourceLocationsAsync({"english", kAtlas});
    EXPECT_FALSE(locations.IsDone());
    std::vector<std::string> seen;
    // The second argument runs once per asset, in catalog order, and the Completed callback after
    // them. The text is labelled "english" and is not part of "default", so four assets come.
    auto all = loader->LoadAssetsAsync(
        {"default"}, [&](const std::shared_ptr<Asset>& a) { seen.push_back(a ? a->Address() : "null"); });
    all.Completed(
        [&](const AssetListHandle& h) { seen.push_back("done:" + std::to_string(h.Result()->size())); });
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(StepUntilDone(all));
    EXPECT_EQ(seen, (std::vector<std::string>{kAtlas, kBg, kCard, kSheet, "done:4"}));
    EXPECT_EQ(loader->RefCount(kCard), 1);
    // The list handle holds a reference to each of its assets, and this one release gives them all
    // back.
    all.Release();
    EXPECT_EQ(loader->RefCount(kCard), 0);

    ASSERT_TRUE(locations.IsDone());
    std::vector<std::string> addresses;
    for (auto& l : *locations.Result())
        addresses.push_back(l.key + ":" + l.type);
    EXPECT_EQ(addresses, (std::vector<std::string>{std::string(kHello) + ":text",
                                                   std::string(kAtlas) + ":spriteatlas"}));

    // A location outside the catalog fails alone, without ending the request before the others.
    ResourceLocation stray;
    stray.key = "Nope/stray.txt";
    std::vector<ResourceLocation> mixed = {stray, *loader->GetCatalog().Find(kAtlas)};
    int calls = 0;
    auto partly = loader->LoadAssetsAsync(mixed, [&](const std::shared_ptr<Asset>&) { ++calls; });
    ASSERT_TRUE(StepUntilDone(partly));
    // The callback also runs for the entry that failed, with null, so the number of calls equals
    // the number of locations.
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(partly.Result()->size(), 2u);
    // A failed entry keeps its place as null, so results can still be matched to locations by
    // index.
    EXPECT_EQ(partly.Result()->at(0), nullptr);
    EXPECT_TRUE(partly.Result()->at(1));
    partly.Release();

    // A label that no asset has is not an error: the request succeeds with an empty list.
    auto none = loader->LoadAssetsAsync({"korean"});
    ASSERT_TRUE(StepUntilDone(none));
    EXPECT_TRUE(none.IsValid());
    EXPECT_TRUE(none.Result()->empty());
}

// One picture can be asked for as a Sprite or as a texture. The sprite covers the whole picture
// and takes its name from the address without the ending.
TEST_F(LoaderTest, TextureLoadsAsSpriteAndAWrongTypeFails) {
    auto sprite = loader->LoadAsset<Sprite>(kBg);
    ASSERT_TRUE(sprite.IsValid());
    EXPECT_EQ(sprite.Result()->rect, (Rect{0, 0, 16, 8}));
    EXPECT_EQ(sprite.Result()->name, "bg01");
    auto texture = loader->LoadAsset<TextureAsset>(kBg);
    EXPECT_EQ(texture.Result()->GetTexture()->Width(), 16);
    // Both kinds of request count on the same address, so the picture stays loaded until both are
    // released.
    EXPECT_EQ(loader->RefCount(kBg), 2);

    // The text itself is readable but is not an atlas. The handle fails with an error that names
    // the address, and the reference taken for it is given back.
    auto wrong = loader->LoadAsset<SpriteAtlas>(kHello);
    EXPECT_FALSE(wrong.IsValid());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, kHello));
    EXPECT_EQ(loader->RefCount(kHello), 0);
    sprite.Release();
    texture.Release();
}

// JSON arrays become vectors, colours and lists according to the type of the C++ field, including
// the lists inside records.
TEST_F(LoaderTest, SheetCellsAreReadTyped) {
    auto h = loader->LoadAsset<ProbeSheet>(kSheet);
    ASSERT_TRUE(h.IsValid()) << h.Error();
    auto& rows = h.Result()->_rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(h.Result()->SheetClass(), "Test.ProbeSheetData");
    // The name comes from the address, Probe.asset, and not from the file probe.json.
    EXPECT_EQ(h.Result()->Name(), "Probe");
    const ProbeRow& r = *rows[0];
    EXPECT_EQ(r.icon, "coin");
    EXPECT_EQ(r.size, (Vector2{1.5f, 2}));
    EXPECT_EQ(r.rewards, (std::vector<Vector3>{{0, 10001, 50}, {1, 2, 3}}));
    ASSERT_EQ(r.layout.size(), 2u);
    EXPECT_EQ(r.layout[0].list, (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.layout[1].list.empty());
    EXPECT_EQ(r.tint, (Color32{10, 20, 30, 40}));
    EXPECT_TRUE(r.on);
    // This row gave only its key, so its colour is the default one.
    EXPECT_EQ(rows[1]->key, 2);
    EXPECT_EQ(rows[1]->tint, Color32{});
}

// The tree is built, filled and attached to its parent in full before Awake runs and before the
// callbacks see it.
TEST_F(LoaderTest, AsyncInstantiationBuildsTheTreeUnderItsParentOnALaterFrame) {
    auto parent = GameObject::Create("parent");
    // The template's own layer is 3, so the 5 expected below can only come from the parent.
    parent->SetLayer(5);
    parent->GetTransform()->SetPosition({10, 0, 0});
    auto h = loader->InstantiateAsync(kCard, parent);
    std::vector<std::string> calls;
    h.Completed([&](const InstanceHandle& done) { calls.push_back("a:" + done.Result()->Name()); });
    h.Completed([&](const InstanceHandle&) { calls.push_back("b"); });
    EXPECT_EQ(parent->ChildCount(), 0);
    ASSERT_TRUE(StepUntilDone(h));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Card", "b"}));

    auto card = h.Result();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Parent(), parent);
    // The template's position is kept as the local one: (1, 2, 0) under a parent at (10, 0, 0) is
    // (11, 2, 0) in the world.
    EXPECT_EQ(card->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(card->GetTransform()->Position(), (Vector3{11, 2, 0}));
    auto front = card->Find("front");
    auto back = card->Find("back");
    ASSERT_TRUE(front && back);
    // The parent's layer goes to the whole tree, not just to its root.
    EXPECT_EQ(front->Layer(), 5);
    EXPECT_EQ(back->Layer(), 5);
    EXPECT_FALSE(back->ActiveSelf());

    auto probe = card->GetComponent<Probe>();
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_TRUE(probe->awakeSawTarget);  // fields and references are set before the hooks run
    EXPECT_EQ(probe->awakeCount, 7);
    EXPECT_EQ(probe->awakeLayer, 5);
    EXPECT_EQ(probe->target, front);
    // A component reference is resolved even when the object that carries it is inactive.
    EXPECT_EQ(probe->peer, back->GetComponent<Probe>());
    ASSERT_EQ(probe->items.size(), 3u);
    EXPECT_EQ(probe->items[0], front);
    EXPECT_EQ(probe->items[1], back);
    EXPECT_EQ(probe->items[2], nullptr);
    auto frontProbe = front->GetComponent<Probe>();
    EXPECT_FALSE(frontProbe->Enabled());
    EXPECT_EQ(frontProbe->target, card);
    // An inactive object does not get its Awake call while the tree is being built.
    EXPECT_EQ(back->GetComponent<Probe>()->awakes, 0);
    EXPECT_EQ(app.Scene().Roots().size(), 1u);  // nothing left over from the build

    EXPECT_EQ(loader->InstanceCount(), 1);
    // ReleaseInstance takes objects the loader has made and not yet released, so the parent and
    // the second call for the card are turned down with false.
    EXPECT_FALSE(loader->ReleaseInstance(parent));
    EXPECT_TRUE(loader->ReleaseInstance(card));
    EXPECT_FALSE(loader->ReleaseInstance(card));
    EXPECT_EQ(loader->RefCount(kCard), 0);
    // The template's reference was given back at once, whereas the object is checked after one
    // more frame. After that both the reference to it and the handle are no longer valid.
    Step();
    EXPECT_FALSE(card);
    EXPECT_FALSE(h.IsValid());
    h.Release();
}

// Giving up a request must leave neither an object nor a reference behind, even though its read
// may still be under way.
TEST_F(LoaderTest, ReleasingBeforeCompletionAttachesNothingAndCountsReturnToZero) {
    auto parent = GameObject::Create("parent");
    auto h = loader->InstantiateAsync(kCard, parent);
    bool called = false;
    h.Completed([&](const InstanceHandle&) { called = true; });
    h.Release();
    // The count drops at the release and does not wait for the read to come in.
    EXPECT_EQ(loader->RefCount(kCard), 0);
    // Let the read finish and arrive.
    auto probe = loader->LoadAssetAsync<ObjectTemplate>(kCard);
    // A second request for the same address is done no earlier than the data has arrived, which
    // makes it a way to wait out the abandoned read. The two extra frames then give a late
    // callback or instance the chance to show itself.
    ASSERT_TRUE(StepUntilDone(probe));
    probe.Release();
    Step(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(loader->InstanceCount(), 0);
    EXPECT_EQ(loader->RefCount(kCard), 0);
    EXPECT_FALSE(loader->IsLoaded(kCard));

    // Under a parent destroyed meanwhile: the instantiation fails and holds nothing.
    auto doomed = GameObject::Create("doomed");
    auto late = loader->InstantiateAsync(kCard, doomed);
    // The parent goes after the request and before its result. The loader has to check the parent
    // when it attaches, as building the card as a root would leave an object nobody asked for.
    DestroyImmediate(doomed);
    ASSERT_TRUE(StepUntilDone(late));
    EXPECT_FALSE(late.IsValid());
    EXPECT_EQ(loader->RefCount(kCard), 0);
}

// Game code may destroy an instance without telling the loader. The loader finds out by the next
// frame and gives the template's reference back, so that such an instance does not keep it loaded.
TEST_F(LoaderTest, InstancesDestroyedByOthersGiveTheirTemplateBack) {
    auto h = loader->Instantiate(kCard);
    ASSERT_TRUE(h.IsValid());
    EXPECT_EQ(h.Result()->Parent(), nullptr);
    EXPECT_EQ(loader->RefCount(kCard), 1);
    DestroyImmediate(h.Result());
    Step();
    EXPECT_EQ(loader->RefCount(kCard), 0);
    EXPECT_EQ(loader->InstanceCount(), 0);
}

TEST_F(LoaderTest, SceneBuildsEveryRootAndTemplatesAreNotScenes) {
    pack.Write("scenes/first.json", R"({"roots": [{"name": "Entry", "components": [{"type": "TestProbe"}]},
                                                 {"name": "Camera"}]})");
    pack.Add("Assets/Scenes/First.unity", "scenes/first.json", "scene");
    pack.WriteCatalog();
    // The scene was added after SetUp had opened the pack, so the catalog must be read again.
    loader->OpenContent(pack.Folder());
    auto roots = loader->LoadScene("Assets/Scenes/First.unity");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Entry");
    // The hooks have run when LoadScene returns: it builds within the call, without a frame in
    // between.
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->awakes, 1);
    EXPECT_EQ(app.Scene().Roots().size(), 2u);
    // The card is a template, and its type in the catalog rules it out as a scene: the result is
    // an empty list.
    EXPECT_TRUE(loader->LoadScene(kCard).empty());
}

// Once the update manager has started, a downloaded file takes the place of the built-in one with
// the same address, and new addresses are added to the catalog.
TEST_F(LoaderTest, DownloadedContentServesInPlaceOfTheBuiltIn) {
    // A content cache as a finished download leaves it: a newer hello and a text the program does not ship.
    auto cache = std::filesystem::path(app.DataDir()) / "ContentCache";
    json::Json entries = json::Json::array(), verified = json::Json::object();
    for (auto [address, path, text] : {std::tuple{kHello, "texts/hello.txt", "hello again"},
                                       std::tuple{"Assets/Texts/news.txt", "texts/news.txt", "news"}}) {
        std::filesystem::create_directories(cache / "files/texts");
        std::ofstream(cache / "files" / path) << text;
        // Size and hash are worked out from the very text written, so the catalog, the record of
        // verified files and the file itself agree.
        std::string sha = Sha256Hex(text);
        entries.push_back({{"address", address},
                           {"path", path},
                           {"type", "text"},
                           {"labels", {"english"}},
                           {"size", std::string(text).size()},
                           {"sha256", sha}});
        // Keyed by the path within the cache, not by the address.
        verified[path] = {{"size", std::string(text).size()}, {"sha256", sha}};
    }
    std::ofstream(cache / "catalog.json") << json::Json{{"entries", entries}}.dump();
    std::ofstream(cache / "verified.json") << verified.dump();
    // Must come after the files are written, as this is the call that makes the loader use the
    // cache.
    app.App().Service<UpdateManager>().Initialize();

    auto hello = loader->LoadAsset<TextAsset>(kHello);
    ASSERT_TRUE(hello.IsValid()) << hello.Error();
    EXPECT_EQ(hello.Result()->Text(), "hello again");
    auto news = loader->LoadAsset<TextAsset>("Assets/Texts/news.txt");
    ASSERT_TRUE(news.IsValid()) << news.Error();
    EXPECT_EQ(news.Result()->Name(), "news");
    auto english = loader->LoadResourceLocationsAsync({"english"});
    ASSERT_TRUE(StepUntilDone(english));
    // The hello text exists in both places but counts once, so there are two entries and not
    // three.
    ASSERT_EQ(english.Result()->size(), 2u);
    EXPECT_EQ(english.Result()->at(1).key, "Assets/Texts/news.txt");
    // What the cache does not hold still comes from the asset folder.
    EXPECT_TRUE(loader->LoadAsset<SpriteAtlas>(kAtlas).IsValid());
}

TEST_F(LoaderTest, ClipsCurvesAndTheirComponentsLoad) {
    // 2205 samples that last 0.1 s, the length expected below, mean 22050 samples a second.
    pack.WriteWav("audio/click.wav", 2205);
    pack.Add("Assets/Audio/click.wav", "audio/click.wav", "audioclip");
    pack.Write("anim/shake.json", R"({"name": "card_shake", "length": 0.2,
        "curves": [{"path": "", "property": "rotation.z", "keys": [[0, 0], [0.1, 8], [0.2, 0]]}]})");
    pack.Add("Assets/Anim/shake.anim", "anim/shake.json", "animationclip");
    pack.Write("anim/curve.json", R"({"interpolation": "linear", "keys": [[0, 0], [1, 2]]})");
    pack.Add("Assets/Curves/dash.asset", "anim/curve.json", "curve");
    // "defaultClip" comes before "clips" in the file; fields are set in their registered order.
    pack.Write("prefabs/fx.json", R"({"name": "fx", "components": [
        {"type": "Animation", "defaultClip": "card_show", "playAutomatically": false,
         "clips": [{"name": "card_show", "length": 0.3, "curves": []}, {"name": "card_hide", "length": 0.3}]},
        {"type": "AudioSource", "volume": 0.5, "loop": true},
        {"type": "ParticleSystem", "startColor": [1, 0, 0], "startSpeed": [2, 3], "bursts": [[0, 20]],
         "playOnAwake": false, "textureSheetEnabled": true, "textureSheetSlots": 3}]})");
    pack.Add("Assets/Prefabs/fx.prefab", "prefabs/fx.json", "template");
    pack.WriteCatalog();
    loader->OpenContent(pack.Folder());

    auto clip = loader->LoadAsset<AudioClip>("Assets/Audio/click.wav");
    ASSERT_TRUE(clip.IsValid()) << clip.Error();
    EXPECT_NEAR(clip.Result()->Length(), 0.1f, 1e-4f);
    auto shake = loader->LoadAsset<AnimationClip>("Assets/Anim/shake.anim");
    ASSERT_TRUE(shake.IsValid()) << shake.Error();
    EXPECT_EQ(shake.Result()->curves.size(), 1u);
    auto curve = loader->LoadAsset<AnimationCurve>("Assets/Curves/dash.asset");
    ASSERT_TRUE(curve.IsValid()) << curve.Error();
    // Halfway between the keys (0, 0) and (1, 2).
    EXPECT_FLOAT_EQ(curve.Result()->Evaluate(0.5f), 1.0f);
    clip.Release();
    EXPECT_EQ(loader->RefCount("Assets/Audio/click.wav"), 0);

    auto fx = loader->Instantiate("Assets/Prefabs/fx.prefab");
    ASSERT_TRUE(fx.IsValid()) << fx.Error();
    auto animation = fx.Result()->GetComponent<Animation>();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->ClipCount(), 2);
    // The default is given by name ahead of the clips it refers to. It can be found only because
    // the clips are set first, whatever the order in the file.
    EXPECT_EQ(animation->DefaultClip(), animation->GetClip("card_show"));
    EXPECT_FALSE(animation->PlayAutomatically());
    EXPECT_FLOAT_EQ(fx.Result()->GetComponent<AudioSource>()->Volume(), 0.5f);
    auto ps = fx.Result()->GetComponent<ParticleSystem>();
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(ps->Settings().startColor, (Color{1, 0, 0, 1}));
    // A pair of numbers is read as a range, here from 2 to 3.
    EXPECT_EQ(ps->Settings().startSpeed.max, 3.0f);
    ASSERT_EQ(ps->Settings().bursts.size(), 1u);
    EXPECT_EQ(ps->Settings().bursts[0].count, 20);
    EXPECT_EQ(ps->GetTextureSheet().SpriteCount(), 3);
    // "playOnAwake" is false, and it must be set before Awake runs to have any effect.
    EXPECT_FALSE(ps->IsPlaying());
}

// A whole panel from one template: references between its objects, enum values given by name, and
// fonts found through the registry.
TEST_F(LoaderTest, PanelTemplatesAndFontsLoad) {
    // A font asset holds no font data. It names a font that the registry has to know, so an
    // unknown name makes the load fail with that name in the error.
    pack.Write("fonts/cjk.json", R"({"font": "DroidSansFallbackFull"})");
    pack.Add("Assets/Fonts/cjk.asset", "fonts/cjk.json", "font", {"chinesesimplified"});
    pack.Write("fonts/latin.json", R"({"font": "DejaVuSans"})");
    pack.Add("Assets/Fonts/latin.mat", "fonts/latin.json", "fontmaterial");
    pack.Write("fonts/nope.json", R"({"font": "NoSuchFont"})");
    pack.Add("Assets/Fonts/nope.asset", "fonts/nope.json", "font");
    pack.Write("prefabs/panel.json", R"({"name": "panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "camera", "sortingOrder": 3}],
      "children": [
        {"name": "camera", "components": [{"type": "Camera", "renderType": "Overlay", "depth": 2}]},
        {"name": "title", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]},
            {"type": "Text", "text": "Hello", "font": "DejaVuSans", "fontSize": 40, "alignment": "MiddleCenter"}]},
        {"name": "ok", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Sliced"},
            {"type": "Button", "targetGraphic": "", "transition": "ColorTint"}]},
        {"name": "group", "components": [{"type": "ToggleGroup"}],
         "children": [{"name": "a", "components": [{"type": "RectTransform"},
                                                   {"type": "Toggle", "group": "/group", "isOn": true}]}]},
        {"name": "list", "components": [{"type": "RectTransform"}, {"type": "ScrollRect", "content": "content",
                                         "horizontal": false, "movementType": "Clamped"}],
         "children": [{"name": "content", "components": [{"type": "RectTransform"}]}]}]})");
    pack.Add("Assets/ZBundles/Panels/testPanel.prefab", "prefabs/panel.json", "template");
    pack.WriteCatalog();
    loader->OpenContent(pack.Folder());

    auto cjk = loader->LoadAsset<Font>("Assets/Fonts/cjk.asset");
    ASSERT_TRUE(cjk.IsValid()) << cjk.Error();
    // The same object the registry gives, so texts that get the font by asset or by name share it.
    EXPECT_EQ(cjk.Result(), FontRegistry::Global().FindFontByName("DroidSansFallbackFull"));
    auto material = loader->LoadAsset<FontMaterial>("Assets/Fonts/latin.mat");
    ASSERT_TRUE(material.IsValid()) << material.Error();
    EXPECT_EQ(material.Result()->name, "latin");
    EXPECT_TRUE(material.Result()->font);
    auto nope = loader->LoadAsset<Font>("Assets/Fonts/nope.asset");
    EXPECT_FALSE(nope.IsValid());
    EXPECT_NE(nope.Error().find("NoSuchFont"), std::string::npos);

    auto panel = loader->Instantiate("Assets/ZBundles/Panels/testPanel.prefab");
    ASSERT_TRUE(panel.IsValid()) << panel.Error();
    auto go = panel.Result();
    ASSERT_TRUE(go->GetComponent<RectTransform>());
    EXPECT_EQ(go->GetComponent<RectTransform>()->AnchorMax(), (Vector2{1, 1}));
    auto canvas = go->GetComponent<Canvas>();
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->SortingOrder(), 3);
    EXPECT_EQ(go->Find("camera")->GetComponent<Camera>()->RenderType(), CameraRenderType::Overlay);
    auto title = go->Find("title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Hello");
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(title->GetFont(), FontRegistry::Global().FindFontByName("DejaVuSans"));
    // The button holds its target as a Graphic and the test has an Image, so the reference is
    // converted before the two are compared.
    EXPECT_EQ(go->Find("ok")->GetComponent<Button>()->TargetGraphic(),
              Ref<Graphic>(go->Find("ok")->GetComponent<Image>()));
    EXPECT_EQ(go->Find("ok")->GetComponent<Image>()->GetType(), Image::Type::Sliced);
    auto toggle = go->Find("group/a")->GetComponent<Toggle>();
    // "/group" starts at the panel's root. From the toggle's own object that path would lead
    // nowhere.
    EXPECT_EQ(toggle->Group(), go->Find("group")->GetComponent<ToggleGroup>());
    EXPECT_TRUE(toggle->IsOn());
    auto list = go->Find("list")->GetComponent<ScrollRect>();
    EXPECT_FALSE(list->Horizontal());
    EXPECT_EQ(list->GetMovementType(), ScrollRect::MovementType::Clamped);
}

// Loads every broken file alone and then all of them in one batch with two good assets. A failure
// must give its reason, log the address and hold no reference, and it must not take the others
// with it.
TEST_F(LoaderTest, EachBrokenFileFailsAloneWithItsAddressLogged) {
    // "why" is a part of the expected error text, so a file that is refused for some other reason
    // fails the test. "extra" goes into the catalog entry, such as the sheet's class.
    struct Case {
        const char* name;
        const char* file;
        const char* type;
        std::string text;
        const char* why;
        json::Json extra = json::Json::object();
    };
    // Several texts sit just beyond a rule. The rectangle at x 2147483647 with width 1 would
    // overflow a 32-bit sum and could then seem to lie inside the page. The font file is valid
    // JSON behind 70000 spaces, so its size alone is wrong. The last case has a type that no
    // reader handles.
    std::vector<Case> cases = {
        {"not-json", "t1.json", "template", "{\"name\": ", "does not parse"},
        {"unknown-type", "t2.json", "template", R"({"name": "x", "components": [{"type": "Nope"}]})",
         "unknown component type Nope"},
        {"unknown-field", "t3.json", "template",
         R"({"name": "x", "components": [{"type": "TestProbe", "cont": 1}]})", "has no field cont"},
        {"wrong-value", "t4.json", "template",
         R"({"name": "x", "components": [{"type": "TestProbe", "count": "7"}]})", "expected a whole number"},
        {"missing-path", "t5.json", "template",
         R"({"name": "x", "components": [{"type": "TestProbe", "target": "nope"}]})", "does not hold"},
        {"bad-node-key", "t6.json", "template", R"({"name": "x", "child": []})", "unknown key child"},
        {"missing-file", "absent.json", "template", "", "missing"},
        {"atlas-rect", "a1.json", "spriteatlas",
         R"({"pages": ["ui_0.png"], "sprites": [{"name": "a", "rect": [40, 40, 32, 32]}]})",
         "inside its page"},
        {"atlas-page", "a2.json", "spriteatlas", R"({"pages": ["nope.png"], "sprites": []})", "nope.png"},
        {"atlas-dup", "a3.json", "spriteatlas",
         R"({"pages": ["ui_0.png"], "sprites": [{"name": "a", "rect": [0,0,1,1]}, {"name": "a", "rect": [0,0,1,1]}]})",
         "used twice"},
        {"sheet-field",
         "s1.json",
         "sheet",
         R"({"_rows": [{"key": 1, "icon2": "x"}]})",
         "icon2: no such field",
         {{"class", "Test.ProbeSheetData"}}},
        {"sheet-cell",
         "s2.json",
         "sheet",
         R"({"_rows": [{"key": 1, "size": [1]}]})",
         "row 0.size",
         {{"class", "Test.ProbeSheetData"}}},
        {"sheet-class",
         "s3.json",
         "sheet",
         R"({"_rows": []})",
         "not registered",
         {{"class", "Nope.SheetData"}}},
        {"sheet-rows",
         "s4.json",
         "sheet",
         R"({"rows": []})",
         "no \"_rows\"",
         {{"class", "Test.ProbeSheetData"}}},
        {"bad-png", "p1.png", "texture", "not a picture", "not a PNG or JPG"},
        // Hostile files: nesting past the limit, sizes past a cap, sums that would overflow.
        {"deep-template", "h1.json", "template", DeepTemplate(100000), "nested deeper than 256 levels"},
        {"deep-sheet",
         "h2.json",
         "sheet",
         R"({"_rows": [{"key": 1, "rewards": )" + Deep(100000) + "}]}",
         "nested deeper than 256 levels",
         {{"class", "Test.ProbeSheetData"}}},
        {"deep-atlas", "h3.json", "spriteatlas",
         R"({"pages": ["ui_0.png"], "sprites": )" + Deep(100000) + "}", "nested deeper than 256 levels"},
        {"deep-clip", "h4.json", "animationclip", Deep(100000), "not an animation clip"},
        {"font-size", "h5.json", "font", std::string(70000, ' ') + R"({"font": "DejaVu Sans"})",
         "larger than 65536 bytes"},
        {"huge-png", "h6.png", "texture", PngHeader(16000, 16000), "at most 8192x8192"},
        {"huge-jpg", "h7.jpg", "texture", JpegHeader(9000, 100), "at most 8192x8192"},
        {"atlas-rect-sum", "h8.json", "spriteatlas",
         R"({"pages": ["ui_0.png"], "sprites": [{"name": "a", "rect": [2147483647, 0, 1, 1]}]})",
         "inside its page"},
        {"fifo", "h9.json", "template", "", "not a regular file"},
        {"not-a-wav", "w1.wav", "audioclip", "RIFF....", "not a WAV"},
        {"bad-clip", "c1.json", "animationclip", "[1, 2]", "not an animation clip"},
        {"bad-enum", "e1.json", "template",
         R"({"name": "x", "components": [{"type": "Image", "imageType": "Tiled"}]})", "expected one of"},
        {"no-reader", "x1.bin", "font-of-nowhere", "{}", "no reader"},
    };
    // Made before the loop because it cannot be written like the others; its case has no text.
    ASSERT_EQ(mkfifo((pack.Folder() / "atlases/h9.json").c_str(), 0600), 0);
    std::vector<std::string> keys;
    for (auto& c : cases) {
        // Cases without text write no file: one of them is meant to be missing and the other is
        // the FIFO made above.
        if (!c.text.empty()) pack.Write(std::string("atlases/") + c.file, c.text);
        std::string address = std::string("Bad/") + c.name;
        // Atlas cases share the folder of ui_0.png, as the page names in an atlas are relative to
        // its own file.
        pack.Add(address, std::string("atlases/") + c.file, c.type, {"broken"}, c.extra);
        keys.push_back(address);
    }
    pack.WriteCatalog();
    loader->OpenContent(pack.Folder());

    for (auto& c : cases) {
        std::string address = std::string("Bad/") + c.name;
        app.Logs().Clear();
        // Loaded without a type, so the reader is chosen by the catalog's entry alone.
        auto h = loader->LoadAsset(address);
        EXPECT_FALSE(h.IsValid()) << c.name;
        EXPECT_NE(h.Error().find(c.why), std::string::npos) << c.name << ": " << h.Error();
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, address)) << c.name;
        EXPECT_EQ(loader->RefCount(address), 0) << c.name;
    }
    // In one batch with good assets, the good ones still load.
    keys.push_back(kAtlas);
    // The card is the last key, which is why the last result is checked below.
    keys.push_back(kCard);
    int nulls = 0;
    auto all = loader->LoadAssetsAsync(keys, [&](const std::shared_ptr<Asset>& a) { nulls += a ? 0 : 1; });
    ASSERT_TRUE(StepUntilDone(all));
    // Exactly one null for each broken file, so neither good asset was lost.
    EXPECT_EQ(nulls, static_cast<int>(cases.size()));
    // The batch as a whole counts as valid even though many of its entries failed. Callers have to
    // check the entries one by one.
    EXPECT_TRUE(all.IsValid());
    EXPECT_TRUE(all.Result()->back());
    EXPECT_TRUE(loader->IsLoaded(kAtlas));
    all.Release();
}

// Starts an App directly from a parsed command line, without the test fixture, to show that Init
// alone opens the folder given by --content.
TEST(AssetContentFolder, ComesFromTheCommandLine) {
    AssetFixture pack;
    WriteStandardPack(pack);
    EXPECT_FALSE(CommandLine::Parse({"--content"}).ok);
    auto cl = CommandLine::Parse({"--headless", "--content", pack.Folder().string()});
    ASSERT_TRUE(cl.ok) << cl.error;
    // The app gets a temporary data folder, as it would otherwise use the default one.
    cl.config.dataDir = testing_support::MakeTempDir();
    {
        // The inner block ends the app before its data folder is removed, since shutting down
        // still saves the store.
        App app(cl.config);
        ASSERT_TRUE(app.Init());
        auto& loader = app.Service<AssetLoader>();
        EXPECT_EQ(loader.GetCatalog().Folder(), pack.Folder());
        // A text needs no registered type, so the probe types can be left out here.
        EXPECT_TRUE(loader.LoadAsset<TextAsset>(kHello).IsValid());
    }
    std::filesystem::remove_all(cl.config.dataDir);
}
