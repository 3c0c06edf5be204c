/*
 * Walks a JPEG's segments in file order, notes which table slots have been defined, and checks at
 * each scan that the slots it uses are among them. jpeg_tables_defined drives the walk and keeps
 * the notes in one Tables, which the read functions fill and scan_tables_defined compares against.
 * Order matters, since a table defined after a scan does not help that scan. Input that is not a
 * JPEG, or breaks off between scans, gives true and is left to the decoder.
 */
#include "jpeg_tables.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarn::crew {

namespace {

constexpr uint8_t marker_start = 0xFF;
constexpr uint8_t start_of_image = 0xD8;
constexpr uint8_t end_of_image = 0xD9;
constexpr uint8_t huffman_tables = 0xC4;
constexpr uint8_t quantization_tables = 0xDB;
constexpr uint8_t start_of_scan = 0xDA;
constexpr size_t table_slots = 4;
constexpr size_t code_length_counts = 16;

// A slot stays marked for the rest of the file, while a later frame replaces the frame's fields.
struct Tables {
    std::array<bool, table_slots> quantization{};
    std::array<bool, table_slots> dc{};
    std::array<bool, table_slots> ac{};
    // The frame's components' quantization tables, and whether it is
    // progressive (its scans carry either the DC or the AC coefficients).
    std::vector<uint8_t> frame_quantization;
    bool progressive = false;
};

uint8_t byte_at(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

// 0xC4, 0xC8 and 0xCC lie inside the range but do not start a frame.
bool is_frame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != huffman_tables && marker != 0xC8 && marker != 0xCC;
}

bool is_restart(uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// These markers have no length field; reading one would take the following bytes for a length and
// lose the place.
bool stands_alone(uint8_t marker) { return marker == 0x01 || is_restart(marker) || marker == start_of_image; }

void read_quantization(std::string_view segment, Tables& tables) {
    size_t at = 0;
    while (at < segment.size()) {
        const uint8_t precision_and_slot = byte_at(segment, at);
        if ((precision_and_slot & 0x0F) < table_slots)
            tables.quantization[precision_and_slot & 0x0F] = true;
        // Nonzero high bits mean 16-bit entries: 0x11 is slot 1 with 128 bytes, so the next table
        // starts 129 bytes on. A slot above 3 is stepped over unmarked.
        at += 1 + ((precision_and_slot >> 4) != 0 ? 128 : 64);
    }
}

void read_huffman(std::string_view segment, Tables& tables) {
    size_t at = 0;
    while (at + 1 + code_length_counts <= segment.size()) {
        const uint8_t class_and_slot = byte_at(segment, at);
        // The 16 counts give the number of codes of each length, and one symbol byte follows per
        // code: 12 codes make a table of 1 + 16 + 12 = 29 bytes.
        size_t codes = 0;
        for (size_t length = 0; length < code_length_counts; length++)
            codes += byte_at(segment, at + 1 + length);
        const size_t slot = class_and_slot & 0x0F;
        if (slot < table_slots)
            ((class_and_slot >> 4) == 0 ? tables.dc : tables.ac)[slot] = true;
        at += 1 + code_length_counts + codes;
    }
}

void read_frame(uint8_t marker, std::string_view segment, Tables& tables) {
    tables.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
    tables.frame_quantization.clear();
    // Component entries start after six bytes of precision, height, width and count. Each takes
    // three bytes, the last naming the quantization slot: offsets 8, 11 and 14 for three
    // components.
    for (size_t at = 6; at + 2 < segment.size(); at += 3)
        tables.frame_quantization.push_back(byte_at(segment, at + 2));
}

bool scan_tables_defined(std::string_view segment, const Tables& tables) {
    // Covers the whole frame's components, even those this scan leaves out.
    for (const uint8_t slot : tables.frame_quantization)
        if (slot >= table_slots || !tables.quantization[slot])
            return false;
    if (segment.empty())
        return true;
    const size_t components = byte_at(segment, 0);
    // Two bytes per component follow the count, so with three components the spectral start is at
    // offset 7. In a progressive file, zero there means a DC scan and anything else an AC scan;
    // other files need both tables in a scan.
    const size_t spectral_start_at = 1 + 2 * components;
    const bool dc_scan =
        !tables.progressive || (spectral_start_at < segment.size() && byte_at(segment, spectral_start_at) == 0);
    const bool ac_scan = !tables.progressive || !dc_scan;
    // Stops at the segment's end when the count promises more components than it holds.
    for (size_t component = 0; component < components && 2 + 2 * component < segment.size(); component++) {
        const uint8_t selectors = byte_at(segment, 2 + 2 * component);
        const size_t dc = selectors >> 4;
        const size_t ac = selectors & 0x0F;
        if (dc_scan && (dc >= table_slots || !tables.dc[dc]))
            return false;
        if (ac_scan && (ac >= table_slots || !tables.ac[ac]))
            return false;
    }
    return true;
}

// Past a scan's coded data: to the first marker that is neither a stuffed
// byte nor a restart.
size_t past_coded_data(std::string_view bytes, size_t at) {
    while (at + 1 < bytes.size()) {
        const uint8_t next = byte_at(bytes, at + 1);
        // FF FF stops here as well; the caller's loop then skips the fill bytes.
        if (byte_at(bytes, at) == marker_start && next != 0x00 && !is_restart(next))
            return at;
        at++;
    }
    return bytes.size();
}

} // namespace

bool jpeg_tables_defined(std::string_view bytes) {
    // The decoder takes fill bytes before the start of the image too.
    size_t at = 0;
    while (at < bytes.size() && byte_at(bytes, at) == marker_start)
        at++;
    if (at == 0 || at >= bytes.size() || byte_at(bytes, at) != start_of_image)
        return true;
    at++;
    Tables tables;
    while (at < bytes.size()) {
        // The decoder passes over anything between segments, and fill bytes.
        if (byte_at(bytes, at) != marker_start) {
            at++;
            continue;
        }
        while (at < bytes.size() && byte_at(bytes, at) == marker_start)
            at++;
        if (at >= bytes.size())
            break;
        const uint8_t marker = byte_at(bytes, at++);
        if (marker == end_of_image)
            break;
        if (stands_alone(marker))
            continue;
        if (at + 2 > bytes.size())
            break;
        const size_t length = (size_t{byte_at(bytes, at)} << 8) | byte_at(bytes, at + 1);
        if (length < 2)
            break;
        // The length includes its own two bytes. substr shortens a segment that runs past the end
        // of the file, and `at` then lies beyond the data, which ends the walk.
        const std::string_view segment = bytes.substr(at + 2, length - 2);
        at += length;
        if (marker == quantization_tables)
            read_quantization(segment, tables);
        else if (marker == huffman_tables)
            read_huffman(segment, tables);
        else if (is_frame(marker))
            read_frame(marker, segment, tables);
        else if (marker == start_of_scan) {
            if (!scan_tables_defined(segment, tables))
                return false;
            // Coded data carries no length, so the next marker has to be searched for; a
            // progressive file goes on with further scans.
            at = past_coded_data(bytes, at);
        }
    }
    return true;
}

} // namespace quarn::crew
