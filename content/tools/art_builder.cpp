// art_builder: draws the game's pictures into the asset folder.
//   art_builder cards --sheets DIR --fonts DIR --out DIR --fragment FILE [--reads FILE]
//       the "card" atlas: faces of every card-front style of CardFrontStyle.tsv, the backs of
//       CardBackStyle.tsv, and the table's card sprites
//   art_builder ui ...           the "allUI" atlas: buttons, panels, icons, theme icons
//   art_builder backgrounds ...  the table backgrounds of GameBg.tsv as JPG pictures
//   art_builder launch ...       the small "launch" atlas of what the launch screen shows (its cards and
//                                bar), and the program's icon
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/tools/atlas_packer.h"
#include "content/tools/background_art.h"
#include "content/tools/card_art.h"
#include "content/tools/catalog_fragment.h"
#include "content/tools/effect_art.h"
#include "content/tools/parallel.h"
#include "content/tools/puzzle_art.h"
#include "content/tools/reward_art.h"
#include "content/tools/tsv_table.h"
#include "content/tools/ui_art.h"

using namespace content;

namespace {

// Command line values as given; an empty string means the option was absent. main refuses to run
// without sheets, out and fragment.
struct Options {
    std::string mode, sheets, fonts, out, fragment, reads;
};

// One picture of an atlas, described now and drawn later. draw runs inside Pack, possibly on
// another thread, so it must hold loop values by copy, while the art objects it refers to must
// live until Pack returns. The defaults let a job be written as just a name and a function.
struct Job {
    std::string name;
    std::function<Canvas()> draw;
    float pivotX = 0.5f, pivotY = 0.5f;
    std::array<float, 4> border{0, 0, 0, 0};
};

// Prints the reason itself on failure, so callers only have to return their error code.
bool ReadTable(const Options& o, const std::string& name, TsvTable& table) {
    std::string error;
    if (table.Read(o.sheets + "/" + name + ".tsv", error)) return true;
    std::fprintf(stderr, "art_builder: %s\n", error.c_str());
    return false;
}

// Keeps the row order of the sheet. The values are matched to FrontStyle by position, so a change
// in the order of its fields has to be made here too.
std::vector<FrontStyle> FrontStyles(const TsvTable& t) {
    std::vector<FrontStyle> out;
    for (size_t r = 0; r < t.RowCount(); ++r)
        out.push_back({t.Int(r, "key"), t.Cell(r, "iconName"), t.Cell(r, "smallIcon"),
                       t.Cell(r, "spriteName"), t.Cell(r, "bgSuffix"), t.Cell(r, "suitSuffix")});
    return out;
}

// Pads to two digits for the rank names: 7 gives "07", 13 gives "13".
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Draws the jobs on every core and packs them into one atlas.
bool Pack(std::vector<Job>& jobs, const std::string& dir, const std::string& atlas, float ppu) {
    // Sized before the threads start, so a job writes only its own slot and no lock is needed. The
    // packer then receives the pictures in job order, whichever was finished first.
    std::vector<Canvas> pictures(jobs.size());
    ParallelFor(jobs.size(), [&](size_t i) { pictures[i] = jobs[i].draw(); });
    AtlasPacker packer;
    for (size_t i = 0; i < jobs.size(); ++i) {
        // The canvas is moved out, so pictures[i] must not be used after this.
        AtlasPacker::Entry e{jobs[i].name, std::move(pictures[i]), jobs[i].pivotX, jobs[i].pivotY};
        std::copy(jobs[i].border.begin(), jobs[i].border.end(), e.border);
        packer.Add(std::move(e));
    }
    std::filesystem::create_directories(dir);
    return packer.Write(dir, atlas, ppu);
}

// Queues the pictures the two style sheets call for, then draws and packs them in one go. A bad
// row ends the run with 1 before anything is drawn, and the catalog fragment is written only after
// the atlas has succeeded.
int Cards(const Options& o, FontPainter& fonts) {
    TsvTable frontTable, backTable;
    if (!ReadTable(o, "CardFrontStyle", frontTable) || !ReadTable(o, "CardBackStyle", backTable)) return 1;
    CardArt art(fonts);
    std::vector<Job> jobs;
    // Names already queued. Several styles may share a background, a suit look or a whole face,
    // and these maps keep a shared picture from entering the atlas twice. Looking up a new name
    // with [] adds it as false, so the first style to use it passes the test.
    std::map<std::string, bool> bgs, suitLooks, wholes;
    std::string error;
    for (auto& s : FrontStyles(frontTable)) {
        if (!CardArt::CheckFront(s, error)) {
            std::fprintf(stderr, "art_builder: %s\n", error.c_str());
            return 1;
        }
        // A style with a spriteName has complete faces, 4 x 13 = 52 pictures, and skips the
        // separate parts below. Without one, its cards are covered by a background, suits, courts
        // and ranks.
        if (!s.spriteName.empty()) {
            if (wholes[s.spriteName]) continue;
            wholes[s.spriteName] = true;
            for (int suit = 0; suit < 4; ++suit)
                for (int n = 1; n <= 13; ++n)
                    jobs.push_back(
                        {s.spriteName + "_" + std::to_string(CardArt::Code(suit, n)),
                         [&art, name = s.spriteName, suit, n] { return art.WholeFace(name, suit, n); }});
            continue;
        }
        if (!bgs[s.bgSuffix]) {
            bgs[s.bgSuffix] = true;
            jobs.push_back(
                {"Card-Front-" + s.bgSuffix, [&art, bg = s.bgSuffix] { return art.FaceBackground(bg); }});
        }
        // Must come after the background test: a style can bring a new background with a suit look
        // that is already queued.
        if (suitLooks[s.suitSuffix]) continue;
        suitLooks[s.suitSuffix] = true;
        const std::string suf = s.suitSuffix;
        // One new suit look adds 42 pictures: for each suit its symbol and three courts, 16
        // together, and then 13 ranks in two colours, 26 more.
        for (int suit = 0; suit < 4; ++suit) {
            std::string suitName = CardArt::SuitName(suit);
            jobs.push_back(
                {"Card-Color-" + suitName + suf, [&art, suit, suf] { return art.SuitPicture(suit, suf); }});
            const char* courts[] = {"Jack", "Queen", "King"};
            // The court's rank is 11 + c, so Jack is 11, Queen 12 and King 13.
            for (int c = 0; c < 3; ++c)
                jobs.push_back({std::string("Card-Texture-") + courts[c] + suitName + suf,
                                [&art, suit, suf, n = 11 + c] { return art.CourtPicture(n, suit, suf); }});
        }
        // Ranks depend on the colour and not on the suit, so two sets serve all four suits.
        for (int n = 1; n <= 13; ++n) {
            jobs.push_back({"Card-Red-Num-" + TwoDigits(n) + suf,
                            [&art, n, suf] { return art.RankPicture(n, true, suf); }});
            jobs.push_back({"Card-Black-Num-" + TwoDigits(n) + suf,
                            [&art, n, suf] { return art.RankPicture(n, false, suf); }});
        }
    }
    for (size_t r = 0; r < backTable.RowCount(); ++r) {
        // Copied out of the table, because the job below keeps the name until Pack runs.
        std::string name = backTable.Cell(r, "spriteName");
        if (!CardArt::CheckBack(name, error)) {
            std::fprintf(stderr, "art_builder: CardBackStyle %d: %s\n", backTable.Int(r, "key"),
                         error.c_str());
            return 1;
        }
        jobs.push_back({name, [&art, name] { return art.Back(name); }});
    }
    // From here on the names are fixed and do not depend on the sheets.
    jobs.push_back({"Card-Site-Empty", [&art] { return art.SiteEmpty(false); }});
    jobs.push_back({"card_ban", [&art] { return art.SiteEmpty(true); }});
    jobs.push_back({"card_shadow", [&art] { return art.Shadow(); }});
    jobs.push_back({"card_tip", [&art] { return art.Tip(); }});
    jobs.push_back({"card_glow", [&art] { return art.Glow(); }});
    jobs.push_back({"waterMark_d", [&art] { return art.WaterMark(true); }});
    jobs.push_back({"waterMark_p", [&art] { return art.WaterMark(false); }});
    jobs.push_back({"tip_arrow", [&art] { return art.Arrow(); }});
    // The effect pictures come from static functions, so these jobs capture nothing.
    jobs.push_back({"fx_spark", [] { return EffectArt::Spark(); }});
    jobs.push_back({"fx_twinkle", [] { return EffectArt::Twinkle(); }});
    jobs.push_back({"fx_halo", [] { return EffectArt::Halo(); }});

    // fonts.Ok() is asked after Pack because the jobs that use the fonts run inside it; before
    // that a failure while drawing could not be known.
    if (!Pack(jobs, o.out + "/atlases", "card", CardArt::kPixelsPerUnit) || !fonts.Ok()) return 1;
    CatalogFragment fragment;
    fragment.Add("Assets/ZBundles/SpriteAtlas/card.spriteatlas", "atlases/card.json", "spriteatlas");
    return fragment.Write(o.fragment) ? 0 : 1;
}

// Collects the interface pictures from three fixed lists and four sheets. As in Cards, a row that
// fails its check stops the run before any drawing. Both art objects are locals captured by
// reference, which holds because Pack finishes all jobs before this function returns.
int Ui(const Options& o, FontPainter& fonts) {
    TsvTable frontTable, backTable, bgTable, itemTable;
    if (!ReadTable(o, "CardFrontStyle", frontTable) || !ReadTable(o, "CardBackStyle", backTable) ||
        !ReadTable(o, "GameBg", bgTable) || !ReadTable(o, "Item", itemTable))
        return 1;
    CardArt cards(fonts);
    UiArt ui(fonts);
    std::vector<Job> jobs;
    std::string error;
    for (auto& s : UiArt::SpriteNames()) {
        Job j{s, [&ui, s] { return ui.Sprite(s); }};
        // The border travels with the sprite into the atlas entry, so it has to be set before the
        // job is moved into the list.
        auto border = UiArt::Border(s);
        std::copy(border.begin(), border.end(), j.border.begin());
        jobs.push_back(std::move(j));
    }
    // The jigsaw covers of the puzzle pictures.
    for (auto& s : PuzzleArt::SpriteNames())
        jobs.push_back({s, [s] { return PuzzleArt::Sprite(s); }});
    for (auto& s : RewardArt::SpriteNames())
        jobs.push_back({s, [s] { return RewardArt::Sprite(s); }});
    for (size_t r = 0; r < itemTable.RowCount(); ++r) {
        std::string icon = itemTable.Cell(r, "icon");
        // Checked while the row is still known, so the message can name the item's key; the
        // drawing job would only have the icon name.
        if (!UiArt::HasIcon(icon)) {
            std::fprintf(stderr, "art_builder: Item %d: no icon named \"%s\"\n", itemTable.Int(r, "key"),
                         icon.c_str());
            return 1;
        }
        // Several items may use one icon, and an icon may already be among the sprites queued
        // above, so it is added only if no job has that name yet.
        if (std::none_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.name == icon; }))
            jobs.push_back({icon, [&ui, icon] { return ui.Sprite(icon); }});
    }
    // The styles are checked again here, since each mode is a separate run and Cards may not have
    // been called.
    for (auto& s : FrontStyles(frontTable)) {
        if (!CardArt::CheckFront(s, error)) {
            std::fprintf(stderr, "art_builder: %s\n", error.c_str());
            return 1;
        }
        // The same style gives two pictures under two names; the last argument selects the small
        // one.
        jobs.push_back({s.iconName, [&ui, &cards, s] { return ui.FrontIcon(cards, s, false); }});
        jobs.push_back({s.smallIcon, [&ui, &cards, s] { return ui.FrontIcon(cards, s, true); }});
    }
    for (size_t r = 0; r < backTable.RowCount(); ++r) {
        std::string name = backTable.Cell(r, "spriteName");
        if (!CardArt::CheckBack(name, error)) {
            std::fprintf(stderr, "art_builder: %s\n", error.c_str());
            return 1;
        }
        // The name is the same as that of the full back in the card atlas, but here it stands for
        // the icon made from it. Which picture a name gives therefore depends on the atlas.
        jobs.push_back({name, [&ui, &cards, name] { return ui.BackIcon(cards, name); }});
    }
    for (size_t r = 0; r < bgTable.RowCount(); ++r) {
        std::string icon = bgTable.Cell(r, "icon"), sprite = bgTable.Cell(r, "sprite");
        // The look is found from the sprite column, while the atlas name comes from the icon
        // column. An empty look means that the sprite is not known.
        std::string look = BackgroundArt::LookOf(sprite);
        if (look.empty()) {
            std::fprintf(stderr, "art_builder: GameBg %d: no background look for \"%s\"\n",
                         bgTable.Int(r, "key"), sprite.c_str());
            return 1;
        }
        jobs.push_back({icon, [&ui, look] { return ui.BackgroundIcon(look); }});
    }
    if (!Pack(jobs, o.out + "/atlases", "allUI", 100) || !fonts.Ok()) return 1;
    CatalogFragment fragment;
    fragment.Add("Assets/ZBundles/SpriteAtlas/allUI.spriteatlas", "atlases/allUI.json", "spriteatlas");
    return fragment.Write(o.fragment) ? 0 : 1;
}

