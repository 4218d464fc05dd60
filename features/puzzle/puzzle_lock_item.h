// PuzzleLockItem: the cover of one piece of a puzzle picture. Its two images take the colours of the
// piece's difficulty class; a locked piece is opaque and can be chosen (its toggle), an unlocked one is
// clear so the picture shows through. The chosen piece pulses and turns blue and white.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "framework/objects/z_game_object.h"

namespace solitaire {

class PuzzleLockItem : public Zanvo::ZGameObject {
public:
    // The blue and white of the chosen piece.
    static constexpr engine::Color kSelectBg{0, 0, 1, 1};
    static constexpr engine::Color kSelectLock{1, 1, 1, 1};

    // colorIdx: the piece's difficulty class, 0 to 3; onSelect gets the piece index.
    PuzzleLockItem(const engine::Ref<engine::GameObject>& cover, int32_t colorIdx,
                   std::function<void(int32_t)> onSelect);

    void ZStart() override;
    void ZDestroy() override;

    bool isUnlock() const { return _isUnlock; }
    const engine::Ref<engine::Toggle>& toggle() const { return _toggle; }

    void SetUnlock(bool unlocked);
    void SetColor(engine::Color bg, engine::Color lock);
    // Chooses the piece (a locked one), even when it is chosen already.
    void SetSelect();
    void OnSelect();
    void OnClick(bool on);
    // The pulse stopped and the class colours back.
    void ResetItem();

private:
    int32_t _colorIdx;
    std::function<void(int32_t)> _selectCallback;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _lockImage;
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _isUnlock = false;
    engine::Color _bgColor;
    engine::Color _lockColor;
};

}  // namespace solitaire
