/*
 * Plays the click sound, or does nothing when there is no audio module.
 */
#include "screens/click_sound.h"

#include "framework/audio/z_audio_module.h"
#include "framework/entry/z.h"

namespace solitaire {

void PlayClickSound() {
    if (auto audio = Zanvo::Z::AudioModule()) audio->Play(kClickSound);
}

}  // namespace solitaire
