/*
 * Lays out a grid of equal cells and, when they do not all fit, moves a limited set of cell
 * objects about as the content scrolls. Init measures the cell and the view, derives spacing and
 * grid size, sizes the content and fills _layoutList through MakeCell and Place. LateUpdate then
 * compares the content's position with _preIndex, the first row or column of the last update, and
 * shifts the pool one row or column per step. _itemList holds the same cells in creation order,
 * for Release and the owner.
 */
#include "app/ui/loop_scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/assets/component_types.h"
#include "engine/ui/rect_transform.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

// Rounded up; a count of nothing divides as one.
int32_t CeilDiv(int32_t a, int32_t b) {
    b = std::max(1, b);
    // Adding b - 1 makes the integer division round up: 10 cells in rows of 3 give 12 / 3 = 4.
    return (a + b - 1) / b;
}

}  // namespace

void LoopScrollRect::Init(int32_t count, InstantiateFunc instantiate, DestroyCallback onDestroy) {
    // Release goes first because it clears both functions; after the assignments below it would
    // drop the new ones.
    if (_inited) Release();
    maxCount = count;
    _instantiateFunc = std::move(instantiate);
    _onDestryCallback = std::move(onDestroy);
    Init();
    // Set even when the layout stopped early, for instance on a count of 0, so that the next Init
    // still releases what was stored here.
    _inited = true;
}

void LoopScrollRect::Init() {
    if (maxCount <= 0) {
        Zanvo::Z::LogError("未设定数量");
        return;
    }
    // Belongs to the content position (0, 0) that is set further down.
    _preIndex = 0;
    if (controlSize) {
        elementSize = itemSize;
    } else {
        auto itemRect = item ? item->GetTransform().As<engine::RectTransform>() : nullptr;
        elementSize = itemRect ? engine::Vector2{itemRect->GetRect().width, itemRect->GetRect().height}
                               : engine::Vector2{0, 0};
    }
    // Only logged: the layout goes on, and the checks for values above 0 below keep a zero size
    // from becoming a divisor.
    if (elementSize.x == 0 || elementSize.y == 0) Zanvo::Z::LogError("物体大小异常");

    auto view = GetTransform().As<engine::RectTransform>();
    displaySize =
        view ? engine::Vector2{view->GetRect().width, view->GetRect().height} : engine::Vector2{0, 0};
    const float w = elementSize.x, h = elementSize.y;
    const float width = displaySize.x, height = displaySize.y;
    // The width left over is shared equally among the gaps, including one at each edge. A view of
    // 700 with cells of 200 fits 3, so each of the 4 gaps is (700 - 600) / 4 = 25. This replaces
    // the template's left.
    const int32_t fit = w > 0 ? static_cast<int32_t>(std::floor(width / w)) : 0;
    _xSpace = (width - static_cast<float>(fit) * w) / static_cast<float>(fit + 1);
    left = _xSpace;
    _ySpeace = spacing;
    displayColCount = w + _xSpace > 0 ? static_cast<int32_t>(std::floor(width / (w + _xSpace))) : 0;
    // Whole rows only: a height of 500 with cells of 90 and a spacing of 10 gives 5. A row that is
    // partly in view is covered by the spare pool rows.
    displayRowCount = h + _ySpeace > 0 ? static_cast<int32_t>(std::floor(height / (h + _ySpeace))) : 0;

    // One dimension is fixed and the other grows with maxCount: 23 cells in 5 fixed columns need 5
    // rows. Flexible fixes the dimension across the scroll direction to what the view shows.
    switch (constraint) {
        case Constraint::FixedRowCount:
            rowCount = displayRowCount = constraintCount;
            colCount = CeilDiv(maxCount, constraintCount);
            break;
        case Constraint::FixedColumnCount:
            colCount = displayColCount = constraintCount;
            rowCount = CeilDiv(maxCount, constraintCount);
            break;
        case Constraint::Flexible:
            if (Horizontal()) {
                rowCount = displayRowCount;
                colCount = CeilDiv(maxCount, displayRowCount);
            } else {
                colCount = displayColCount;
                rowCount = CeilDiv(maxCount, displayColCount);
            }
            break;
    }

    if (auto content = Content()) {
        const engine::Vector2 size =
            Horizontal() ? engine::Vector2{left + static_cast<float>(colCount) * (w + _xSpace), height}
                         : engine::Vector2{width, top + static_cast<float>(rowCount) * (h + _ySpeace)};
        // Anchored at the top left, the content has a growing y when scrolled down and a falling x
        // when scrolled right; the update methods rely on these signs.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetSizeDelta(size);
        content->SetAnchoredPosition({0, 0});
    }

    // Compared in whole cells: 5 rows of 3 hold up to 15 cells without recycling.
    if (displayRowCount * displayColCount >= maxCount) {
        _pooled = false;
        for (int32_t i = 0; i < maxCount; ++i) {
            auto cell = MakeCell();
            if (!cell) return;
            const size_t r = colCount > 0 ? static_cast<size_t>(i / colCount) : 0;
            if (_layoutList.size() <= r) _layoutList.resize(r + 1);
            _layoutList[r].push_back(cell);
            Place(cell, i, -1);
        }
    } else {
        _pooled = true;
        const bool horizontal = Horizontal();
        // Two extra rows or columns along the scroll direction fill the partly visible edges. With
        // 5 visible rows of 3 cells the vertical pool has 7 rows, or 21 objects.
        const int32_t rows = horizontal ? displayRowCount : displayRowCount + 2;
        const int32_t perRow = horizontal ? displayColCount + 2 : displayColCount;
        for (int32_t r = 0; r < rows; ++r) {
            auto& poolRow = _layoutList.emplace_back();
            for (int32_t j = 0; j < perRow; ++j) {
                auto cell = MakeCell();
                if (!cell) return;
                poolRow.push_back(cell);
                // In a horizontal list a pool row stays on its grid row, so r is passed for Place
                // to check; vertical pool rows change grid rows and pass -1.
                Place(cell, r * colCount + j, horizontal ? r : -1);
            }
        }
    }
    _inited = true;
}

