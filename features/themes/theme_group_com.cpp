/*
 * Turns one scroll list into a live view of the themes of a single kind. Enabling the list fetches
 * and sorts the data, then either scrolls to the theme in use or starts a routine that waits for
 * layout and builds the cells. From then on the list cells report index changes and touches
 * through callbacks, and a position in the sorted data is what links a cell to its theme. Theme
 * events are heard only while the list is enabled, and they sort and redraw everything. The group
 * must be owned by a shared_ptr, since both the subscription and the routine take one from it.
 */
#include "features/themes/theme_group_com.h"

#include <algorithm>

#include "app/records/theme_module.h"
#include "app/utilities/msg_event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "screens/preview_panel.h"

namespace solitaire {

ThemeGroupCom::ThemeGroupCom(EThemeType type, const engine::Ref<LoopScrollRect>& scrollRect)
    : ZGameObject(scrollRect ? scrollRect->GetGameObject() : nullptr),
      _type(type),
      _scrollRect(scrollRect),
      _dataDict(ThemeModule::ThemeDataDict(type)) {}

// Locked 3, owned 7 and owned 5 come out as 5, 7, 3: the unlock state decides first and the key
// only breaks ties.
bool ThemeGroupCom::SortData(const std::shared_ptr<IThemeData>& d1, const std::shared_ptr<IThemeData>& d2) {
    if (d1->unlock() != d2->unlock()) return d1->unlock();
    return d1->key() < d2->key();
}

void ThemeGroupCom::SortList() {
    std::stable_sort(_dataList.begin(), _dataList.end(), SortData);
}

bool ThemeGroupCom::InUse(const std::shared_ptr<IThemeData>& data) const {
    return data && _dataDict && data->key() == _dataDict->curStyleId();
}

// Hiding keeps the cells and the data and only stops the events. Showing fetches the data afresh,
// so themes gained while the list was hidden are included.
void ThemeGroupCom::SetEnable(bool e) {
    if (_scrollRect) {
        auto go = _scrollRect->GetGameObject();
        if (go->ActiveSelf() != e) go->SetActive(e);
    }
    if (!e) {
        Subscribe(false);
        return;
    }
    _dataList.clear();
    if (_dataDict) {
        _dataList = _dataDict->GetThemeDatas(EThemeObtain::Price, true);
        for (auto obtain : {EThemeObtain::Video, EThemeObtain::Level})
            for (auto& data : _dataDict->GetThemeDatas(obtain, false))
                _dataList.push_back(std::move(data));
    }
    SortList();
    // Cells built for 12 themes serve again while there are still 12; with 13 the scroll rect has
    // to be initialised anew. If a build is already waiting, no second one starts, because the
    // running one reads _dataList only after its wait and so picks up this newer list.
    if (_inited && _builtCount == _dataList.size()) {
        FocusUseItem();
    } else if (!_building) {
        _inited = false;
        _building = true;
        if (auto entry = Zanvo::ZEntry::instance()) entry->StartRoutine(DoInit(SharedSelf<ThemeGroupCom>()));
    }
    Subscribe(true);
}

// The flag makes repeated calls harmless: enabling twice registers one handler, and cancelling
// without a registration does nothing.
void ThemeGroupCom::Subscribe(bool on) {
    if (on == _subscribed) return;
    _subscribed = on;
    auto self = SharedSelf<ThemeGroupCom>();
    if (on)
        MsgEventSystem::instance().Register<ThemeEvent>(self, &ThemeGroupCom::OnThemeChanged);
    else
        MsgEventSystem::instance().Cancle<ThemeEvent>(self, &ThemeGroupCom::OnThemeChanged);
}

// A list on a panel opened this frame may not be laid out at the end of it yet: its rect is still the
// template's until its canvas is placed. It waits a few frames for a rect that holds a cell.
bool ThemeGroupCom::LaidOut() const {
    // Without a RectTransform there is nothing to wait for, so the answer is true. Otherwise one
    // cell must fit across the width and the height must be above zero.
    auto rect = _scrollRect ? _scrollRect->GetTransform().As<engine::RectTransform>() : nullptr;
    if (!rect) return true;
    const auto r = rect->GetRect();
    return r.width >= _scrollRect->itemSize.x && r.height > 0;
}

// Holds only a weak pointer across every wait, so a pending build never keeps a discarded group
// alive. After each wait the group is locked again and checked for destruction.
engine::Routine ThemeGroupCom::DoInit(std::weak_ptr<ThemeGroupCom> weak) {
    co_await engine::WaitEndOfFrame{};
    // Leaves early once the rect is usable; after kLayoutFrames rounds the build goes ahead with
    // whatever rect there is.
    for (int frame = 0; frame < kLayoutFrames; ++frame) {
        auto waiting = weak.lock();
        if (!waiting || waiting->isDestroyed() || waiting->LaidOut()) break;
        waiting.reset();
        co_await engine::NextFrame{};
        co_await engine::WaitEndOfFrame{};
    }
    auto self = weak.lock();
    if (!self || self->isDestroyed() || !self->_scrollRect) co_return;
    std::weak_ptr<ThemeGroupCom> owner = self;
    self->_builtCount = self->_dataList.size();
    self->usingItem_ = nullptr;
    // Init asks CreateItem for the cells, and each one made is appended to _itemList, which the
    // loops below rely on.
    self->_scrollRect->Init(
        static_cast<int32_t>(self->_dataList.size()),
        [owner]() -> engine::Ref<engine::GameObject> {
            auto group = owner.lock();
            return group ? group->CreateItem() : nullptr;
        },
        [owner] {
            if (auto group = owner.lock()) group->DestroyItem();
        });
    for (const auto& item : self->_itemList) {
        // The group owns the items and the items own these callbacks, so a strong pointer captured
        // here would form a cycle that never frees either.
        item->onIdxChanged = [owner](ThemeItem& cell, int32_t idx) {
            if (auto group = owner.lock()) group->OnRefreshItem(cell, idx);
        };
        item->onClickUse = item->onClickUnlock = [owner](ThemeItem& cell, int32_t idx) {
            if (auto group = owner.lock()) group->OpenPreview(cell, idx);
        };
    }
    const auto& cells = self->_scrollRect->ItemList();
    for (size_t i = 0; i < self->_itemList.size() && i < cells.size(); ++i) {
        auto& item = self->_itemList[i];
        // Pairs the items with the list cells by order of creation. SetLoopItem has to come before
        // loopIndex() is read, as it copies the cell's current index into the item.
        item->SetLoopItem(cells[i]);
        // A negative index counts as 0 here; one past the end of the data blanks the cell.
        const auto position = static_cast<size_t>(std::max(0, item->loopIndex()));
        if (position >= self->_dataList.size()) {
            item->RefreshData(nullptr, false);
            continue;
        }
        const auto& data = self->_dataList[position];
        item->RefreshData(data, self->InUse(data));
        if (self->InUse(data)) self->usingItem_ = item;
    }
    // The strong pointer is dropped before the wait and taken again after it. Only then does the
    // group count as built and scroll to the theme in use.
    self.reset();
    co_await engine::WaitEndOfFrame{};
    self = weak.lock();
    if (!self || self->isDestroyed()) co_return;
    self->_inited = true;
    self->_building = false;
    self->FocusUseItem();
}

engine::Ref<engine::GameObject> ThemeGroupCom::CreateItem() {
    auto content = _scrollRect ? _scrollRect->Content() : nullptr;
    auto item = ThemeItem::CreateItem(_type, content ? content->GetGameObject()->GetTransform() : nullptr);
    if (!item) return nullptr;
    _itemList.push_back(item);
    return item->gameobject();
}

void ThemeGroupCom::DestroyItem() {
    for (auto& item : _itemList)
        if (item) item->ZDestroy();
    _itemList.clear();
    usingItem_ = nullptr;
}

// Does nothing when no theme in the list is in use, so the scroll position stays as it was.
void ThemeGroupCom::FocusUseItem() {
    if (!_scrollRect || !_dataDict) return;
    for (size_t i = 0; i < _dataList.size(); ++i)
        if (InUse(_dataList[i])) {
            _scrollRect->FocusIndex(static_cast<int32_t>(i));
            return;
        }
}

void ThemeGroupCom::OnThemeChanged(const ThemeEvent& ev) {
    if (ev.type == _type) RefreshAllItem();
}

// Sorting again matters because an unlock moves a theme: with 2 and 5 owned and 3 locked the order
// is 2, 5, 3, and after unlocking 3 it is 2, 3, 5. The cell at position 1 must then change from 5
// to 3, so every cell is filled again from its position.
void ThemeGroupCom::RefreshAllItem() {
    SortList();
    usingItem_ = nullptr;
    for (const auto& item : _itemList) {
        const int32_t position = item->loopIndex();
        if (position < 0 || static_cast<size_t>(position) >= _dataList.size()) {
            item->RefreshData(nullptr, false);
            continue;
        }
        const auto& data = _dataList[static_cast<size_t>(position)];
        item->RefreshData(data, InUse(data));
        if (InUse(data)) usingItem_ = item;
    }
    FocusUseItem();
}

void ThemeGroupCom::OnRefreshItem(ThemeItem& item, int32_t idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= _dataList.size()) {
        item.RefreshData(nullptr, false);
        return;
    }
    const auto& data = _dataList[static_cast<size_t>(idx)];
    item.RefreshData(data, InUse(data));
    // Reached with the theme in use on a different cell than before: the old cell loses its mark,
    // so that at most one recorded cell carries it.
    if (!InUse(data) || (usingItem_ && usingItem_.get() == &item)) return;
    if (usingItem_) usingItem_->SetUse(false);
    usingItem_ = std::static_pointer_cast<ThemeItem>(item.shared_from_this());
}

void ThemeGroupCom::OpenPreview(ThemeItem&, int32_t idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= _dataList.size()) return;
    if (auto ui = Zanvo::Z::UIModule())
        ui->OpenPanel<PreviewPanel>(
            false, nullptr,
            {std::make_shared<PreviewArg>(_type, _dataDict, _dataList[static_cast<size_t>(idx)], nullptr)});
}

// The subscription goes first, while the group is still intact. DestroyItem empties _itemList, so
// it is harmless if releasing the scroll rect has already run it through the callback.
void ThemeGroupCom::ZDestroy() {
    if (isDestroyed()) return;
    Subscribe(false);
    if (_scrollRect) _scrollRect->Release();
    DestroyItem();
    ZGameObject::ZDestroy();
}

}  // namespace solitaire
