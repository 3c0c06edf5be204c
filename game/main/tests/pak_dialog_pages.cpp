/*
 * Sets the dialog's message lines to short words in game memory and notes the first line of each
 * new page a player's dialog shows. `plant` has to come first, because it also sets the text owner
 * by which `look` finds the texts.
 */
#include "pak_dialog_pages.hpp"

#include "menu_scene.hpp"

#include <utility>

namespace pak_dialog_test {

namespace {

constexpr uint32_t text_owners = 0x802943D0;

uint32_t owner_of(uint32_t player) { return 0x7100 + player; }

} // namespace

void plant(velmor_test::ConsoleView& ram, uint32_t player) {
    const std::pair<uint32_t, const char*> messages[] = {
        {0x802AC7E4, "PAK"},   {0x802AC7F8, "GONE"},  {0x802ACACC, "PICK"},  {0x802ACAE0, "RETRY"},
        {0x802ACAF0, "GO ON"}, {0x802ACB80, "OTHER"}, {0x802ACB98, "IN"},    {0x802ACBB0, "USE"},
        {0x802ACBC4, "NOFIL"}, {0x802ACBD8, "MAKE"},  {0x802ACC24, "FULL"},  {0x802ACC34, "MNG"},
        {0x802ACBE8, "MAKIN"}, {0x802ACBFC, "WAIT"},  {0x802ACC10, "MADE?"}, {0x802ACB5C, "OK"},
        {0x802ACB70, "FAIL"}};
    for (const auto& [address, text] : messages)
        ram.write_string(address, std::string("\x1b%dc\x1b%dc") + text);
    ram.write_word(text_owners + 4 * player, owner_of(player));
}

void Pages::look(uint8_t* rdram, uint32_t pressed) {
    const auto texts = menu_test::texts_of(rdram, owner_of(player_));
    const std::string first = texts.empty() ? std::string() : texts.front().string;
    if (!first.empty() && (first != showing_ || pressed != 0))
        seen.push_back(first);
    // An empty screen is remembered too, so the same page counts as new once the dialog has closed
    // and opened again.
    showing_ = first;
}

} // namespace pak_dialog_test
