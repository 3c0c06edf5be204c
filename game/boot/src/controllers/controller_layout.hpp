// The controller thread's records: pad and status records, the request
// record posted to the thread, the pak file descriptor and the directory
// snapshot entries; the port flags and the pak library's result codes the
// game reacts to.
#pragma once

#include <boot/names.hpp>

#include <cstdint>

namespace boot::cont {

inline constexpr uint32_t ports = 4;

// Pad record (6 bytes a port) and status record (4 bytes a port).
inline constexpr uint32_t pad_bytes = 6;
inline constexpr uint32_t pad_buttons = 0x0; // u16
inline constexpr uint32_t pad_stick_x = 0x2; // s8
inline constexpr uint32_t pad_stick_y = 0x3; // s8
inline constexpr uint32_t pad_error = 0x4;   // u8
inline constexpr uint32_t status_bytes = 4;
inline constexpr uint32_t status_type = 0x0;  // u16
inline constexpr uint32_t status_slot = 0x2;  // u8
inline constexpr uint32_t status_error = 0x3; // u8
inline constexpr uint16_t type_standard = 0x0004;
inline constexpr uint8_t slot_occupied = 0x01;

// Port flags.
inline constexpr uint8_t flag_controller = 0x01;
inline constexpr uint8_t flag_pak = 0x02;
inline constexpr uint8_t flag_rumble = 0x04;

// Request record, posted to the controller thread.
inline constexpr uint32_t request_code = 0x00;
inline constexpr uint32_t request_operation = 0x04;
inline constexpr uint32_t request_reply = 0x08; // the port for motor requests
inline constexpr uint32_t request_port = 0x0C;
inline constexpr uint32_t request_descriptor = 0x10;
inline constexpr uint32_t request_file = 0x14;
inline constexpr uint32_t request_buffer = 0x18;
inline constexpr uint32_t request_read_buffer = 0x1C;
inline constexpr uint32_t request_result = 0x28;
inline constexpr uint32_t motor_request_bytes = 12;

inline constexpr uint32_t code_read_pads = 1;
inline constexpr uint32_t code_motor_on = 2;
inline constexpr uint32_t code_motor_off = 3;
inline constexpr uint32_t code_pak = 4;

// Pak operations by request sub-code.
inline constexpr uint32_t operation_scan = 1;
inline constexpr uint32_t operation_read = 2;
inline constexpr uint32_t operation_write = 3;
inline constexpr uint32_t operation_delete = 4;
inline constexpr uint32_t operation_create = 5;
inline constexpr uint32_t operation_init = 6;
inline constexpr uint32_t operation_repair = 7;
inline constexpr uint32_t operation_probe = 8;
inline constexpr uint32_t operation_find = 9;
inline constexpr uint32_t operation_rumble_probe = 10;

// File descriptor, shaped like the pak library's file-state record.
inline constexpr uint32_t file_size = 0x00;
inline constexpr uint32_t file_game_code = 0x04;
inline constexpr uint32_t file_company = 0x08; // u16
inline constexpr uint32_t file_extension = 0x0A;
inline constexpr uint32_t file_name = 0x0E;
inline constexpr uint32_t file_name_bytes = 16;
inline constexpr uint32_t file_state_bytes = 30;

// Directory snapshot entries.
inline constexpr uint32_t directory_entries = 16;
inline constexpr uint32_t entry_bytes = 52;
inline constexpr uint32_t entry_text = 22;
inline constexpr uint32_t entry_file = 0x2C;
inline constexpr uint32_t entry_size = 0x30;

// Pak library results the game treats apart.
inline constexpr uint32_t pak_new_pak = 10;    // a usable pak
inline constexpr uint32_t pak_id_damaged = 11; // look for the game's file
inline constexpr uint32_t pak_no_file = 5;
inline constexpr uint32_t pak_inconsistent = 3; // run the checker
inline constexpr uint32_t pak_no_directory = 2;
inline constexpr uint32_t pak_directory_full = 7;
inline constexpr uint32_t pak_file_exists = 8;
inline constexpr uint32_t pak_pak_full = 9;

// Transfers are whole 256-byte pages.
inline uint32_t padded_size(uint32_t size) { return (size + 255) & ~255u; }

inline uint32_t pak_record(uint32_t port) { return pak_records + pak_record_bytes * port; }
inline uint32_t request_queue(uint32_t port) { return port_request_queues + 24 * port; }
inline uint32_t reply_queue(uint32_t port) { return port_reply_queues + 24 * port; }
inline uint32_t pad(uint32_t port) { return pad_records + pad_bytes * port; }
inline uint32_t status(uint32_t port) { return controller_status + status_bytes * port; }

} // namespace boot::cont
