// Fuzz target for the Controller Pak file system's reading of pak images,
// with the libFuzzer entry point. The input is the start of a pak image (the
// rest of the 32 KB reads as zeros). The image is identified and checked,
// then every note is described and read, one is deleted and one allocated,
// and the pak is checked again. Every routine must end, with a result code
// of the file system, the stack as it found it and nothing written outside
// its frames; the sanitizers catch any host access out of bounds.
#include <boot/console_libraries.hpp>
#include <boot/console_library_names.hpp>

#include <memory_pak.hpp>

#include <divederirid/context.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t handle = 0x80410000;
constexpr uint32_t name = 0x80430000;
constexpr uint32_t note_out = 0x80430040;
constexpr uint32_t count_out = 0x80430050;
constexpr uint32_t count_out_2 = 0x80430054;
constexpr uint32_t state_out = 0x80430060;
constexpr uint32_t data = 0x80440000;
constexpr uint32_t data_bytes = 2 * 256;
// A free place of RAM for the stack.
constexpr uint32_t stack_top = dideve::memory::console_base + 0x600000;
constexpr uint32_t guard = stack_top + 0x20; // above the argument words
constexpr uint32_t guard_bytes = 0x100;
constexpr uint8_t guard_value = 0xA5;
constexpr uint32_t largest_code = 11;

class Harness {
public:
    explicit Harness(uint8_t* rdram) : rdram_(rdram) {}

    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments,
                  std::initializer_list<uint32_t> stack_words = {}) {
        dideve_context ctx = velmor_test::make_call_context(arguments, stack_top);
        uint32_t at = stack_top + 16;
        for (uint32_t value : stack_words) {
            word(rdram_, at) = value;
            at += 4;
        }
        function(rdram_, &ctx);
        const auto result = static_cast<uint32_t>(ctx.r2);
        if (static_cast<uint32_t>(ctx.r29) != stack_top || result > largest_code)
            std::abort();
        return result;
    }

    void note_pass() {
        for (uint32_t note = 0; note < 16; ++note) {
            call(pfs_osPfsFileState, {handle, note, state_out});
            call(pfs_osPfsReadWriteFile, {handle, note, 0, 0}, {data_bytes, data});
        }
    }

private:
    uint8_t* rdram_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    static velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    memory_pak::insert_image(std::span<const uint8_t>(input, std::min(size, memory_pak::image_bytes)));
    // The game image starts the inode cache empty; the handle is the game's.
    byte(rdram, boot::inode_cache_bank) = boot::inode_cache_empty;
    for (uint32_t i = 0; i < 104; ++i)
        byte(rdram, handle + i) = 0;
    for (uint32_t i = 0; i < guard_bytes; ++i)
        byte(rdram, guard + i) = guard_value;
    for (uint32_t i = 0; i < 16; ++i)
        byte(rdram, name + i) = static_cast<uint8_t>(i < 4 ? 'F' : 0);

    Harness harness(rdram);
    harness.call(pfs__osPfsCheckRamArea, {handle});
    harness.call(pfs__osGetId, {handle});
    harness.call(pfs_osPfsChecker, {handle});
    word(rdram, handle) |= 1;
    harness.call(pfs_osPfsFreeBlocks, {handle, count_out});
    harness.call(pfs_osPfsNumFiles, {handle, count_out, count_out_2});
    harness.note_pass();
    if (harness.call(pfs_osPfsFindFile, {handle, 0x3031, 0x4E514F45, 0}, {0, note_out}) == 0)
        harness.call(pfs_osPfsDeleteFile, {handle, 0x3031, 0x4E514F45, 0}, {0});
    if (harness.call(pfs_osPfsAllocateFile, {handle, 0x3031, 0x46555A5A, name}, {name, 600, note_out}) == 0)
        harness.call(pfs_osPfsReadWriteFile, {handle, word(rdram, note_out), 1, 256}, {64, data});
    harness.call(pfs_osPfsChecker, {handle});
    harness.note_pass();

    for (uint32_t i = 0; i < guard_bytes; ++i) {
        if (byte(rdram, guard + i) != guard_value)
            std::abort();
    }
    memory_pak::remove_image();
    return 0;
}
