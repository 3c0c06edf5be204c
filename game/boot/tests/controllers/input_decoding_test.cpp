// The input decoding on crafted RAM: pads turned into input words through
// the mapping records and the direction tables, the start and C-button
// summary, the port-to-player map and the device-control entry.
#include "boot_test_console.hpp"
#include "fakes.hpp"

#include <boot/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// The tests write raw pad records, port flags and mapping tables into console RAM and check the
// words the decoding builds from them. One port's word holds a direction in its low byte and the
// mapped button bits above it. The player routines find a port through the port-to-player map and
// pack two such words into one, while the summary gathers C-button words and start bits instead.
// The device-control entry offers these results by command number and stores them at an address
// given by the caller. All tests start from the same tables, with each port connected and its pad
// at rest.
constexpr uint32_t out = 0x80300000;
// A marker for words that must stay as they were. No expected answer in these tests equals it, so
// a stray write shows.
constexpr uint32_t untouched = 0xA5A5A5A5;

struct Pad {
    uint16_t buttons = 0;
    int8_t x = 0;
    int8_t y = 0;
    uint8_t error = 0;
};

class InputDecoding : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        // Stick cell i holds 100 + i, but the centre means "no direction";
        // the D-pad table's entry j holds 200 + j.
        for (uint32_t cell = 0; cell < 49; ++cell)
            half(rdram(), boot::stick_directions + 2 * cell) = static_cast<uint16_t>(cell == 24 ? 24 : 100 + cell);
        for (uint32_t bits = 0; bits < 16; ++bits)
            half(rdram(), boot::dpad_directions + 2 * bits) = static_cast<uint16_t>(200 + bits);
        // Button k (mask 1 << k) maps to bit k of the built-in records and to
        // bit k + 9 of the custom ones; each port's records differ by port.
        for (uint32_t k = 0; k < 9; ++k) {
            // Masks, built-in records and custom records run in parallel over k, and a record is 9
            // words, hence the stride of 36 bytes per port. The port number at bit 20 shows whose
            // record was used: button 0 of port 2 gives 0x200001 built in and 0x200200 custom.
            word(rdram(), boot::button_masks + 4 * k) = 1u << k;
            for (uint32_t port = 0; port < 4; ++port) {
                word(rdram(), boot::builtin_mappings + 36 * port + 4 * k) = (1u << k) | (port << 20);
                word(rdram(), boot::custom_mappings + 36 * port + 4 * k) = (1u << (k + 9)) | (port << 20);
            }
            // These values have no port bits and resemble neither kind of record, so a copy of the
            // default is easy to recognise.
            word(rdram(), boot::default_mapping + 4 * k) = 0xD0 + k;
        }
        console.call(func_80000CDC);
        for (uint32_t port = 0; port < 4; ++port) {
            byte(rdram(), boot::port_flags + port) = 1;
            set_pad(port, {});
        }
    }

    uint8_t* rdram() { return console.rdram(); }
    // A record is 6 bytes: buttons at 0, stick x at 2 and y at 3, error at 4. The stick values are
    // stored as signed bytes, so -41 becomes 0xD7.
    void set_pad(uint32_t port, Pad pad) {
        const uint32_t at = boot::pad_records + 6 * port;
        half(rdram(), at) = pad.buttons;
        byte(rdram(), at + 2) = static_cast<uint8_t>(pad.x);
        byte(rdram(), at + 3) = static_cast<uint8_t>(pad.y);
        byte(rdram(), at + 4) = pad.error;
    }

    BootConsole console;
};

// The flags and pad apply to port 2, and custom is the value of the switch between built-in and
// custom records.
struct DecodeCase {
    const char* name;
    uint8_t flags;
    Pad pad;
    uint16_t custom;
    uint32_t expected;
};

// GoogleTest calls this when it prints a parameter, so a failure shows the case's name instead of
// its raw bytes.
void PrintTo(const DecodeCase& test, std::ostream* out) { *out << test.name; }

