/*
 * Prepares a console in which a test can open a drop-down, work it and hear its sounds. The
 * constructor resets the fakes and plants pictures, strings, timing and sound banks; start() then
 * creates the process, and input() moves it on by frames. cues() turns the effects the audio fake
 * noted back into banks, by the effect file addresses that plant_banks gave out.
 */
#include "dropdown_scene.hpp"

#include "audio_fakes.hpp"
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "menu_fakes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <map>
#include <utility>

namespace dropdown_test {

namespace {

using dideve::memory::word;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t option_id = 0x6711;
constexpr uint32_t label_formats[] = {0x802AC0BC, 0x802AC0C8, 0x802AC0D4};

// The banks' names where the game names them, their records in the main
// segment's bank list and their effect files.
struct BankPlace {
    uint32_t name;
    const char* text;
};
// The order counts: a bank's index here is its slot, which cues() casts to Bank and describe()
// uses to pick a name.
constexpr BankPlace bank_places[] = {{0x802BE4A0, "menu"}, {0x802AC104, "fx"}, {0x802AC10C, "crowd"}};
constexpr uint32_t bank_records = 0x806F5000;
constexpr uint32_t effect_files = 0x806F5200;
constexpr uint32_t effects_per_bank = 0x100;

// Each slot has an address of its own, 0x10 apart, which is how cues() tells the banks apart: slot
// 2 is at 0x806F5220.
uint32_t effect_file(uint32_t slot) { return effect_files + 0x10 * slot; }

void plant_banks(velmor_test::ConsoleView& ram) {
    uint8_t* rdram = ram.rdram();
    uint32_t previous = 0;
    // Each record is linked behind the previous one, and the first becomes the list head, so the
    // list runs menu, fx, crowd.
    for (uint32_t slot = 0; slot < 3; ++slot) {
        ram.write_string(bank_places[slot].name, bank_places[slot].text);
        const uint32_t record = bank_records + main_segment::sound_bank::size * slot;
        ram.write_string(record + main_segment::sound_bank::name, bank_places[slot].text);
        word(rdram, record + main_segment::sound_bank::handle) = slot;
        word(rdram, record + main_segment::sound_bank::prev) = previous;
        if (previous != 0)
            word(rdram, previous + main_segment::sound_bank::next) = record;
        else
            word(rdram, main_segment::sound_banks) = record;
        previous = record;
        // The sound layer's slot: in use, with an effect bank of 256 effects.
        word(rdram, boot::bank_table + 20 * slot) = 1;
        word(rdram, boot::bank_table + 20 * slot + 4) = effect_file(slot);
        word(rdram, effect_file(slot) + 4) = effects_per_bank;
    }
}

} // namespace

// Gives text such as "menu cue 3 volume 100", so that a failed comparison can be read.
std::string describe(const Cue& cue) {
    static const char* const names[] = {"menu", "effects preview", "third preview"};
    return std::string(names[static_cast<int>(cue.bank)]) + " cue " + std::to_string(cue.cue) + " volume " +
           std::to_string(cue.volume);
}

DropDownConsole::DropDownConsole(std::vector<menu_test::Picture> pictures, std::vector<dideve_func_t*> test_functions)
    : console(std::move(test_functions)) {
    boot_test::reset_fakes();
    boot_test::reset_audio();
    engine_test::reset_engine();
    menu_test::reset_menu();
    // These pictures join the caller's own, so they have to be added before plant_menu_data takes
    // the list.
    for (uint32_t image : {0x0A000058u, 0x0A00058Eu, 0x0A00058Fu, 0x0A0002F2u, 0x0A0002F3u})
        pictures.push_back({image, 16, 8});
    menu_test::plant_menu_data(console, pictures);
    ram().write_string(process_name, "TEST");
    // One tick a frame at 60 ticks a second: 30 frames make half a second.
    ram().write_word(boot::ticks_per_frame, 1);
    ram().write_word(boot::tick_rate, 60);
    // Size and colour go through escape codes; the rest is the string.
    for (uint32_t format : label_formats)
        ram().write_string(format, "\x1b%dc\x1b%dc%s");
    plant_banks(ram());
    ram().write_word(boot::effects_level, 100);
    ram().write_word(boot::category5_level, 100);
    // Comes last, when the planted data is in place.
    console.call(func_8025A19C);
}

DropDownConsole::~DropDownConsole() = default;

// Four arguments go in registers and three more follow in the second list. The casts keep the bits
// of the signed strip position.
void DropDownConsole::start(main_test::Scheduler& scheduler, uint32_t entry) {
    scheduler.call(func_802740D4, {process_name, option_id, entry, player},
                   {static_cast<uint32_t>(strip_x), static_cast<uint32_t>(strip_y), 0});
    word(rdram(), 0x8028BD40) = 1; // as the strip sets it after the start
}

// The buttons count as pressed for the first frame, while the direction is held for all of them:
// with 5 frames, one has both and four the direction alone. The direction stays set on return, so
// letting go takes another call with 0.
void DropDownConsole::input(main_test::Scheduler& scheduler, uint32_t direction, uint32_t pressed, uint32_t frames) {
    menu_test::set_switches(rdram(), input_port, direction, pressed);
    menu_test::frames(scheduler, 1);
    menu_test::set_switches(rdram(), input_port, direction, 0);
    if (frames > 1)
        menu_test::frames(scheduler, frames - 1);
}

std::vector<Cue> DropDownConsole::cues() {
    std::vector<Cue> found;
    for (const boot_test::EffectStart& start : boot_test::audio().effects) {
        uint32_t slot = 0;
        while (slot < 3 && effect_file(slot) != start.effect_bank)
            ++slot;
        found.push_back({static_cast<Bank>(slot), start.effect, start.volume});
    }
    // Cleared so that each call reports just the cues since the last one.
    boot_test::audio().effects.clear();
    return found;
}

uint32_t DropDownConsole::string(const std::string& text) {
    const uint32_t address = next_string_;
    ram().write_string(address, text);
    // Moves on by the text and its closing zero, rounded up to a multiple of 4: "abc" takes 4
    // bytes, "abcd" takes 8. Earlier strings therefore stay intact.
    next_string_ += (static_cast<uint32_t>(text.size()) + 4) & ~3u;
    return address;
}

} // namespace dropdown_test