engine::Ref<LoopItem> LoopScrollRect::MakeCell() {
    auto content = Content();
    auto contentObject = content ? content->GetGameObject() : nullptr;
    engine::Ref<engine::GameObject> go;
    if (_instantiateFunc)
        go = _instantiateFunc();
    else if (item)
        go = engine::GameObject::Instantiate(item, contentObject);
    if (!go) {
        Zanvo::Z::LogError("LoopScrollRect " + GetGameObject()->Path() + ": no cell object could be made");
        return nullptr;
    }
    if (contentObject && go->Parent() != contentObject) go->SetParent(contentObject, false);
    if (auto rect = go->GetTransform().As<engine::RectTransform>()) {
        // GetIndexPos gives the cell's top-left corner measured from the content's, which holds
        // only with these anchors and this pivot.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        if (controlSize) rect->SetSizeDelta(itemSize);
    }
    // An object that already carries a LoopItem keeps it, along with listeners the maker added,
    // which then receive the first index from Init.
    auto cell = go->GetOrAddComponent<LoopItem>();
    _itemList.push_back(cell);
    return cell;
}

engine::Vector2 LoopScrollRect::GetIndexPos(int32_t i) const {
    // With 3 columns, left 25, top 0 and steps of 225 by 100, cell 7 is in column 1 and row 2, at
    // (250, -200). The y is negative because rows run downwards.
    const int32_t c = colCount > 0 ? i % colCount : i;
    const int32_t r = colCount > 0 ? i / colCount : 0;
    return {left + static_cast<float>(c) * (elementSize.x + _xSpace),
            -(top + static_cast<float>(r) * (elementSize.y + _ySpeace))};
}