class Decode : public InputDecoding, public testing::WithParamInterface<DecodeCase> {};

TEST_P(Decode, PadBecomesMappedButtonsOverADirection) {
    const DecodeCase& test = GetParam();
    byte(rdram(), boot::port_flags + 2) = test.flags;
    half(rdram(), boot::custom_mapping_on) = test.custom;
    set_pad(2, test.pad);
    // The latched buttons take one word per port, so offset 8 belongs to port 2.
    word(rdram(), boot::last_buttons + 8) = untouched;
    EXPECT_EQ(console.call(func_80000B44, {2}), test.expected);
    // Without a controller, or with a pad in error, the decoding must leave the latched word
    // alone, so the marker is expected back.
    const bool decoded = (test.flags & 1) != 0 && test.pad.error == 0;
    EXPECT_EQ(console.call(func_80000A50, {2}), decoded ? test.pad.buttons : untouched) << "the raw buttons latched";
}

// Port 2's built-in words carry 2 << 20, shifted up by 8 with the rest.
constexpr uint32_t builtin_port = 2u << 28;
// The stick cases fit a clamp to ±60 and cells numbered column + 7·row, with rows counted from the
// top. For (-41, 19) the column is (-41 + 60) / 20 = 0 and the row (60 - 19) / 20 = 2, so cell 14
// and direction 114. Buttons 0x0A00 give D-pad bits 10 and so 210. With the custom switch on,
// 0x0101 is buttons 0 and 8, which map to bits 9 and 17, or 0x20200. No button pressed means no
// port bits either, as in the plain 106.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decode,
    testing::Values(
        DecodeCase{"no_controller_means_no_direction", 0, {0x0001, 50, 50, 0}, 0, 24},
        DecodeCase{"a_pad_in_error_reads_zero", 1, {0x0001, 50, 50, 8}, 0, 0},
        DecodeCase{"centre_stick_cell_3_3_falls_to_the_dpad", 1, {0x0000, 0, 0, 0}, 0, 200},
        DecodeCase{"dpad_bits_pick_the_dpad_entry", 1, {0x0A00, 0, 0, 0}, 0, 210},
        DecodeCase{"full_right_up_is_cell_6_0", 1, {0x0000, 60, 60, 0}, 0, 106},
        DecodeCase{"stick_beyond_the_gate_is_clamped", 1, {0x0000, -128, -128, 0}, 0, 100 + 42},
        DecodeCase{"cells_are_twenty_wide", 1, {0x0000, -41, 19, 0}, 0, 100 + 0 + 7 * 2},
        DecodeCase{
            "mapped_buttons_are_ored_above_the_direction", 1, {0x0009, 60, 60, 0}, 0, ((0x9u | (2u << 20)) << 8) | 106},
        DecodeCase{"the_custom_switch_takes_the_ports_custom_record",
                   1,
                   {0x0101, 60, 60, 0},
                   1,
                   ((0x20200u | (2u << 20)) << 8) | 106}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputDecoding, PlayerPairsFollowThePortMapAndUnmappedPlayersReadAsNoController) {
    set_pad(0, {0x0001, 60, 60, 0});
    set_pad(1, {0x0002, 60, 60, 0});
    set_pad(3, {0x0000, 60, 60, 0});
    // Port 1 plays for player 0, port 0 for player 1; nobody for player 2.
    console.call(func_80000D0C, {0, 1});
    // The arguments are port, then player. Port 2 goes to player 7, which leaves player 2 without
    // a port, while player 3 still reads port 3.
    console.call(func_80000D0C, {1, 0});
    console.call(func_80000D0C, {2, 7});
    EXPECT_EQ(console.call(func_80000D20, {1}), 0u);
    // Looking up the port of a player nobody plays for gives all ones. The next call goes the
    // other way, from port to player.
    EXPECT_EQ(console.call(func_80000D20, {2}), 0xFFFFFFFFu);
    EXPECT_EQ(console.call(func_80000D58, {2}), 7u);
    const uint32_t port0 = ((0x1u | (0u << 20)) << 8) | 106;
    const uint32_t port1 = ((0x2u | (1u << 20)) << 8) | 106;
    const uint32_t port3 = ((0u | (3u << 20)) << 8) | 106;
    // The higher player takes the upper half. Player 1 on port 0 gives 0x016A0000 after the shift,
    // and player 0 on port 1 gives 0x1000026A. The lower word is not cut to 16 bits, so its port
    // bits land in the upper half and the result is 0x116A026A.
    EXPECT_EQ(console.call(func_80000D6C), (port0 << 16) | port1);
    // The shift pushes port 3's own number out of the word, so the upper half is just direction
    // 106. Player 2 has no port and reads as 24, the same as a missing controller.
    EXPECT_EQ(console.call(func_80000E08), ((port3 << 16) | 24));
}

