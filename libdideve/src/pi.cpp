/*
 * Carries out libultra's peripheral interface calls on the host, taking arguments from the
 * emulated registers and stack and copying between console RAM and the ROM or save memory. The DMA
 * entry points work out a physical address and hand it to do_dma, which chooses ROM or SRAM by
 * address range. A copy is complete before its call returns, and the reply message is queued after
 * it. Handles are filled in by the two init calls, and the calls that take a handle read its base
 * address back from RAM.
 */
#include <dideve/pi.hpp>
#include <dideve/rom.hpp>
#include <dideve/save_memory.hpp>

#include <divederirid/error_handling.hpp>
#include <divederirid/message_queues.hpp>

#include <array>
#include <cstdio>
#include <stdexcept>

using dideve::memory::byte;
using dideve::memory::word;

namespace {

// do_dma tells three ranges apart: ROM from 0x10000000 up, save memory from 0x08000000 to just
// below that, and anything lower, which it does not serve.
constexpr uint32_t rom_bus_base = 0x10000000;
constexpr uint32_t save_window_base = 0x08000000;
// RAM addresses where the handles are built for the game. The fields written for the first end at
// 0x80800010, well before the second begins.
constexpr uint32_t cart_handle = 0x80800000;
constexpr uint32_t drive_handle = 0x8080005C;

// libultra's PI handle and I/O message layouts.
constexpr uint32_t handle_type = 0x4;
constexpr uint32_t handle_domain = 0x9;
constexpr uint32_t handle_base_address = 0xC;
constexpr uint32_t message_reply_queue = 0x4;
constexpr uint32_t message_dram_address = 0x8;
constexpr uint32_t message_device_address = 0xC;
constexpr uint32_t message_size = 0x10;

// The MIPS o32 convention passes four arguments in r4 to r7 but still keeps 16 bytes of stack for
// them. Index 0 is therefore the fifth argument, at 0x10 above the stack pointer, and index 2 the
// seventh, at 0x18.
constexpr uint32_t stack_argument(int index) { return 0x10 + 4 * static_cast<uint32_t>(index); }

uint32_t stack_word(uint8_t* rdram, dideve_context* ctx, int index) {
    return word(rdram, ctx->r29 + stack_argument(index));
}

// `base_address` is stored as the game would see it, in uncached address space; users of the
// handle mask it down to a physical address later.
void fill_handle(uint8_t* rdram, uint32_t handle, uint8_t type, uint32_t base_address) {
    byte(rdram, handle + handle_type) = type;
    byte(rdram, handle + handle_domain) = 0;
    word(rdram, handle + handle_base_address) = base_address;
}

// Must come before each access to save memory: with another save type it shows a message and
// quits, and the copy is not reached.
void require_sram(int line) {
    if (dideve::sram_allowed()) {
        return;
    }
    divederirid::error_handling::message_box("Attempted to use SRAM saving with other save type");
    divederirid::error_handling::quick_exit("libdideve/src/pi", line, "do_dma", 1);
}

// Direction 0 copies from the device into RAM, any other value from RAM to the device. An address
// below the save window copies nothing and posts no message.
void do_dma(uint8_t* rdram, int32_t reply_queue, uint32_t ram_address, uint32_t physical_address, uint32_t size,
            uint32_t direction) {
    if (direction != 0) {
        if (physical_address >= rom_bus_base) {
            throw std::runtime_error("ROM DMA write unimplemented");
        }
        if (physical_address < save_window_base) {
            std::fprintf(stderr, "[WARN] PI DMA write to unknown region, phys address 0x%08X\n", physical_address);
            return;
        }
        require_sram(485);
        dideve::save_write(rdram, ram_address, physical_address - save_window_base, size);
    } else {
        if (physical_address >= rom_bus_base) {
            dideve::do_rom_read(rdram, ram_address, physical_address, size);
        } else if (physical_address < save_window_base) {
            std::fprintf(stderr, "[WARN] PI DMA read from unknown region, phys address 0x%08X\n", physical_address);
            return;
        } else {
            require_sram(468);
            dideve::save_read(rdram, ram_address, physical_address - save_window_base, size);
        }
    }
    // The copy is done before the message goes out, so the game sees the
    // transfer finished as soon as it receives.
    divederirid::enqueue_external_message(reply_queue, 0, false, true);
}

// The [[noreturn]] mark relies on quick_exit not coming back.
[[noreturn]] void raw_dma_stub(const char* name, int line) {
    char text[512];
    std::snprintf(text, sizeof(text),
                  "Stub `%s` function called!\n\nThe libultra function that uses it has not been identified, so it "
                  "cannot be replaced yet.\n\nThe application will now close.",
                  name);
    divederirid::error_handling::message_box(text);
    divederirid::error_handling::quick_exit("libdideve/src/pi", line, name, 1);
}

} // namespace

