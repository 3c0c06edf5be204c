/*
 * Builds the one-line summary of a pak image that the log lines print. `describe_plain` makes one
 * part for each stub and passes them to `describe_rest`, which walks the notes, adds the game's
 * own seasons and the names of other notes, and joins the parts with "; ". Both must work on the
 * same image, because a stub refers to its note by position in the list that `notes` returns.
 */
#include <saves/pak_image.hpp>

namespace quarn::pakimg {
namespace {

// The end of the fourth slot: 0xF00 + 4 * 0x774 = 0x2CD0. `own_seasons` relies on its caller
// having tested this size before it looks up pages.
constexpr size_t season_note_size = 0x2CD0;
constexpr size_t slot_start = 0xF00;
constexpr size_t slot_size = 0x774;

bool has_stub(const std::vector<Stub>& stubs, int note, int slot) {
    for (const Stub& stub : stubs)
        if (stub.note == note && stub.slot == slot)
            return true;
    return false;
}

// Slots of the game's own season mode: no stub there and a first byte other
// than 0xFF.
int own_seasons(const uint8_t* image, const Note& note, int position, const std::vector<Stub>& stubs) {
    int count = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const size_t logical = slot_start + slot_size * slot;
        // A note's pages may lie anywhere in the image, so a logical position goes through the
        // page list. Slot 3 starts at 0x255C, which is byte 0x5C of the note's page at index 37.
        const size_t offset = note.pages[logical / page_size] + logical % page_size;
        if (!has_stub(stubs, position, slot) && image[offset] != 0xFF)
            ++count;
    }
    return count;
}

} // namespace

// Weeks count from 0: 0 gives "week 1", 17 gives "week 18", 18 to 21 are the playoffs.
std::string week_text(uint8_t week) {
    if (week >= 22)
        return "season over";
    if (week >= 18)
        return "playoffs";
    return "week " + std::to_string(week + 1);
}

std::string describe_rest(const uint8_t* image, const std::vector<Stub>& stubs, std::vector<std::string> parts) {
    const std::vector<Note> all = notes(image);
    if (all.empty())
        return "Empty pak";
    for (size_t n = 0; n < all.size(); ++n) {
        const Note& note = all[n];
        if (note.name.size() >= 5 && note.name.find("QUARN") != std::string::npos &&
            note.pages.size() * page_size >= season_note_size) {
            const int count = own_seasons(image, note, static_cast<int>(n), stubs);
            if (count >= 1)
                parts.push_back(std::to_string(count) + (count == 1 ? " season" : " seasons"));
        } else {
            parts.push_back(note.name.empty() ? "Another game's save" : note.name);
        }
    }
    if (parts.empty())
        return "No seasons";
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

std::string describe_plain(const uint8_t* image) {
    const std::vector<Stub> found = stubs(image);
    std::vector<std::string> parts;
    for (const Stub& stub : found)
        parts.push_back("Season, " + week_text(stub.week));
    return describe_rest(image, found, std::move(parts));
}

} // namespace quarn::pakimg
