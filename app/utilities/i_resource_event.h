// IResourceEvent: resource analytics as the game reports them (experience gained, undos, hints and magic
// wands used). The SDK's game-side wrappers install the reporter, which adds the level topic and sends the
// event; with none installed nothing is reported.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdk/events/kzc_res_type.h"

namespace solitaire {

class IResourceEvent {
public:
    using ExtraSets = std::map<std::string, std::string>;

    virtual ~IResourceEvent() = default;

    // A gain: the amount and the stock after it.
    virtual void CommonResGet(Kuzo::KZCResType resType, Kuzo::KZCResGetFrom resNode, int32_t resValue,
                              int32_t resStock, ExtraSets extraSets) = 0;
    // A use: the amount and the stock left.
    virtual void CommonResUse(Kuzo::KZCResType resType, Kuzo::KZCResUseTo resNode, int32_t resValue,
                              int32_t resStock, ExtraSets extraSets) = 0;

    // The installed reporter, or null.
    static std::shared_ptr<IResourceEvent> Current() { return Slot(); }
    // Replaces the reporter; null removes it.
    static void Install(std::shared_ptr<IResourceEvent> reporter) { Slot() = std::move(reporter); }

private:
    static std::shared_ptr<IResourceEvent>& Slot() {
        static std::shared_ptr<IResourceEvent> reporter;
        return reporter;
    }
};

}  // namespace solitaire
