// Audio: the sounds; key = sound id. The columns are those of AudioRowBase.
#pragma once

#include "framework/sheets/audio_row_base.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class AudioRowData : public AudioRowBase {};

class AudioSheetData final : public ZSheetDataOf<AudioRowData> {};

}  // namespace Zanvo
