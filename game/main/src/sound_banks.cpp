// Sound banks: the list of loaded banks by name, loading and unloading them
// through the boot segment's sound layer.
#include "console_lists.hpp"
#include "sound_records.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the load: outgoing slots, the bank name, the three file names
// the lookup stores and the name the record is listed under.
constexpr uint32_t load_frame_size = 0x30;
constexpr uint32_t load_name = 0x10;
constexpr uint32_t load_files = 0x14; // three words
constexpr uint32_t load_list_name = 0x20;
constexpr uint32_t load_record = 0x24;

constexpr uint32_t unload_frame_size = 0x20;
constexpr uint32_t unload_record = 0x18;

constexpr uint32_t all_frame_size = 0x20;
constexpr uint32_t all_s0 = 0x10;
constexpr uint32_t all_s1 = 0x14;

// Numbers start at 2 and go up by 2 with each load. A bank that starts at 2 leaves at least the
// loader's own step behind it, and its number_after is where the next bank begins.
constexpr uint32_t first_bank_number = 2;
constexpr uint32_t numbers_per_bank = 2;
constexpr uint32_t fresh_bank_base = 0x4000;
constexpr int32_t base_limit = 0x200000;
constexpr int32_t number_limit = 0x4000;

constexpr Links bank_links{sound_bank::next, sound_bank::prev};

uint32_t last_bank(uint8_t* rdram) { return list_last(rdram, sound_banks, bank_links); }

// The only record's base becomes the next load's base again.
void unlink_bank(uint8_t* rdram, uint32_t record) {
    // Both links must be read before the unlink. With other banks still listed the base needs no
    // repair, because the next load starts from the last record's base_after: unloading a middle
    // bank leaves its range unused, while unloading the last one lets its range be taken again.
    if (word(rdram, record + sound_bank::prev) == 0 && word(rdram, record + sound_bank::next) == 0)
        word(rdram, sound_bank_base) = word(rdram, record + sound_bank::base);
    list_unlink(rdram, sound_banks, record, bank_links);
}

} // namespace

// Loads the bank named by a0 and appends its record to the list. The result is 0, or sound_refused
// when the bank is already listed, no record can be allocated or a limit is passed.
extern "C" void func_8027BDC4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027BDC4, 0x8027BDC4) {
        open_frame(ctx, load_frame_size);
        frame_word(rdram, ctx, load_name) = low(ctx->r4);
        {
            // The addresses are taken after open_frame because they are relative to the lowered
            // stack pointer; the lookup stores through them.
            const uint32_t files = low(ctx->r29) + load_files;
            set_arguments(ctx, low(ctx->r4), files, files + 4, files + 8);
        }
        func_8024FF90(rdram, ctx);
        {
            // A bank whose second and third files are one string is listed
            // under that file's name.
            const uint32_t second = frame_word(rdram, ctx, load_files + 4);
            const uint32_t third = frame_word(rdram, ctx, load_files + 8);
            // This compares the two string addresses, not their characters.
            frame_word(rdram, ctx, load_list_name) = second == third ? third : frame_word(rdram, ctx, load_name);
            // The check uses the list name, so two bank names that lead to the same shared file
            // count as one bank.
            if (find_bank(rdram, ctx, frame_word(rdram, ctx, load_list_name)) != 0) {
                close_frame(ctx, load_frame_size);
                set_result(ctx, sound_refused);
                return;
            }
        }
        set_arguments(ctx, sound_bank::size);
        QUARN_CALL(allocate, malloc_dideve);
        // Nothing has been linked or counted yet, so a failed allocation leaves the list and the
        // counters as they were.
        if (low(ctx->r2) == 0) {
            close_frame(ctx, load_frame_size);
            set_result(ctx, sound_refused);
            return;
        }
        {
            const uint32_t record = low(ctx->r2);
            const uint32_t last = last_bank(rdram);
            // A new bank continues where the last listed one ended. Only an empty list falls back
            // on sound_bank_base and on number 2.
            const uint32_t base = last != 0 ? word(rdram, last + sound_bank::base_after) : word(rdram, sound_bank_base);
            const uint32_t first = last != 0 ? word(rdram, last + sound_bank::number_after) : first_bank_number;
            frame_word(rdram, ctx, load_record) = record;
            set_arguments(ctx, record, frame_word(rdram, ctx, load_list_name));
            func_80026F30(rdram, ctx);
            // Appending keeps the list in load order, which is why the last record's end values
            // are the ones to continue from.
            list_insert(rdram, sound_banks, record, last, 0, bank_links);
            word(rdram, record + sound_bank::base) = base;
            word(rdram, record + sound_bank::first_number) = first;
            // Both counters are set before the load call and read back after it. Nothing in this
            // method advances the base in between, so base_after differs from base only if the
            // call moved it.
            word(rdram, sound_bank_base) = base;
            word(rdram, sound_bank_number) = first;
            set_arguments(ctx, frame_word(rdram, ctx, load_files), frame_word(rdram, ctx, load_files + 4),
                          frame_word(rdram, ctx, load_files + 8));
        }
        QUARN_CALL(load, func_80005D44);
        const uint32_t record = frame_word(rdram, ctx, load_record);
        word(rdram, record + sound_bank::handle) = low(ctx->r2);
        word(rdram, sound_bank_number) += numbers_per_bank;
        word(rdram, record + sound_bank::zero) = 0;
        word(rdram, record + sound_bank::number_after) = word(rdram, sound_bank_number);
        word(rdram, record + sound_bank::base_after) = word(rdram, sound_bank_base);
        close_frame(ctx, load_frame_size);
        // The limits are checked once the bank is in the list, and its record stays there when
        // they are passed. A base of exactly 0x200000 or a number of exactly 0x4000 is still
        // accepted.
        const bool past_limits = as_signed(word(rdram, sound_bank_base)) > base_limit ||
                                 as_signed(word(rdram, record + sound_bank::number_after)) > number_limit;
        set_result(ctx, past_limits ? sound_refused : 0);
    }
}

