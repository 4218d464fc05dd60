/*
 * Shows a page for each picture of the puzzle period, lets the player choose a locked piece and
 * starts its game. Opening, dragging and closing the pop-up all lead to UpdateIndex, which sets
 * _curIndex and brings scroll, page toggle and buttons into line with it; _selectIndex follows the
 * choices made on that page. Sprites sit in slots apart from the pages, so pages rebuilt for
 * another view can take them over. After a win, OpenAfterWin leaves two flags: Open uses up one to
 * start the coin display, the other holds back Play until the coins are done.
 */
#include "features/puzzle_panel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/archive/archive.h"
#include "app/tables/e_text.h"
#include "app/tables/game_bg_sheet_data.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "app/utilities/my_tools.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/component_types.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "features/puzzle/puzzle_activity_module.h"
#include "features/puzzle/puzzle_paging.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "game/cards/theme_sprites.h"
#include "game/data/game_mode_extend.h"
#include "game/data/game_play_module.h"
#include "screens/click_sound.h"
#include "screens/common_reward_panel.h"
#include "sdk/game/banner_ads.h"

namespace solitaire {
namespace {

// Opens the reward display with the coins of a puzzle win; endCall runs when it ends.
void OpenCoinReward(int32_t coins, std::function<void()> endCall) {
    // Without a UI module endCall is not run; the timer started in IE_showCoinReward clears the
    // pending flag in that case.
    auto ui = Zanvo::Z::UIModule();
    if (!ui) return;
    std::vector<RewardDataUnit> rewards{
        RewardDataUnit(ERewardType::Item, static_cast<int32_t>(EItem::Coin), coins)};
    ui->OpenPanel<CommonRewardPanel>(
        false, nullptr,
        {std::make_shared<CommonRewardArgs>(EGetRewardFrom::PassAPuzzle, std::move(rewards),
                                            std::move(endCall), 0, std::string())});
}

}  // namespace

void PuzzlePanelView::RegisterType() {
    engine::ComponentTypes::Register<PuzzlePanelView>("PuzzlePanelView");
    ReceiveBgPopView::RegisterType();
}

PuzzlePanel::PuzzlePanel() : PortraitLandscapePanel(Tools::GetAddress("puzzlePanel", EAsset::Panel)) {}

void PuzzlePanel::OpenAfterWin() {
    auto ui = Zanvo::Z::UIModule();
    auto panel = ui ? ui->GetPanel<PuzzlePanel>() : nullptr;
    if (!panel) return;
    // Both flags are set before OpenPanel, since Open reads whereFrom to decide whether coins are
    // due.
    panel->whereFrom = E_PuzzleWhereFrom::WinPanel;
    panel->NeedShowCoinPanel = true;
    ui->OpenPanel<PuzzlePanel>(false);
}

void PuzzlePanel::ZStart() {
    // Looked up before the base start, so that view hooks run from there find the module when they
    // build the pages.
    _module = Zanvo::Z::Module<PuzzleActivityModule>();
    PortraitLandscapePanel::ZStart();
}

void PuzzlePanel::ZDestroy() {
    if (isDestroyed()) return;
    ReleasePic();
    PortraitLandscapePanel::ZDestroy();
    _module = nullptr;
}

int32_t PuzzlePanel::PicCount() const {
    return _module ? _module->picCount() : 0;
}

std::vector<int32_t> PuzzlePanel::PicIds() const {
    std::vector<int32_t> ids;
    // PicCount is 0 without a module, so the loop body can use _module unchecked.
    for (int32_t i = 0; i < PicCount(); ++i)
        ids.push_back(_module->GetPicId(i));
    return ids;
}

void PuzzlePanel::InitLanguageText(const engine::Ref<PuzzlePanelView>& view) {
    if (view->title_text) view->title_text->SetText(LanguageText(EText::LimitActivity));
    if (view->cd_title_text) view->cd_title_text->SetText(LanguageText(EText::ActivityCloseCdMsg));
    if (view->receive_text) view->receive_text->SetText(LanguageText(EText::Received));
    if (view->play_text) view->play_text->SetText(LanguageText(EText::Play));
}

void PuzzlePanel::BindView(bool on) {
    auto self = SharedSelf<PuzzlePanel>();
    // Play and receive share one handler; OnClickPlay tells them apart by the state of the current
    // picture.
    BindClick(_view->play_button, self, &PuzzlePanel::OnClickPlay, on);
    BindClick(_view->receive_button, self, &PuzzlePanel::OnClickPlay, on);
    BindClick(_view->close_button, self, &PuzzlePanel::OnClickClose, on);
}

void PuzzlePanel::InitView() {
    BindView(true);
    BuildPages();
    if (_view->receive_bg_pop) {
        // The panel owns the pop-up and the pop-up owns this callback, so a strong pointer here
        // would keep both alive for good.
        std::weak_ptr<PuzzlePanel> weak = SharedSelf<PuzzlePanel>();
        _receiveBgPop = Zanvo::Make<ReceiveBgPopCom>(_view->receive_bg_pop, [weak] {
            if (auto self = weak.lock()) self->OnCloseReceiveBgCom();
        });
    }
    // The scroll view answers only the end of a drag.
    if ((_dragScroll = _view->puzzle_scroll)) {
        _dragScroll->onEndDrag.RemoveAllListeners();
        std::weak_ptr<PuzzlePanel> weak = SharedSelf<PuzzlePanel>();
        // The returned id is kept because a lambda cannot be named again when ReleaseView removes
        // the listener.
        _endDragListener = _dragScroll->onEndDrag.AddListener([weak](engine::PointerEventData&) {
            if (auto self = weak.lock()) self->OnEndDragScorll();
        });
    }
}

void PuzzlePanel::ReleaseView() {
    // Needs _view still set, as the buttons to unbind are read from it.
    BindView(false);
    DestroyPages();
    if (_receiveBgPop) _receiveBgPop->ZDestroy();
    _receiveBgPop = nullptr;
    if (_dragScroll) _dragScroll->onEndDrag.RemoveListener(_endDragListener);
    _dragScroll = nullptr;
    _endDragListener = 0;
}

void PuzzlePanel::BuildPages() {
    // Clearing first makes the method repeatable: InitView calls it for a new view and Open when
    // the period's pictures have changed.
    DestroyPages();
    _pagePicIds = PicIds();
    const int32_t n = PicCount();
    auto content = _view->puzzle_scroll ? _view->puzzle_scroll->Content() : nullptr;
    auto pages = content ? content->GetGameObject() : nullptr;
    const int32_t childCount = pages ? pages->ChildCount() : 0;
    // With fewer page objects than pictures, the surplus pictures get no page. PicCount can then
    // exceed the size of _puzzleItems, which is why users of an index test it against that size
    // too.
    if (childCount < n)
        Zanvo::Z::LogError("拼图数量超出限制  " + std::to_string(n) + ":" + std::to_string(childCount));
    // The content spans the shown pages, so that 0..1 runs from the first picture to the last.
    if (childCount > 0)
        if (auto first = pages->Child(0)->GetComponent<engine::RectTransform>())
            content->SetSizeDelta({first->SizeDelta().x * static_cast<float>(n), content->SizeDelta().y});
    auto self = SharedSelf<PuzzlePanel>();
    for (int32_t i = 0; i < childCount; ++i) {
        auto page = pages->Child(i);
        // Unneeded pages are only hidden, so a later period with more pictures can use them again.
        page->SetActive(i < n);
        if (i >= n) continue;
        auto item = Zanvo::Make<PuzzleItem>(i, page, _module);
        item->OnSelectItemChanged.Add(self, &PuzzlePanel::OnChangeSelect);
        _puzzleItems.push_back(item);
    }
    if (auto toggles = _view->page_toggles)
        for (int32_t i = 0; i < toggles->ChildCount(); ++i) {
            auto child = toggles->Child(i);
            child->SetActive(i < n);
            // Added even if the lookup gives null, so that the position in the list stays the page
            // number; UpdateIndex tests the entry before using it.
            if (i < n) _pageToggles.push_back(child->GetComponent<engine::Toggle>());
        }
}

void PuzzlePanel::DestroyPages() {
    for (const auto& item : _puzzleItems)
        item->ZDestroy();
    _puzzleItems.clear();
    _pageToggles.clear();
    _pagePicIds.clear();
}

void PuzzlePanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    if (_module) {
        // Removing before adding keeps a single subscription when Open runs again without a Close
        // between.
        _module->OnActivityStateChanged.Remove(SharedSelf<PuzzlePanel>(),
                                               &PuzzlePanel::OnActiviyStateChanged);
        _module->OnActivityStateChanged.Add(SharedSelf<PuzzlePanel>(), &PuzzlePanel::OnActiviyStateChanged);
    }
    // A period with other pictures than the pages were built for gets its own pages.
    if (_view && _pagePicIds != PicIds()) BuildPages();
    for (const auto& item : _puzzleItems)
        item->RefreshState();
    // Zero makes the next ZUpdate write the countdown at once instead of after up to a second.
    _cdTimer = 0;
    ReForcePic();
    if (whereFrom == E_PuzzleWhereFrom::WinPanel) {
        // Used up here, so the next ordinary opening does not show the coins again. The routine
        // runs on the entry object, not on the panel.
        whereFrom = E_PuzzleWhereFrom::Default;
        if (auto entry = Zanvo::ZEntry::instance()) entry->StartRoutine(IE_showCoinReward(kCoinRewardDelay));
    }
}