void LoopScrollRect::Place(const engine::Ref<LoopItem>& cell, int32_t index, int32_t row) {
    if (!cell) return;
    // The event is raised before the cell is shown or hidden, and also for an index at or past
    // maxCount, so a handler can receive an index that has no data.
    cell->SetIndex(index, GetIndexPos(index));
    // A spare column past the end of its row would wrap into the next row: it stays hidden.
    bool show = index >= 0 && index < maxCount && (row < 0 || (colCount > 0 && index / colCount == row));
    cell->GetGameObject()->SetActive(show);
}

void LoopScrollRect::UpdateVertical() {
    auto content = Content();
    const float step = elementSize.y + spacing;
    // Two rows are the least that work: after one is taken out, the loop still reads the index of
    // a neighbouring row.
    if (!content || step <= 0 || _layoutList.size() < 2 || _layoutList.front().empty()) return;
    // The row at the top of the view: with top 0 and a step of 100, a content y of 250 gives row
    // 2.
    const int32_t first = std::clamp(
        static_cast<int32_t>(std::floor((content->AnchoredPosition().y - top) / step)), 0, maxCount);
    if (first == _preIndex) return;
    // One row per step keeps the pool's indices contiguous, even when a single frame skips several
    // rows.
    for (int32_t s = std::abs(first - _preIndex); s > 0; --s) {
        if (first > _preIndex) {
            auto row = std::move(_layoutList.front());
            _layoutList.erase(_layoutList.begin());
            // The leaving row continues after the last one: if that starts at index 18 with 3
            // columns, the moved cells become 21, 22 and 23.
            const int32_t b = _layoutList.back().front()->index();
            for (size_t k = 0; k < row.size(); ++k)
                Place(row[k], b + colCount + static_cast<int32_t>(k), -1);
            _layoutList.push_back(std::move(row));
        } else {
            auto row = std::move(_layoutList.back());
            _layoutList.pop_back();
            // Scrolling back, the last row goes in front of the first: a first row starting at 21
            // gives 18, 19 and 20.
            const int32_t b = _layoutList.front().front()->index();
            for (size_t k = 0; k < row.size(); ++k)
                Place(row[k], b - colCount + static_cast<int32_t>(k), -1);
            _layoutList.insert(_layoutList.begin(), std::move(row));
        }
    }
    _preIndex = first;
}

void LoopScrollRect::UpdateHorizontal() {
    auto content = Content();
    const float step = elementSize.x + _xSpace;
    if (!content || step <= 0) return;
    // Each row must keep a cell after one is taken out, since the new index is counted from the
    // neighbour left at the other end.
    for (auto& row : _layoutList)
        if (row.size() < 2) return;
    // The upper bound is the last column that can start a full view: 10 columns with 3 visible
    // stop at 7.
    const int32_t first =
        std::clamp(static_cast<int32_t>(std::floor((-content->AnchoredPosition().x - left) / step)), 0,
                   std::max(0, colCount - displayColCount));
    if (first == _preIndex) return;
    for (int32_t s = std::abs(first - _preIndex); s > 0; --s) {
        for (size_t r = 0; r < _layoutList.size(); ++r) {
            auto& row = _layoutList[r];
            if (first > _preIndex) {
                auto cell = row.front();
                row.erase(row.begin());
                // If a row holds 0 to 4, its first cell becomes 5. Place hides it when 5 lies
                // beyond the end of grid row r.
                Place(cell, row.back()->index() + 1, static_cast<int32_t>(r));
                row.push_back(cell);
            } else {
                auto cell = row.back();
                row.pop_back();
                Place(cell, row.front()->index() - 1, static_cast<int32_t>(r));
                row.insert(row.begin(), cell);
            }
        }
    }
    _preIndex = first;
}

