#include "screens/common_reward_panel.h"

#include <any>
#include <utility>

#include "app/archive/archive.h"
#include "app/records/theme_module.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "app/utilities/i_resource_event.h"
#include "app/utilities/my_tools.h"
#include "engine/assets/component_types.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/entry/z.h"
#include "screens/click_sound.h"

namespace solitaire {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

template <class T>
engine::Ref<T> ChildOf(const engine::Ref<engine::GameObject>& slot, const char* path) {
    auto child = slot ? slot->Find(path) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

float WidthOf(const engine::Ref<engine::GameObject>& slot) {
    auto rect = slot ? slot->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->GetRect().width : 0.0f;
}

}  // namespace

void CommonRewardPanelView::RegisterType() {
    engine::ComponentTypes::Register<CommonRewardPanelView>("CommonRewardPanelView");
}

CommonRewardPanel::CommonRewardPanel()
    : PortraitLandscapePanel(Tools::GetAddress("CommonRewardPanel", EAsset::Panel)) {}

void CommonRewardPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    _rewardData.clear();
    const auto* held = args.empty() ? nullptr : std::any_cast<std::shared_ptr<CommonRewardArgs>>(&args[0]);
    const auto rewardArgs = held ? *held : nullptr;
    if (!rewardArgs) {
        Zanvo::Z::LogError(kEmptyError);
        showErrorView();
        return;
    }
    _getRewardFrom = rewardArgs->mGetRewardFrom;
    _rewardData = rewardArgs->mRewardData;
    _afterCloseCall = rewardArgs->mEndCall;
    specifyParameters(*rewardArgs);
    updateView();
    refreshUserBag();
}

void CommonRewardPanel::specifyParameters(const CommonRewardArgs& args) {
    switch (args.mGetRewardFrom) {
        case EGetRewardFrom::LevelUpdate:
            _resGetFrom = Kuzo::KZCResGetFrom::levelUp;
            break;
        case EGetRewardFrom::PassAPuzzle:
            _resGetFrom = Kuzo::KZCResGetFrom::eventGet;
            break;
        case EGetRewardFrom::WinDailyChallenges:
        case EGetRewardFrom::MonthlyMedal:
            _resGetFrom = Kuzo::KZCResGetFrom::dailyChallenge;
            break;
    }
}

// --- layout

void CommonRewardPanel::showErrorView() {
    if (!_view) return;
    for (const auto& slot : _view->twoRewardsTrans)
        Show(slot, false);
    Show(_view->themeRewardTrans, false);
    Show(_view->oneRewardTrans, false);
}

void CommonRewardPanel::updateView() {
    if (!_view) return;
    showErrorView();
    _isTheme = false;
    const auto& slots = _view->twoRewardsTrans;
    if (_rewardData.size() == 2) {
        for (size_t i = 0; i < 2 && i < slots.size(); ++i) {
            setIcon(slots[i], _rewardData[i]);
            setNum(slots[i], _rewardData[i]);
        }
    } else if (_rewardData.size() == 1 && _rewardData[0].RewardType == ERewardType::Theme) {
        _isTheme = true;
        const auto& reward = _rewardData[0];
        if (reward.ItemID != static_cast<int32_t>(EThemeType::GameBG))
            setIcon(_view->themeRewardTrans, reward);
        else
            LoadBg(_view->themeRewardTrans, reward);
        if (auto name = ChildOf<engine::Text>(_view->themeRewardTrans, "info/name_text"))
            name->SetText(kThemeName);
    } else if (_rewardData.size() == 1) {
        setIcon(_view->oneRewardTrans, _rewardData[0]);
        setNum(_view->oneRewardTrans, _rewardData[0]);
    }
    if (_view->getBtnText) _view->getBtnText->SetText(LanguageText(_isTheme ? EText::Set : EText::Receive));
    if (_view->closeBtn) _view->closeBtn->GetGameObject()->SetActive(_isTheme);
}

void CommonRewardPanel::setIcon(const engine::Ref<engine::GameObject>& slot, const RewardDataUnit& reward) {
    if (!slot) return;
    slot->SetActive(true);
    auto sprite =
        _icons.Sprite(MyTools::getIconPath(static_cast<int>(reward.RewardType), reward.ItemID, reward.num));
    RewardIcons::Fit(ChildOf<engine::Image>(slot, "icon_img"), sprite, WidthOf(slot));
}

