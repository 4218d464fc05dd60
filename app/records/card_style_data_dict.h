// The saved theme collections: card backs, card fronts and table backgrounds. Each theme record is bound to
// a row of its sheet and saves whether it is unlocked; each collection (one body, CardStyleDataDict) saves
// its records and the id of the theme in use (-1 when none was chosen).
#pragma once

#include <cstdint>

#include "app/tables/card_back_style_sheet_data.h"
#include "app/tables/card_front_style_sheet_data.h"
#include "app/tables/game_bg_sheet_data.h"
#include "engine/json/record.h"
#include "framework/archive/z_data.h"
#include "framework/archive/z_data_dict.h"

namespace solitaire {

enum class EThemeType : int32_t {
    GameBG = 0,
    CardFront = 1,
    CardBack = 2,
};

// A theme of one kind: its row key and whether the player owns it.
template <class R, class S>
class CardStyleData : public Zanvo::ZData<R, S> {
public:
    using Base = Zanvo::ZData<R, S>;

    CardStyleData() = default;
    explicit CardStyleData(int32_t key) : Base(key) {}

    bool _unlock = false;

    ENGINE_RECORD_DERIVED(Base, _unlock)
};

class CardBackStyleData : public CardStyleData<Zanvo::CardBackStyleRowData, Zanvo::CardBackStyleSheetData> {
public:
    using CardStyleData::CardStyleData;
};
class CardFrontStyleData
    : public CardStyleData<Zanvo::CardFrontStyleRowData, Zanvo::CardFrontStyleSheetData> {
public:
    using CardStyleData::CardStyleData;
};
class GameBgData : public CardStyleData<Zanvo::GameBgRowData, Zanvo::GameBgSheetData> {
public:
    using CardStyleData::CardStyleData;
};

// The body shared by the three collections.
template <class R, class S, class D>
class CardStyleDataDict : public Zanvo::ZDataDict<R, S, D> {};

class CardBackStyleDataDict : public CardStyleDataDict<Zanvo::CardBackStyleRowData,
                                                       Zanvo::CardBackStyleSheetData, CardBackStyleData> {
public:
    int32_t _curStyleId = -1;
    ENGINE_RECORD_DERIVED(CardStyleDataDict, _curStyleId)
};
class CardFrontStyleDataDict : public CardStyleDataDict<Zanvo::CardFrontStyleRowData,
                                                        Zanvo::CardFrontStyleSheetData, CardFrontStyleData> {
public:
    int32_t _curStyleId = -1;
    ENGINE_RECORD_DERIVED(CardStyleDataDict, _curStyleId)
};
class GameBgDataDict : public CardStyleDataDict<Zanvo::GameBgRowData, Zanvo::GameBgSheetData, GameBgData> {
public:
    int32_t _curStyleId = -1;
    ENGINE_RECORD_DERIVED(CardStyleDataDict, _curStyleId)
};

}  // namespace solitaire
