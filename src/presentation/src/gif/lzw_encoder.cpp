#include "lzw_encoder.hpp"

#include <array>
#include <vector>

namespace quarn::gif {
namespace {

constexpr int clear_code = 256;
constexpr int end_code = 257;
constexpr int first_free = 258;
constexpr int code_limit = 4096;
constexpr int widest = 12;
constexpr uint32_t slots = 16384;

class BitWriter {
public:
    explicit BitWriter(std::FILE* file) : file_(file) {}

    void put(int code, int width) {
        buffer_ |= static_cast<uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            add_byte(static_cast<uint8_t>(buffer_));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }

    void finish() {
        if (count_ > 0)
            add_byte(static_cast<uint8_t>(buffer_));
        buffer_ = 0;
        count_ = 0;
        write_block();
        std::fputc(0, file_);
    }

private:
    void add_byte(uint8_t value) {
        block_[fill_++] = value;
        if (fill_ == block_.size())
            write_block();
    }

    void write_block() {
        if (fill_ == 0)
            return;
        std::fputc(static_cast<int>(fill_), file_);
        std::fwrite(block_.data(), 1, fill_, file_);
        fill_ = 0;
    }

    std::FILE* file_;
    uint32_t buffer_ = 0;
    int count_ = 0;
    std::array<uint8_t, 255> block_{};
    size_t fill_ = 0;
};

// Open addressing keyed by prefix and next index; at most 4095 codes live
// in 16384 slots, so a probe always ends.
class Dictionary {
public:
    Dictionary() : keys_(slots, 0), codes_(slots, 0) {}

    void clear() { std::fill(keys_.begin(), keys_.end(), 0); }

    // The slot holding the key, or the empty slot where it belongs.
    uint32_t find(int key) const {
        uint32_t slot = (static_cast<uint32_t>(key) * 0x9E3779B1U) >> 18;
        while (keys_[slot] != 0 && keys_[slot] != key)
            slot = (slot + 1) % slots;
        return slot;
    }

    bool holds(uint32_t slot) const { return keys_[slot] != 0; }
    int code(uint32_t slot) const { return codes_[slot]; }
    void store(uint32_t slot, int key, int code) {
        keys_[slot] = key;
        codes_[slot] = static_cast<uint16_t>(code);
    }

private:
    std::vector<int> keys_;
    std::vector<uint16_t> codes_;
};

} // namespace

void write_lzw(std::FILE* file, std::span<const uint8_t> indexes) {
    BitWriter bits(file);
    int width = 9;
    bits.put(clear_code, width);
    if (indexes.empty()) {
        bits.put(end_code, width);
        bits.finish();
        return;
    }
    Dictionary dictionary;
    int next = first_free;
    int prefix = indexes[0];
    for (const uint8_t index : indexes.subspan(1)) {
        const int key = (prefix << 8 | index) + 1;
        const uint32_t slot = dictionary.find(key);
        if (dictionary.holds(slot)) {
            prefix = dictionary.code(slot);
            continue;
        }
        bits.put(prefix, width);
        if (next < code_limit) {
            dictionary.store(slot, key, next);
            // A decoder adds each code one step later, so it widens when
            // the code just stored needs one more bit.
            if (width < widest && next == 1 << width)
                ++width;
            ++next;
        }
        if (next == code_limit) {
            bits.put(clear_code, width);
            dictionary.clear();
            width = 9;
            next = first_free;
        }
        prefix = index;
    }
    bits.put(prefix, width);
    // The decoder adds a code for the prefix it has just read, as it does
    // after every code but the first since a clear, and widens before END
    // when that code needs one more bit.
    if (width < widest && next == 1 << width)
        ++width;
    bits.put(end_code, width);
    bits.finish();
}

} // namespace quarn::gif