// The launch screen shows only these, so that the launch decodes only a small picture.
int Launch(const Options& o, FontPainter& fonts) {
    // Reads no sheets: the names are fixed here, and the faces and back are drawn by the same
    // CardArt calls that Cards uses.
    CardArt cards(fonts);
    UiArt ui(fonts);
    std::vector<Job> jobs{{"back_blue", [&cards] { return cards.Back("back_blue"); }},
                          {"classic_113", [&cards] { return cards.WholeFace("classic", 1, 13); }},
                          {"classic_1", [&cards] { return cards.WholeFace("classic", 0, 1); }}};
    for (std::string bar : {"slider_bg", "slider_fill"}) {
        // bar is copied into the job, because the loop variable is gone when Pack draws.
        Job j{bar, [&ui, bar] { return ui.Sprite(bar); }};
        auto border = UiArt::Border(bar);
        std::copy(border.begin(), border.end(), j.border.begin());
        jobs.push_back(std::move(j));
    }
    if (!Pack(jobs, o.out + "/atlases", "launch", 100) || !fonts.Ok()) return 1;
    // Pack has made only the atlases folder, so the one for the icon is made here.
    std::filesystem::create_directories(o.out + "/textures");
    if (!ui.AppIcon(cards).SavePng(o.out + "/textures/icon.png")) {
        std::fprintf(stderr, "art_builder: cannot write textures/icon.png\n");
        return 1;
    }
    // Two entries, as the icon is a texture of its own and not part of the atlas.
    CatalogFragment fragment;
    fragment.Add("Assets/ZBundles/SpriteAtlas/launch.spriteatlas", "atlases/launch.json", "spriteatlas");
    fragment.Add("Assets/ZBundles/Textures/icon.png", "textures/icon.png", "texture");
    return fragment.Write(o.fragment) ? 0 : 1;
}