void PuzzlePanel::Opened() {
    PortraitLandscapePanel::Opened();
    LoadPuzzlePic();
    Kuzo::BannerAds::ShowBanner(false);
}

void PuzzlePanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    if (_module)
        _module->OnActivityStateChanged.Remove(SharedSelf<PuzzlePanel>(),
                                               &PuzzlePanel::OnActiviyStateChanged);
    if (_curIndex >= 0 && static_cast<size_t>(_curIndex) < _puzzleItems.size())
        _puzzleItems[static_cast<size_t>(_curIndex)]->ResetItem();
}

void PuzzlePanel::ZUpdate() {
    PortraitLandscapePanel::ZUpdate();
    if (!isOpened() && !requestOpened()) return;
    _cdTimer -= engine::Time::DeltaTime();
    // The countdown text is rewritten about once a second, not each frame. The timer is reset
    // before the checks below, so a missing label or module also costs only one try a second.
    if (_cdTimer > 0) return;
    _cdTimer = 1;
    if (!_view || !_view->cd_text || !_module) return;
    // The span's count is scaled to ticks, the unit handed to TimeFormat.
    const auto span =
        _module->closeTimeSpan().count() * static_cast<double>(engine::DateTime::kTicksPerSecond);
    _view->cd_text->SetText(Tools::TimeFormat(static_cast<int64_t>(span)));
}

