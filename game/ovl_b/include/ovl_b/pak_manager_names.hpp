// The Controller Pak manager's words: the texts, lists and places of its
// pages, in the front-end overlay's data.
#pragma once

#include <cstdint>

namespace ovl_b {

// One page of a pak's note list.
inline constexpr uint32_t header_format = 0x8033928C;
inline constexpr uint32_t page_format = 0x8033929C;
inline constexpr uint32_t list_page_number_format = 0x803392BC;
inline constexpr uint32_t note_name_format = 0x803392C8;
inline constexpr uint32_t free_entry_format = 0x803392D8;
inline constexpr uint32_t free_pages_format = 0x803392EC;

// The Controller Pak manager's shell.
inline constexpr uint32_t picker_name = 0x80339230;
inline constexpr uint32_t manager_shell_title_format = 0x803391C8;
inline constexpr uint32_t player_format = 0x803391E4;
inline constexpr uint32_t hint_format = 0x80339204;

// What the Controller Pak manager's routines share.
namespace pak_manager {
// Bit 0 while the port picker runs, bit 1 while the note list runs.
inline constexpr uint32_t screen_flags = 0x8032E000;
inline constexpr uint32_t status_drawn = 0x8032E004;
inline constexpr uint32_t confirmed = 0x8032E008;
inline constexpr uint32_t screen_block = 0x8033B680;
} // namespace pak_manager
namespace pak_manager {
// The four ports' cursor images; the note list's cursor is the first.
inline constexpr uint32_t cursor_images = 0x8032DFC0;
// A one-digit number: the notes' and the ports' numbers.
inline constexpr uint32_t short_number_format = 0x803392B0;
} // namespace pak_manager
namespace pak_manager {
// The banner process and the note list run under the screen's process id.
inline constexpr uint32_t banner_name = 0x8033923C;
} // namespace pak_manager

// The port picker.
inline constexpr uint32_t port_images = 0x8032DFB0; // four image ids
inline constexpr uint32_t port_places = 0x8032DFD0; // x, y, z of each port
inline constexpr uint32_t port_picker_list_name = 0x80339260;
inline constexpr uint32_t list_entry = 0x802FAD4C;

// The status of the port the picker shows.
inline constexpr uint32_t no_controller_format = 0x80339304;
inline constexpr uint32_t pak_format = 0x80339354;
inline constexpr uint32_t pak_count_format = 0x80339374;
inline constexpr uint32_t pak_free_format = 0x8033938C;
inline constexpr uint32_t other_pak_format = 0x803393D4;

} // namespace ovl_b
