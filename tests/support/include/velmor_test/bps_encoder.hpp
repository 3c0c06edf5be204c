// A small BPS patch writer for tests: explicit actions, and a greedy encoder
// that turns a source and a target into a patch using all four actions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmor_test {

// Builds a patch by appending to one buffer in call order: the constructor writes the header, then
// come the actions, then finish. Nothing is checked against the sizes in the header, so a test can
// also build patches that contradict themselves.
class BpsWriter {
public:
    // The values are part of the format: action() puts them into the two lowest bits of its
    // number.
    enum Command : uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

    BpsWriter(uint64_t source_size, uint64_t target_size, const std::string& metadata = {}) {
        bytes_ = {'B', 'P', 'S', '1'};
        number(source_size);
        number(target_size);
        number(metadata.size());
        bytes_.insert(bytes_.end(), metadata.begin(), metadata.end());
    }

    // Writes seven bits at a time, lowest first, with the high bit marking the last byte. 127
    // becomes FF, 128 becomes 00 80 and 300 becomes 2C 81.
    void number(uint64_t value) {
        while (true) {
            const uint8_t low = value & 0x7F;
            value >>= 7;
            if (value == 0) {
                bytes_.push_back(0x80 | low);
                return;
            }
            bytes_.push_back(low);
            // A further byte already implies at least 1, so that 1 is taken off here and the
            // decoder adds it back. Without this step 128 would come out as 00 81 and be read as
            // 256.
            value--;
        }
    }
    // The sign goes into the lowest bit and the magnitude above it: 3 is written as 6, -3 as 7.
    void signed_number(int64_t value) {
        const uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
        number(magnitude << 1 | (value < 0 ? 1 : 0));
    }
    // The length is stored less one, so it must be at least 1; 0 would wrap to a huge number. A
    // SourceCopy of 5 bytes gives 4 << 2 | 2 = 18, the byte 92.
    void action(Command command, uint64_t length) { number((length - 1) << 2 | command); }

    void source_read(uint64_t length) { action(SourceRead, length); }
    void target_read(std::span<const uint8_t> data) {
        action(TargetRead, data.size());
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    // The offset counts from where the previous SourceCopy ended, not from the current output
    // position. TargetCopy has a separate position of its own.
    void source_copy(uint64_t length, int64_t relative_offset) {
        action(SourceCopy, length);
        signed_number(relative_offset);
    }
    void target_copy(uint64_t length, int64_t relative_offset) {
        action(TargetCopy, length);
        signed_number(relative_offset);
    }
    void raw(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

    // Appends the footer; its checksums are whatever the caller says.
    std::vector<uint8_t> finish(uint32_t source_crc = 0, uint32_t target_crc = 0, uint32_t patch_crc = 0) {
        // Each checksum is written lowest byte first, so 0x11223344 becomes 44 33 22 11.
        for (const uint32_t value : {source_crc, target_crc, patch_crc}) {
            for (int shift = 0; shift < 32; shift += 8) {
                bytes_.push_back(static_cast<uint8_t>(value >> shift));
            }
        }
        // Returns a copy, and the footer stays in the buffer, so a second call would append
        // another one.
        return bytes_;
    }

private:
    std::vector<uint8_t> bytes_;
};

// Greedy: unchanged bytes in place become SourceRead, runs found elsewhere in
// the source SourceCopy, repeats of the output TargetCopy, the rest
// TargetRead.
inline std::vector<uint8_t> encode_bps(std::span<const uint8_t> source, std::span<const uint8_t> target) {
    // Shorter runs stay literal, as a copy already costs at least two bytes for its action and
    // offset.
    constexpr std::size_t min_match = 4;
    BpsWriter writer(source.size(), target.size());
    // These two follow the decoder's copy positions. Each must move with every copy of its kind,
    // or all later offsets of that kind are wrong.
    int64_t source_offset = 0;
    int64_t target_offset = 0;
    std::vector<uint8_t> literal;
    // Pending literals precede the current position in the target, so they must be written before
    // any other action. The empty check keeps a length of 0 away from action().
    const auto flush_literal = [&] {
        if (!literal.empty()) {
            writer.target_read(literal);
            literal.clear();
        }
    };
    // A match inside the target may run into the bytes it produces itself:
    // the decoder copies one byte at a time.
    const auto match_length = [&](std::span<const uint8_t> from, std::size_t from_start, std::size_t position) {
        std::size_t length = 0;
        while (position + length < target.size() && from_start + length < from.size() &&
               from[from_start + length] == target[position + length]) {
            length++;
        }
        return length;
    };

    std::size_t position = 0;
    while (position < target.size()) {
        std::size_t in_place = 0;
        // Tried first because SourceRead needs no offset; it wins even if a longer run exists
        // elsewhere.
        while (position + in_place < target.size() && position + in_place < source.size() &&
               source[position + in_place] == target[position + in_place]) {
            in_place++;
        }
        if (in_place >= min_match) {
            flush_literal();
            writer.source_read(in_place);
            position += in_place;
            continue;
        }
        std::size_t best_length = 0;
        std::size_t best_start = 0;
        bool best_in_target = false;
        for (std::size_t start = 0; start < source.size(); start++) {
            const std::size_t length = match_length(source, start, position);
            // Strictly greater, so on a tie the earliest start wins, and the source wins over the
            // target.
            if (length > best_length) {
                best_length = length;
                best_start = start;
                best_in_target = false;
            }
        }
        // A copy must start in output that already exists, but may run past it: in "abababab" at
        // position 2, start 0 matches 6 bytes although only 2 are written.
        for (std::size_t start = 0; start < position; start++) {
            const std::size_t length = match_length(target, start, position);
            if (length > best_length) {
                best_length = length;
                best_start = start;
                best_in_target = true;
            }
        }
        if (best_length < min_match) {
            // Moves on by a single byte and searches again; neighbouring literals gather into one
            // TargetRead.
            literal.push_back(target[position++]);
            continue;
        }
        flush_literal();
        if (best_in_target) {
            // With the last copy ended at 10 and the match starting at 4, the offset is -6.
            writer.target_copy(best_length, static_cast<int64_t>(best_start) - target_offset);
            target_offset = static_cast<int64_t>(best_start + best_length);
        } else {
            writer.source_copy(best_length, static_cast<int64_t>(best_start) - source_offset);
            source_offset = static_cast<int64_t>(best_start + best_length);
        }
        position += best_length;
    }
    // Literals at the end of the target have no later action to flush them.
    flush_literal();
    return writer.finish();
}

} // namespace velmor_test
