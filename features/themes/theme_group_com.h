// ThemeGroupCom: one theme list of the theme screen over a recycling LoopScrollRect: every owned theme of its
// kind first, then the locked ones bought with coins, earned with a video or reached by level, each part by
// id; the theme in use carries the mark and is scrolled into view. The cells are built on the first enable
// and kept; a list whose number of themes changed since (a theme obtained elsewhere) is built again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/records/theme_data.h"
#include "app/ui/loop_scroll_rect.h"
#include "engine/core/routine.h"
#include "features/themes/theme_item.h"
#include "framework/objects/z_game_object.h"

namespace solitaire {

class ThemeGroupCom : public Zanvo::ZGameObject {
public:
    ThemeGroupCom(EThemeType type, const engine::Ref<LoopScrollRect>& scrollRect);

    // Owned first; otherwise ascending id.
    static bool SortData(const std::shared_ptr<IThemeData>& d1, const std::shared_ptr<IThemeData>& d2);

    // Shows (and fills) or hides the list.
    void SetEnable(bool e);

    const std::vector<std::shared_ptr<IThemeData>>& dataList() const { return _dataList; }
    const std::vector<std::shared_ptr<ThemeItem>>& itemList() const { return _itemList; }
    bool inited() const { return _inited; }

    void FocusUseItem();
    void RefreshAllItem();
    void OnThemeChanged(const ThemeEvent& ev);
    void OnRefreshItem(ThemeItem& item, int32_t idx);
    void OpenPreview(ThemeItem& item, int32_t idx);

    void ZDestroy() override;

private:
    // Frames a new list waits at most for its layout before it builds its cells.
    static constexpr int kLayoutFrames = 10;

    bool LaidOut() const;
    static engine::Routine DoInit(std::weak_ptr<ThemeGroupCom> weak);
    engine::Ref<engine::GameObject> CreateItem();
    void DestroyItem();
    void Subscribe(bool on);
    void SortList();
    bool InUse(const std::shared_ptr<IThemeData>& data) const;

    EThemeType _type;
    engine::Ref<LoopScrollRect> _scrollRect;
    std::vector<std::shared_ptr<ThemeItem>> _itemList;
    std::shared_ptr<IThemeDataDict> _dataDict;
    std::vector<std::shared_ptr<IThemeData>> _dataList;
    std::shared_ptr<ThemeItem> usingItem_;
    bool _inited = false;
    bool _building = false;
    bool _subscribed = false;
    // The number of themes the cells were built for.
    size_t _builtCount = 0;
};

}  // namespace solitaire
