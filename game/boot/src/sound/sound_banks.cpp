// Sound banks: three files of the file system each (sample pointers, wave
// data left in the ROM, effects), kept in a table of 16 with reference
// counts and identified by where their wave data lies.
#include "sound_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// The bank loader's frame: the three names, the three open files, the slot,
// the identity and the name buffer.
constexpr uint32_t load_frame_size = 0x58; // the name buffer ends at 0x54
// Three words from 0x18 end at 0x24, where the files begin, and those end at 0x30, where the slot
// lies. Changing one offset means moving its neighbours.
constexpr uint32_t load_names = 0x18;      // three words: A, B, C
constexpr uint32_t load_files = 0x24;      // three words
constexpr uint32_t load_slot = 0x30;
constexpr uint32_t load_identity = 0x34;
constexpr uint32_t load_result = 0x38;
constexpr uint32_t load_name = 0x3C;

// The frames of release and unload: the slot.
constexpr uint32_t slot_frame_size = 0x20;
constexpr uint32_t frame_slot = 0x18;

// These numbers index the names, the open files and the suffixes alike, so the three must keep the
// same order. File 2 has its name at 0x20, its record at 0x2C and the third suffix.
constexpr uint32_t pointer_file = 0;
constexpr uint32_t wave_file = 1;
constexpr uint32_t effect_file = 2;
constexpr uint32_t suffixes[] = {pointer_bank_suffix, wave_data_suffix, effect_bank_suffix};

// Arguments of the open of one of the bank's files by its built name.
void set_open_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t file) {
    // The buffer lies in the load frame, so that frame must be open. There is only one buffer, and
    // each name overwrites the one before.
    const uint32_t buffer = low(ctx->r29) + load_name;
    sound::build_name(rdram, buffer, frame_word(rdram, ctx, load_names + 4 * file), suffixes[file]);
    set_arguments(ctx, buffer, bank_open_argument);
}

// Free entries are compared too. Release and unload set their identity to 0, so a freed bank is
// not found again by its old wave data.
uint32_t find_identity(uint8_t* rdram, uint32_t identity) {
    for (uint32_t slot = 0; slot < sound::banks; ++slot) {
        if (sound::bank_word(rdram, slot, sound::bank_identity) == identity)
            return slot;
    }
    return sound::no_slot;
}

// Returns the lowest slot without a pointer bank; that word alone marks an entry as free.
uint32_t first_free(uint8_t* rdram) {
    for (uint32_t slot = 0; slot < sound::banks; ++slot) {
        if (sound::bank_word(rdram, slot, sound::bank_pointer_bank) == 0)
            return slot;
    }
    return sound::no_slot;
}

// Every exit of the loader after open_frame goes through here, so the frame is closed exactly
// once. The result is passed by value, so it may come from the frame being closed.
void end_load(dideve_context* ctx, uint32_t result) {
    set_result(ctx, result);
    close_frame(ctx, load_frame_size);
}

uint32_t bank_slot(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, load_slot); }
// The slot is read from the frame at each use, so this works after any of the loader's calls, but
// only once load_slot has been set.
uint32_t& bank(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return sound::bank_word(rdram, bank_slot(rdram, ctx), offset);
}
// The file must have opened: its record address is used without a test for 0.
uint32_t file_length(uint8_t* rdram, dideve_context* ctx, uint32_t file) {
    return word(rdram, frame_word(rdram, ctx, load_files + 4 * file) + sound::file_length);
}

// The bank is ready: the player prepares it for its wave data.
void prepare_bank(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    // Sets the count and does not add to it: this is the first reference of a newly filled entry.
    // The bank's data and identity must be in place by now, as the calls below use them.
    sound::bank_word(rdram, slot, sound::bank_references) = 1;
    set_arguments(ctx, sound::bank_word(rdram, slot, sound::bank_pointer_bank),
                  sound::bank_word(rdram, slot, sound::bank_identity));
    func_800076B4(rdram, ctx);
    const uint32_t effect_bank = sound::bank_word(rdram, slot, sound::bank_effect_bank);
    if (effect_bank == 0)
        return;
    set_arguments(ctx, effect_bank);
    func_8000787C(rdram, ctx);
    // The effects are tied to this bank's own samples, which is why the pointer bank is prepared
    // first.
    set_arguments(ctx, effect_bank, sound::bank_word(rdram, slot, sound::bank_pointer_bank));
    MusFxBankSetPtrBank(rdram, ctx);
}

} // namespace