// Copies through a 4096-byte buffer, so the stack use stays fixed whatever the size: 10000 bytes
// go as 4096, 4096 and 1808. A count of 0 reads nothing.
void dideve::do_rom_read(uint8_t* rdram, uint32_t ram_address, uint32_t physical_address, uint32_t count) {
    std::array<uint8_t, 4096> chunk;
    // The subtraction is done in 32 bits before widening, so callers must pass an address at or
    // above the ROM's bus base; a lower one would wrap to a huge offset.
    const uint64_t rom_offset = physical_address - rom_bus_base;
    for (uint32_t done = 0; done < count;) {
        const uint32_t length = std::min<uint32_t>(count - done, chunk.size());
        read_rom(rom_offset + done, std::span<uint8_t>(chunk.data(), length));
        for (uint32_t i = 0; i < length; i++) {
            byte(rdram, ram_address + done + i) = chunk[i];
        }
        done += length;
    }
}

void dideve::do_rom_pio(uint8_t* rdram, uint32_t ram_address, uint32_t physical_address) {
    std::array<uint8_t, 4> bytes;
    read_rom(physical_address - rom_bus_base, bytes);
    // ROM data is big-endian: bytes 12 34 56 78 become 0x12345678 on any host. The casts keep the
    // shift by 24 out of the sign bit of an int.
    word(rdram, ram_address) = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                               static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

extern "C" void osCartRomInit_dideve(uint8_t* rdram, dideve_context* ctx) {
    fill_handle(rdram, cart_handle, 0, 0xB0000000);
    // MIPS registers hold 32-bit values sign-extended, so the game gets 0xFFFFFFFF80800000 in r2.
    ctx->r2 = dideve::sign_extend(cart_handle);
}

extern "C" void osDriveRomInit_dideve(uint8_t* rdram, dideve_context* ctx) {
    fill_handle(rdram, drive_handle, 1, 0xA6000000);
    ctx->r2 = dideve::sign_extend(drive_handle);
}

// No manager thread is needed, since do_dma performs transfers in the caller's own thread; for the
// same reason the access calls below have nothing to guard.
extern "C" void osCreatePiManager_dideve(uint8_t*, dideve_context*) {}

extern "C" void __osPiGetAccess_dideve(uint8_t*, dideve_context*) {}

extern "C" void __osPiRelAccess_dideve(uint8_t*, dideve_context*) {}

// Reports the interface as idle: no transfer outlives the call that started it.
extern "C" void osPiGetStatus_dideve(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }

// The device address always lands in cartridge ROM: its top bits are
// replaced by the ROM's bus base.
extern "C" void osPiStartDma_dideve(uint8_t* rdram, dideve_context* ctx) {
    // r4 and r5 hold libultra's message block and priority, which play no part here. The remaining
    // three arguments are on the stack.
    const uint32_t direction = static_cast<uint32_t>(ctx->r6);
    const uint32_t device_address = static_cast<uint32_t>(ctx->r7);
    const uint32_t ram_address = stack_word(rdram, ctx, 0);
    const uint32_t size = stack_word(rdram, ctx, 1);
    const auto reply_queue = static_cast<int32_t>(stack_word(rdram, ctx, 2));
    do_dma(rdram, reply_queue, ram_address, rom_bus_base | (device_address & 0x0FFFFFFF), size, direction);
    ctx->r2 = 0;
}

extern "C" void osEPiStartDma_dideve(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t handle = static_cast<uint32_t>(ctx->r4);
    const uint32_t message = static_cast<uint32_t>(ctx->r5);
    const uint32_t direction = static_cast<uint32_t>(ctx->r6);
    // OR works whether the message holds an offset or a full address, and the mask drops the
    // segment bits: 0xB0000000 with 0x1000 gives 0x10001000, in ROM, and 0xA8000000 with 0 gives
    // 0x08000000, in save memory.
    const uint32_t physical =
        (word(rdram, handle + handle_base_address) | word(rdram, message + message_device_address)) & 0x1FFFFFFF;
    do_dma(rdram, static_cast<int32_t>(word(rdram, message + message_reply_queue)),
           word(rdram, message + message_dram_address), physical, word(rdram, message + message_size), direction);
    ctx->r2 = 0;
}

// Reads a single word at once, without a reply queue; the result goes to the RAM address in r6,
// and r2 carries only the status.
extern "C" void osEPiReadIo_dideve(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t handle = static_cast<uint32_t>(ctx->r4);
    const uint32_t device_address = static_cast<uint32_t>(ctx->r5);
    const uint32_t ram_address = static_cast<uint32_t>(ctx->r6);
    const uint32_t physical = (word(rdram, handle + handle_base_address) | device_address) & 0x1FFFFFFF;
    if (physical > rom_bus_base) {
        dideve::do_rom_pio(rdram, ram_address, physical);
    }
    ctx->r2 = 0;
}

extern "C" void osPiRawStartDma_dideve(uint8_t*, dideve_context*) { raw_dma_stub("osPiRawStartDma_dideve", 567); }

extern "C" void osEPiRawStartDma_dideve(uint8_t*, dideve_context*) { raw_dma_stub("osEPiRawStartDma_dideve", 584); }
