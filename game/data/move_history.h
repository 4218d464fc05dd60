// MoveHistory: the game controller's undo stack, one History per executed move: the piles the cards left and
// reached, the moved cards in their order, the move's score change and whether it turned up a card. It has no
// size bound and is not saved; its entries are valid only within the deal that made them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace solitaire {

class BaseSlot;
class Card;

class MoveHistory {
public:
    struct History {
        std::shared_ptr<BaseSlot> from;
        std::shared_ptr<BaseSlot> to;
        std::vector<std::shared_ptr<Card>> cards;
        int32_t score = 0;
        bool flip = false;
    };

    void Push(std::shared_ptr<BaseSlot> from, std::shared_ptr<BaseSlot> to,
              std::vector<std::shared_ptr<Card>> cards, int32_t score, bool flip) {
        _histroyStack.push_back(std::make_shared<History>(
            History{std::move(from), std::move(to), std::move(cards), score, flip}));
    }
    // The newest entry, removed; null when there is none.
    std::shared_ptr<History> Pop() {
        if (_histroyStack.empty()) return nullptr;
        auto newest = std::move(_histroyStack.back());
        _histroyStack.pop_back();
        return newest;
    }
    void Clear() { _histroyStack.clear(); }
    int32_t count() const { return static_cast<int32_t>(_histroyStack.size()); }
    // Oldest first.
    const std::vector<std::shared_ptr<History>>& entries() const { return _histroyStack; }

private:
    std::vector<std::shared_ptr<History>> _histroyStack;
};

}  // namespace solitaire
