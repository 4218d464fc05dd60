/*
 * Shows a theme on a small mock table before the player buys or applies it. Open receives a
 * PreviewArg with the theme, its dictionary and a close callback, and RefreshPreview draws the
 * table from it, mixing the previewed theme with those in use for the other kinds. The buttons
 * then unlock the theme by coins or video, apply it, or cancel. Each view keeps its own card
 * items, while the background sprite and card atlas belong to the panel and are shared by the
 * views. Close drops the argument and then runs the callback.
 */
#include "screens/preview_panel.h"

#include <algorithm>

#include "app/archive/archive.h"
#include "app/records/card_style_data_dict.h"
#include "app/records/theme_module.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/component_types.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "framework/objects/z_extends.h"
#include "game/cards/theme_sprites.h"
#include "screens/click_sound.h"
#include "screens/dialog_panel.h"
#include "screens/feature_links.h"
#include "screens/game_panel.h"
#include "screens/no_coin_panel.h"
#include "screens/option_panel.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzc_ops_node.h"

namespace solitaire {
namespace {

constexpr int kLevelUnlockText = 105006;

// Skips a null object and one already in the wanted state, so callers need no checks and repeated
// refreshes cause no needless activation.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go && go->ActiveSelf() != shown) go->SetActive(shown);
}
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    if (component) Show(component->GetGameObject(), shown);
}

std::shared_ptr<Archive> TheArchive() {
    return Zanvo::Z::ArchiveModule<Archive>();
}

// A missing archive or item dictionary counts as 0 coins.
int32_t Coins() {
    auto archive = TheArchive();
    return archive && archive->ItemDict() ? archive->ItemDict()->GetItemNum(EItem::Coin) : 0;
}

// The theme of the kind that the mock table shows: the previewed one in its own kind, else the one in use.
int32_t ShownTheme(const PreviewArg& arg, EThemeType type) {
    // When a card back is previewed, the CardBack request returns its key, while GameBG and
    // CardFront fall through to the styles in use. The result is -1 if that kind has no
    // dictionary.
    if (arg.type == type && arg.data) return arg.data->key();
    auto dict = ThemeModule::ThemeDataDict(type);
    return dict ? dict->curStyleId() : -1;
}

}  // namespace

void PreviewPanelView::RegisterType() {
    engine::ComponentTypes::Register<PreviewPanelView>("PreviewPanelView");
}

PreviewPanel::PreviewPanel() : PortraitLandscapePanel(Tools::GetAddress("previewPanel", EAsset::Panel)) {}

void PreviewPanel::ZStart() {
    // The atlas is loaded before the base start because card items receive it in their constructor
    // and are then cached. Items built earlier would keep a null atlas.
    _cardAtlasHandle =
        engine::AssetLoader::Get().LoadAsset<engine::SpriteAtlas>(Tools::GetAddress("card", EAsset::Atlas));
    _cardAtlas = _cardAtlasHandle.Result();
    if (!_cardAtlas) Zanvo::Z::LogError("PreviewPanel: the card atlas could not be loaded");
    PortraitLandscapePanel::ZStart();
}

void PreviewPanel::InitLanguageText(const engine::Ref<PreviewPanelView>& view) {
    if (view->buy_text) view->buy_text->SetText(Zanvo::ZTools::GetLanguageText(105005));
    if (view->set_text) view->set_text->SetText(LanguageText(EText::Set));
    if (view->cancel_text) view->cancel_text->SetText(LanguageText(EText::Cancel));
}

// Works on the current _view, so unbinding must happen while _view still points to the view that
// was bound.
void PreviewPanel::BindView(bool on) {
    auto self = SharedSelf<PreviewPanel>();
    BindClick(_view->buy_button, self, &PreviewPanel::OnClickBuy, on);
    BindClick(_view->set_button, self, &PreviewPanel::OnClickSet, on);
    BindClick(_view->cancel_button, self, &PreviewPanel::OnClickCancle, on);
}

void PreviewPanel::InitView() {
    BindView(true);
    _curItemList = GetOrNewPreviewItems(_view);
    StartAdapteBG();
}

void PreviewPanel::ReleaseView() {
    BindView(false);
}

