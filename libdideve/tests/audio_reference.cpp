// The reference rendering's data memory, transfers, command-list walk and
// the commands that only move or set data.
#include "audio_reference.hpp"

#include <algorithm>

namespace audio_test {

void Reference::start_over(const uint8_t* rdram, const std::vector<uint8_t>& dmem_before) {
    // Beyond the 16 MiB that 24-bit addresses reach, 0x2000 more bytes are kept because a transfer
    // may run over that end: 0xFFF bytes from 0xFFFFF8 end at 0x1000FF6. dmem_before must hold at
    // most the 4096 bytes of d_.
    ram_.assign(rdram, rdram + 0x1000000 + 0x2000);
    std::copy(dmem_before.begin(), dmem_before.end(), d_.begin());
}

void Reference::copy_console(const uint8_t* rdram, uint32_t address, uint32_t size) {
    for (uint32_t a = address; a < address + size; ++a) {
        // Within a 32-bit word the bytes are stored in reverse order, so console byte 0x80000001
        // sits at index 2; ram() applies the same swap, and both sides meet at the same index.
        ram(a - 0x80000000u) = rdram[(a - 0x80000000u) ^ 3u];
    }
}

int64_t Reference::h(uint32_t a) { return static_cast<int16_t>((at(a) << 8) | at(a + 1)); }

void Reference::set_h(uint32_t a, int64_t v) {
    at(a) = static_cast<uint8_t>(v >> 8);
    at(a + 1) = static_cast<uint8_t>(v);
}

uint32_t Reference::word(uint32_t a) {
    return (static_cast<uint32_t>(at(a)) << 24) | (at(a + 1) << 16) | (at(a + 2) << 8) | at(a + 3);
}

void Reference::set_word(uint32_t a, uint32_t v) {
    set_h(a, v >> 16);
    set_h(a + 2, v & 0xFFFF);
}

void Reference::read(uint32_t dm, uint32_t address, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        // The low three and top eight address bits are dropped, so 0x80300005 reads from 0x300000,
        // while the count stays exact and the data-memory side wraps at 4096.
        at(dm + i) = ram((address & 0xFFFFF8) + i);
    }
}

void Reference::write(uint32_t dm, uint32_t address, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        ram((address & 0xFFFFF8) + i) = at(dm + i);
    }
}

int64_t Reference::lane(const Register& r, int i) { return static_cast<int16_t>((r[2 * i] << 8) | r[2 * i + 1]); }

void Reference::set_lane(Register& r, int i, int64_t v) {
    r[2 * i] = static_cast<uint8_t>(v >> 8);
    r[2 * i + 1] = static_cast<uint8_t>(v);
}

// From the address to the end of its 16-byte line, into the first bytes of
// the register.
void Reference::load_quad(Register& r, uint32_t a) {
    for (uint32_t k = 0; k < 16 - (a & 15); ++k) {
        r[k] = at(a + k);
    }
}

void Reference::store_quad(const Register& r, uint32_t a) {
    for (uint32_t k = 0; k < 16 - (a & 15); ++k) {
        at(a + k) = r[k];
    }
}

void Reference::run_task() {
    // On a little-endian host the record's words need no swapping, as ram_ already keeps their
    // bytes reversed. Copied to 0xFC0, the record puts the list address at 0xFF0 and its length at
    // 0xFF4.
    const auto* record = reinterpret_cast<const uint32_t*>(&ram_[task_address - 0x80000000u]);
    read(0, record[6], 0xF80);
    for (uint32_t i = 0; i < 16; ++i) {
        set_word(0xFC0 + 4 * i, record[i]);
    }
    history_ = {};
    mix_input_ = {};
    mix_output_ = {};

    uint32_t list = word(0xFF0);
    auto remaining = static_cast<int32_t>(word(0xFF4));
    if (remaining < 1) {
        return;
    }
    for (;;) {
        // At most 320 bytes, or 40 commands, are fetched at a time into 0x2B0 to 0x3EF, just below
        // the codebook at 0x3F0. A list of 400 bytes takes 320, then 80.
        const int32_t n = remaining - 320 < 1 ? remaining : 320;
        read(0x2B0, list, static_cast<uint32_t>(n));
        int32_t chunk = n;
        uint32_t pointer = 0x2B0;
        do {
            const uint32_t w0 = word(pointer);
            const uint32_t w1 = word(pointer + 4);
            list += 8;
            remaining -= 8;
            execute(w0, w1);
            chunk -= 8;
            pointer += 8;
        } while (chunk >= 1);
        if (remaining < 1) {
            return;
        }
    }
}