void PuzzlePanel::RefreshView(const engine::Ref<PuzzlePanelView>& oldView,
                              const engine::Ref<PuzzlePanelView>& newView) {
    PortraitLandscapePanel::RefreshView(oldView, newView);
    for (const auto& item : _puzzleItems) {
        // Gives the pages the sprites that are loaded already; those still loading arrive through
        // the callback in LoadPuzzlePic.
        if (auto sprite = LoadedSprite(item->picIndex())) item->SetPic(sprite);
        item->RefreshState();
        // Done for each page, while OnChangeSelect keeps only a choice that belongs to _curIndex.
        if (_module) item->SetSelect(_module->GetMinLockPuzzleIdx(item->picIndex()));
    }
    UpdateIndex(_curIndex);
}

std::shared_ptr<engine::Sprite> PuzzlePanel::LoadedSprite(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= _loadedPics.size() || !_module) return nullptr;
    const auto& slot = _loadedPics[static_cast<size_t>(i)];
    // Slots are matched by picture id as well as by index: when the period has changed, slot 2 may
    // still hold the old third picture, and null is returned rather than the wrong image.
    return slot.picId == _module->GetPicId(i) ? slot.handle.Result() : nullptr;
}

void PuzzlePanel::ReForcePic() {
    if (!_module) return;
    int32_t pic = -1;
    // A finished picture waiting to be received comes before the one in progress. HasReceive
    // writes its index into pic.
    if (!_module->HasReceive(pic)) pic = _module->curPicIndex();
    // Must come before UpdateSelect, which works on the _curIndex set here.
    UpdateIndex(pic);
    UpdateSelect();
}

