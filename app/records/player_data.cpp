/*
 * Changes the player settings that need more than a plain assignment. The setters for hint, draw
 * count and hand store the value first and then raise their event, so a handler reads the new
 * setting. Sound and language are passed on to their owners, and ZStart takes over the older app's
 * values.
 */
#include "app/records/player_data.h"

#include "app/archive/archive.h"
#include "framework/audio/z_audio_module.h"
#include "framework/entry/z.h"

namespace solitaire {

void PlayerData::SetHint(bool ison) {
    _hint = ison;
    onHintChanged.Invoke("onHintChanged", ison);
}

void PlayerData::SetDrawType(EDrawType type) {
    _drawType = type;
    onDrawTypeChanged.Invoke("onDrawTypeChanged", type);
}

void PlayerData::SetHandType(EHandType type) {
    _handType = type;
    onHandTypeChanged.Invoke("onHandTypeChanged", type);
}

bool PlayerData::Sound() const {
    auto audio = Zanvo::Z::AudioModule();
    // The exact comparison works because SetSound writes only 1 or 0; a volume such as 0.5 counts
    // as off.
    return audio && audio->golbalVolume() == 1.0f;
}

void PlayerData::SetSound(bool ison) {
    auto audio = Zanvo::Z::AudioModule();
    if (!audio) {
        Zanvo::Z::LogError("PlayerData.SetSound: there is no audio module");
        return;
    }
    audio->golbalVolume(ison ? 1.0f : 0.0f);
}

void PlayerData::SetLanguage(engine::SystemLanguage language) {
    Zanvo::Z::currentLanguage(language);
}

// Fields are written directly, so no change events are raised for hint, draw count or hand. Each
// value stands alone: one that is missing or does not parse leaves its setting as it was.
void PlayerData::ZStart() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (!archive || !archive->syncCocosData()) return;
    using Key = CocosTool::ECocosKey;
    int32_t direction = 0;
    if (auto* text = archive->CocosValue(Key::strgScreenDirectionSelect);
        text && Archive::TryParseInt(*text, direction))
        _screenOrientation = direction == 0   ? engine::ScreenOrientation::AutoRotation
                             : direction == 1 ? engine::ScreenOrientation::Portrait
                                              : engine::ScreenOrientation::LandscapeLeft;
    bool flag = false;
    if (auto* text = archive->CocosValue(Key::st_is_auto_hint); text && Archive::TryParseBool(*text, flag))
        _hint = flag;
    if (auto* text = archive->CocosValue(Key::st_is_draw_3); text && Archive::TryParseBool(*text, flag))
        _drawType = flag ? EDrawType::Three : EDrawType::One;
    if (auto* text = archive->CocosValue(Key::st_is_left_hand); text && Archive::TryParseBool(*text, flag))
        _handType = flag ? EHandType::Left : EHandType::Right;
    // Goes through SetSound because the switch has no field here; without an audio module the
    // value is dropped with an error.
    if (auto* text = archive->CocosValue(Key::isSoundOn); text && Archive::TryParseBool(*text, flag))
        SetSound(flag);
}

}  // namespace solitaire