extern "C" void func_8027BF50(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027BF50, 0x8027BF50) { QUARN_CALL(load, func_8027BDC4); }
}

// Looks a0 up as it stands, without the file lookup of the load, so a bank listed under its file's
// name is found by that name.
extern "C" void func_8027BCF4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027BCF4, 0x8027BCF4) {
        open_frame(ctx, unload_frame_size);
        frame_word(rdram, ctx, unload_record) = find_bank(rdram, ctx, low(ctx->r4));
        if (frame_word(rdram, ctx, unload_record) == 0) {
            close_frame(ctx, unload_frame_size);
            set_result(ctx, sound_refused);
            return;
        }
        // The record is freed last, since the unlink reads its links and base and the release
        // needs its handle.
        unlink_bank(rdram, frame_word(rdram, ctx, unload_record));
        set_arguments(ctx, word(rdram, frame_word(rdram, ctx, unload_record) + sound_bank::handle));
        QUARN_CALL(release_bank, func_80005D60);
        set_arguments(ctx, frame_word(rdram, ctx, unload_record));
        QUARN_CALL(free_record, func_80002AB0);
        close_frame(ctx, unload_frame_size);
        set_result(ctx, 0);
    }
}

// Frees the records one by one but releases the banks themselves with a single call at the end. An
// empty list returns at once, without that call or the base reset.
extern "C" void func_8027C234(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027C234, 0x8027C234) {
        if (word(rdram, sound_banks) == 0)
            return;
        open_frame(ctx, all_frame_size);
        frame_word(rdram, ctx, all_s0) = low((ctx->r16));
        frame_word(rdram, ctx, all_s1) = low((ctx->r17));
        ctx->r16 = sign_extend(word(rdram, sound_banks));
        while (s0(ctx) != 0) {
            // The successor is read first because the record is gone after the free.
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + sound_bank::next));
            set_arguments(ctx, s0(ctx));
            QUARN_CALL(free_record, func_80002AB0);
            ctx->r16 = ctx->r17;
        }
        // The number counter needs no reset here, since a load into an empty list sets it to 2
        // itself.
        word(rdram, sound_banks) = 0;
        word(rdram, sound_bank_base) = fresh_bank_base;
        QUARN_CALL(release_all, func_80005DE8);
        ctx->r16 = sign_extend(frame_word(rdram, ctx, all_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, all_s1));
        close_frame(ctx, all_frame_size);
    }
}

// Reports 0 even when no bank was loaded.
extern "C" void func_8027BC80(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027BC80, 0x8027BC80) {
        QUARN_CALL(unload_all, func_8027C234);
        set_result(ctx, 0);
    }
}

// Resets the counter alone; listed records keep their own numbers.
extern "C" void func_8027C2E8(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, sound_bank_number) = first_bank_number;
    set_result(ctx, 0);
}
