// Storage for profiles that never moves: fixed blocks allocated as the table
// grows and published with the count, so readers on other threads can index
// while the UI thread appends.
#pragma once

#include <dideveinput/profiles.hpp>

#include <array>
#include <atomic>
#include <memory>

namespace dideveinput {

class ProfileTable {
public:
    static constexpr size_t block_size = 64;
    static constexpr size_t block_count = 1024;

    ~ProfileTable();
    int size() const { return static_cast<int>(count.load(std::memory_order_acquire)); }
    InputProfile& operator[](int index) const;
    // -1 when every block is used.
    int append(InputProfile profile);
    // Frees every block; only while no reader indexes the table.
    void clear();

private:
    std::array<std::atomic<InputProfile*>, block_count> blocks{};
    std::atomic<size_t> count{0};
};

} // namespace dideveinput
