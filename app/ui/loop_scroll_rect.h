// LoopScrollRect: a scroll view over a grid of maxCount equal cells that makes only as many cell objects as
// the view shows plus a spare row (vertical) or two spare columns (horizontal) and re-uses them while the
// list scrolls: a cell object that leaves on one side takes the index of the cell coming in on the other,
// moves there and raises LoopItem::OnIndexChanged so that its owner refills it. When every cell fits, there
// is one object per cell and nothing is recycled.
//
// Cells are anchored and pivoted at their top-left corner inside a content anchored (and pivoted, on the
// template) at its top-left corner. Cell i sits in column i mod colCount and row i div colCount.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/ui/loop_item.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/scroll_rect.h"

namespace solitaire {

class LoopScrollRect : public engine::ScrollRect {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    // Makes one new cell object; the list puts it under its content.
    using InstantiateFunc = std::function<engine::Ref<engine::GameObject>()>;
    // Destroys the cell objects (the owner's pool).
    using DestroyCallback = std::function<void()>;

    // Set on the template.
    bool initAwake = true;
    bool instantiateObj = false;
    engine::Ref<engine::GameObject> item;
    bool controlSize = false;
    engine::Vector2 itemSize{0, 0};
    int32_t maxCount = 0;
    float top = 0;
    float left = 0;
    float spacing = 0;
    Constraint constraint = Constraint::Flexible;
    int32_t constraintCount = 1;

    // Computed by Init.
    int32_t rowCount = 0;
    int32_t colCount = 0;
    engine::Vector2 elementSize{0, 0};
    engine::Vector2 displaySize{0, 0};
    int32_t displayColCount = 0;
    int32_t displayRowCount = 0;
    float _xSpace = 0;
    float _ySpeace = 0;

    // Releases a previous build, then lays out count cells with the owner's maker and destroyer.
    void Init(int32_t count, InstantiateFunc instantiate, DestroyCallback onDestroy);
    // Lays out the grid from the fields and makes the cell objects.
    void Init();
    // Gives the cell objects to the destroyer (or destroys them at once), forgets them and both functions.
    void Release();
    // Scrolls so that the row (vertical) or column (horizontal) of the cell is at the start of the view,
    // within the content's scroll range.
    void FocusIndex(int32_t idx);

    // Every cell object, in creation order.
    const std::vector<engine::Ref<LoopItem>>& ItemList() const { return _itemList; }
    bool inited() const { return _inited; }
    int32_t RowColToIndex(int32_t row, int32_t col) const { return col + row * colCount; }
    // The anchored position of cell i.
    engine::Vector2 GetIndexPos(int32_t i) const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    static void RegisterType();

private:
    engine::Ref<LoopItem> MakeCell();
    // Moves a cell object to an index of the grid row `row` (-1: any row) and shows it only when the index
    // is a cell of that row.
    void Place(const engine::Ref<LoopItem>& cell, int32_t index, int32_t row);
    void UpdateVertical();
    void UpdateHorizontal();

    std::vector<engine::Ref<LoopItem>> _itemList;
    // The cell objects by pool row, in display order.
    std::vector<std::vector<engine::Ref<LoopItem>>> _layoutList;
    bool _inited = false;
    // Whether the cell objects are recycled (more cells than the view shows).
    bool _pooled = false;
    InstantiateFunc _instantiateFunc;
    DestroyCallback _onDestryCallback;
    int32_t _preIndex = 0;
};

}  // namespace solitaire
