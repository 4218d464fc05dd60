// AudioRowBase: the row of the audio sheet as the audio module reads it (through Z::RowData<AudioRowBase>).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/sheets/z_row_data.h"

namespace Zanvo {

class AudioRowBase : public ZRowData {
public:
    // 1: a sound effect; any other value: music.
    uint8_t soundType = 0;
    // Entry 0: how many units of this effect may play at once.
    std::vector<std::string> typeParams;
    float delayTime = 0;
    float fadeInTime = 0;
    float fadeOutTime = 0;
    float volume = 0;
    int32_t loopCount = 0;
    float interval = 0;
    // Chance to play, out of 10000.
    int32_t random = 0;
    // Address of the sound clip.
    std::string path;

    ENGINE_RECORD_DERIVED(ZRowData, soundType, typeParams, delayTime, fadeInTime, fadeOutTime, volume,
                          loopCount, interval, random, path)
};

}  // namespace Zanvo
