// PuzzlePanel: the screen of the picture-puzzle event. One page per picture of the open period in a
// horizontally paged scroll view (a drag moves at most one page), 16 piece covers per picture coloured by
// the difficulty of their deal, a page indicator, the countdown to the period's end, and Play, which starts
// the puzzle-mode deal of the chosen piece and closes the screen. A completed picture is received when it
// is shown, with a pop-up of the background won. After a won puzzle deal the screen hands out the win's
// coins through the reward display.
//
// The loaded pictures are kept one slot per picture, tagged with its id: a failed load leaves its slot
// empty without moving the others, and a period with other pictures is loaded anew at the next opening.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/ui/portrait_landscape_panel.h"
#include "engine/assets/asset_handle.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "features/puzzle/puzzle_item.h"
#include "features/puzzle/receive_bg_pop_com.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class PuzzleActivityModule;

enum class E_PuzzleWhereFrom : int32_t { Default = 0, WinPanel = 1 };

class PuzzlePanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> cd_title_text;
    engine::Ref<engine::Text> cd_text;
    // Its content holds the picture pages.
    engine::Ref<engine::ScrollRect> puzzle_scroll;
    // Its children are the page toggles.
    engine::Ref<engine::GameObject> page_toggles;
    engine::Ref<engine::Button> play_button;
    engine::Ref<engine::Text> play_text;
    engine::Ref<engine::Button> receive_button;
    engine::Ref<engine::Text> receive_text;
    engine::Ref<engine::GameObject> receive_bg_pop;

    ENGINE_FIELDS(title_text, close_button, cd_title_text, cd_text, puzzle_scroll, page_toggles, play_button,
                  play_text, receive_button, receive_text, receive_bg_pop)

    static void RegisterType();
};

class PuzzlePanel : public PortraitLandscapePanel<PuzzlePanelView> {
public:
    static constexpr float kCoinRewardDelay = 0.5f;
    // Play stays inert this long at most after the reward display was asked for.
    static constexpr float kCoinPendingSeconds = 2.0f;

    PuzzlePanel();

    E_PuzzleWhereFrom whereFrom = E_PuzzleWhereFrom::Default;
    // The coin reward after a win is pending.
    bool NeedShowCoinPanel = false;

    // The screen after a won puzzle deal: its coins pending, opened through the UI module.
    static void OpenAfterWin();

    void ZStart() override;
    void ZUpdate() override;
    void ZDestroy() override;
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Opened() override;
    void Close(bool direct) override;

    int32_t shownIndex() const { return _curIndex; }
    int32_t selectIndex() const { return _selectIndex; }
    const std::vector<std::shared_ptr<PuzzleItem>>& puzzleItems() const { return _puzzleItems; }
    const std::shared_ptr<ReceiveBgPopCom>& receiveBgPop() const { return _receiveBgPop; }
    // The loaded picture of picture i, or null.
    std::shared_ptr<engine::Sprite> LoadedSprite(int32_t i) const;

    void UpdateIndex(int32_t i);
    void ReForcePic();
    void UpdateSelect();
    void LoadPuzzlePic();
    void ReleasePic();
    void OnClickPlay();
    void OnClickClose();
    void OnEndDragScorll();
    void OnChangeSelect(int32_t pic, int32_t piece);
    void OnActiviyStateChanged(bool open);
    void OnCloseReceiveBgCom();

    // After delay seconds the reward display shows the coins of the win; they are no longer pending when it
    // ends or kCoinPendingSeconds later.
    static engine::Routine IE_showCoinReward(float delay);

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<PuzzlePanelView>& view) override;
    void RefreshView(const engine::Ref<PuzzlePanelView>& oldView,
                     const engine::Ref<PuzzlePanelView>& newView) override;

private:
    struct LoadedPic {
        int32_t picId = -1;
        engine::AssetHandle<engine::Sprite> handle;
    };

    void BindView(bool on);
    // The page wrappers and toggles of the current view for the period's pictures.
    void BuildPages();
    void DestroyPages();
    std::vector<int32_t> PicIds() const;
    int32_t PicCount() const;
    static void ClearPendingCoins();

    std::shared_ptr<PuzzleActivityModule> _module;
    std::vector<std::shared_ptr<PuzzleItem>> _puzzleItems;
    std::vector<engine::Ref<engine::Toggle>> _pageToggles;
    // The picture ids the pages were built for.
    std::vector<int32_t> _pagePicIds;
    std::vector<LoadedPic> _loadedPics;
    std::shared_ptr<ReceiveBgPopCom> _receiveBgPop;
    int32_t _curIndex = -1;
    int32_t _selectIndex = -1;
    float _cdTimer = 0;
    int _endDragListener = 0;
    engine::Ref<engine::ScrollRect> _dragScroll;
};

}  // namespace solitaire
