/*
 * Grows block by block and maps a flat index to a block and a slot within it, with the count
 * deciding which entries readers may touch.
 */
#include "profile_table.hpp"

namespace dideveinput {

ProfileTable::~ProfileTable() { clear(); }

void ProfileTable::clear() {
    count.store(0, std::memory_order_release);
    for (auto& block : blocks) {
        delete[] block.exchange(nullptr);
    }
}

// Index 130 is slot 2 of block 2. The index must be below size(), as nothing here checks it.
InputProfile& ProfileTable::operator[](int index) const {
    const auto position = static_cast<size_t>(index);
    return blocks[position / block_size].load(std::memory_order_acquire)[position % block_size];
}

int ProfileTable::append(InputProfile profile) {
    const size_t position = count.load(std::memory_order_relaxed);
    if (position >= block_size * block_count) {
        return -1;
    }
    auto& block = blocks[position / block_size];
    if (block.load(std::memory_order_relaxed) == nullptr) {
        block.store(new InputProfile[block_size], std::memory_order_release);
    }
    block.load(std::memory_order_relaxed)[position % block_size] = std::move(profile);
    // Published last, so a reader that sees the new count also sees the finished profile.
    count.store(position + 1, std::memory_order_release);
    return static_cast<int>(position);
}

} // namespace dideveinput
