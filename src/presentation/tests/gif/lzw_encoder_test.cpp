// The frames' image data read by a decoder that holds the stream to the GIF
// format to the bit: codes widen when the decoder's own table says so, END
// must be whole inside the data, and nothing but zero padding may follow it.
#include "gif_reading.hpp"
#include "lzw_encoder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

constexpr int clear_code = 256;
constexpr int end_code = 257;

struct Decoded {
    std::vector<uint8_t> indexes;
    std::string error;
    // The decoder widened its codes right before it read END, and END's
    // last bit was the first of a byte: an END written one bit short ends
    // before that byte.
    int end_width_grown_to = 0;
};

std::vector<uint8_t> written(const std::vector<uint8_t>& indexes) {
    std::FILE* file = std::tmpfile();
    quarn::gif::write_lzw(file, indexes);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::ftell(file)));
    std::rewind(file);
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bytes.resize(read);
    return bytes;
}

class StrictReader {
public:
    explicit StrictReader(std::vector<uint8_t> data) : data_(std::move(data)) {}

    std::optional<int> code(int width) {
        if (position_ + static_cast<size_t>(width) > data_.size() * 8)
            return std::nullopt;
        int value = 0;
        for (int bit = 0; bit < width; ++bit, ++position_)
            value |= ((data_[position_ / 8] >> (position_ % 8)) & 1) << bit;
        return value;
    }
    // The last bit read was the first of its byte.
    bool byte_just_begun() const { return position_ % 8 == 1; }
    // Only zero bits up to the end of the byte, and no byte after it.
    bool only_padding_left() const {
        if (data_.size() != (position_ + 7) / 8)
            return false;
        for (size_t bit = position_; bit < data_.size() * 8; ++bit)
            if (((data_[bit / 8] >> (bit % 8)) & 1) != 0)
                return false;
        return true;
    }

private:
    std::vector<uint8_t> data_;
    size_t position_ = 0;
};

// Sub-blocks of 1 to 255 bytes and the empty one that ends them.
std::optional<std::vector<uint8_t>> joined_blocks(const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> data;
    size_t at = 0;
    while (at < stream.size()) {
        const size_t length = stream[at++];
        if (length == 0)
            return at == stream.size() ? std::optional(data) : std::nullopt;
        if (at + length > stream.size())
            return std::nullopt;
        data.insert(data.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                    stream.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    return std::nullopt;
}

Decoded decode(const std::vector<uint8_t>& stream) {
    Decoded out;
    const std::optional<std::vector<uint8_t>> data = joined_blocks(stream);
    if (!data) {
        out.error = "the sub-blocks do not end with an empty one";
        return out;
    }
    StrictReader reader(*data);
    std::vector<std::vector<uint8_t>> table;
    int width = 9;
    std::optional<int> previous;
    bool widened = false;
    const auto reset = [&] {
        table.assign(258, {});
        for (int i = 0; i < 256; ++i)
            table[static_cast<size_t>(i)] = {static_cast<uint8_t>(i)};
        width = 9;
        previous.reset();
    };
    const std::optional<int> first = reader.code(width);
    if (first != clear_code) {
        out.error = "the data does not begin with CLEAR";
        return out;
    }
    reset();
    while (true) {
        const std::optional<int> code = reader.code(width);
        if (!code) {
            out.error = "the data ends inside a code of " + std::to_string(width) + " bits, before END";
            return out;
        }
        if (*code == clear_code) {
            reset();
            widened = false;
            continue;
        }
        if (*code == end_code) {
            if (widened && reader.byte_just_begun())
                out.end_width_grown_to = width;
            if (!reader.only_padding_left())
                out.error = "more than zero padding follows END";
            return out;
        }
        std::vector<uint8_t> entry;
        if (static_cast<size_t>(*code) < table.size()) {
            entry = table[static_cast<size_t>(*code)];
        } else if (static_cast<size_t>(*code) == table.size() && previous) {
            entry = table[static_cast<size_t>(*previous)];
            entry.push_back(entry.front());
        } else {
            out.error = "code " + std::to_string(*code) + " is not in the table";
            return out;
        }
        if (entry.empty()) {
            out.error = "code " + std::to_string(*code) + " stands for nothing";
            return out;
        }
        out.indexes.insert(out.indexes.end(), entry.begin(), entry.end());
        widened = false;
        if (previous && table.size() < 4096) {
            std::vector<uint8_t> added = table[static_cast<size_t>(*previous)];
            added.push_back(entry.front());
            table.push_back(std::move(added));
            if (table.size() == (1u << width) && width < 12) {
                ++width;
                widened = true;
            }
        }
        previous = code;
    }
}

std::vector<uint8_t> noise(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, 255);
    std::vector<uint8_t> indexes(count);
    for (uint8_t& index : indexes)
        index = static_cast<uint8_t>(pick(random));
    return indexes;
}

// The stream as the only image of a GIF one row high, read back by giflib.
std::vector<uint8_t> giflib_indexes(const std::vector<uint8_t>& stream, size_t width) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lzw-row-" + std::to_string(::getpid()) + ".gif");
    std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a'};
    const auto add_u16 = [&file](size_t value) {
        file.push_back(static_cast<uint8_t>(value & 0xFF));
        file.push_back(static_cast<uint8_t>(value >> 8));
    };
    add_u16(width);
    add_u16(1);
    file.insert(file.end(), {0xF7, 0, 0});
    for (int colour = 0; colour < 256; ++colour)
        file.insert(file.end(), 3, static_cast<uint8_t>(colour));
    file.push_back(0x2C);
    add_u16(0);
    add_u16(0);
    add_u16(width);
    add_u16(1);
    file.insert(file.end(), {0, 8});
    file.insert(file.end(), stream.begin(), stream.end());
    file.push_back(0x3B);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    const DecodedGif gif = read_gif(path);
    std::filesystem::remove(path);
    EXPECT_EQ(gif.error, "");
    return gif.frames.empty() ? std::vector<uint8_t>() : gif.frames[0].indexes;
}

// Random rows whose END comes right after the decoder's codes grew to 10,
// 11 and 12 bits, with END's last bit the first of a byte, where an END one
// bit short would have ended the data; and rows that widen or clear
// mid-stream or hardly start. giflib reads each one as well.
TEST(LzwEncoder, EveryStreamEndsWithAWholeEndCodeAtTheDecodersWidth) {
    struct Case {
        const char* name;
        std::vector<uint8_t> indexes;
        int end_width_grown_to;
    };
    const Case cases[] = {
        {"END after growing to 10 bits", noise(4196, 7), 10},
        {"END after growing to 11 bits", noise(8667, 7), 11},
        {"END after growing to 12 bits", noise(13655, 7), 12},
        {"no index", {}, 0},
        {"one index", {42}, 0},
        {"a run of one index", std::vector<uint8_t>(5000, 3), 0},
        {"noise across two clears", noise(9000, 11), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> stream = written(c.indexes);
        const Decoded decoded = decode(stream);
        EXPECT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.indexes, c.indexes);
        if (!c.indexes.empty()) {
            EXPECT_EQ(giflib_indexes(stream, c.indexes.size()), c.indexes);
        }
        if (c.end_width_grown_to != 0) {
            EXPECT_EQ(decoded.end_width_grown_to, c.end_width_grown_to) << "the case no longer shows what it is for";
        }
    }
}

} // namespace