// Works in three passes: check all rows, draw and save the pictures, then fill the fragment. A
// wrong row is thus reported before any picture is written. No font is needed, and the pictures
// stay single files instead of going into an atlas.
int Backgrounds(const Options& o) {
    TsvTable bgTable;
    if (!ReadTable(o, "GameBg", bgTable)) return 1;
    std::string dir = o.out + "/textures/gameBg";
    std::filesystem::create_directories(dir);
    struct Item {
        std::string sprite, look;
        int size;
    };
    std::vector<Item> items;
    for (size_t r = 0; r < bgTable.RowCount(); ++r) {
        std::string sprite = bgTable.Cell(r, "sprite");
        std::string look = BackgroundArt::LookOf(sprite);
        // The sprite must be the icon name plus ".jpg": with icon "a.b" only "a.b.jpg" passes, as
        // the last dot is the one that counts. The npos test has to stand before substr(dot),
        // which would throw for a name without a dot.
        auto dot = sprite.rfind('.');
        if (look.empty() || dot == std::string::npos || sprite.substr(dot) != ".jpg" ||
            sprite.substr(0, dot) != bgTable.Cell(r, "icon")) {
            std::fprintf(stderr,
                         "art_builder: GameBg %d: \"%s\" must be the icon name + \".jpg\" of a known look\n",
                         bgTable.Int(r, "key"), sprite.c_str());
            return 1;
        }
        // isHD of 1 gives the size 1536; any other value gives 1024.
        items.push_back({sprite, look, bgTable.Int(r, "isHD") == 1 ? 1536 : 1024});
    }
    // Save results by item. A failed save does not stop the loop; the next one reports the first
    // failure in sheet order and returns before the fragment is written.
    std::vector<int> ok(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        Canvas c = BackgroundArt::Draw(items[i].look, items[i].size);
        ok[i] = c.SaveJpg(dir + "/" + items[i].sprite, 88);
    }
    CatalogFragment fragment;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!ok[i]) {
            std::fprintf(stderr, "art_builder: cannot write %s\n", items[i].sprite.c_str());
            return 1;
        }
        // The first path is the asset name, the second the file's place below the out folder.
        fragment.Add("Assets/ZBundles/Textures/gameBg/" + items[i].sprite,
                     "textures/gameBg/" + items[i].sprite, "texture");
    }
    return fragment.Write(o.fragment) ? 0 : 1;
}

}  // namespace

