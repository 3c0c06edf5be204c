// A table of versioned slots. Slots live in pages of 4096 that never move,
// so pointers to stored values stay valid until their slot is erased. A key
// holds the slot index in bits 0-19 and the slot's version in bits 20-29;
// bits 30-31 are a tag that look-ups ignore. Erasing bumps the version, so
// a stale key never resolves, and a freed index is reused only once more
// than 64 freed indices wait, so a freshly freed key is not handed out soon.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace dideveui {

template <typename T>
class SlotMap {
public:
    static constexpr uint32_t page_size = 4096;
    static constexpr uint32_t index_mask = 0xFFFFF;
    static constexpr uint32_t version_shift = 20;
    static constexpr uint32_t version_mask = 0x3FF;
    static constexpr size_t reuse_after = 64;

    template <typename... Args>
    uint32_t emplace(Args&&... args) {
        uint32_t index;
        if (free_.size() > reuse_after) {
            index = free_.front();
            free_.pop_front();
        } else {
            index = next_index_++;
            if (index / page_size >= pages_.size())
                pages_.push_back(std::make_unique<std::array<Slot, page_size>>());
        }
        Slot& slot = slot_at(index);
        slot.value.emplace(std::forward<Args>(args)...);
        return index | (slot.version << version_shift);
    }

    T* get(uint32_t key) {
        Slot* slot = live_slot(key);
        return slot ? &*slot->value : nullptr;
    }

    bool erase(uint32_t key) {
        Slot* slot = live_slot(key);
        if (!slot)
            return false;
        slot->version = (slot->version + 1) & version_mask;
        if (slot->version == 0)
            slot->version = 1;
        slot->value.reset();
        free_.push_back(key & index_mask);
        return true;
    }

    void reset() {
        for (uint32_t key : keys())
            erase(key);
    }

    // Live keys in index order.
    std::vector<uint32_t> keys() const {
        std::vector<uint32_t> result;
        for (uint32_t index = 0; index < next_index_; ++index) {
            const Slot& slot = (*pages_[index / page_size])[index % page_size];
            if (slot.value)
                result.push_back(index | (slot.version << version_shift));
        }
        return result;
    }

private:
    struct Slot {
        std::optional<T> value;
        uint32_t version = 1;
    };

    Slot& slot_at(uint32_t index) { return (*pages_[index / page_size])[index % page_size]; }

    Slot* live_slot(uint32_t key) {
        uint32_t index = key & index_mask;
        if (index >= next_index_)
            return nullptr;
        Slot& slot = slot_at(index);
        if (!slot.value || slot.version != ((key >> version_shift) & version_mask))
            return nullptr;
        return &slot;
    }

    std::vector<std::unique_ptr<std::array<Slot, page_size>>> pages_;
    std::deque<uint32_t> free_;
    uint32_t next_index_ = 0;
};

} // namespace dideveui