// a0, a1, a2 base names of the sample-pointer bank, the wave data and the
// effect bank → slot, or -1. A bank already loaded gains a reference.
extern "C" void func_80005318(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80005318, 0x80005318) {
        open_frame(ctx, load_frame_size);
        // The names are needed again after calls that reuse the argument registers, so they go
        // into the frame.
        frame_word(rdram, ctx, load_names + 4 * pointer_file) = low(ctx->r4);
        frame_word(rdram, ctx, load_names + 4 * wave_file) = low(ctx->r5);
        frame_word(rdram, ctx, load_names + 4 * effect_file) = low(ctx->r6);

        // The wave data is opened once just to learn its ROM start, and closed again before the
        // search. The early returns below therefore leave no file open.
        set_open_arguments(rdram, ctx, wave_file);
        QUARN_CALL(open_identity, func_80001C2C);
        if (low(ctx->r2) == 0)
            return end_load(ctx, sound::no_slot);
        frame_word(rdram, ctx, load_identity) = word(rdram, low(ctx->r2) + sound::file_rom_start);
        set_arguments(ctx, low(ctx->r2));
        QUARN_CALL(close_identity, func_80001D9C);
        {
            const uint32_t loaded = find_identity(rdram, frame_word(rdram, ctx, load_identity));
            if (loaded != sound::no_slot) {
                // Only the wave data decides the match. A call with the same wave data but another
                // effect name gets the bank already loaded, with its effects.
                sound::bank_word(rdram, loaded, sound::bank_references) += 1;
                return end_load(ctx, loaded);
            }
            // A slot is looked for only when no loaded bank matches, so a full table still accepts
            // further references to its banks.
            frame_word(rdram, ctx, load_slot) = first_free(rdram);
            if (bank_slot(rdram, ctx) == sound::no_slot)
                return end_load(ctx, sound::no_slot);
        }

        set_open_arguments(rdram, ctx, pointer_file);
        QUARN_CALL(open_pointer_bank, func_80001C2C);
        frame_word(rdram, ctx, load_files + 4 * pointer_file) = low(ctx->r2);
        set_open_arguments(rdram, ctx, wave_file);
        QUARN_CALL(open_wave_data, func_80001C2C);
        frame_word(rdram, ctx, load_files + 4 * wave_file) = low(ctx->r2);
        set_open_arguments(rdram, ctx, effect_file);
        QUARN_CALL(open_effect_bank, func_80001C2C);
        frame_word(rdram, ctx, load_files + 4 * effect_file) = low(ctx->r2);
        // The result also steers the steps below: no_slot means failed, 0 means carry on, and at
        // the end the slot number replaces it.
        frame_word(rdram, ctx, load_result) = sound::no_slot;
        // The pointer bank and the wave data are required. A missing effect file is accepted and
        // gives a bank without effects.
        if (frame_word(rdram, ctx, load_files + 4 * pointer_file) != 0 &&
            frame_word(rdram, ctx, load_files + 4 * wave_file) != 0) {
            // Kept in the table because the read further down takes its length from there.
            bank(rdram, ctx, sound::bank_length) = file_length(rdram, ctx, pointer_file);
            set_arguments(ctx, file_length(rdram, ctx, pointer_file), word(rdram, sound_arena_heap));
            QUARN_CALL(pointer_bank_memory, heap_alloc);
            // Stored even when the allocation failed: the 0 then simply leaves the entry free.
            bank(rdram, ctx, sound::bank_pointer_bank) = low(ctx->r2);
            // Clears what an earlier bank may have left, since the word later decides whether
            // effects are read and prepared.
            bank(rdram, ctx, sound::bank_effect_bank) = 0;
            if (low(ctx->r2) != 0)
                frame_word(rdram, ctx, load_result) = 0;
        }
        if (frame_word(rdram, ctx, load_result) == 0 && frame_word(rdram, ctx, load_files + 4 * effect_file) != 0) {
            set_arguments(ctx, file_length(rdram, ctx, effect_file), word(rdram, sound_arena_heap));
            QUARN_CALL(effect_bank_memory, heap_alloc);
            bank(rdram, ctx, sound::bank_effect_bank) = low(ctx->r2);
            // Without memory for the effects the whole load is undone. The pointer bank is freed
            // first and its word zeroed after, as the free needs the address; the slot then counts
            // as free again.
            if (low(ctx->r2) == 0) {
                frame_word(rdram, ctx, load_result) = sound::no_slot;
                set_arguments(ctx, bank(rdram, ctx, sound::bank_pointer_bank), word(rdram, sound_arena_heap));
                QUARN_CALL(free_pointer_bank, func_800028F0);
                bank(rdram, ctx, sound::bank_pointer_bank) = 0;
            }
        }
        if (frame_word(rdram, ctx, load_result) == 0) {
            set_arguments(ctx, bank(rdram, ctx, sound::bank_pointer_bank), 1, bank(rdram, ctx, sound::bank_length),
                          frame_word(rdram, ctx, load_files + 4 * pointer_file));
            QUARN_CALL(read_pointer_bank, func_80001EE8);
            if (bank(rdram, ctx, sound::bank_effect_bank) != 0) {
                set_arguments(ctx, bank(rdram, ctx, sound::bank_effect_bank), 1, file_length(rdram, ctx, effect_file),
                              frame_word(rdram, ctx, load_files + 4 * effect_file));
                QUARN_CALL(read_effect_bank, func_80001EE8);
            }
            // The identity is entered only after the reads, so find_identity cannot match a bank
            // that is still loading or one that failed. prepare_bank reads it, so it has to come
            // before that call.
            bank(rdram, ctx, sound::bank_identity) =
                word(rdram, frame_word(rdram, ctx, load_files + 4 * wave_file) + sound::file_rom_start);
            prepare_bank(rdram, ctx, bank_slot(rdram, ctx));
            // Slot 0 gives the same value as the carry-on mark, which is harmless here because
            // nothing tests the result for 0 after this line.
            frame_word(rdram, ctx, load_result) = bank_slot(rdram, ctx);
        }
        // Success and failure both arrive here, so files that did open are closed even when an
        // allocation failed.
        set_arguments(ctx, frame_word(rdram, ctx, load_files + 4 * pointer_file));
        QUARN_CALL(close_pointer_bank, func_80001D9C);
        set_arguments(ctx, frame_word(rdram, ctx, load_files + 4 * wave_file));
        QUARN_CALL(close_wave_data, func_80001D9C);
        set_arguments(ctx, frame_word(rdram, ctx, load_files + 4 * effect_file));
        QUARN_CALL(close_effect_bank, func_80001D9C);
        end_load(ctx, frame_word(rdram, ctx, load_result));
    }
}

