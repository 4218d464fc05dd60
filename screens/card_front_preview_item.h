// CardFrontPreviewItem: one face-up sample card of the theme preview, drawn in a given card-front theme by
// the same sprite names as the table's cards (ThemeSprites): a whole-face style shows its one picture, a
// composed style its face background with the rank, the small suit and the big suit. The cell wraps an
// object of the preview's view; the atlas is the preview's.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/sprite_atlas.h"
#include "engine/ui/image.h"
#include "framework/objects/z_game_object.h"
#include "framework/ui/z_view.h"
#include "game/rules/card_code.h"

namespace solitaire {

class cardFrontPreviewItemView : public Zanvo::ZView {
public:
    // The face background of a composed style.
    engine::Ref<engine::Image> bg_image;
    engine::Ref<engine::Image> num_image;
    engine::Ref<engine::Image> suit_image;
    engine::Ref<engine::Image> bigSuit_image;
    // The one picture of a whole-face style.
    engine::Ref<engine::Image> whole_image;

    ENGINE_FIELDS(bg_image, num_image, suit_image, bigSuit_image, whole_image)

    static void RegisterType();
};

class CardFrontPreviewItem : public Zanvo::ZGameObject {
public:
    CardFrontPreviewItem(std::shared_ptr<engine::SpriteAtlas> cardAtlas,
                         const engine::Ref<engine::GameObject>& go);

    const engine::Ref<cardFrontPreviewItemView>& view() const { return _view; }

    // Stores the card; draws nothing.
    void SetCard(int32_t number, ECardSuit cardSuit);
    // Draws the stored card in the card-front theme of the id; nothing without its row.
    void SetFront(int32_t id);

private:
    engine::Ref<cardFrontPreviewItemView> _view;
    int32_t _num = 1;
    ECardSuit _suit = ECardSuit::Spades;
    std::shared_ptr<engine::SpriteAtlas> _cardAtlas;
};

}  // namespace solitaire
