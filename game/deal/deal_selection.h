// DealSelection: how the game module picks the layout of a new deal, by game mode: the new player's first
// deals, the layout tied to the selected daily challenge day or puzzle piece, a difficulty range that
// follows today's wins for the winnable main mode, and the pool of layouts above 199999 for the random main
// mode. The lookup tables are built once from the config sheets when the module starts; every table walks
// its keys in sheet order.
//
// A draw never returns the id to avoid (exlayout) while another candidate exists; with only that id left it
// returns it, and with nothing to draw -1. Every draw ends.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/records/game_enums.h"
#include "app/tables/level_main_sheet_data.h"
#include "engine/core/math.h"
#include "framework/sheets/ordered_map.h"

namespace solitaire {

class DealSelection {
public:
    // The layout id of a new deal; exlayout is an id to avoid where a draw is made (-1: none).
    int32_t GetLayout(EGameMode mode, int32_t exlayout);
    int32_t GetLayoutByDiffMode(EGameMode mode, int32_t exlayout);
    // The difficulty range of the mode; (0, 999), with an error, when it has none.
    engine::Vector2 GetDiffRange(EGameMode mode);
    // A random layout of a difficulty range (both bounds included); a range without layouts falls back to
    // any layout of the sheet, with an error.
    int32_t GetLayoutInDiffRange(engine::Vector2 diffRange, int32_t exlayout);
    // The row's range list for this install: the tapjoy list for installs attributed to "tapjoy-CPE".
    std::vector<engine::Vector3> GetDiffcultListByChannel(const Zanvo::LevelMainRowData& rowData);
    // A random id of the layouts above 199999; -1 when there is none.
    int32_t RandomGetCocosMainLayout();
    // Ties the layout to the daily challenge day or the puzzle piece being played.
    void RecordLayoutInMode(EGameMode mode, int32_t layout);

protected:
    // Builds the tables from the LevelMain, LevelDailyChallenge and LevelLayout sheets.
    void BuildDealTables();
    void ClearDealTables();
    // Rows of the new player's deal sheet.
    static int32_t NewPlayerRowCount();

    Zanvo::OrderedMap<int32_t, std::shared_ptr<Zanvo::LevelMainRowData>> _mainDayVic2RowDict;
    Zanvo::OrderedMap<int32_t, engine::Vector2> _challengDayVic2DiffRangeDict;
    Zanvo::OrderedMap<int32_t, std::vector<int32_t>> _diff2LayoutIdDict;
    std::vector<int32_t> _cocosLayoutIdList;
};

}  // namespace solitaire
