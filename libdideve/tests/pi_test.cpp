/*
 * Calls the cartridge bus functions as game code would, with arguments placed in registers and on
 * a console stack, then checks the bytes in console RAM, the result in r2 and the number of
 * pending messages. ROM data comes from a provider object or from a byte vector; both are
 * process-wide settings, as is the message queue, so the fixture clears them around its tests.
 * Message counts are compared with a value taken beforehand.
 */
#include <dideve/pi.hpp>
#include <dideve/rom.hpp>

#include <divederirid/message_queues.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr uint32_t stack_top = 0x80200000;
constexpr uint32_t reply_queue = 0x80100000;
constexpr uint32_t io_message = 0x80100100;
constexpr uint32_t handle = 0x80100200;
constexpr uint32_t target = 0x80300000;

// ROM bytes that tell their own offset.
class OffsetProvider : public dideve::rom_provider {
public:
    void read(uint64_t rom_offset, uint8_t* destination, std::size_t count) override {
        for (std::size_t i = 0; i < count; i++) {
            // The shifted term tells 4 KiB pages apart: 13 * 0x1000 is a multiple of 256, so
            // without it offsets 0 and 0x1000 would both give 0; with it they give 0 and 1. The
            // formula has to stay the same as in at(), which supplies the expected bytes.
            destination[i] = static_cast<uint8_t>((rom_offset + i) * 13 + ((rom_offset + i) >> 12));
        }
    }
    static uint8_t at(uint64_t offset) { return static_cast<uint8_t>(offset * 13 + (offset >> 12)); }
};

class PeripheralBus : public testing::Test {
protected:
    void SetUp() override { divederirid::discard_external_messages(); }
    void TearDown() override {
        divederirid::discard_external_messages();
        // A test's provider is a local object that is already gone when this runs, so the
        // registered pointer must not outlive the test.
        dideve::set_rom_provider(nullptr);
        dideve::set_rom_contents({});
    }

    // osPiStartDma(message, priority, direction, device address, dram, size, queue)
    void pi_start_dma(uint32_t direction, uint32_t device_address, uint32_t dram, uint32_t size) {
        // The first four arguments travel in r4 to r7, the rest on the stack from 0x10 on, above
        // the 16 bytes the calling convention reserves for those four. Addresses are sign-extended
        // because the registers are 64 bits wide. The priority in r5 is left as it was.
        ctx_.r4 = dideve::sign_extend(io_message);
        ctx_.r6 = direction;
        ctx_.r7 = dideve::sign_extend(device_address);
        ctx_.r29 = dideve::sign_extend(stack_top);
        ram_.write_word(stack_top + 0x10, dram);
        ram_.write_word(stack_top + 0x14, size);
        ram_.write_word(stack_top + 0x18, reply_queue);
        // A leftover value that is no valid success result, so a later zero in r2 must come from
        // the call.
        ctx_.r2 = 0xDEAD;
        osPiStartDma_dideve(ram_.rdram(), &ctx_);
    }

    void use_rom(std::vector<uint8_t> rom) { dideve::set_rom_contents(std::move(rom)); }

    velmor_test::ReservedConsoleRam ram_;
    dideve_context ctx_{};
};

} // namespace

TEST_F(PeripheralBus, HandlesDescribeTheCartridgeAndTheDrive) {
    osCartRomInit_dideve(ram_.rdram(), &ctx_);
    EXPECT_EQ(ctx_.r2, dideve::sign_extend(0x80800000));
    EXPECT_EQ(ram_.read_byte(0x80800004), 0);
    EXPECT_EQ(ram_.read_byte(0x80800009), 0);
    EXPECT_EQ(ram_.read_word(0x8080000C), 0xB0000000u);
    osDriveRomInit_dideve(ram_.rdram(), &ctx_);
    EXPECT_EQ(ctx_.r2, dideve::sign_extend(0x8080005C));
    EXPECT_EQ(ram_.read_byte(0x80800060), 1);
    // The drive's handle starts at 0x8080005C, so this is its word at +0xC, the same place where
    // the cartridge handle holds its bus base and where later tests write theirs.
    EXPECT_EQ(ram_.read_word(0x80800068), 0xA6000000u);
}

TEST_F(PeripheralBus, DmaCopiesFromTheRomAndThenPostsItsMessage) {
    OffsetProvider provider;
    dideve::set_rom_provider(&provider);
    const int32_t pending = divederirid::pending_must_deliver_messages();
    // The upper bits of the device address are replaced: this reads ROM
    // offset 0x8001000, not save memory.
    pi_start_dma(0, 0x08001000, target + 1, 7);
    EXPECT_EQ(ctx_.r2, 0u);
    EXPECT_EQ(divederirid::pending_must_deliver_messages(), pending + 1);
    EXPECT_EQ(ram_.read_byte(target), 0);
    for (uint32_t i = 0; i < 7; i++) {
        EXPECT_EQ(ram_.read_byte(target + 1 + i), OffsetProvider::at(0x8001000 + i)) << i;
    }
    EXPECT_EQ(ram_.read_byte(target + 8), 0);

    // A transfer of no bytes still posts its message, since a game thread may be waiting for it.
    pi_start_dma(0, 0x10000000, target, 0);
    EXPECT_EQ(divederirid::pending_must_deliver_messages(), pending + 2);
}

