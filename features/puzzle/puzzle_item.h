// PuzzleItem: one page of the puzzle screen, showing one picture of the event period: the picture, its 16
// piece covers (PuzzleLockItem, in piece order under "pic/lockMask"), the lock cover of a picture not yet
// playable ("pic/lock" with its text "lockTmp") and the progress ("pic/progress"). It reports the piece
// the player chooses.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/utilities/action_list.h"
#include "app/utilities/bind_property.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/puzzle/puzzle_lock_item.h"
#include "framework/objects/z_game_object.h"

namespace solitaire {

class PuzzleActivityModule;

class PuzzleItem : public Zanvo::ZGameObject {
public:
    PuzzleItem(int32_t picIndex, const engine::Ref<engine::GameObject>& page,
               std::shared_ptr<PuzzleActivityModule> module);

    void ZStart() override;
    void ZDestroy() override;

    int32_t picIndex() const { return _picIndex; }
    const std::vector<std::shared_ptr<PuzzleLockItem>>& lockItems() const { return _lockItems; }
    int32_t selectIdx() const { return _selectIdx.value(); }

    void SetSelect(int32_t piece);
    void ResetItem();
    void SetPic(const std::shared_ptr<engine::Sprite>& sprite);
    void RefreshState();
    void RefreshProgress();
    void OnSelectItem(int32_t piece);

    // (picture, piece) when a piece is chosen.
    ActionList<int32_t, int32_t> OnSelectItemChanged;

private:
    int32_t _picIndex;
    std::shared_ptr<PuzzleActivityModule> _module;
    engine::Ref<engine::Image> _picImage;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::Text> _lockText;
    engine::Ref<engine::GameObject> _progress;
    engine::Ref<engine::Text> _progressText;
    std::vector<std::shared_ptr<PuzzleLockItem>> _lockItems;
    BindProperty<int32_t> _selectIdx{0};
};

}  // namespace solitaire
