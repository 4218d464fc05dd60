// PuzzleActivityModule: the picture-puzzle event. It opens a period of the PuzzleActivity sheet while the
// operations switch is on and the local date lies inside the period (checked every second and when the
// event's switch record changes), picks the period's pictures from the table backgrounds the player does not
// own yet, and closes it at the end day or when the switch goes off, with all its progress. It answers the
// game flow (the piece's difficulty and deal, the piece won, the period) and serves the puzzle screen and the
// in-game icon (pictures, pieces, receipt, red dot, the open event).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/records/i_puzzle_activity_module.h"
#include "app/records/puzzle_activity_data.h"
#include "app/tables/puzzle_activity_sheet_data.h"
#include "app/utilities/action_list.h"
#include "app/utilities/tick_timer.h"
#include "engine/core/math.h"
#include "framework/core/z_module.h"
#include "framework/ui/z_panel.h"

namespace solitaire {

class Archive;
enum class EActivity : int32_t;

class PuzzleActivityModule : public Zanvo::ZModule, public IPuzzleActivityModule {
public:
    // Background and cover colours of a piece, by its colour class (0 to 3).
    static constexpr std::array<std::string_view, 4> bgColorList = {"#aaf3bc", "#efe484", "#ffc47e",
                                                                    "#ffc8c5"};
    static constexpr std::array<std::string_view, 4> lockColorList = {"#34c85a", "#d9b20f", "#ff7800",
                                                                      "#ff3b2f"};

    // Checks the period now and then every second; follows the event's switch record and, while not every
    // picture is received, the puzzle screen's first opening.
    void ZStart() override;
    void ZUpdate() override;

    bool isOpen() const;
    int32_t picCount() const;
    int32_t curPicIndex() const;

    int32_t curPuzzleIdx() const override { return _curPuzzleIdx; }
    void curPuzzleIdx(int32_t index) override { _curPuzzleIdx = index; }
    bool GetCurActivityDate(std::vector<int64_t>& dates) override;
    int32_t GetPuzzleLayout() override;
    void RecordePuzzleLayout(int32_t layout) override;
    engine::Vector2 GetCurDiffRange() override;
    void PassLevel() override;
    // Plays piece puzzleIdx of the current picture.
    void EnterGame(int32_t puzzleIdx);

    // Not every picture received, and the puzzle screen not yet opened in this run.
    bool HasRedDotTip() const;
    // A period is open and every picture is received.
    bool ReceiveDone() const;
    // The picture's state; closed: locked, not received, id -1, progress -1.
    bool IsPicUnlock(int32_t i) const;
    bool IsReceived(int32_t i) const;
    int32_t GetPicId(int32_t i) const;
    int32_t GetPicProgress(int32_t i) const;
    int32_t GetMinLockPuzzleIdx(int32_t i) const;
    // The 16 piece flags of picture i; all locked while closed.
    std::vector<bool> GetPuzzleStateList(int32_t i) const;
    // The first complete picture not yet received; false (and -1) when none.
    bool HasReceive(int32_t& i) const;
    // Receives a complete picture: its table background is unlocked.
    bool TryToReceive(int32_t i);
    // The deal difficulty range of a piece; (0, 999) when anything is missing.
    engine::Vector2 GetPicPuzzleDiffRange(int32_t pic, int32_t piece) const;
    // 0 to 3 by the range's upper bound (30, 50, 80); 0 while closed.
    int32_t GetPicPuzzleColorIdx(int32_t pic, int32_t piece) const;
    // From now to the period's end.
    std::chrono::duration<double> closeTimeSpan() const;

    // True after a period opened, false after it closed.
    ActionList<bool> OnActivityStateChanged;

    // The ticks of a local date's midnight from [year, month, day]; -1 for anything else.
    static int64_t convertDateToTick(const std::vector<int32_t>& day);

private:
    void CheckOpenOrClose();
    bool CheckCanOpen(const Zanvo::PuzzleActivityRowData& row) const;
    void DoOpen(const std::shared_ptr<Zanvo::PuzzleActivityRowData>& row);
    void DoClose();
    void OnActivityChanged(EActivity id, bool open);
    void OnPanelStateChange(const Zanvo::ZPanel::Ptr& panel, Zanvo::EPanelState state);
    std::shared_ptr<PuzzleActivityData> Data() const;
    bool SwitchOn() const;

    std::shared_ptr<Archive> _archive;
    std::shared_ptr<Zanvo::PuzzleActivityRowData> _row;
    int32_t _curPuzzleIdx = -1;
    TickTimer _timer;
    bool _enterPanel = false;
};

}  // namespace solitaire
