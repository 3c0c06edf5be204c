// Getting images into the cache: images of the ROM's file table, shared by
// reference count, and blank images that printed text is drawn into.
#include "image_records.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the acquire: outgoing loader options at sp+0x10 and sp+0x14,
// then the arguments and the record being loaded.
constexpr uint32_t acquire_frame_size = 0x40;
// The arguments are kept here since the calls below reuse their registers; the key and flags are
// needed only once the load is done.
constexpr uint32_t acquire_id = 0x18;
constexpr uint32_t acquire_key = 0x1C;
constexpr uint32_t acquire_flags = 0x20;
constexpr uint32_t acquire_share = 0x24;
constexpr uint32_t acquire_options = 0x28; // four words
// The record is chosen before the load and finished after it, so its address waits here.
constexpr uint32_t acquire_record = 0x38;

// Frame of the blank image: outgoing options at sp+0x10 .. sp+0x1C, then
// the arguments.
constexpr uint32_t blank_frame_size = 0x50;
constexpr uint32_t blank_width = 0x20;
constexpr uint32_t blank_height = 0x24;
constexpr uint32_t blank_format = 0x28;
constexpr uint32_t blank_key = 0x2C;
constexpr uint32_t blank_flags = 0x30;
constexpr uint32_t blank_options = 0x34; // four words
constexpr uint32_t blank_record = 0x44;

// Looks for a loaded image with the same key and the same name. The key is compared first because
// it is cheap and spares the name comparison. Both keys are signed 16-bit values, so 0xFFFF in the
// record matches a key of -1. A result of 0 from func_80027360 counts as equal names.
uint32_t find_shared(uint8_t* rdram, dideve_context* ctx, uint32_t name, int32_t key) {
    for (uint32_t at = word(rdram, image_loaded_list); at != 0; at = word(rdram, at + image::next)) {
        if (signed_half(rdram, at + image::key) != key)
            continue;
        set_arguments(ctx, at + image::name, name, image::name_size);
        func_80027360(rdram, ctx);
        if (low(ctx->r2) == 0)
            return at;
    }
    return 0;
}

// A locked image keeps its count; an unused or dying one comes back to 1.
void share(uint8_t* rdram, uint32_t record) {
    if (image_locked(rdram, record))
        return;
    // Negative counts are raised to 0 before the reference is added: -3 becomes 1, 0 becomes 1 and
    // 2 becomes 3.
    const int32_t count = signed_half(rdram, record + image::count);
    half(rdram, record + image::count) = static_cast<uint16_t>((count < 0 ? 0 : count) + 1);
}

// An entry the file table does not know has no name to copy; the record
// keeps the one it has.
void copy_file_name(uint8_t* rdram, uint32_t record, uint32_t name) {
    if (name == 0)
        return;
    copy_bytes(rdram, record + image::name, name, image::name_size);
    // Only the letters a to z change, 'b' (0x62) into 'B' (0x42). The last byte of the field is
    // copied but never converted.
    for (uint32_t i = 0; i < image::name_size - 1; ++i) {
        uint8_t& character = byte(rdram, record + image::name + i);
        if (character >= 'a' && character <= 'z')
            character = static_cast<uint8_t>(character - 'a' + 'A');
    }
}

// The record takes the loaded image: off the free list, to the front of the
// loaded list with its key, flags and one reference.
void enter_loaded(uint8_t* rdram, uint32_t record, uint32_t handle, uint32_t key, uint32_t flags) {
    word(rdram, record + image::handle) = handle;
    // The record must leave the free list before it enters the loaded list, as it can be linked
    // into only one of them at a time.
    list_unlink(rdram, image_free_list, record);
    list_push_front(rdram, image_loaded_list, record);
    // Key and flags are cut to 16 bits here, which is why callers of find_shared cut the key in
    // the same way.
    half(rdram, record + image::key) = static_cast<uint16_t>(key);
    half(rdram, record + image::flags) = static_cast<uint16_t>(flags);
    half(rdram, record + image::count) = 1;
}

} // namespace