// Returns the same items whenever a view comes back, instead of wrapping its children a second
// time. A view without a container gets an empty list, which is cached too.
std::vector<std::shared_ptr<CardFrontPreviewItem>> PreviewPanel::GetOrNewPreviewItems(
    const engine::Ref<PreviewPanelView>& view) {
    for (const auto& [known, items] : _cardItemDict)
        if (known == view) return items;
    std::vector<std::shared_ptr<CardFrontPreviewItem>> items;
    if (view->card_container)
        for (const auto& child : view->card_container->Children())
            items.push_back(Zanvo::Make<CardFrontPreviewItem>(_cardAtlas, child));
    // The Jack of Clubs, the Queen of Hearts, the King of Spades and the Ace of Diamonds.
    static constexpr std::pair<int32_t, ECardSuit> kCards[] = {
        {11, ECardSuit::Clubs}, {12, ECardSuit::Hearts}, {13, ECardSuit::Spades}, {1, ECardSuit::Diamonds}};
    // Stops at the shorter of the two lists: with three children the Ace of Diamonds is left out,
    // and a fifth child would get no card.
    for (size_t i = 0; i < items.size() && i < std::size(kCards); ++i)
        items[i]->SetCard(kCards[i].first, kCards[i].second);
    _cardItemDict.emplace_back(view, items);
    return items;
}

void PreviewPanel::StartAdapteBG() {
    if (auto entry = Zanvo::ZEntry::instance()) entry->StartRoutine(AdapteBG(SharedSelf<PreviewPanel>()));
}

// Waits for the end of the frame before reading the canvas size, and holds the panel weakly
// because it may be destroyed meanwhile.
engine::Routine PreviewPanel::AdapteBG(std::weak_ptr<PreviewPanel> weak) {
    co_await engine::WaitEndOfFrame{};
    auto self = weak.lock();
    if (!self || self->isDestroyed() || !self->_view || !self->_view->bg_image || !self->canvas()) co_return;
    auto canvasRect = self->canvas()->GetRectTransform();
    auto bg = self->_view->bg_image->GetRectTransform();
    if (!canvasRect || !bg) co_return;
    const auto r = canvasRect->GetRect();
    // A square on the longer side covers the canvas in either orientation: 1280x720 gives
    // 1280x1280.
    const float side = std::max(r.width, r.height);
    bg->SetSizeDelta({side, side});
}

void PreviewPanel::RefreshView(const engine::Ref<PreviewPanelView>& fromView,
                               const engine::Ref<PreviewPanelView>& toView) {
    PortraitLandscapePanel::RefreshView(fromView, toView);
    if (!toView) return;
    // Must come before RefreshPreview, which sets the fronts on _curItemList and would otherwise
    // update the cards of the view being left.
    _curItemList = GetOrNewPreviewItems(toView);
    if (toView->bg_image) toView->bg_image->SetSprite(_bgSprite);
    // Carries the card back over, so the new view has one even if RefreshPreview returns early or
    // finds no row for the key.
    if (toView->cardBack_image && fromView && fromView->cardBack_image)
        toView->cardBack_image->SetSprite(fromView->cardBack_image->GetSprite());
    RefreshPreview();
    ShowCoins();
}

void PreviewPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    // The first argument must hold exactly a shared_ptr to PreviewArg. The pointer form of
    // any_cast yields null on another type instead of throwing, so a wrong call ends in the log.
    const auto* arg = args.empty() ? nullptr : std::any_cast<std::shared_ptr<PreviewArg>>(&args[0]);
    if (!arg || !*arg) {
        Zanvo::Z::LogError("面板参数错误");
        return;
    }
    _arg = *arg;
    RefreshPreview();
    StartAdapteBG();
    ShowCoins();
    auto archive = TheArchive();
    // A non-zero token means the listener is already attached, so opening again without a close
    // does not add a second one.
    if (archive && archive->ItemDict() && !_itemToken)
        _itemToken =
            archive->ItemDict()->onItemChange.Add(SharedSelf<PreviewPanel>(), &PreviewPanel::OnItemChanged);
}

void PreviewPanel::ShowCoins() {
    if (_view && _view->coin_text) _view->coin_text->SetText(std::to_string(Coins()));
}