// a0 slot → 0, or -1 for a slot out of range or free. The last release
// frees the bank's memory.
extern "C" void func_8000523C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000523C, 0x8000523C) {
        // The range test also catches the -1 of a failed load, which as an unsigned slot is far
        // above 15.
        if (!sound::bank_in_use(rdram, low(ctx->r4))) {
            set_result(ctx, sound::no_slot);
            return;
        }
        sound::bank_word(rdram, low(ctx->r4), sound::bank_references) -= 1;
        // The comparison is signed, so a count that fell below zero also frees the bank. A count
        // of 2 drops to 1 and the bank stays; a count of 1 drops to 0 and it goes.
        if (static_cast<int32_t>(sound::bank_word(rdram, low(ctx->r4), sound::bank_references)) > 0) {
            set_result(ctx, 0);
            return;
        }
        open_frame(ctx, slot_frame_size);
        // The slot is needed after both frees, which reuse the registers.
        frame_word(rdram, ctx, frame_slot) = low(ctx->r4);
        set_arguments(ctx, sound::bank_word(rdram, low(ctx->r4), sound::bank_pointer_bank),
                      word(rdram, sound_arena_heap));
        QUARN_CALL(free_pointer_bank, func_800028F0);
        set_arguments(ctx, sound::bank_word(rdram, frame_word(rdram, ctx, frame_slot), sound::bank_effect_bank),
                      word(rdram, sound_arena_heap));
        QUARN_CALL(free_effect_bank, func_800028F0);
        // These words make the entry free and unfindable. The length and the count keep their old
        // values until the next load into this slot sets them.
        for (uint32_t offset : {sound::bank_pointer_bank, sound::bank_identity, sound::bank_effect_bank})
            sound::bank_word(rdram, frame_word(rdram, ctx, frame_slot), offset) = 0;
        set_result(ctx, 0);
        close_frame(ctx, slot_frame_size);
    }
}