TEST_F(PeripheralBus, ExtendedDmaAndIoReadUseTheHandleBase) {
    use_rom({0x80, 0x37, 0x12, 0x40, 1, 2, 3, 4, 5, 6, 7, 8});
    // The handle gives the base and the message the rest: queue at +4, RAM target at +8, device
    // address at +0xC, size at +0x10. Base 0xB0000000 plus 4 is physical 0x10000004, which is ROM
    // offset 4 and so the bytes 1 to 4.
    ram_.write_word(handle + 0xC, 0xB0000000);
    ram_.write_word(io_message + 0x4, reply_queue);
    ram_.write_word(io_message + 0x8, target);
    ram_.write_word(io_message + 0xC, 0x4);
    ram_.write_word(io_message + 0x10, 4);
    ctx_.r4 = dideve::sign_extend(handle);
    ctx_.r5 = dideve::sign_extend(io_message);
    ctx_.r6 = 0;
    osEPiStartDma_dideve(ram_.rdram(), &ctx_);
    EXPECT_EQ(ram_.read_word(target), 0x01020304u);

    // The direct read takes the device address in r5 and the RAM target in r6: offset 8 holds the
    // bytes 5 to 8.
    ctx_.r5 = 0x8;
    ctx_.r6 = dideve::sign_extend(target + 0x10);
    osEPiReadIo_dideve(ram_.rdram(), &ctx_);
    EXPECT_EQ(ram_.read_word(target + 0x10), 0x05060708u);

    // Exactly the ROM's bus base is not read.
    ram_.write_word(target + 0x20, 0xCAFEF00D);
    ctx_.r5 = 0;
    ctx_.r6 = dideve::sign_extend(target + 0x20);
    osEPiReadIo_dideve(ram_.rdram(), &ctx_);
    EXPECT_EQ(ram_.read_word(target + 0x20), 0xCAFEF00Du);
    EXPECT_EQ(ctx_.r2, 0u);
}

// A request beyond the image's end, from a damaged game state or a mod,
// fills zeros instead of reading past the ROM.
TEST_F(PeripheralBus, ReadsBeyondTheRomGiveZeros) {
    use_rom({0x80, 0x37, 0x12, 0x40, 9, 9, 9, 9});
    // Filling with ones tells written zeros from untouched memory. Twelve bytes from offset 4 of
    // an 8-byte ROM give one real word and two zero words; the fourth word lies beyond the request
    // and keeps its ones.
    ram_.write_words(target, std::vector<uint32_t>(4, 0xFFFFFFFF));
    pi_start_dma(0, 0x10000004, target, 12);
    EXPECT_EQ(ram_.read_words(target, 4), (std::vector<uint32_t>{0x09090909, 0, 0, 0xFFFFFFFF}));
    pi_start_dma(0, 0x1FFFFFF0, target, 8);
    EXPECT_EQ(ram_.read_words(target, 2), (std::vector<uint32_t>{0, 0}));

    ram_.write_word(handle + 0xC, 0xB0000000);
    ctx_.r4 = dideve::sign_extend(handle);
    // Added to the base this is physical 0x1FFFFFFE, so the four bytes run across the end of the
    // 0x1FFFFFFF range.
    ctx_.r5 = 0x0FFFFFFE;
    ctx_.r6 = dideve::sign_extend(target);
    osEPiReadIo_dideve(ram_.rdram(), &ctx_);
    EXPECT_EQ(ram_.read_word(target), 0u);
}

TEST_F(PeripheralBus, UnknownRegionsAndRomWritesAreRefused) {
    const int32_t pending = divederirid::pending_must_deliver_messages();
    // Base 0xA0000000 plus 0x100 is physical 0x100, far below the cartridge, which is the address
    // both warnings print.
    ram_.write_word(handle + 0xC, 0xA0000000);
    ram_.write_word(io_message + 0x4, reply_queue);
    ram_.write_word(io_message + 0x8, target);
    ram_.write_word(io_message + 0xC, 0x100);
    ram_.write_word(io_message + 0x10, 4);
    ctx_.r4 = dideve::sign_extend(handle);
    ctx_.r5 = dideve::sign_extend(io_message);
    for (const uint32_t direction : {0u, 1u}) {
        ctx_.r6 = direction;
        testing::internal::CaptureStderr();
        osEPiStartDma_dideve(ram_.rdram(), &ctx_);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  direction == 0 ? "[WARN] PI DMA read from unknown region, phys address 0x00000100\n"
                                 : "[WARN] PI DMA write to unknown region, phys address 0x00000100\n");
    }
    // A refused transfer posts nothing, in either direction. Writing to the ROM itself is treated
    // more strictly: it throws.
    EXPECT_EQ(divederirid::pending_must_deliver_messages(), pending);
    EXPECT_THROW(pi_start_dma(1, 0x10000000, target, 4), std::runtime_error);
}

TEST(PeripheralBusDeathTest, RawDmaEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    velmor_test::ReservedConsoleRam ram;
    dideve_context ctx{};
    EXPECT_EXIT(osPiRawStartDma_dideve(ram.rdram(), &ctx), testing::ExitedWithCode(1),
                "Stub `osPiRawStartDma_dideve` function called!");
    EXPECT_EXIT(osEPiRawStartDma_dideve(ram.rdram(), &ctx), testing::ExitedWithCode(1),
                "Stub `osEPiRawStartDma_dideve` function called!");
}