// Animates to the total delivered with the event, whereas ShowCoins writes the number at once.
// Changes of other items are ignored.
void PreviewPanel::OnItemChanged(EItem item, int32_t, int32_t after) {
    if (item != EItem::Coin || !_view || !_view->coin_text) return;
    engine::tween::TypeText(_view->coin_text, std::to_string(after), 0.2f, true,
                            engine::tween::Scramble::Numerals);
}

// Needs _arg, its data and _view; RefreshPreview checks them before calling. Price shows the coin
// icon and price, Video its icon, Level its icon and text.
void PreviewPanel::refreshBuyButton() {
    const auto obtain = _arg->data->obtain();
    Show(_view->coin_icon, obtain == EThemeObtain::Price);
    Show(_view->price_text, obtain == EThemeObtain::Price);
    Show(_view->video_icon, obtain == EThemeObtain::Video);
    Show(_view->level_icon, obtain == EThemeObtain::Level);
    Show(_view->level_text, obtain == EThemeObtain::Level);
}

void PreviewPanel::RefreshPreview() {
    if (!_arg || !_arg->data || !_view) return;
    refreshBuyButton();
    // The buy and set buttons exclude one another: a locked theme offers buy, an unlocked one set.
    const bool owned = _arg->data->unlock();
    Show(_view->buy_button, !owned);
    Show(_view->set_button, owned);
    const std::string price = std::to_string(_arg->data->price());
    if (_view->price_text) _view->price_text->SetText(price);
    // The price field also supplies the number in the level text, so for a theme obtained by level
    // it holds the level.
    if (_view->level_text)
        _view->level_text->SetText(Zanvo::ZTools::GetLanguageText(kLevelUnlockText, price));

    _shownBg = ShownTheme(*_arg, EThemeType::GameBG);
    _shownBack = ShownTheme(*_arg, EThemeType::CardBack);
    _shownFront = ShownTheme(*_arg, EThemeType::CardFront);
    LoadBg(_shownBg);
    auto backs = Zanvo::Z::SheetData<Zanvo::CardBackStyleSheetData>();
    if (auto row = backs ? backs->GetRowData(_shownBack) : nullptr; row && _view->cardBack_image)
        _view->cardBack_image->SetSprite(ThemeSprites::BackSprite(_cardAtlas, *row));
    for (const auto& item : _curItemList)
        item->SetFront(_shownFront);
}

// The picture is replaced only when another one is needed: names compare whole ("bg_1" is not "bg_10").
void PreviewPanel::LoadBg(int32_t key) {
    auto sheet = Zanvo::Z::SheetData<Zanvo::GameBgSheetData>();
    auto row = sheet ? sheet->GetRowData(key) : nullptr;
    // An unknown key, such as -1 without a dictionary, leaves the present background untouched.
    if (!row) return;
    if (!_bgSprite || _bgName != row->sprite) {
        // The old handle is released before _bgHandle is overwritten, since its asset could not be
        // released through it afterwards. Sprite and name are cleared along with it.
        if (_bgHandle.IsValid()) _bgHandle.Release();
        _bgSprite = nullptr;
        _bgName.clear();
        const auto address = ThemeSprites::BackgroundAddress(*row);
        if (!address.empty()) {
            _bgHandle = engine::AssetLoader::Get().LoadAsset<engine::Sprite>(address);
            _bgSprite = _bgHandle.Result();
            // The name is stored only after a successful load. A failed one leaves the sprite
            // null, and the next refresh tries again.
            if (_bgSprite) _bgName = row->sprite;
        }
    }
    // Runs even when nothing was loaded, because a newly entered view needs the existing sprite
    // too.
    if (_view && _view->bg_image) _view->bg_image->SetSprite(_bgSprite);
}

void PreviewPanel::ClosePreview() {
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<PreviewPanel>(false);
}

