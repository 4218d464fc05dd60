// UIFitTool: the game's safe-area fit tool, the framework's with a quicker rhythm: two passes, on the frame a
// change of orientation is seen and two frames later. hasAdjust reads false from the start of an adjustment
// until its first pass, which is how the card table waits for the layout after a turn.
#pragma once

#include "framework/ui/z_ui_fit_tool.h"

namespace solitaire {

class UIFitTool : public Zanvo::ZUIFitTool {
public:
    // When false no tool adjusts; nothing turns it off.
    static inline bool requestAdjust = true;

    static constexpr int kPasses = 2;
    static constexpr int kFramesBetweenPasses = 2;

    bool hasAdjust() const { return _hasAdjust; }
    void hasAdjust(bool value) { _hasAdjust = value; }

    void Start() override;

    static void RegisterType();

protected:
    int PassCount() const override { return kPasses; }
    int PassInterval() const override { return kFramesBetweenPasses; }
    bool RequestAdjust() const override { return requestAdjust; }
    void OnFitStarted() override { _hasAdjust = false; }
    void OnPassDone() override { _hasAdjust = true; }

private:
    bool _hasAdjust = false;
};

}  // namespace solitaire