void PuzzlePanel::UpdateIndex(int32_t i) {
    const int32_t n = PicCount();
    // An index out of range changes nothing, so _curIndex keeps its last valid page.
    if (i < 0 || i >= n || !_view) return;
    if (auto& scroll = _view->puzzle_scroll) {
        // The running scroll tween is stopped first, or two tweens would pull at the same
        // position. Page 2 of 5 scrolls to 0.5.
        engine::tween::Kill(scroll);
        engine::tween::ScrollPosX(scroll, PuzzlePaging::PagePosition(i, n), 0.2f);
    }
    _curIndex = i;
    if (static_cast<size_t>(i) < _pageToggles.size() && _pageToggles[static_cast<size_t>(i)])
        _pageToggles[static_cast<size_t>(i)]->SetIsOn(true);
    if (static_cast<size_t>(i) < _puzzleItems.size()) _puzzleItems[static_cast<size_t>(i)]->RefreshProgress();
    const bool unlocked = _module->IsPicUnlock(i), received = _module->IsReceived(i);
    if (auto& play = _view->play_button) {
        play->GetGameObject()->SetActive(!received);
        const auto& sprites = play->GetSpriteState();
        // The play button is hidden for a received picture; otherwise its sprite shows whether the
        // picture is unlocked or still closed.
        if (auto image = play->GetImage())
            image->SetSprite(unlocked && !received ? sprites.selectedSprite : sprites.disabledSprite);
    }
    if (auto& receive = _view->receive_button) receive->GetGameObject()->SetActive(received);
    if (received) return;
    auto sprite = LoadedSprite(i);
    // The order of the tests matters: TryToReceive is not called until the sprite is there to be
    // shown, and the pop-up opens only if it returns true.
    if (sprite && _module->TryToReceive(i) && _receiveBgPop) _receiveBgPop->Open(sprite);
}

void PuzzlePanel::UpdateSelect() {
    if (!_module || _curIndex < 0) return;
    // The lowest locked piece is the default. In a puzzle game the piece last chosen replaces it,
    // unless the archive holds -1 for none.
    int32_t piece = _module->GetMinLockPuzzleIdx(_curIndex);
    auto gamePlay = Zanvo::Z::Module<GamePlayModule>();
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (gamePlay && archive && archive->puzzleGamePlayData() &&
        GameModeExtend::IsPuzzleActivity(gamePlay->GetCurrentGameMode()) &&
        archive->puzzleGamePlayData()->lastSelectPuzzleId() != -1)
        piece = archive->puzzleGamePlayData()->lastSelectPuzzleId();
    if (piece < 0 || static_cast<size_t>(_curIndex) >= _puzzleItems.size()) return;
    _puzzleItems[static_cast<size_t>(_curIndex)]->SetSelect(piece);
}

void PuzzlePanel::LoadPuzzlePic() {
    if (!_module) return;
    const auto ids = PicIds();
    // The same ids in the same order mean that the slots still fit, so reopening the panel in one
    // period loads nothing again.
    bool same = ids.size() == _loadedPics.size();
    for (size_t i = 0; same && i < ids.size(); ++i)
        same = _loadedPics[i].picId == ids[i];
    if (same) return;
    ReleasePic();
    std::weak_ptr<PuzzlePanel> weak = SharedSelf<PuzzlePanel>();
    for (size_t i = 0; i < ids.size(); ++i) {
        // The slot is added before the address is tested, so a picture without an address still
        // takes its place and slot i stays picture i.
        _loadedPics.push_back({ids[i], {}});
        auto row = Zanvo::Z::GetRow<Zanvo::GameBgRowData>(ids[i]);
        const std::string address = row ? ThemeSprites::BackgroundAddress(*row) : std::string();
        if (address.empty()) continue;
        auto handle = engine::AssetLoader::Get().LoadAssetAsync<engine::Sprite>(address);
        // Stored before the callback is attached, because the callback compares the slot's handle
        // with its own, even if the load completes at once.
        _loadedPics.back().handle = handle;
        const auto index = static_cast<int32_t>(i);
        const int32_t picId = ids[i];
        handle.Completed([weak, index, picId](const engine::AssetHandle<engine::Sprite>& done) {
            auto self = weak.lock();
            // A load may end after the panel is gone, the slots are cleared or another period has
            // filled them. The handle is compared too, since the same picture may have been
            // released and requested again.
            const bool current = self && !self->isDestroyed() &&
                                 static_cast<size_t>(index) < self->_loadedPics.size() &&
                                 self->_loadedPics[static_cast<size_t>(index)].picId == picId &&
                                 self->_loadedPics[static_cast<size_t>(index)].handle == done;
            if (!current) return;
            auto sprite = done.Result();
            if (!sprite) {
                // The slot stays, empty: the other pictures keep their places.
                self->_loadedPics[static_cast<size_t>(index)].handle.Release();
                self->_loadedPics[static_cast<size_t>(index)].handle = {};
                return;
            }
            if (static_cast<size_t>(index) < self->_puzzleItems.size())
                self->_puzzleItems[static_cast<size_t>(index)]->SetPic(sprite);
        });
    }
}

