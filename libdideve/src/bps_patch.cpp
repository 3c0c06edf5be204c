#include <dideve/bps_patch.hpp>

#include <algorithm>
#include <cstring>
#include <optional>

namespace dideve::patcher {

namespace {

constexpr std::size_t footer_size = 12;

enum class Action { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

// Reads the patch front to back. Every number is decoded in checked
// arithmetic: a hostile patch can encode values far beyond 64 bits.
class PatchReader {
public:
    explicit PatchReader(std::span<const uint8_t> patch) : patch_(patch) {}

    std::optional<uint64_t> read_number() {
        uint64_t value = 0;
        uint64_t shift = 1;
        while (position_ < patch_.size()) {
            const uint8_t byte = patch_[position_++];
            uint64_t term = 0;
            if (__builtin_mul_overflow(static_cast<uint64_t>(byte & 0x7F), shift, &term) ||
                __builtin_add_overflow(value, term, &value)) {
                return std::nullopt;
            }
            if ((byte & 0x80) != 0) {
                return value;
            }
            if (__builtin_mul_overflow(shift, uint64_t{128}, &shift) || __builtin_add_overflow(value, shift, &value)) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Moves `offset` by a signed number; fails when the number is incomplete
    // or the result leaves [0, limit].
    bool move_by_signed_number(uint64_t& offset, uint64_t limit) {
        const std::optional<uint64_t> number = read_number();
        if (!number) {
            return false;
        }
        const uint64_t magnitude = *number >> 1;
        if ((*number & 1) != 0) {
            if (magnitude > offset) {
                return false;
            }
            offset -= magnitude;
            return true;
        }
        if (magnitude > limit || offset > limit - magnitude) {
            return false;
        }
        offset += magnitude;
        return true;
    }

    bool skip(uint64_t count) {
        if (count > remaining()) {
            return false;
        }
        position_ += count;
        return true;
    }

    std::span<const uint8_t> take(uint64_t count) {
        const std::span<const uint8_t> bytes = patch_.subspan(position_, count);
        position_ += count;
        return bytes;
    }

    std::size_t remaining() const { return patch_.size() - position_; }

private:
    std::span<const uint8_t> patch_;
    std::size_t position_ = 0;
};

// The two destinations of one walk over the actions: the first walk only
// measures, so that what a patch really produces is known before memory is
// reserved for the size it declares; the second builds the output.
class MeasuredOutput {
public:
    uint64_t size() const { return size_; }
    void append(std::span<const uint8_t> bytes) { size_ += bytes.size(); }
    void append_copy(uint64_t, uint64_t length) { size_ += length; }

private:
    uint64_t size_ = 0;
};

class BuiltOutput {
public:
    explicit BuiltOutput(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    uint64_t size() const { return bytes_.size(); }
    void append(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    // Byte by byte: the copy may read what it has just written, which is how
    // the format encodes runs.
    void append_copy(uint64_t offset, uint64_t length) {
        for (uint64_t copied = 0; copied < length; copied++) {
            bytes_.push_back(bytes_[offset + copied]);
        }
    }

private:
    std::vector<uint8_t>& bytes_;
};

// Performs the actions up to the footer; false for a malformed action or a
// footer that is not exactly 12 bytes.
template <typename Output>
bool perform_actions(PatchReader reader, std::span<const uint8_t> rom, Output& output) {
    uint64_t source_offset = 0;
    uint64_t target_offset = 0;
    while (reader.remaining() > footer_size) {
        const std::optional<uint64_t> number = reader.read_number();
        if (!number) {
            return false;
        }
        const uint64_t length = (*number >> 2) + 1;
        if (length > max_target_size - output.size()) {
            return false;
        }
        switch (static_cast<Action>(*number & 3)) {
        case Action::SourceRead:
            if (output.size() > rom.size() || length > rom.size() - output.size()) {
                return false;
            }
            output.append(rom.subspan(output.size(), length));
            break;
        case Action::TargetRead:
            if (length > reader.remaining()) {
                return false;
            }
            output.append(reader.take(length));
            break;
        case Action::SourceCopy:
            if (!reader.move_by_signed_number(source_offset, rom.size()) || length > rom.size() - source_offset) {
                return false;
            }
            output.append(rom.subspan(source_offset, length));
            source_offset += length;
            break;
        case Action::TargetCopy:
            if (!reader.move_by_signed_number(target_offset, output.size()) || target_offset >= output.size()) {
                return false;
            }
            output.append_copy(target_offset, length);
            target_offset += length;
            break;
        }
    }
    return reader.remaining() == footer_size;
}

} // namespace

PatcherResult patch_rom(std::span<const uint8_t> rom, std::span<const uint8_t> patch, std::vector<uint8_t>& patched) {
    if (patch.size() < 4 || std::memcmp(patch.data(), "BPS1", 4) != 0) {
        return PatcherResult::InvalidPatch;
    }
    PatchReader reader(patch.subspan(4));
    const std::optional<uint64_t> source_size = reader.read_number();
    const std::optional<uint64_t> target_size = source_size ? reader.read_number() : std::nullopt;
    const std::optional<uint64_t> metadata_size = target_size ? reader.read_number() : std::nullopt;
    if (!metadata_size || *metadata_size >= reader.remaining()) {
        return PatcherResult::InvalidPatch;
    }
    reader.skip(*metadata_size);
    if (*source_size != rom.size()) {
        return PatcherResult::WrongSourceSize;
    }
    if (*target_size > max_target_size) {
        return PatcherResult::InvalidPatch;
    }

    MeasuredOutput measured;
    if (!perform_actions(reader, rom, measured)) {
        return PatcherResult::InvalidPatch;
    }
    // A few bytes of patch can declare a target of hundreds of MiB; only what
    // the actions produce is reserved.
    std::vector<uint8_t> output;
    output.reserve(std::min(*target_size, measured.size()));
    // The same walk again, which succeeded once, now writing the bytes.
    BuiltOutput built(output);
    perform_actions(reader, rom, built);
    patched = std::move(output);
    return PatcherResult::Success;
}

} // namespace dideve::patcher
