// LanguagePanel: the interface languages the text sheet offers, each under its own name, the one in use
// marked. Choosing another stores it and restarts the game in it. The list is built once per run, when the
// screen is first loaded; a turn of the screen moves the entries into the other view's list, keeping the
// scroll position, even while the screen is closed.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/portrait_landscape_panel.h"
#include "engine/device/system_language.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_group.h"
#include "framework/ui/z_view.h"
#include "screens/language_item.h"

namespace solitaire {

class LanguagePanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::ScrollRect> scroll_rect;
    // The parent of the entries, with their toggle group.
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ToggleGroup> toggle_group;

    ENGINE_FIELDS(title_text, close_button, scroll_rect, content, toggle_group)

    static void RegisterType();
};

class LanguagePanel : public PortraitLandscapePanel<LanguagePanelView> {
public:
    static constexpr float kPortraitItemHeight = 150;
    static constexpr float kLandscapeItemHeight = 200;

    LanguagePanel();
    void ZStart() override;

    float GetItemHeight() const;
    const std::vector<std::shared_ptr<LanguageItem>>& itemList() const { return _itemList; }

    void OnClickClose();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<LanguagePanelView>& view) override;
    void RefreshView(const engine::Ref<LanguagePanelView>& fromView,
                     const engine::Ref<LanguagePanelView>& toView) override;

private:
    // Wires (on) or unwires every button of the current view.
    void BindView(bool on);

    std::vector<std::pair<engine::SystemLanguage, std::string>> _languageDict;
    std::vector<std::shared_ptr<LanguageItem>> _itemList;
};

}  // namespace solitaire
