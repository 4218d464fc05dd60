// LanguageItem: one entry of the language screen, made from the template "languageItem" under the list's
// content: the language's own name and a toggle that is on for the language in use. Turning it on stores
// the language and restarts the game in it.
#pragma once

#include <string>

#include "engine/device/system_language.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "framework/objects/z_async_game_object.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class LanguageItemView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> name_text;
    engine::Ref<engine::Toggle> select_toggle;
    ENGINE_FIELDS(name_text, select_toggle)

    static void RegisterType();
};

class LanguageItem : public Zanvo::ZASyncGameObject {
public:
    LanguageItem(engine::SystemLanguage language, std::string name, float height,
                 const engine::Ref<engine::Transform>& parent);

    engine::SystemLanguage sysLanguage() const { return _sysLanguage; }
    const std::string& languageStr() const { return _languageStr; }
    const engine::Ref<LanguageItemView>& view() const { return _view; }

    void ZStart() override;
    // The entry's height, its width kept; kept for the start when the object has not arrived yet.
    void SetHeight(float height);
    void SetGroup(const engine::Ref<engine::ToggleGroup>& group);
    // Moves the entry under another list's content (at once, or when its object arrives).
    void SetParent(const engine::Ref<engine::Transform>& parent);
    void OnSelect(bool isOn);

private:
    std::string _languageStr;
    engine::SystemLanguage _sysLanguage;
    engine::Ref<LanguageItemView> _view;
    float initH;
    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::ToggleGroup> _group;
};

}  // namespace solitaire
