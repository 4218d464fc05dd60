// IPuzzleActivityModule: what the game asks of the picture-puzzle module: the piece being played, the
// event's period, the piece's layout and difficulty, and the piece won. The module registers with the entry
// object and is found by this face; without it the event is closed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "framework/entry/z.h"

namespace solitaire {

class IPuzzleActivityModule {
public:
    virtual ~IPuzzleActivityModule() = default;

    // Index of the piece being played; -1 none.
    virtual int32_t curPuzzleIdx() const = 0;
    // Set when a saved puzzle deal is resumed.
    virtual void curPuzzleIdx(int32_t index) = 0;
    // False when the event is closed or has no configuration; else dates[0] = start, dates[1] = end of the
    // event period, in date-time ticks.
    virtual bool GetCurActivityDate(std::vector<int64_t>& dates) = 0;
    // The layout stored for the current piece; -1 when none is selected or it has none yet.
    virtual int32_t GetPuzzleLayout() = 0;
    // Stores the layout for the current piece; nothing when none is selected.
    virtual void RecordePuzzleLayout(int32_t layout) = 0;
    // The difficulty range of the current piece; (0, 999) when the event is closed or unconfigured.
    virtual engine::Vector2 GetCurDiffRange() = 0;
    // A puzzle deal was won: its piece is unlocked and none is selected any more.
    virtual void PassLevel() = 0;

    // The registered module, or null.
    static std::shared_ptr<IPuzzleActivityModule> Find() { return Zanvo::Z::Module<IPuzzleActivityModule>(); }
};

}  // namespace solitaire
