// The themes of the table and the cards as the rest of the game sees them: the three kinds, how a theme is
// obtained, one theme (IThemeData), one kind's collection (IThemeDataDict), and ThemeEvent, broadcast on the
// event bus when a theme is put in use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace solitaire {

enum class EThemeType : int32_t {
    GameBG = 0,
    CardFront = 1,
    CardBack = 2,
};

enum class EThemeObtain : int32_t {
    Free = -1,
    Price = 0,  // bought with coins
    DailyReward = 1,
    PuzzleActivity = 2,
    Video = 3,  // one rewarded video
    Level = 4,  // player level
};

class IThemeData {
public:
    virtual ~IThemeData() = default;

    virtual EThemeObtain obtain() = 0;
    // The theme id: the key of its sheet row.
    virtual int32_t key() const = 0;
    // Owned by the player.
    virtual bool unlock() const = 0;
    // Sprite name of the theme's list icon.
    virtual std::string icon() = 0;
    // Coins for Price, the player level for Level.
    virtual int32_t price() = 0;
    // Marks the theme owned; false, with the kind's repeat warning, when it already was.
    virtual bool Unlock() = 0;
};

class IThemeDataDict {
public:
    virtual ~IThemeDataDict() = default;

    // The theme in use; -1 when none was ever chosen.
    virtual int32_t curStyleId() const = 0;
    // The first record of the id, or null.
    virtual std::shared_ptr<IThemeData> GetThemeData(int32_t id) = 0;
    // In list order: the locked themes of one obtain way, and with includeOtherUnlock every owned theme.
    virtual std::vector<std::shared_ptr<IThemeData>> GetThemeDatas(EThemeObtain obtain,
                                                                   bool includeOtherUnlock) = 0;
    // Unlocks by the theme's obtain way (coins, level, or a gift already earned); false when it cannot.
    virtual bool Unlock(int32_t id) = 0;
    // Puts an owned theme in use and broadcasts ThemeEvent; false for a theme not owned.
    virtual bool Use(int32_t id) = 0;
};

// Broadcast when a theme is put in use.
struct ThemeEvent {
    ThemeEvent(EThemeType themeType, std::shared_ptr<IThemeData> record)
        : type(themeType), data(std::move(record)) {}

    EThemeType type;
    // The record now in use.
    std::shared_ptr<IThemeData> data;
};

}  // namespace solitaire