// → 0: every sound stopped, every bank freed.
extern "C" void func_800050C4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800050C4, 0x800050C4) {
        open_frame(ctx, slot_frame_size);
        // Songs and effects are stopped before the memory goes, because the player would otherwise
        // go on using banks that have been freed.
        QUARN_CALL(stop_songs, func_80004DE0);
        QUARN_CALL(stop_effects, func_80004E54);
        // The counter lives in the frame because the loop makes resumable calls; a C++ local would
        // not be kept across them.
        for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < sound::banks;
             frame_word(rdram, ctx, frame_slot) += 1) {
            // Reference counts are ignored: a bank with several users is freed as well.
            if (!sound::bank_in_use(rdram, frame_word(rdram, ctx, frame_slot)))
                continue;
            set_arguments(ctx, sound::bank_word(rdram, frame_word(rdram, ctx, frame_slot), sound::bank_pointer_bank),
                          word(rdram, sound_arena_heap));
            QUARN_CALL(free_pointer_bank, func_800028F0);
            set_arguments(ctx, sound::bank_word(rdram, frame_word(rdram, ctx, frame_slot), sound::bank_effect_bank),
                          word(rdram, sound_arena_heap));
            QUARN_CALL(free_effect_bank, func_800028F0);
        }
        // Clears 16 entries of 20 bytes, 320 bytes or 80 words, including the lengths and counts
        // that a single release leaves behind.
        for (uint32_t offset = 0; offset < sound::banks * sound::bank_entry_bytes; offset += 4)
            word(rdram, bank_table + offset) = 0;
        // The slot noted for the song's bank no longer refers to anything.
        word(rdram, song_bank_slot) = sound::no_slot;
        set_result(ctx, 0);
        close_frame(ctx, slot_frame_size);
    }
}

// Opens no frame and sets no arguments: the three names pass straight through in a0 to a2, and the
// slot comes back in v0.
extern "C" void func_80005D44(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80005D44, 0x80005D44) { QUARN_CALL(load, func_80005318); }
}

// The second copy stops the effects first.
extern "C" void func_80005D60(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80005D60, 0x80005D60) {
        open_frame(ctx, slot_frame_size);
        // The slot has to outlast the stop call, which may change a0.
        frame_word(rdram, ctx, frame_slot) = low(ctx->r4);
        QUARN_CALL(stop_effects, func_80005990);
        // The slot is moved back to a0 while the frame is still open. The frame is closed before
        // the release, which opens its own when it frees the bank, and the release's result is
        // returned as it is.
        set_arguments(ctx, frame_word(rdram, ctx, frame_slot));
        close_frame(ctx, slot_frame_size);
        QUARN_CALL(release, func_8000523C);
    }
}

extern "C" void func_80005DE8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80005DE8, 0x80005DE8) { QUARN_CALL(unload, func_800050C4); }
}