void CommonRewardPanel::setNum(const engine::Ref<engine::GameObject>& slot, const RewardDataUnit& reward) {
    auto text = ChildOf<engine::Text>(slot, "num_text");
    if (!text) return;
    const bool item = reward.RewardType == ERewardType::Item;
    text->GetGameObject()->SetActive(item);
    if (item)
        text->SetText((reward.ItemID == static_cast<int32_t>(EItem::MagicWand) ? "x" : "") +
                      std::to_string(reward.num));
}

void CommonRewardPanel::LoadBg(const engine::Ref<engine::GameObject>& slot, const RewardDataUnit& reward) {
    if (!slot) return;
    slot->SetActive(true);
    // The picture fills the slot, whatever an earlier icon's fit left.
    if (auto image = ChildOf<engine::Image>(slot, "icon_img")) {
        auto rect = image->GetGameObject()->GetComponent<engine::RectTransform>();
        auto area = slot->GetComponent<engine::RectTransform>();
        if (rect && area) {
            rect->SetSizeDelta({area->GetRect().width, area->GetRect().height});
            rect->SetLocalScale({1, 1, 1});
        }
    }
    const std::string icon =
        MyTools::getIconPath(static_cast<int>(reward.RewardType), reward.ItemID, reward.num);
    std::weak_ptr<CommonRewardPanel> weak = SharedSelf<CommonRewardPanel>();
    _bgPicture.Load(icon + ".jpg", [weak]() -> engine::Ref<engine::Image> {
        auto self = weak.lock();
        return self && self->_view ? ChildOf<engine::Image>(self->_view->themeRewardTrans, "icon_img")
                                   : nullptr;
    });
}

// --- granting

void CommonRewardPanel::refreshUserBag() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    for (const auto& reward : _rewardData) {
        if (reward.RewardType == ERewardType::Item) {
            if (!archive || !archive->ItemDict()) continue;
            const int32_t total = archive->ItemDict()->ModifyItemNum(reward.ItemID, reward.num);
            if (total >= 0) reportRes(reward.ItemID, reward.num, total);
            continue;
        }
        // A gift is never charged, and a theme the player owns already is left as it is.
        auto themes = ThemeModule::ThemeDataDict(static_cast<EThemeType>(reward.ItemID));
        auto theme = themes ? themes->GetThemeData(reward.num) : nullptr;
        if (theme && !theme->unlock()) theme->Unlock();
    }
}

void CommonRewardPanel::reportRes(int32_t itemId, int32_t num, int32_t total) {
    Kuzo::KZCResType kind;
    if (itemId == static_cast<int32_t>(EItem::MagicWand))
        kind = Kuzo::KZCResType::magicWand;
    else if (itemId == static_cast<int32_t>(EItem::Coin))
        kind = Kuzo::KZCResType::coin;
    else
        return;
    if (auto reporter = IResourceEvent::Current()) reporter->CommonResGet(kind, _resGetFrom, num, total, {});
}

// --- buttons

void CommonRewardPanel::OnClickUseBtn() {
    PlayClickSound();
    for (const auto& reward : _rewardData) {
        if (reward.RewardType != ERewardType::Theme) continue;
        if (auto themes = ThemeModule::ThemeDataDict(static_cast<EThemeType>(reward.ItemID)))
            themes->Use(reward.num);
    }
    OnClose();
}

void CommonRewardPanel::OnClickGetBtn() {
    PlayClickSound();
    OnClose();
}

void CommonRewardPanel::OnClose() {
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<CommonRewardPanel>(false);
    // Once per display; the callback may open the next display, which brings its own.
    auto call = std::exchange(_afterCloseCall, nullptr);
    if (call) call();
}

// --- the views

void CommonRewardPanel::BindView(bool on) {
    auto self = SharedSelf<CommonRewardPanel>();
    BindClick(_view->getBtn, self, &CommonRewardPanel::OnClickUseBtn, on);
    BindClick(_view->closeBtn, self, &CommonRewardPanel::OnClickGetBtn, on);
}

void CommonRewardPanel::InitView() {
    BindView(true);
}

void CommonRewardPanel::ReleaseView() {
    BindView(false);
}

void CommonRewardPanel::InitLanguageText(const engine::Ref<CommonRewardPanelView>& view) {
    if (view->title_text) view->title_text->SetText(LanguageText(EText::Reward));
    if (view->getBtnText) view->getBtnText->SetText(LanguageText(EText::Receive));
}

void CommonRewardPanel::RefreshView(const engine::Ref<CommonRewardPanelView>& left,
                                    const engine::Ref<CommonRewardPanelView>& entered) {
    PortraitLandscapePanel::RefreshView(left, entered);
    updateView();
}

}  // namespace solitaire
