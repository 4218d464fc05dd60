/*
 * Builds one row of a language list around an object that arrives after construction. The
 * constructor and the setters store name, height, parent and group; ZStart writes the stored
 * values into the view once the object is there. Later setter calls store the value again and
 * apply it at once. A toggle turned on leads to OnSelect, which stores the row's language in the
 * player data.
 */
#include "screens/language_item.h"

#include "app/archive/archive.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "engine/ui/rect_transform.h"
#include "framework/entry/z.h"

namespace solitaire {

void LanguageItemView::RegisterType() {
    engine::ComponentTypes::Register<LanguageItemView>("LanguageItemView");
}

LanguageItem::LanguageItem(engine::SystemLanguage language, std::string name, float height,
                           const engine::Ref<engine::Transform>& parent)
    : ZASyncGameObject(Tools::GetAddress("languageItem", EAsset::Prefab), parent),
      _languageStr(std::move(name)),
      _sysLanguage(language),
      initH(height),
      _parent(parent) {}

void LanguageItem::ZStart() {
    ZASyncGameObject::ZStart();
    auto go = gameobject();
    if (!go) return;
    // SetParent may have replaced _parent since the constructor passed the first one to the base,
    // so the object is moved if it hangs elsewhere.
    if (_parent && go->Parent() != _parent->GetGameObject()) go->SetParent(_parent->GetGameObject(), false);
    _view = go->GetComponent<LanguageItemView>();
    if (!_view) {
        Zanvo::Z::LogError("languageItem has no LanguageItemView");
        return;
    }
    if (_view->name_text) _view->name_text->SetText(_languageStr);
    if (auto& toggle = _view->select_toggle) {
        // Set before the listener is added and without notice, so that marking the current
        // language does not count as a choice and store it again.
        toggle->SetIsOnWithoutNotify(Zanvo::Z::currentLanguage() == _sysLanguage);
        toggle->onValueChanged.AddListener(SharedSelf<LanguageItem>(), &LanguageItem::OnSelect);
        if (_group) toggle->SetGroup(_group);
    }
    SetHeight(initH);
}

void LanguageItem::SetHeight(float height) {
    initH = height;
    if (auto rect = rectTransform())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void LanguageItem::SetGroup(const engine::Ref<engine::ToggleGroup>& group) {
    _group = group;
    if (_view && _view->select_toggle) _view->select_toggle->SetGroup(group);
}

void LanguageItem::SetParent(const engine::Ref<engine::Transform>& parent) {
    _parent = parent;
    if (auto go = gameobject(); go && parent) go->SetParent(parent->GetGameObject(), false);
}

void LanguageItem::OnSelect(bool isOn) {
    // A toggle that goes off reports as well; only the one going on may store its language.
    if (!isOn) return;
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (archive && archive->playerData()) archive->playerData()->SetLanguage(_sysLanguage);
}

}  // namespace solitaire
