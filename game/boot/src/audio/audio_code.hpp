// What the audio library's routines share beyond library_code.hpp: signed
// halfwords, the console's address conversion, and the native forms of the
// heap, list and copy routines that the other routines call. The routines
// its records hold are called with the prelude's call_routine.
#pragma once

#include "../library_code.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>
#include <boot/music_player.hpp>

#include <cstdint>

namespace boot::audio {

inline int16_t read_s16(uint8_t* rdram, uint32_t address) { return static_cast<int16_t>(half(rdram, address)); }
inline void write_s16(uint8_t* rdram, uint32_t address, int32_t value) {
    half(rdram, address) = static_cast<uint16_t>(value);
}

// The physical form of a console address, as every RAM address in an audio
// command is given.
inline uint32_t physical(uint8_t* rdram, dideve_context* ctx, uint32_t address) {
    ctx->r4 = sign_extend(address);
    osVirtualToPhysical_dideve(rdram, ctx);
    return low(ctx->r2);
}

// alHeapDBAlloc: count × size bytes rounded up to 16, or 0 when they do not
// fit.
uint32_t heap_allocate(uint8_t* rdram, uint32_t heap_record, uint32_t count, uint32_t size);
// __MusIntMemMalloc: from the audio heap.
uint32_t music_allocate(uint8_t* rdram, uint32_t size);
// alLink and alUnlink.
void link_after(uint8_t* rdram, uint32_t link, uint32_t after);
void unlink(uint8_t* rdram, uint32_t link);
// A synthesizer's free parameter events, linked through their first words
// from the word at `pool`: the first with its next cleared (0 when none),
// and one given back at the front.
uint32_t take_event(uint8_t* rdram, uint32_t pool);
void give_back_event(uint8_t* rdram, uint32_t pool, uint32_t event_record);

} // namespace boot::audio
