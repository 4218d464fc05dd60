// What a camera sorts and draws: a DrawItem records its quads through the DrawContext (engine-internal) in
// SortKey order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class DrawContext;

// Order of a drawn thing within one camera: lower sorting order first, then farther first, then older first.
// Renderers under sorting groups carry one level per group, outermost first.
struct SortKey {
    struct Level {
        int order = 0;
        float distance = 0;
        uint64_t seq = 0;
    };
    std::array<Level, 4> levels{};
    int count = 1;
    bool operator<(const SortKey& other) const;
};

// Anything a camera draws as one unit of its sorted list.
class DrawItem {
public:
    virtual ~DrawItem() = default;
    virtual void Draw(DrawContext& ctx) = 0;
    // Names the item in error messages.
    virtual std::string DrawName() const = 0;
};

}  // namespace engine
