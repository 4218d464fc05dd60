// The click of the screens' buttons: audio row 200003, played before a button acts.
#pragma once

namespace solitaire {

inline constexpr int kClickSound = 200003;

void PlayClickSound();

}  // namespace solitaire
