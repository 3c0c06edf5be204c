// LZO1X decompression that trusts nothing in the stream: every run is
// checked against the input left, the output's expected size and the bytes
// already written before it is copied.
#include <content/game_files.hpp>

namespace quarn {

namespace {

class Decoder {
public:
    Decoder(const uint8_t* source, std::size_t length, std::size_t expected, std::vector<uint8_t>& out)
        : in_(source), end_(source + length), expected_(expected), out_(out) {}

    bool at_end() const { return in_ == end_; }
    bool has(std::size_t count) const { return static_cast<std::size_t>(end_ - in_) >= count; }
    uint8_t next() { return *in_++; }
    uint8_t last_distance_byte() const { return in_[-2]; }

    // A length encoded as zero bytes worth 255 each and a final byte.
    bool extend(std::size_t& length, std::size_t base) {
        while (has(1) && *in_ == 0) {
            length += 255;
            ++in_;
            if (length > expected_)
                return false;
        }
        if (!has(1))
            return false;
        length += base + next();
        return true;
    }

    // A match's length: the instruction's own bits, or an extended length
    // when they are zero.
    bool length(std::size_t instruction, std::size_t bits, std::size_t& count) {
        count = instruction & bits;
        return count != 0 || extend(count, bits);
    }

    // A distance in two little-endian bytes whose low two bits are the
    // count of literals that follow the match.
    bool distance14(std::size_t& distance) {
        if (!has(2))
            return false;
        const std::size_t low = next();
        distance = (low >> 2) + (static_cast<std::size_t>(next()) << 6);
        return true;
    }

    bool literals(std::size_t count) {
        if (!has(count) || count > expected_ - out_.size())
            return false;
        out_.insert(out_.end(), in_, in_ + count);
        in_ += count;
        return true;
    }

    // Copies `count` bytes from `distance` back, byte by byte: a match may
    // overlap what it writes.
    bool match(std::size_t distance, std::size_t count) {
        if (distance == 0 || distance > out_.size() || count > expected_ - out_.size())
            return false;
        const std::size_t from = out_.size() - distance;
        for (std::size_t i = 0; i < count; ++i)
            out_.push_back(out_[from + i]);
        return true;
    }

    bool done() const { return out_.size() == expected_; }

private:
    const uint8_t* in_;
    const uint8_t* end_;
    std::size_t expected_;
    std::vector<uint8_t>& out_;
};

// What the next instruction byte may be: a literal run (below 16) or a
// match; after a literal run, a small value is a short far match; after a
// match's trailing literals, it is a match.
enum class Step { literal_run, after_literals, match_next };

} // namespace

bool lzo1x_decompress(const uint8_t* source, std::size_t length, std::size_t expected, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(expected);
    if (length == 0)
        return false;
    Decoder d(source, length, expected, out);
    std::size_t t = 0;
    Step step = Step::literal_run;
    // A first byte above 17 is a literal run of its own.
    if (source[0] > 17) {
        t = static_cast<std::size_t>(d.next() - 17);
        if (!d.literals(t))
            return false;
        step = t < 4 ? Step::match_next : Step::after_literals;
    }
    for (;;) {
        // Every instruction starts here; a stream may also end by using up
        // its input at such a boundary.
        if (d.at_end())
            return d.done();
        t = d.next();
        if (step == Step::literal_run && t < 16) {
            if (t == 0 && !d.extend(t, 15))
                return false;
            if (!d.literals(t + 3))
                return false;
            step = Step::after_literals;
            continue;
        }
        std::size_t distance = 0;
        std::size_t count = 0;
        if (t >= 64) {
            if (!d.has(1))
                return false;
            distance = 1 + ((t >> 2) & 7) + (static_cast<std::size_t>(d.next()) << 3);
            count = (t >> 5) + 1;
        } else if (t >= 32) {
            if (!d.length(t, 31, count) || !d.distance14(distance))
                return false;
            distance += 1;
            count += 2;
        } else if (t >= 16) {
            if (!d.length(t, 7, count) || !d.distance14(distance))
                return false;
            distance += (t & 8) << 11;
            // The end instruction: a far match of no distance.
            if (distance == 0)
                return d.done();
            distance += 0x4000;
            count += 2;
        } else {
            if (!d.has(1))
                return false;
            // A short match right after a literal run reaches further back.
            const std::size_t further = step == Step::after_literals ? 0x0800 : 0;
            distance = 1 + further + (t >> 2) + (static_cast<std::size_t>(d.next()) << 2);
            count = further != 0 ? 3 : 2;
        }
        if (!d.match(distance, count))
            return false;
        // The low two bits of the instruction's last distance byte say how
        // many literals follow before the next match.
        t = d.last_distance_byte() & 3;
        if (!d.literals(t))
            return false;
        step = t == 0 ? Step::literal_run : Step::match_next;
    }
}

uint32_t rd32(const uint8_t* bytes, std::size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) << 24 | static_cast<uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<uint32_t>(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

} // namespace quarn
