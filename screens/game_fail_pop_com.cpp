/*
 * Runs the no-moves pop-up: ZStart finds the view, wires its buttons and sets its texts, and Show
 * and Hide switch the root object. The buttons act through the play controller, and Hide tells it
 * to go back to the game. The wand button either starts a delayed wand use or subscribes to the
 * offer panel's close event. That subscription is tracked by _videoCloseToken, where 0 means none,
 * and is dropped when the offer closes or the pop-up is destroyed.
 */
#include "screens/game_fail_pop_com.h"

#include "app/archive/archive.h"
#include "app/records/item_data.h"
#include "app/records/player_data.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "framework/ui/z_ui_module.h"
#include "screens/click_sound.h"
#include "screens/magic_wand_video_panel.h"
#include "screens/play_controller.h"

namespace solitaire {

void GameFailPopView::RegisterType() {
    engine::ComponentTypes::Register<GameFailPopView>("GameFailPopView")
        .Field("title_text", &GameFailPopView::title_text)
        .Field("msg_text", &GameFailPopView::msg_text)
        .Field("failBack_button", &GameFailPopView::failBack_button)
        .Field("failBack_text", &GameFailPopView::failBack_text)
        .Field("failNewDeal_button", &GameFailPopView::failNewDeal_button)
        .Field("failNewDeal_text", &GameFailPopView::failNewDeal_text)
        .Field("useMagic_button", &GameFailPopView::useMagic_button)
        .Field("useMagic_text", &GameFailPopView::useMagic_text)
        .Field("close_button", &GameFailPopView::close_button)
        .Field("failNoShow_toggle", &GameFailPopView::failNoShow_toggle)
        .Field("failNoShow_text", &GameFailPopView::failNoShow_text);
}

GameFailPopCom::GameFailPopCom(const engine::Ref<engine::GameObject>& instance) : ZGameObject(instance) {}

void GameFailPopCom::ZStart() {
    ZGameObject::ZStart();
    _view = _gameobject ? _gameobject->GetComponent<GameFailPopView>() : nullptr;
    // Without a view nothing is wired, and ZDestroy skips the unwiring for the same reason.
    if (!_view) {
        Zanvo::Z::LogError("GameFailPopCom: the no-moves pop-up has no view");
        return;
    }
    BindView(true);
    if (auto toggle = _view->failNoShow_toggle) {
        auto archive = Zanvo::Z::ArchiveModule<Archive>();
        auto player = archive ? archive->playerData() : nullptr;
        // Removing before adding keeps a single subscription should this run more than once.
        toggle->onValueChanged.RemoveListener(SharedSelf<GameFailPopCom>(),
                                              &GameFailPopCom::OnFailTipChanged);
        // The toggle means "do not show again", the opposite of the stored flag: a gameFailTip of
        // true gives an unticked toggle. Setting it without notifying keeps OnFailTipChanged from
        // playing the click and writing the record during set-up.
        toggle->SetIsOnWithoutNotify(!(player && player->gameFailTip()));
        toggle->onValueChanged.AddListener(SharedSelf<GameFailPopCom>(), &GameFailPopCom::OnFailTipChanged);
        toggle->GetGameObject()->SetActive(false);
    }
    auto set = [](const engine::Ref<engine::Text>& text, EText id) {
        if (text) text->SetText(LanguageText(id));
    };
    set(_view->title_text, EText::FailTitle);
    set(_view->msg_text, EText::FailMsg);
    set(_view->failBack_text, EText::FailBack);
    set(_view->failNewDeal_text, EText::FailDeal);
    set(_view->useMagic_text, EText::TryUseMagic);
    set(_view->failNoShow_text, EText::FailNoShow);
}

void GameFailPopCom::BindView(bool on) {
    auto self = SharedSelf<GameFailPopCom>();
    BindClick(_view->failBack_button, self, &GameFailPopCom::OnClickFailBack, on);
    BindClick(_view->failNewDeal_button, self, &GameFailPopCom::OnClickFailDeal, on);
    BindClick(_view->useMagic_button, self, &GameFailPopCom::OnClickMagicWand, on);
    // The close button shares the handler of the back button, so both leave the pop-up the same
    // way.
    BindClick(_view->close_button, self, &GameFailPopCom::OnClickFailBack, on);
}

void GameFailPopCom::ZDestroy() {
    // A second call returns here, before it touches the view or the token again.
    if (isDestroyed()) return;
    if (_view) {
        BindView(false);
        if (_view->failNoShow_toggle)
            _view->failNoShow_toggle->onValueChanged.RemoveListener(SharedSelf<GameFailPopCom>(),
                                                                    &GameFailPopCom::OnFailTipChanged);
    }
    // Non-zero when the pop-up goes away while the wand offer is still being waited for.
    if (_videoCloseToken)
        if (auto panel =
                Zanvo::Z::UIModule() ? Zanvo::Z::UIModule()->GetPanel<MagicWandVideoPanel>() : nullptr)
            panel->onCloseEvent.Remove(_videoCloseToken);
    _videoCloseToken = 0;
    ZGameObject::ZDestroy();
}

void GameFailPopCom::Show() {
    _isShow = true;
    if (_gameobject) _gameobject->SetActive(true);
}

// Also hands control back to the game through BackGame; PutAway is the variant that leaves the
// controller alone.
void GameFailPopCom::Hide() {
    _isShow = false;
    if (_gameobject) _gameobject->SetActive(false);
    if (auto controller = PlayController()) controller->BackGame();
}

void GameFailPopCom::PutAway() {
    _isShow = false;
    if (_gameobject) _gameobject->SetActive(false);
}

void GameFailPopCom::OnClickFailBack() {
    PlayClickSound();
    if (auto controller = PlayController()) controller->BackGame();
    Hide();
}

void GameFailPopCom::OnClickFailDeal() {
    PlayClickSound();
    if (auto controller = PlayController()) controller->NewLayout();
    Hide();
}

void GameFailPopCom::OnFailTipChanged(bool isOn) {
    PlayClickSound();
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    // Inverted to match ZStart: ticking the toggle stores false.
    if (auto player = archive ? archive->playerData() : nullptr) player->gameFailTip(!isOn);
}

void GameFailPopCom::OnClickMagicWand() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    auto items = archive ? archive->ItemDict() : nullptr;
    // One wand or more takes the direct way; a count of 0, or no item record at all, falls through
    // to the offer.
    if (items && items->GetItemNum(EItem::MagicWand) > 0) {
        // The routine is started on the application's entry object, not on this pop-up, which is
        // hidden right after.
        if (auto entry = Zanvo::ZEntry::instance())
            entry->StartRoutine(MagicWandVideoPanel::IE_DelayUseMagic(1));
        Hide();
        return;
    }
    auto ui = Zanvo::Z::UIModule();
    auto panel = ui ? ui->GetPanel<MagicWandVideoPanel>() : nullptr;
    if (!panel) return;
    // A token already held means the listener is in place, so pressing the button again before the
    // offer closes does not add a second one.
    if (!_videoCloseToken)
        _videoCloseToken =
            panel->onCloseEvent.Add(SharedSelf<GameFailPopCom>(), &GameFailPopCom::OnMagicVideoClose);
    ui->OpenPanel<MagicWandVideoPanel>();
}

// If the video was not watched the pop-up stays up, leaving the player its other ways out. The
// subscription ends in both cases and the token returns to 0, so the next press of the wand button
// subscribes afresh.
void GameFailPopCom::OnMagicVideoClose(bool videoDone) {
    if (videoDone) Hide();
    auto ui = Zanvo::Z::UIModule();
    if (auto panel = ui ? ui->GetPanel<MagicWandVideoPanel>() : nullptr)
        panel->onCloseEvent.Remove(_videoCloseToken);
    _videoCloseToken = 0;
}

}  // namespace solitaire