void PuzzlePanel::ReleasePic() {
    for (auto& slot : _loadedPics)
        if (slot.handle.IsValid()) slot.handle.Release();
    // Empty slots no longer match the picture ids, so the next LoadPuzzlePic starts afresh, and
    // loads still under way find no slot to fill.
    _loadedPics.clear();
}

void PuzzlePanel::OnClickPlay() {
    if (!_module) return;
    // A locked or received picture cannot be played; the click leads to the picture that needs
    // attention instead.
    if (!_module->IsPicUnlock(_curIndex) || _module->IsReceived(_curIndex)) {
        ReForcePic();
        return;
    }
    // While the coins of a win are pending the click is ignored, so that the game does not start
    // before they are shown.
    if (NeedShowCoinPanel) return;
    PlayClickSound();
    // EnterGame gets the piece, not the picture. Without a valid choice no game starts, but the
    // panel closes all the same.
    if (_curIndex >= 0 && _selectIndex >= 0) _module->EnterGame(_selectIndex);
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<PuzzlePanel>(false);
}

void PuzzlePanel::OnClickClose() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<PuzzlePanel>(false);
}

void PuzzlePanel::OnEndDragScorll() {
    if (!_view || !_view->puzzle_scroll) return;
    auto& scroll = _view->puzzle_scroll;
    engine::tween::Kill(scroll);
    // The scroll's own inertia would work against the tween in UpdateIndex, so it is stopped
    // before the position is read. UpdateIndex runs even if the page stays the same, which brings
    // a short drag back into place.
    scroll->StopMovement();
    UpdateIndex(PuzzlePaging::DragTarget(scroll->HorizontalNormalizedPosition(), _curIndex, PicCount()));
}

void PuzzlePanel::OnChangeSelect(int32_t pic, int32_t piece) {
    if (pic == _curIndex) _selectIndex = piece;
}

void PuzzlePanel::OnActiviyStateChanged(bool open) {
    if (open) return;
    // The end of the period releases the pictures at once, without waiting for the panel to close.
    ReleasePic();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<PuzzlePanel>(false);
}

void PuzzlePanel::OnCloseReceiveBgCom() {
    ReForcePic();
}

void PuzzlePanel::ClearPendingCoins() {
    auto ui = Zanvo::Z::UIModule();
    // The panel is looked up anew, so this may run late or twice: from the end of the reward
    // display and from the timer.
    if (auto panel = ui ? ui->GetPanel<PuzzlePanel>() : nullptr) panel->NeedShowCoinPanel = false;
}

engine::Routine PuzzlePanel::IE_showCoinReward(float delay) {
    co_await engine::WaitSeconds{delay};
    auto gamePlay = Zanvo::Z::Module<GamePlayModule>();
    // The reward depends on the mode that is current after the delay, not on the one at the time
    // of opening.
    const int32_t coins = gamePlay ? gamePlay->GetRewardCoin(gamePlay->GetCurrentGameMode()) : 0;
    OpenCoinReward(coins, &PuzzlePanel::ClearPendingCoins);
    // A second way to clear the flag, so Play does not stay blocked if the reward display never
    // reports its end.
    if (auto entry = Zanvo::ZEntry::instance())
        entry->StartRoutine(MyTools::IE_DelayTimeFunc(kCoinPendingSeconds, &PuzzlePanel::ClearPendingCoins));
}

}  // namespace solitaire