void Reference::execute(uint32_t w0, uint32_t w1) {
    const uint32_t opcode = (w0 >> 24) & 0x7F;
    if (opcode == 0 || opcode == 7 || opcode == 8 || opcode == op_pole_filter) {
        return;
    }
    // The handler table at the start of data memory comes from the task's data segment. Just the
    // low 12 bits of an entry count, so 0x039C and 0x139C both reach adpcm().
    const uint32_t handler = 0x1000 | (static_cast<uint32_t>(h(2 * opcode)) & 0xFFF);
    switch (handler) {
    case 0x139C:
        adpcm(w0, w1);
        break;
    case 0x17EC:
        resample(w0, w1);
        break;
    case 0x1A64:
        envelope_mixer(w0, w1);
        break;
    case 0x1C84:
        mix(w0, w1);
        break;
    default:
        data_command(handler, w0, w1);
        break;
    }
}

void Reference::data_command(uint32_t handler, uint32_t w0, uint32_t w1) {
    // A count of 0 still gives one 16-byte step, and 17 gives 32.
    const auto whole_steps = [](uint32_t c) { return std::max<uint32_t>(1, (c + 15) / 16) * 16; };
    switch (handler) {
    case 0x119C:
        for (uint32_t i = 0; i < whole_steps(w1 & 0xFFFF); ++i) {
            at(0x4F0 + (w0 & 0xFFFF) + i) = 0;
        }
        break;
    case 0x11C8:
        read(0x4F0 + (w0 & 0xFFF), w1, (w0 >> 12) & 0xFFF);
        break;
    case 0x1208:
        write(0x4F0 + (w0 & 0xFFF), w1, (w0 >> 12) & 0xFFF);
        break;
    case 0x1248:
        read(0x3F0, w1, w0 & 0xFFFF);
        break;
    case 0x127C: {
        const uint32_t flags = (w0 >> 16) & 0xFF;
        if ((flags & 4) == 0) {
            set_h(0xFE0, w0 & 0xFFFF);
            set_word(0xFE2, w1);
        } else if ((flags & 2) == 0) {
            set_h(0xFE6, w0 & 0xFFFF);
            set_word(0xFE8, w1);
        } else {
            // This replaces the list address at 0xFF0, which run_task() has already taken into its
            // own variable.
            set_h(0xFF0, w0 & 0xFFFF);
            set_word(0xFEC, w1);
        }
        break;
    }
    case 0x12D4:
        for (uint32_t j = 0; j < 184; ++j) {
            set_h(0x4F0 + 4 * j, h(0x9D0 + 2 * j));
            set_h(0x4F0 + 4 * j + 2, h(0xB40 + 2 * j));
        }
        break;
    case 0x1348:
        for (uint32_t chunk = 0; chunk < whole_steps(w1 & 0xFFFF); chunk += 16) {
            uint8_t bytes[16];
            for (uint32_t k = 0; k < 16; ++k) {
                // A step is read whole before it is written, but later steps see earlier writes:
                // moving 0x100 to 0x108 makes the second step start with eight bytes the first one
                // wrote.
                bytes[k] = at(0x4F0 + (w0 & 0xFFFF) + chunk + k);
            }
            for (uint32_t k = 0; k < 16; ++k) {
                at(0x4F0 + (w1 >> 16) + chunk + k) = bytes[k];
            }
        }
        break;
    case 0x1384:
        // The loop address takes the place of the table entries for opcodes 7 and 8, for which
        // execute() returns before any lookup. adpcm() reads it back as a word at 0xE.
        at(0xE) = 0;
        at(0xF) = static_cast<uint8_t>(w1 >> 16);
        at(0x10) = static_cast<uint8_t>(w1 >> 8);
        at(0x11) = static_cast<uint8_t>(w1);
        break;
    default:
        break;
    }
}

} // namespace audio_test
