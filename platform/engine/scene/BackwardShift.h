// Removal from an open-addressing table with linear probing, shared by the tables of the scene:
// the later slots of the same probe run move up into the hole, so no tombstones pile up and every
// look-up still stops at the first empty slot.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// Empties slot i of 'slots' (a power-of-two size). 'isEmpty(slot)' tells a free slot and
// 'homeOf(slot)' the slot its key hashes to.
template <class Slot, class IsEmpty, class HomeOf>
void backwardShiftErase(std::vector<Slot>& slots, std::size_t i, IsEmpty&& isEmpty, HomeOf&& homeOf) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
        Slot& n = slots[j];
        if (isEmpty(n)) break;
        const std::size_t home = homeOf(n);
        // n may move to i when its home is not in (i, j] (cyclically).
        if (((j - home) & mask) >= ((j - i) & mask)) {
            slots[i] = n;
            i = j;
        }
    }
    slots[i] = Slot{};
}

}  // namespace eng
