// The saved theme collections: card backs, card fronts and table backgrounds. Each theme record is bound to
// a row of its sheet and saves whether it is unlocked; each collection (one body, CardStyleDataDict) saves
// its records and the id of the theme in use (-1 when none was chosen), and is rebuilt against its sheet at
// every launch: one record per row, in sheet order for new rows.
//
//   {"_dataList": [{"_key": 1, "_sheetName": "", "_unlock": true}, ...], "_curStyleId": 1}
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/theme_data.h"
#include "app/tables/card_back_style_sheet_data.h"
#include "app/tables/card_front_style_sheet_data.h"
#include "app/tables/game_bg_sheet_data.h"
#include "engine/json/record.h"
#include "framework/archive/z_data.h"
#include "framework/archive/z_data_dict.h"
#include "framework/entry/z.h"

namespace solitaire {

// The steps shared by the three kinds, kind-independent (card_style_data_dict.cpp).
namespace theme_rules {

// Owned by the sheet alone: free, or priced at 0 coins.
bool OwnedByRow(int32_t obtain, int32_t price);
// The repeat-unlock warning of a record of the kind.
void LogRepeatUnlock(EThemeType type, int32_t id);
// The checks and charges of IThemeDataDict::Unlock, then the record's own Unlock and the gain report.
bool Unlock(EThemeType type, const std::shared_ptr<IThemeData>& data, int32_t id);
// The broadcast and the skin report after a theme was put in use.
void Used(EThemeType type, const std::shared_ptr<IThemeData>& data);
// The analytics name of the kind ("backGround", "cardFront", "cardBack").
std::string ResType(EThemeType type);
void LogSheetMissing(EThemeType type);

// The older app's choices for the kind, read once on the first launch when it left any.
struct CocosChoices {
    std::vector<int32_t> ownedIndexes;  // row indexes, 0-based
    std::optional<int32_t> inUseIndex;  // row index (may lie outside the sheet)
};
bool ReadCocosChoices(EThemeType type, int32_t totalCount, CocosChoices& out);

}  // namespace theme_rules

// A theme of one kind: its row key and whether the player owns it. Obtain way and price come from the row.
template <class R, class S>
class CardStyleData : public Zanvo::ZData<R, S>, public IThemeData {
public:
    using Base = Zanvo::ZData<R, S>;

    EThemeObtain obtain() override {
        auto r = this->row();
        return r ? static_cast<EThemeObtain>(r->obtain) : kNoRowObtain;
    }
    int32_t key() const override { return Base::key(); }
    bool unlock() const override { return _unlock; }
    int32_t price() override {
        auto r = this->row();
        return r ? r->price : 0;
    }
    bool Unlock() override {
        if (_unlock) {
            theme_rules::LogRepeatUnlock(Type(), key());
            return false;
        }
        _unlock = true;
        return true;
    }
    // Owns a free theme (or one priced at 0); never clears a saved owned flag.
    void FixData() {
        if (auto r = this->row(); r && theme_rules::OwnedByRow(r->obtain, r->price)) _unlock = true;
    }

    bool _unlock = false;

    ENGINE_RECORD_DERIVED(Base, _unlock)

protected:
    // A record without its row has no way to be obtained (it is dropped at the next launch).
    static constexpr EThemeObtain kNoRowObtain = static_cast<EThemeObtain>(-100);

    // For the JSON reader.
    CardStyleData() = default;
    explicit CardStyleData(int32_t key_) : Base(key_) { FixData(); }
    virtual EThemeType Type() const = 0;
};

class CardBackStyleData final
    : public CardStyleData<Zanvo::CardBackStyleRowData, Zanvo::CardBackStyleSheetData> {
public:
    CardBackStyleData() = default;
    explicit CardBackStyleData(int32_t key_) : CardStyleData(key_) {}
    std::string icon() override {
        auto r = row();
        return r ? r->spriteName : std::string();
    }

protected:
    EThemeType Type() const override { return EThemeType::CardBack; }
};

class CardFrontStyleData final
    : public CardStyleData<Zanvo::CardFrontStyleRowData, Zanvo::CardFrontStyleSheetData> {
public:
    CardFrontStyleData() = default;
    explicit CardFrontStyleData(int32_t key_) : CardStyleData(key_) {}
    std::string icon() override {
        auto r = row();
        return r ? r->iconName : std::string();
    }

protected:
    EThemeType Type() const override { return EThemeType::CardFront; }
};

class GameBgData final : public CardStyleData<Zanvo::GameBgRowData, Zanvo::GameBgSheetData> {
public:
    GameBgData() = default;
    explicit GameBgData(int32_t key_) : CardStyleData(key_) {}
    std::string icon() override {
        auto r = row();
        return r ? r->icon : std::string();
    }
    // 1 marks the theme HD in the theme list.
    int32_t isHD() {
        auto r = row();
        return r ? r->isHD : 0;
    }

protected:
    EThemeType Type() const override { return EThemeType::GameBG; }
};

// The body shared by the three collections.
template <class R, class S, class D>
class CardStyleDataDict : public Zanvo::ZDataDict<R, S, D>, public IThemeDataDict {
public:
    using Base = Zanvo::ZDataDict<R, S, D>;