TEST_F(InputDecoding, MappingRecordsOfPlayersAndTheDefault) {
    console.call(func_80000D0C, {1, 3});
    // The record follows the player, not the port: port 1 now plays for player 3 and gets record
    // 3. A port whose player is all ones gets the default record.
    EXPECT_EQ(console.call(func_80000A64, {1}), boot::custom_mappings + 3 * 36);
    console.call(func_80000D0C, {1, 0xFFFFFFFF});
    EXPECT_EQ(console.call(func_80000A64, {1}), boot::default_mapping);
    // This lookup takes the record's number directly, without going through the port map.
    EXPECT_EQ(console.call(func_80000AA8, {2}), boot::custom_mappings + 2 * 36);
    EXPECT_EQ(console.call(func_80000AA8, {0xFFFFFFFF}), boot::default_mapping);
    // Copies the default over record 2. The copy must cover exactly 36 bytes, which the check of
    // record 3's first word confirms.
    console.call(func_80000ADC, {2});
    for (uint32_t k = 0; k < 9; ++k)
        EXPECT_EQ(word(rdram(), boot::custom_mappings + 2 * 36 + 4 * k), 0xD0 + k);
    EXPECT_EQ(word(rdram(), boot::custom_mappings + 3 * 36), (1u << 9) | (3u << 20)) << "the next record is kept";
    console.call(func_80000B38, {0x10001});
    // The switch is a halfword, so only the low half of 0x10001 is kept.
    EXPECT_EQ(half(rdram(), boot::custom_mapping_on), 1u);
    EXPECT_EQ(console.call(func_80000A40, {2}), 1u);
    EXPECT_EQ(console.call(func_80001014), 0u);
}

TEST_F(InputDecoding, SummaryOrsTheCButtonWordsOfEachPlayerAndNamesWhoHoldsStart) {
    // Each player has four words, and each word gets a bit of its own from bit 8 up, clear of the
    // four start bits. Any bit in the summary therefore names one player and one word.
    for (uint32_t player = 0; player < 4; ++player) {
        for (uint32_t k = 0; k < 4; ++k)
            word(rdram(), boot::c_button_words + 16 * player + 4 * k) = 1u << (8 + 4 * player + k);
    }
    // Port 0 plays for player 1 and holds start and C-left; port 1 for
    // player 0 with C-down and C-right; port 2 holds start but is in error;
    // port 3 (player 3) holds start and C-up.
    console.call(func_80000D0C, {0, 1});
    console.call(func_80000D0C, {1, 0});
    set_pad(0, {0x1002, 0, 0, 0});
    set_pad(1, {0x0005, 0, 0, 0});
    set_pad(2, {0x1000, 0, 0, 8});
    set_pad(3, {0x1008, 0, 0, 0});
    // In order these are player 1's word 1, player 0's words 0 and 3, and player 3's word 2. The
    // start bits are 1 << player, not 1 << port, so port 0 sets 0x2 and port 3 sets 0x8. Port 2
    // adds nothing because of its error, and the total is 0x40290A.
    const uint32_t c_words = (1u << (8 + 4 + 1)) | (1u << 8) | (1u << (8 + 3)) | (1u << (8 + 12 + 2));
    EXPECT_EQ(console.call(func_80000EA8), c_words | 0x2 | 0x8);
    set_pad(1, {0x1000, 0, 0, 0});
    // Start on port 1 now adds bit 0 for player 0.
    EXPECT_EQ(console.call(func_80000EA8) & 0xF, 0x3u | 0x8);
}