// a0 image id, a1 key, a2 flags, a3 0 = may share a loaded copy, sp+0x10 ..
// sp+0x1C the loader's options; v0 the record or 0.
extern "C" void func_80275BCC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80275BCC, 0x80275BCC) {
        {
            // Read before the frame is opened: these words lie relative to the caller's stack
            // pointer, which open_frame lowers.
            const uint32_t options[4] = {
                incoming_argument(rdram, ctx, fifth_argument), incoming_argument(rdram, ctx, sixth_argument),
                incoming_argument(rdram, ctx, seventh_argument), incoming_argument(rdram, ctx, eighth_argument)};
            open_frame(ctx, acquire_frame_size);
            frame_word(rdram, ctx, acquire_id) = low(ctx->r4);
            frame_word(rdram, ctx, acquire_key) = low(ctx->r5);
            frame_word(rdram, ctx, acquire_flags) = low(ctx->r6);
            frame_word(rdram, ctx, acquire_share) = low(ctx->r7);
            for (uint32_t i = 0; i < 4; ++i)
                frame_word(rdram, ctx, acquire_options + 4 * i) = options[i];
        }
        // With no free record a whole block is fetched from the heap and split into records. The
        // size must be the same in both calls. If the heap has none left, the function returns 0
        // without having touched a list.
        if (word(rdram, image_free_list) == 0) {
            set_arguments(ctx, image_record_block_size(rdram));
            QUARN_CALL(records, malloc_dideve);
            if (low(ctx->r2) == 0) {
                close_frame(ctx, acquire_frame_size);
                set_result(ctx, 0);
                return;
            }
            add_image_records(rdram, low(ctx->r2), image_record_block_size(rdram));
        }
        {
            // Ids count from 1 and file table entries from 0, so an id whose masked part is 1
            // names entry 0.
            const uint32_t entry = (frame_word(rdram, ctx, acquire_id) & image_entry_mask) - 1;
            // The search runs only if the caller allows sharing. An entry without a name cannot be
            // compared, so it counts as not found and is loaded.
            if (frame_word(rdram, ctx, acquire_share) == 0) {
                set_arguments(ctx, entry);
                func_80001A68(rdram, ctx);
                const uint32_t name = low(ctx->r2);
                const uint32_t found =
                    name == 0
                        ? 0
                        : find_shared(rdram, ctx, name, static_cast<int16_t>(frame_word(rdram, ctx, acquire_key)));
                // A shared image costs one more reference and no load. The flags asked for are not
                // applied to it; it keeps those of its first load.
                if (found != 0) {
                    share(rdram, found);
                    close_frame(ctx, acquire_frame_size);
                    set_result(ctx, found);
                    return;
                }
            }
            // The record is only noted here and stays on the free list until enter_loaded takes
            // it. A failed load therefore has nothing to give back.
            const uint32_t record = word(rdram, image_free_list);
            frame_word(rdram, ctx, acquire_record) = record;
            // Stays 1 for the whole load; both ways out below, failure and success, set it back to
            // 0.
            word(rdram, image_loading) = 1;
            if (word(rdram, image_debug) != 0) {
                set_arguments(ctx, 0, image_load_format, frame_word(rdram, ctx, acquire_id));
                func_800011F8(rdram, ctx);
            }
            // The first two options go in registers and the other two on the stack. The image's
            // descriptor is written into the record itself.
            set_arguments(ctx, entry, record + image::descriptor, frame_word(rdram, ctx, acquire_options),
                          frame_word(rdram, ctx, acquire_options + 4));
            outgoing_argument(rdram, ctx, fifth_argument) = frame_word(rdram, ctx, acquire_options + 8);
            outgoing_argument(rdram, ctx, sixth_argument) = frame_word(rdram, ctx, acquire_options + 12);
        }
        QUARN_CALL(load, func_800144A4);
        const uint32_t record = frame_word(rdram, ctx, acquire_record);
        const uint32_t handle = low(ctx->r2);
        // The handle is marked invalid and the record remains on the free list, ready for the next
        // request.
        if (image_load_failed(handle)) {
            word(rdram, record + image::handle) = 0xFFFFFFFF;
            word(rdram, image_loading) = 0;
            close_frame(ctx, acquire_frame_size);
            set_result(ctx, 0);
            return;
        }
        enter_loaded(rdram, record, handle, frame_word(rdram, ctx, acquire_key), frame_word(rdram, ctx, acquire_flags));
        // The name is looked up again, since the lookup above is skipped when sharing is not
        // allowed. It is what find_shared compares when the image is asked for later.
        set_arguments(ctx, (frame_word(rdram, ctx, acquire_id) & image_entry_mask) - 1);
        func_80001A68(rdram, ctx);
        copy_file_name(rdram, record, low(ctx->r2));
        word(rdram, image_loading) = 0;
        close_frame(ctx, acquire_frame_size);
        set_result(ctx, record);
    }
}

