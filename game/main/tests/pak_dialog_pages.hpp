// What a screen's tests see of the Controller Pak status dialog when the
// dialog itself runs: the first line of each page it shows, with the
// dialog's lines in the game's data set to short words by what they say
// ("PAK" a missing pak, "OTHER" another pak, "NOFIL" no game file, "MAKIN"
// and "MADE?" the file being made and the outcome, "FULL" a full pak).
#pragma once

#include <velmor_test/console_ram.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace pak_dialog_test {

// The message lines, and the text owner of `player`'s dialog.
void plant(velmor_test::ConsoleView& ram, uint32_t player);

// The pages the dialog of one player has shown, each noted when a look
// finds it new: another page, or any page after the player pressed a
// button (a dialog opened again by the answer shows the same page anew).
class Pages {
public:
    explicit Pages(uint32_t player) : player_(player) {}
    void look(uint8_t* rdram, uint32_t pressed);
    void clear() { seen.clear(), showing_.clear(); }
    std::vector<std::string> seen;

private:
    uint32_t player_;
    std::string showing_;
};

} // namespace pak_dialog_test