struct DeviceCase {
    const char* name;
    uint32_t device;
    uint32_t command;
    // The values index the answers array in the test below, so the two orders must stay the same.
    enum { nothing, zero, summary, players_01, players_23 } writes;
};

void PrintTo(const DeviceCase& test, std::ostream* out) { *out << test.name; }

class Device : public InputDecoding, public testing::WithParamInterface<DeviceCase> {};

TEST_P(Device, CommandsAnswerThroughTheArgumentWord) {
    const DeviceCase& test = GetParam();
    set_pad(0, {0x1001, 60, 60, 0});
    word(rdram(), boot::c_button_words) = 0x400;
    // The expected words come from calling the routines directly, so this test checks only which
    // result a command selects. Pad 0 alone has input, which keeps the two player pairs apart.
    const uint32_t answers[] = {untouched, 0, console.call(func_80000EA8), console.call(func_80000D6C),
                                console.call(func_80000E08)};
    word(rdram(), out) = untouched;
    // The entry returns 0 for every case, including unknown devices and commands. Only the word at
    // the given address shows whether a command answered.
    EXPECT_EQ(console.call(func_80001770, {test.device, test.command, out}), 0u);
    EXPECT_EQ(word(rdram(), out), answers[test.writes]);
}

// The device and the command must both be known: command 0x6901 answers on device 4 but leaves the
// word alone on device 6. Numbers inside a device's range may also leave it alone, as 0x6906 and
// 0x7408 do, so writing zero and writing nothing are kept as separate outcomes.
INSTANTIATE_TEST_SUITE_P(Cases, Device,
                         testing::Values(DeviceCase{"input_nothing", 4, 0x6900, DeviceCase::zero},
                                         DeviceCase{"input_summary", 4, 0x6901, DeviceCase::summary},
                                         DeviceCase{"input_players_01", 4, 0x6902, DeviceCase::players_01},
                                         DeviceCase{"input_players_23", 4, 0x6903, DeviceCase::players_23},
                                         DeviceCase{"input_0x6905_writes_zero", 4, 0x6905, DeviceCase::zero},
                                         DeviceCase{"input_0x6906_leaves_the_word", 4, 0x6906, DeviceCase::nothing},
                                         DeviceCase{"input_0x690F_leaves_the_word", 4, 0x690F, DeviceCase::nothing},
                                         DeviceCase{"input_0x6910_writes_zero", 4, 0x6910, DeviceCase::zero},
                                         DeviceCase{"input_past_the_table", 4, 0x6912, DeviceCase::nothing},
                                         DeviceCase{"input_before_the_table", 4, 0x68FF, DeviceCase::nothing},
                                         DeviceCase{"spare_0x7404_writes_zero", 5, 0x7404, DeviceCase::zero},
                                         DeviceCase{"spare_0x7407_writes_zero", 5, 0x7407, DeviceCase::zero},
                                         DeviceCase{"spare_0x7408_leaves_the_word", 5, 0x7408, DeviceCase::nothing},
                                         DeviceCase{"spare_0x7414_is_outside", 5, 0x7414, DeviceCase::nothing},
                                         DeviceCase{"system_0x6301_writes_zero", 3, 0x6301, DeviceCase::zero},
                                         DeviceCase{"unknown_device", 6, 0x6901, DeviceCase::nothing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputDecoding, SystemDeviceStoresItsValue) {
    // For this command the third argument is the value itself and not the address of an answer
    // word.
    console.call(func_80001770, {3, 0x6300, 0x1234});
    EXPECT_EQ(word(rdram(), boot::device_value), 0x1234u);
}

} // namespace
