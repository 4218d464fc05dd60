/*
 * Binds one picture page to its child objects by name and keeps it in step with the activity
 * module. ZStart builds a PuzzleLockItem for each child of the cover mask, and the refresh methods
 * then copy the module's state onto them. Choices travel the other way: a cover calls back into
 * OnSelectItem, which stores the piece and tells the page's listeners.
 */
#include "features/puzzle/puzzle_item.h"

#include <string>

#include "app/tables/e_text.h"
#include "features/puzzle/puzzle_activity_module.h"

namespace solitaire {

PuzzleItem::PuzzleItem(int32_t picIndex, const engine::Ref<engine::GameObject>& page,
                       std::shared_ptr<PuzzleActivityModule> module)
    : ZGameObject(page), _picIndex(picIndex), _module(std::move(module)) {}

void PuzzleItem::ZStart() {
    ZGameObject::ZStart();
    auto go = gameobject();
    auto pic = go ? go->Find("pic") : nullptr;
    // Without the picture object or the module nothing is bound; the later methods then find null
    // references and an empty cover list, and change nothing.
    if (!pic || !_module) return;
    _picImage = pic->GetComponent<engine::Image>();
    _lock = pic->Find("lock");
    if (auto lockText = _lock ? _lock->Find("lockTmp") : nullptr)
        _lockText = lockText->GetComponent<engine::Text>();
    if (_lockText) _lockText->SetText(LanguageText(EText::PictureLock));
    _progress = pic->Find("progress");
    if (_progress) {
        auto texts = _progress->GetComponentsInChildren<engine::Text>(true);
        if (!texts.empty()) _progressText = texts.front();
        _progress->SetActive(_module->IsPicUnlock(_picIndex));
    }
    // The page owns its covers and each cover holds the callback, so a shared pointer here would
    // form a cycle and keep the page alive.
    std::weak_ptr<PuzzleItem> weak = SharedSelf<PuzzleItem>();
    if (auto mask = pic->Find("lockMask"))
        for (const auto& cover : mask->Children()) {
            // The sibling index serves as the piece number, while other methods use the position
            // in _lockItems; the two must agree, so children of the mask must be piece covers in
            // piece order.
            int32_t piece = cover->SiblingIndex();
            _lockItems.push_back(Zanvo::Make<PuzzleLockItem>(
                cover, _module->GetPicPuzzleColorIdx(_picIndex, piece), [weak](int32_t chosen) {
                    if (auto self = weak.lock()) self->OnSelectItem(chosen);
                }));
        }
}

void PuzzleItem::ZDestroy() {
    if (_isDestroyed) return;
    // Covers are destroyed before the page that holds their objects.
    for (const auto& item : _lockItems)
        item->ZDestroy();
    _lockItems.clear();
    OnSelectItemChanged.Clear();
    ZGameObject::ZDestroy();
}

void PuzzleItem::RefreshState() {
    if (!_module) return;
    const bool unlocked = _module->IsPicUnlock(_picIndex);
    if (_lock) _lock->SetActive(!unlocked);
    if (_progress) _progress->SetActive(unlocked);
    auto state = _module->GetPuzzleStateList(_picIndex);
    // A piece without an entry in the state list stays covered.
    for (size_t k = 0; k < _lockItems.size(); ++k)
        _lockItems[k]->SetUnlock(k < state.size() && state[k]);
}

void PuzzleItem::RefreshProgress() {
    if (_progressText && _module)
        _progressText->SetText(std::to_string(_module->GetPicProgress(_picIndex)) + "/16");
}

void PuzzleItem::OnSelectItem(int32_t piece) {
    // Stored before the event, so a listener reading selectIdx already sees the new piece.
    _selectIdx.value(piece);
    OnSelectItemChanged.Invoke("PuzzleItem.OnSelectItemChanged", _picIndex, piece);
}

void PuzzleItem::SetSelect(int32_t piece) {
    // An index outside the built covers, such as -1, is ignored.
    if (piece < 0 || static_cast<size_t>(piece) >= _lockItems.size()) return;
    _lockItems[static_cast<size_t>(piece)]->SetSelect();
}

// Acts on the piece last stored by OnSelectItem, or piece 0 before any choice, and leaves the
// stored index as it is.
void PuzzleItem::ResetItem() {
    int32_t piece = _selectIdx.value();
    if (piece >= 0 && static_cast<size_t>(piece) < _lockItems.size())
        _lockItems[static_cast<size_t>(piece)]->ResetItem();
}

void PuzzleItem::SetPic(const std::shared_ptr<engine::Sprite>& sprite) {
    if (_picImage) _picImage->SetSprite(sprite);
}

}  // namespace solitaire
