// The audio manager's records by their byte offsets in console RAM: its
// configuration, the output buffers, the scheduler client and routine
// table, the task descriptor and the sample DMA buffers.
#pragma once

#include <cstdint>

#include <boot/audio_names.hpp>

namespace boot::audio {

namespace audio_config {
inline constexpr uint32_t control_flags = 0x00;
inline constexpr uint32_t voices = 0x04;
inline constexpr uint32_t scheduler = 0x08;
inline constexpr uint32_t priority = 0x0C;
inline constexpr uint32_t heap_base = 0x10;
inline constexpr uint32_t heap_length = 0x14;
inline constexpr uint32_t pointer_bank = 0x18;
inline constexpr uint32_t wave_bank = 0x1C;
inline constexpr uint32_t effect_bank = 0x20;
inline constexpr uint32_t queue_length = 0x24;
inline constexpr uint32_t events = 0x28;
inline constexpr uint32_t output_rate = 0x2C;
inline constexpr uint32_t command_capacity = 0x30;
inline constexpr uint32_t retraces_per_frame = 0x34;
inline constexpr uint32_t dma_buffers = 0x38;
inline constexpr uint32_t dma_buffer_bytes = 0x3C;
inline constexpr uint32_t second_cartridge = 0x40;
inline constexpr uint32_t size = 0x44;
} // namespace audio_config

namespace out_buffer {
inline constexpr uint32_t address = 0x00;
inline constexpr uint32_t samples = 0x04;
inline constexpr uint32_t size = 8;
inline constexpr uint32_t count = 3;
} // namespace out_buffer

namespace sched_table {
inline constexpr uint32_t install = 0x00;
inline constexpr uint32_t wait = 0x04;
inline constexpr uint32_t run_task = 0x08;
} // namespace sched_table

namespace sched_client {
inline constexpr uint32_t link = 0x00; // next client, queue
inline constexpr uint32_t retrace_queue = 0x08;
inline constexpr uint32_t retrace_messages = 0x20;
inline constexpr uint32_t done_queue = 0x30;
inline constexpr uint32_t done_messages = 0x48;
inline constexpr uint32_t size = 88;
inline constexpr uint32_t queue_slots = 4;
} // namespace sched_client

namespace task_desc {
inline constexpr uint32_t list = 0x00;
inline constexpr uint32_t list_bytes = 0x04;
inline constexpr uint32_t microcode = 0x08;
inline constexpr uint32_t microcode_data = 0x0C;
inline constexpr uint32_t size = 16;
} // namespace task_desc

namespace dma_buffer {
inline constexpr uint32_t previous = 0x00;
inline constexpr uint32_t next = 0x04;
inline constexpr uint32_t age = 0x08;
inline constexpr uint32_t source = 0x0C; // 0xFFFFFFFF while empty
inline constexpr uint32_t buffer = 0x10;
inline constexpr uint32_t size = 20;
inline constexpr uint32_t fresh_age = 2;
} // namespace dma_buffer

namespace dma_request {
inline constexpr uint32_t priority = 0x02; // byte
inline constexpr uint32_t reply_queue = 0x04;
inline constexpr uint32_t destination = 0x08;
inline constexpr uint32_t source = 0x0C;
inline constexpr uint32_t length = 0x10;
inline constexpr uint32_t size = 24;
inline constexpr uint32_t per_buffer = 2;
} // namespace dma_request

inline constexpr uint32_t message_queue_size = 24;

} // namespace boot::audio
