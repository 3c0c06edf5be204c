/*
 * Plants what the menus read (fonts, pictures, formats and switch words) in console RAM, steps the
 * game by whole frames, and reads the scene back by walking the game's own linked lists. A test
 * plants the data first, calls frames() from a run's script and then reads texts or sprites. What
 * the readers return are copies, which do not follow later frames.
 */
#include "menu_scene.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <divederirid/message_queues.hpp>

#include <map>
#include <utility>

namespace menu_test {

namespace {

using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
namespace descriptor = main_segment::font_descriptor;

constexpr uint32_t small_font = 4;
constexpr uint32_t small_font_descriptor = 0x806F2000;
constexpr uint32_t sheet_image = 0x0A000700;
constexpr uint32_t glyph_count = 0x60;

// A sprite keeps its image id less this base.
constexpr uint32_t sprite_image_base = 0x09FFFFFF;

// Ids count from 1 and the file table from 0; the masked part of an id must not be 0, or the entry
// wraps round to 0xFFFFFFFF.
uint32_t image_entry(uint32_t id) { return (id & main_segment::image_entry_mask) - 1; }

void plant_font(uint8_t* rdram, uint32_t address) {
    // The last index, not the count: 0x5F, which with the first code 0x20 covers the codes 0x20 to
    // 0x7F.
    word(rdram, address + descriptor::highest_glyph) = glyph_count - 1;
    word(rdram, address + descriptor::first_code) = 0x20;
    word(rdram, address + descriptor::line_height) = 12;
    // A space is as wide as any glyph, so at scale 1 a text takes 6 for each character: 30 for
    // five.
    word(rdram, address + descriptor::space_advance) = glyph_width;
    word(rdram, address + descriptor::letter_spacing) = 0;
    word(rdram, address + descriptor::sheet_image) = sheet_image;
    word(rdram, address + descriptor::magic) = descriptor::magic_value;
    for (uint32_t i = 0; i < glyph_count; ++i)
        byte(rdram, address + descriptor::glyph_widths + i) = glyph_width;
}

} // namespace

// Pictures are filed by entry, so of two with the same entry the later one counts.
void start_pictures(main_test::MainConsole& console, std::vector<Picture> pictures) {
    std::map<uint32_t, boot_test::ImageFile> files;
    for (const Picture& picture : pictures)
        files[image_entry(picture.id)] = {.format = 24, .width = picture.width, .height = picture.height};
    console.start_image_files(files);
}

void write_string(main_test::MainConsole& console, uint32_t address, const std::string& text) {
    console.ram().write_string(address, text);
}

void plant_menu_data(main_test::MainConsole& console, std::vector<Picture> pictures) {
    uint8_t* rdram = console.rdram();
    // The sheet has to go in with the test's pictures, for the file system is started once with
    // the full set. Being last, it wins over a picture of the test's at the same entry.
    pictures.push_back({sheet_image, 256, 64});
    start_pictures(console, std::move(pictures));
    for (uint32_t address : main_segment::menu_font::descriptors)
        plant_font(rdram, address);
    // Font 4 is not among the menu descriptors; it gets a place of its own in free RAM and is then
    // made known to the game by address and number.
    plant_font(rdram, small_font_descriptor);
    console.call_on_console_thread(func_80279100, {small_font_descriptor, small_font});
    single(rdram, main_segment::text_scale_x) = 1.0f;
    single(rdram, main_segment::text_scale_y) = 1.0f;
    console.ram().write_string(main_segment::star_format, "%d");
    console.ram().write_string(main_segment::percent_text, "%");
    // Size and colour go through escape codes; only the string is seen.
    console.ram().write_string(main_segment::caption_format, "\x1b%dc\x1b%dc%s");
    // No switch held or pressed on any port (the held word is inverted).
    word(rdram, main_segment::player_current) = 0xFFFFFFFF;
    word(rdram, main_segment::player_presses) = 0;
}

// Each port has one byte of both words, port 0 the lowest: the direction in bits 0 to 3 of the
// held word, the buttons in bits 4 to 6 of the other. Port 1 with direction 3 and buttons 2, from
// the planted state, gives 0xFFFFFCFF held and 0x2000 pressed.
void set_switches(uint8_t* rdram, uint32_t port, uint32_t direction, uint32_t pressed) {
    const uint32_t shift = 8 * (port & 3);
    // Turned upright to replace the port's four bits, then inverted again when stored.
    const uint32_t held = (~word(rdram, main_segment::player_current) & ~(0xFu << shift)) | (direction & 0xF) << shift;
    word(rdram, main_segment::player_current) = ~held;
    word(rdram, main_segment::player_presses) =
        (word(rdram, main_segment::player_presses) & ~(0x70u << shift)) | (pressed & 7) << (shift + 4);
}

void frames(main_test::Scheduler& scheduler, uint32_t count) {
    // Each round ends with the submitted queue empty and no picture in flight, so the next retrace
    // starts from the same state.
    for (uint32_t i = 0; i < count; ++i) {
        // The poll comes on every second retrace; with the toggle clear it
        // skips this one, and the test's pads are the planted words.
        word(scheduler.rdram(), main_segment::retrace_toggle) = 0;
        // The dispatcher's pass is over when this returns, so the pictures it built are there for
        // the loops below to clear.
        scheduler.retrace();
        // The scheduler takes the built pictures off its queue.
        while (osRecvMesg(scheduler.rdram(), static_cast<int32_t>(main_test::submitted_frames_queue), 0,
                          OS_MESG_NOBLOCK) == 0) {
        }
        // Pictures in flight are reported done; with the display off there
        // are none.
        while (static_cast<int32_t>(word(scheduler.rdram(), boot::frames_in_flight)) > 0)
            scheduler.frame_done();
    }
}

// Picks one owner's texts out of the list of all texts; none found gives an empty vector.
std::vector<Text> texts_of(uint8_t* rdram, uint32_t owner) {
    std::vector<Text> found;
    for (uint32_t at = word(rdram, main_segment::text_list); at != 0; at = word(rdram, at + main_segment::text::next)) {
        if (word(rdram, at + main_segment::text::owner) != owner)
            continue;
        Text text;
        // The inner loop stops on the code's letter and the outer step passes over it: ESC "12c"
        // ESC "5c" "OK" comes out as "OK".
        for (uint32_t i = 0; byte(rdram, at + main_segment::text::string + i) != 0; ++i) {
            const auto character = static_cast<char>(byte(rdram, at + main_segment::text::string + i));
            if (character != '\x1b') {
                text.string += character;
                continue;
            }
            // ESC, a value and the code's letter.
            for (++i;
                 std::string("0123456789;-")
                     .find(static_cast<char>(byte(rdram, at + main_segment::text::string + i))) != std::string::npos;
                 ++i) {
            }
        }
        // A text record keeps its state in the layout of the game's text globals from text_x on,
        // so the distance between two globals is the offset of the field here.
        const uint32_t state = at + main_segment::text::state;
        text.x = single(rdram, state + (main_segment::text_x - main_segment::text_x));
        text.y = single(rdram, state + (main_segment::text_y - main_segment::text_x));
        text.z = single(rdram, state + (main_segment::text_z - main_segment::text_x));
        text.colour = word(rdram, state + (main_segment::text_colour - main_segment::text_x));
        // The game's own lookup finds the sprite of a text: the record goes in through r4 and the
        // sprite, or 0, comes back in r2.
        dideve_context ctx{};
        ctx.r4 = at;
        func_8027A960(rdram, &ctx);
        text.sprite = static_cast<uint32_t>(ctx.r2);
        // The flag sits on the sprite's node, two links away. The test for 0 has to come first; a
        // text without a sprite counts as not hidden.
        text.hidden =
            text.sprite != 0 &&
            (word(rdram, word(rdram, text.sprite + main_segment::sprite::node) + main_segment::sprite_node::flags) &
             main_segment::sprite_node::hidden) != 0;
        found.insert(found.begin(), text); // the list has the newest first
    }
    return found;
}

// Sees only the sprites on this one foreground list and, unlike texts_of, returns them in list
// order.
std::vector<Sprite> sprites_tagged(uint8_t* rdram, uint32_t tag) {
    std::vector<Sprite> found;
    for (uint32_t at = word(rdram, boot::foreground_list_2); at != 0;
         at = word(rdram, at + main_segment::sprite_node::next)) {
        const uint32_t record = word(rdram, at + main_segment::sprite_node::record);
        // The tag, position and image are on the sprite's record, while the link and the hidden
        // flag are on the list node.
        if (word(rdram, record + main_segment::sprite::tag) != tag)
            continue;
        // Adding the base gives back the id the test knows: a sprite made from 0x0A000700 keeps
        // 0x701.
        found.push_back(
            {record, single(rdram, record + main_segment::sprite::x), single(rdram, record + main_segment::sprite::y),
             single(rdram, record + main_segment::sprite::z),
             word(rdram, record + main_segment::sprite::source_id) + sprite_image_base,
             (word(rdram, at + main_segment::sprite_node::flags) & main_segment::sprite_node::hidden) != 0});
    }
    return found;
}

} // namespace menu_test
