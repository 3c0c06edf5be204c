// Two common information entries (CIEs) hold the rules of the two frame
// kinds: that of `enter_function`, whose canonical frame address is rsp
// plus the frame's size with the return address right below it and the
// saved registers below that, in push order; and that of a body, which
// saves no register. One frame description entry (FDE) applies one of them
// to each region of the block (a body's gives its frame size), and a zero
// word ends the list.
#include "host_registers.hpp"

#include <array>

namespace native_emitter::x86_64 {

namespace {

constexpr uint8_t cfa_def_cfa = 0x0C;
constexpr uint8_t cfa_def_cfa_offset = 0x0E;
constexpr uint8_t cfa_offset = 0x80; // | register, then the offset in data-alignment units
constexpr uint8_t return_address_column = 16;
constexpr uint8_t stack_pointer_column = 7;
constexpr uint8_t pointer_encoding_absolute = 0x00;

// DWARF numbers of the general registers, by their encoding number.
constexpr std::array<uint8_t, 16> dwarf_number = {0, 2, 1, 3, 7, 6, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};

void append_uleb(std::vector<uint8_t>& out, uint64_t value) {
    do {
        uint8_t byte = value & 0x7F;
        value >>= 7;
        if (value != 0) {
            byte |= 0x80;
        }
        out.push_back(byte);
    } while (value != 0);
}

void append_u32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; i++) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void append_u64(std::vector<uint8_t>& out, uint64_t value) {
    for (int i = 0; i < 8; i++) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void patch_u32(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++) {
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Pads an entry that started (with its length word) at `start` to whole
// pointers with DW_CFA_nop and fills in its length.
void close_entry(std::vector<uint8_t>& out, std::size_t start) {
    while ((out.size() - start) % 8 != 0) {
        out.push_back(0);
    }
    patch_u32(out, start, static_cast<uint32_t>(out.size() - start - 4));
}

// The common information entry of one frame kind: the canonical frame
// address is rsp plus `frame_size` and the return address sits right below
// it, with `saved` registers pushed below that.
std::size_t append_cie(std::vector<uint8_t>& out, uint64_t frame_size, std::span<const Gp> saved) {
    const std::size_t cie = out.size();
    append_u32(out, 0); // length
    append_u32(out, 0); // CIE id
    out.push_back(1);   // version
    for (const char c : {'z', 'R', '\0'}) {
        out.push_back(static_cast<uint8_t>(c));
    }
    append_uleb(out, 1); // code alignment
    out.push_back(0x78); // data alignment -8, signed LEB128
    out.push_back(return_address_column);
    append_uleb(out, 1); // augmentation data: the pointer encoding
    out.push_back(pointer_encoding_absolute);
    out.push_back(cfa_def_cfa);
    append_uleb(out, stack_pointer_column);
    append_uleb(out, frame_size);
    out.push_back(cfa_offset | return_address_column);
    append_uleb(out, 1);
    for (std::size_t i = 0; i < saved.size(); i++) {
        out.push_back(cfa_offset | dwarf_number[saved[i].id]);
        append_uleb(out, i + 2);
    }
    close_entry(out, cie);
    return cie;
}

} // namespace

std::vector<uint8_t> frame_description(const HostRegisters& registers, uint64_t code_address,
                                       std::span<const FrameRegion> regions) {
    std::vector<uint8_t> out;
    const uint64_t saved_frame_size =
        8 * (registers.saved_count + 1) + static_cast<uint64_t>(frame_locals_size(registers));
    const std::size_t saved_cie =
        append_cie(out, saved_frame_size, std::span(registers.saved.data(), registers.saved_count));
    // A body saves nothing: its frame is its return address and its locals,
    // which each region's entry gives.
    const std::size_t body_cie = append_cie(out, 8, {});
    for (const FrameRegion& region : regions) {
        const std::size_t fde = out.size();
        append_u32(out, 0); // length
        append_u32(out, static_cast<uint32_t>(out.size() - (region.body_frame ? body_cie : saved_cie)));
        append_u64(out, code_address + region.start);
        append_u64(out, region.end - region.start);
        append_uleb(out, 0); // no augmentation data
        if (region.body_frame) {
            out.push_back(cfa_def_cfa_offset);
            append_uleb(out, static_cast<uint64_t>(*region.body_frame) + 8);
        }
        close_entry(out, fde);
    }
    append_u32(out, 0);
    return out;
}

} // namespace native_emitter::x86_64