void LoopScrollRect::FocusIndex(int32_t idx) {
    auto content = Content();
    if (!content || !_inited) return;
    // Stops running scroll movement, which could otherwise carry the content away from the chosen
    // cell.
    StopMovement();
    if (Horizontal()) {
        const int32_t col = colCount > 0 ? idx % colCount : idx;
        const float contentWidth = left + static_cast<float>(colCount) * (elementSize.x + _xSpace);
        // The offset leaves out left, so the gap before the column stays in view. With 10 columns,
        // a step of 225, left 25 and a view of 700, column 9 would need 2025 but is held at 2275 -
        // 700 = 1575.
        const float x = std::clamp(static_cast<float>(col) * (elementSize.x + _xSpace), 0.0f,
                                   std::max(0.0f, contentWidth - displaySize.x));
        content->SetAnchoredPosition({-x, 0});
        return;
    }
    const float unit = _ySpeace + itemSize.y;
    const float rows =
        displayColCount > 0 ? static_cast<float>(maxCount) / static_cast<float>(displayColCount) : 0;
    const float upper = std::max(0.0f, unit * rows - unit * static_cast<float>(displayRowCount));
    const int32_t row = colCount > 0 ? idx / colCount : 0;
    const float y = top + static_cast<float>(row) * (elementSize.y + _ySpeace);
    // Only the content moves here; a pooled list re-assigns its cells at the next LateUpdate.
    content->SetAnchoredPosition({0, std::clamp(y, 0.0f, upper)});
}

void LoopScrollRect::Release() {
    if (_onDestryCallback) {
        // Moved to a local first, so that the function being run is not the member, which a nested
        // Release would reset.
        auto destroy = std::move(_onDestryCallback);
        destroy();
    } else {
        for (auto& cell : _itemList)
            if (cell) engine::DestroyImmediate(cell->GetGameObject());
    }
    _itemList.clear();
    _layoutList.clear();
    _instantiateFunc = nullptr;
    _onDestryCallback = nullptr;
    _inited = false;
    _pooled = false;
}

void LoopScrollRect::Awake() {
    ScrollRect::Awake();
    if (initAwake) Init();
}

void LoopScrollRect::LateUpdate() {
    ScrollRect::LateUpdate();
    // Runs after the base update, so recycling works from the content position that it leaves for
    // this frame.
    if (!_inited || !_pooled || _layoutList.empty()) return;
    if (Horizontal())
        UpdateHorizontal();
    else
        UpdateVertical();
}

void LoopScrollRect::OnDestroy() {
    // Done before the base is torn down, so the owner's destroyer also runs when the list itself
    // is destroyed.
    Release();
    ScrollRect::OnDestroy();
}

void LoopScrollRect::OnCloned(const engine::CloneMap& map) {
    ScrollRect::OnCloned(map);
    map.Remap(item);
    // Both lists refer to the same cells and are remapped together; otherwise scrolling the clone
    // would move the original's cells.
    for (auto& cell : _itemList)
        map.Remap(cell);
    for (auto& row : _layoutList)
        for (auto& cell : row)
            map.Remap(cell);
}

void LoopScrollRect::RegisterType() {
    // The constraint names follow the enum values 0, 1 and 2.
    engine::ComponentTypes::Register<LoopScrollRect>("LoopScrollRect")
        .Inherit<engine::ScrollRect>("ScrollRect")
        .Field("initAwake", &LoopScrollRect::initAwake)
        .Field("instantiateObj", &LoopScrollRect::instantiateObj)
        .Field("item", &LoopScrollRect::item)
        .Field("controlSize", &LoopScrollRect::controlSize)
        .Field("itemSize", &LoopScrollRect::itemSize)
        .Field("maxCount", &LoopScrollRect::maxCount)
        .Field("top", &LoopScrollRect::top)
        .Field("left", &LoopScrollRect::left)
        .Field("spacing", &LoopScrollRect::spacing)
        .Enum<Constraint>("constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"},
                          &LoopScrollRect::constraint,
                          [](LoopScrollRect& l, Constraint c) { l.constraint = c; })
        .Field("constraintCount", &LoopScrollRect::constraintCount);
}

}  // namespace solitaire