// Exit codes: 0 when the mode succeeded, 1 when it failed, 2 for missing options or an unknown
// mode.
int main(int argc, char** argv) {
    Options o;
    if (argc > 1) o.mode = argv[1];
    // Options are read in pairs from argv[2]. A last option without a value is not read, an
    // unknown one is skipped together with its value, and a repeated one keeps the later value.
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--sheets")
            o.sheets = v;
        else if (k == "--fonts")
            o.fonts = v;
        else if (k == "--out")
            o.out = v;
        else if (k == "--fragment")
            o.fragment = v;
        else if (k == "--reads")
            o.reads = v;
    }
    if (o.sheets.empty() || o.out.empty() || o.fragment.empty()) {
        std::fprintf(stderr,
                     "usage: art_builder cards|ui|backgrounds|launch --sheets DIR --fonts DIR --out DIR "
                     "--fragment FILE "
                     "[--reads FILE]\n");
        return 2;
    }
    // Tells SDL that this program supplies its own entry point, which has to come before SDL is
    // initialised.
    SDL_SetMainReady();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Stays 2 if no mode matches.
    int rc = 2;
    {
        // The inner block destroys the painter before IMG_Quit. It is made for all modes, although
        // Backgrounds does not take it.
        FontPainter fonts(o.fonts, o.reads);
        if (o.mode == "cards")
            rc = Cards(o, fonts);
        else if (o.mode == "ui")
            rc = Ui(o, fonts);
        else if (o.mode == "backgrounds")
            rc = Backgrounds(o);
        else if (o.mode == "launch")
            rc = Launch(o, fonts);
        else
            std::fprintf(stderr, "art_builder: unknown mode %s\n", o.mode.c_str());
    }
    IMG_Quit();
    return rc;
}
