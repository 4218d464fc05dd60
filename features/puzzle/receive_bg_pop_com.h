// ReceiveBgPopCom: the pop-up of the puzzle screen that shows the table background just won with a
// completed picture. The picture is received before it opens; both its buttons only dismiss it.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/objects/z_game_object.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class ReceiveBgPopView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Image> bg_image;
    engine::Ref<engine::Button> receive_button;
    engine::Ref<engine::Text> receive_text;

    ENGINE_FIELDS(title_text, close_button, bg_image, receive_button, receive_text)

    static void RegisterType();
};

class ReceiveBgPopCom : public Zanvo::ZGameObject {
public:
    ReceiveBgPopCom(const engine::Ref<engine::GameObject>& pop, std::function<void()> onClose);

    void ZStart() override;
    void ZDestroy() override;

    const engine::Ref<ReceiveBgPopView>& view() const { return _popView; }
    bool isShown() const;

    void Open(const std::shared_ptr<engine::Sprite>& sprite);
    void OnClickClose();

private:
    void Bind(bool on);

    engine::Ref<ReceiveBgPopView> _popView;
    std::function<void()> _closeCallback;
};

}  // namespace solitaire