    int32_t curStyleId() const override { return _curStyleId; }
    void curStyleId(int32_t id) { _curStyleId = id; }
    // The row of the theme in use, or null.
    std::shared_ptr<R> curStyleRowData() {
        auto data = this->GetData(_curStyleId);
        return data ? data->row() : nullptr;
    }
    virtual EThemeType themeType() const = 0;
    // The number of distinct theme ids.
    int32_t TotalCount() { return static_cast<int32_t>(this->dict().size()); }
    std::string ThemeResType() const { return theme_rules::ResType(themeType()); }

    std::shared_ptr<IThemeData> GetThemeData(int32_t id) override { return this->GetData(id); }
    std::vector<std::shared_ptr<IThemeData>> GetThemeDatas(EThemeObtain obtain,
                                                           bool includeOtherUnlock) override {
        std::vector<std::shared_ptr<IThemeData>> list;
        for (const auto& data : this->_dataList)
            if (data &&
                ((data->obtain() == obtain && !data->unlock()) || (includeOtherUnlock && data->unlock())))
                list.push_back(data);
        return list;
    }
    bool Unlock(int32_t id) override { return theme_rules::Unlock(themeType(), this->GetData(id), id); }
    bool Use(int32_t id) override {
        auto data = this->GetData(id);
        if (!data || !data->unlock()) return false;
        _curStyleId = id;
        theme_rules::Used(themeType(), data);
        return true;
    }

    // Rebuilds the records against the sheet, imports the older app's choices once, and makes sure the
    // theme in use names a record (else the first owned one, when there is one).
    void ZStart() override {
        Base::ZStart();
        FixData();
        SyncCocosData();
        if (_curStyleId != -1 && this->HasData(_curStyleId)) return;
        for (const auto& data : this->_dataList)
            if (data && data->unlock()) {
                _curStyleId = data->key();
                return;
            }
    }

    int32_t _curStyleId = -1;

    ENGINE_RECORD_DERIVED(Base, _curStyleId)

protected:
    CardStyleDataDict() = default;

    // Drops the records whose row is gone, refreshes the others, and appends one for each new row. Without
    // sheet rows every record would look orphaned: they are kept as they are.
    void FixData() {
        auto sheet = Zanvo::Z::SheetData<S>({}, true);
        if (!sheet || sheet->rows().empty()) {
            theme_rules::LogSheetMissing(themeType());
            return;
        }
        for (const auto& data : this->GetDatas()) {
            if (data && data->row())
                data->FixData();
            else
                this->DelData(data);
        }
        for (const auto& row : sheet->rows())
            if (row && !this->HasData(row->key)) this->AddData(Zanvo::Make<D>(row->key));
    }

    // The older app's lock flags and theme in use, by row position.
    void SyncCocosData() {
        theme_rules::CocosChoices choices;
        if (!theme_rules::ReadCocosChoices(themeType(), TotalCount(), choices)) return;
        auto sheet = Zanvo::Z::SheetData<S>();
        if (!sheet) return;
        for (int32_t index : choices.ownedIndexes)
            if (auto row = sheet->GetRowByIndex(index))
                if (auto data = this->GetData(row->key)) data->Unlock();
        if (!choices.inUseIndex) return;
        if (auto row = sheet->GetRowByIndex(*choices.inUseIndex)) _curStyleId = row->key;
    }
};

class CardBackStyleDataDict final
    : public CardStyleDataDict<Zanvo::CardBackStyleRowData, Zanvo::CardBackStyleSheetData,
                               CardBackStyleData> {
public:
    EThemeType themeType() const override { return EThemeType::CardBack; }
};
class CardFrontStyleDataDict final
    : public CardStyleDataDict<Zanvo::CardFrontStyleRowData, Zanvo::CardFrontStyleSheetData,
                               CardFrontStyleData> {
public:
    EThemeType themeType() const override { return EThemeType::CardFront; }
};
class GameBgDataDict final
    : public CardStyleDataDict<Zanvo::GameBgRowData, Zanvo::GameBgSheetData, GameBgData> {
public:
    EThemeType themeType() const override { return EThemeType::GameBG; }
};

}  // namespace solitaire