void PreviewPanel::OnClickBuy() {
    PlayClickSound();
    if (!_arg || !_arg->data || !_arg->dataDict) return;
    const int32_t id = _arg->data->key();
    switch (_arg->data->obtain()) {
        case EThemeObtain::Price:
            // Having exactly the price is enough. With fewer coins the no-coin panel opens and the
            // preview stays open behind it.
            if (Coins() < _arg->data->price()) {
                if (auto ui = Zanvo::Z::UIModule())
                    ui->OpenPanel<NoCoinPanel>(false, nullptr, {Kuzo::KZCOPSNode::v_getCoin_popUp});
                return;
            }
            // The theme is put to use and the preview closed only if Unlock succeeds; otherwise
            // the panel stays as it is.
            if (_arg->dataDict->Unlock(id)) {
                _arg->dataDict->Use(id);
                ClosePreview();
            }
            return;
        case EThemeObtain::Video: {
            // The video's result may arrive after the panel is gone, so the callback holds it
            // weakly and then does nothing.
            std::weak_ptr<PreviewPanel> weak = SharedSelf<PreviewPanel>();
            Kuzo::KuzoSDK::AdVideoShow(std::string(Kuzo::NameOf(Kuzo::KZCOPSNode::v_getTheme)),
                                       [weak](bool ret) {
                                           if (auto self = weak.lock()) self->onVideoDone(ret);
                                       });
            return;
        }
        case EThemeObtain::Level: {
            const auto& dialog = DialogArg::LevelUnlockTheme();
            // Captures nothing, so it does not depend on this panel still existing. It closes the
            // preview, the theme screen and the settings.
            dialog->okCallback = [] {
                auto ui = Zanvo::Z::UIModule();
                if (!ui) return;
                ui->ClosePanel<PreviewPanel>(false);
                if (!FeatureLinks::themePanel.IsNull()) ui->ClosePanel(FeatureLinks::themePanel, false);
                ui->ClosePanel<OptionPanel>(false);
            };
            DialogPanel::ShowDialog(dialog);
            return;
        }
        default:
            return;
    }
}

void PreviewPanel::onVideoDone(bool ret) {
    // Checked again because Close may have cleared _arg while the video ran. A false result
    // unlocks nothing.
    if (!ret || !_arg || !_arg->data || !_arg->dataDict) return;
    const int32_t id = _arg->data->key();
    if (!_arg->dataDict->Unlock(id)) return;
    _arg->dataDict->Use(id);
    ClosePreview();
}

void PreviewPanel::OnClickSet() {
    PlayClickSound();
    if (!_arg || !_arg->data || !_arg->dataDict) return;
    // Use comes before ClosePreview because closing moves _arg away. There is no ownership check
    // here: RefreshPreview shows this button only for an unlocked theme.
    _arg->dataDict->Use(_arg->data->key());
    ClosePreview();
    Kuzo::KuzoSDK::AdNgsShow(std::string(Kuzo::NameOf(Kuzo::KZCOPSNode::n_settingTopic)));
    auto ui = Zanvo::Z::UIModule();
    auto hud = ui ? ui->GetPanel<GamePanel>() : nullptr;
    // With the game screen open, the theme and settings screens close as well, so the player sees
    // the new theme on the table. Otherwise they stay open.
    if (!hud || !hud->isOpened()) return;
    if (!FeatureLinks::themePanel.IsNull()) ui->ClosePanel(FeatureLinks::themePanel, false);
    ui->ClosePanel<OptionPanel>(false);
}

void PreviewPanel::OnClickCancle() {
    PlayClickSound();
    ClosePreview();
}

void PreviewPanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    // Resetting the token to 0 lets the next Open subscribe again, and makes a second Close skip
    // the removal.
    if (_itemToken) {
        if (auto archive = TheArchive(); archive && archive->ItemDict())
            archive->ItemDict()->onItemChange.Remove(_itemToken);
        _itemToken = 0;
    }
    // The argument is moved out before the callback runs. If the callback opens another preview,
    // the new _arg is not wiped, and a second Close does not call back twice.
    auto arg = std::move(_arg);
    _arg = nullptr;
    if (arg && arg->closeCallBack) arg->closeCallBack();
}

void PreviewPanel::ZDestroy() {
    if (isDestroyed()) return;
    PortraitLandscapePanel::ZDestroy();
    // The handles are released after the base class has torn down the panel. The raw sprite and
    // atlas references are cleared with them, and the cached items, which were built with the
    // atlas, go last.
    if (_cardAtlasHandle.IsValid()) _cardAtlasHandle.Release();
    _cardAtlas = nullptr;
    if (_bgHandle.IsValid()) _bgHandle.Release();
    _bgSprite = nullptr;
    _cardItemDict.clear();
    _curItemList.clear();
}

}  // namespace solitaire
