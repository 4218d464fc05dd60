/*
 * Draws one sample card by turning a theme id into a sheet row, the row and the stored card into
 * sprite names, and those into sprites from the atlas. SetCard only stores the card, so it has to
 * come before the SetFront that should show it; until then the cell stands for number 1 of Spades.
 * Changing the card later needs another SetFront.
 */
#include "screens/card_front_preview_item.h"

#include <utility>

#include "app/tables/card_front_style_sheet_data.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "game/cards/theme_sprites.h"

namespace solitaire {
namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    // Compares with the object's own active flag first, so SetActive runs only on a real change.
    if (image && image->GetGameObject()->ActiveSelf() != shown) image->GetGameObject()->SetActive(shown);
}

void Draw(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    if (image) image->SetSprite(std::move(sprite));
}

}  // namespace

void cardFrontPreviewItemView::RegisterType() {
    engine::ComponentTypes::Register<cardFrontPreviewItemView>("cardFrontPreviewItemView");
}

CardFrontPreviewItem::CardFrontPreviewItem(std::shared_ptr<engine::SpriteAtlas> cardAtlas,
                                           const engine::Ref<engine::GameObject>& go)
    : ZGameObject(go), _cardAtlas(std::move(cardAtlas)) {
    if (go) _view = go->GetComponent<cardFrontPreviewItemView>();
    // The cell stays usable without a view: SetFront then returns before touching an image.
    if (!_view) Zanvo::Z::LogError("CardFrontPreviewItem: the cell has no cardFrontPreviewItemView");
}

void CardFrontPreviewItem::SetCard(int32_t number, ECardSuit cardSuit) {
    _num = number;
    _suit = cardSuit;
}

void CardFrontPreviewItem::SetFront(int32_t id) {
    auto sheet = Zanvo::Z::SheetData<Zanvo::CardFrontStyleSheetData>();
    auto row = sheet ? sheet->GetRowData(id) : nullptr;
    if (!row || !_view) return;
    const auto names = ThemeSprites::FaceNames(*row, static_cast<int32_t>(_suit), _num);
    const auto sprites = ThemeSprites::FaceSprites(_cardAtlas, names);
    if (!sprites.composed) {
        // Both branches set both images, because an earlier SetFront may have left the other kind
        // of style showing.
        Show(_view->whole_image, true);
        Show(_view->bg_image, false);
        Draw(_view->whole_image, sprites.front);
        return;
    }
    Show(_view->whole_image, false);
    Show(_view->bg_image, true);
    Draw(_view->bg_image, sprites.front);
    Draw(_view->suit_image, sprites.suit);
    Draw(_view->num_image, sprites.num);
    Draw(_view->bigSuit_image, sprites.bigSuit);
}

}  // namespace solitaire