// a0 width, a1 height, a2 pixel format, a3 key, sp+0x10 flags, sp+0x18 ..
// sp+0x24 the options of the image heap; v0 the record or 0.
extern "C" void func_802765A4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802765A4, 0x802765A4) {
        {
            // The sixth argument, at sp+0x14, is passed over: the flags are the fifth and the
            // options start with the seventh. As above, they are read while sp is still the
            // caller's.
            const uint32_t flags = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t options[4] = {
                incoming_argument(rdram, ctx, seventh_argument), incoming_argument(rdram, ctx, eighth_argument),
                incoming_argument(rdram, ctx, ninth_argument), incoming_argument(rdram, ctx, tenth_argument)};
            open_frame(ctx, blank_frame_size);
            frame_word(rdram, ctx, blank_width) = low(ctx->r4);
            frame_word(rdram, ctx, blank_height) = low(ctx->r5);
            frame_word(rdram, ctx, blank_format) = low(ctx->r6);
            frame_word(rdram, ctx, blank_key) = low(ctx->r7);
            frame_word(rdram, ctx, blank_flags) = flags;
            for (uint32_t i = 0; i < 4; ++i)
                frame_word(rdram, ctx, blank_options + 4 * i) = options[i];
        }
        // Same supply of records as in func_80275BCC. There is no search for a shared image here,
        // so each successful call gives a new one.
        if (word(rdram, image_free_list) == 0) {
            set_arguments(ctx, image_record_block_size(rdram));
            QUARN_CALL(records, malloc_dideve);
            if (low(ctx->r2) == 0) {
                close_frame(ctx, blank_frame_size);
                set_result(ctx, 0);
                return;
            }
            add_image_records(rdram, low(ctx->r2), image_record_block_size(rdram));
        }
        // Taken after the refill above, so the list has a record to offer. As with a load, it is
        // unlinked only on success.
        frame_word(rdram, ctx, blank_record) = word(rdram, image_free_list);
        // The image is described by its size and format instead of a file entry; the record's
        // descriptor is passed as the place to fill in.
        set_arguments(ctx, frame_word(rdram, ctx, blank_width), frame_word(rdram, ctx, blank_height),
                      frame_word(rdram, ctx, blank_format), frame_word(rdram, ctx, blank_record) + image::descriptor);
        // The options become the fifth to eighth arguments, at sp+0x10 to sp+0x1C of this frame.
        // They were kept higher up because the heap call for records comes in between.
        for (uint32_t i = 0; i < 4; ++i)
            frame_word(rdram, ctx, 0x10 + 4 * i) = frame_word(rdram, ctx, blank_options + 4 * i);
        QUARN_CALL(allocate, func_8001453C);
        const uint32_t record = frame_word(rdram, ctx, blank_record);
        const uint32_t handle = low(ctx->r2);
        // No list has changed so far, so marking the handle and returning 0 is enough. This path
        // leaves image_loading alone, which this function never sets.
        if (image_load_failed(handle)) {
            word(rdram, record + image::handle) = 0xFFFFFFFF;
            close_frame(ctx, blank_frame_size);
            set_result(ctx, 0);
            return;
        }
        // From here on the image is counted like a loaded one and starts with one reference, held
        // by the caller.
        enter_loaded(rdram, record, handle, frame_word(rdram, ctx, blank_key), frame_word(rdram, ctx, blank_flags));
        // Blank images have no file, so they share one fixed name and can be told apart by their
        // keys.
        copy_bytes(rdram, record + image::name, blank_image_name, blank_image_name_size);
        close_frame(ctx, blank_frame_size);
        set_result(ctx, record);
    }
}
