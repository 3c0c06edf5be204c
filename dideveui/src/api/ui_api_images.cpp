// Textures and image views for mods: pixels or encoded image files from
// console RAM, queued for upload under a name made from the texture's id.
#include "ui_api_args.hpp"

#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/overlays.hpp>

#include <mutex>
#include <unordered_set>
#include <vector>

namespace dideveui::api {

namespace {

// The mutex guards both the set and the counter. An id is in live_ids from the moment it is handed
// out until release_texture erases it.
struct TextureState {
    std::mutex mutex;
    std::unordered_set<uint32_t> live_ids;
    uint32_t next_id = 0;
};

TextureState texture_state;

// One buffer per thread, so two threads creating textures do not overwrite each other's bytes. The
// next read on the same thread replaces the contents.
thread_local std::vector<uint8_t> swapped_image_bytes;

// Creation, release and image views must all build the name here, since the name is what links a
// view to its texture: id 7 gives "?/mod_api/7".
std::string get_texture_name(uint32_t id) { return "?/mod_api/" + std::to_string(id); }

uint32_t take_texture_id() {
    // Counting and inserting under one lock keeps two threads from getting the same id. The first
    // id is 0, so 0 is a valid texture and not a failure value.
    std::lock_guard lock(texture_state.mutex);
    const uint32_t id = texture_state.next_id++;
    texture_state.live_ids.insert(id);
    return id;
}

// The bytes a texture takes from console RAM must lie inside it. The size is
// computed in 64 bits, so that no width and height can wrap it to a small
// count.
const std::vector<uint8_t>& read_texture_bytes(uint8_t* rdram, uint32_t address, uint64_t count, const char* function) {
    // A range that ends exactly at the end of the memory passes. The check stands before the
    // resize, so a rejected count never sizes the buffer.
    if (dideve::memory::host_offset(address) + count > dideve::memory::writable_size)
        mod_error("Fatal error in mod - attempted to create texture from data outside console memory", function);
    swapped_image_bytes.resize(count);
    for (uint64_t i = 0; i < count; i++)
        swapped_image_bytes[i] = dideve::memory::byte(rdram, address + static_cast<uint32_t>(i));
    // The reference is to the thread's shared buffer, so it must be used before the next texture
    // read on this thread.
    return swapped_image_bytes;
}

void create_texture_rgba32_export(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t address = arg_u32<0>(rdram, ctx);
    const uint32_t width = arg_u32<1>(rdram, ctx);
    const uint32_t height = arg_u32<2>(rdram, ctx);
    // Four bytes per pixel: a 64 by 32 texture reads 8192 bytes.
    const uint64_t count = uint64_t{width} * height * 4;
    const std::vector<uint8_t>& bytes = read_texture_bytes(rdram, address, count, "dideveui_create_texture_rgba32");
    const uint32_t id = take_texture_id();
    queue_image_from_bytes_rgba32(get_texture_name(id), bytes, width, height);
    return_u32(ctx, id);
}

void create_texture_image_bytes_export(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t address = arg_u32<0>(rdram, ctx);
    const std::vector<uint8_t>& bytes =
        read_texture_bytes(rdram, address, arg_u32<1>(rdram, ctx), "dideveui_create_texture_image_bytes");
    const uint32_t id = take_texture_id();
    // The count is the size of the encoded file, and no width or height is passed along with it.
    queue_image_from_bytes_file(get_texture_name(id), bytes);
    return_u32(ctx, id);
}

void release_texture(uint32_t id) {
    const std::string name = get_texture_name(id);
    bool was_live;
    {
        std::lock_guard lock(texture_state.mutex);
        // erase returns 1 for the first release and 0 for a repeated one, so of two threads
        // releasing the same id only one goes on to release_image. The lock ends with this block,
        // so neither the message box nor the release runs while it is held.
        was_live = texture_state.live_ids.erase(id) != 0;
    }
    if (!was_live)
        mod_error("Fatal error in mod - attempted to destroy texture that doesn't exist!", "release_texture");
    release_image(name);
}

void destroy_texture_export(uint8_t* rdram, dideve_context* ctx) { release_texture(arg_u32<0>(rdram, ctx)); }

void create_imageview_export(uint8_t* rdram, dideve_context* ctx) {
    ContextId context{arg_u32<0>(rdram, ctx)};
    // For -1 the parent is null, and for -2 it is the root of the context named in the first
    // argument.
    Element* parent = creation_parent(context, arg_u32<1>(rdram, ctx));
    Image* image = context.create_element<Image>(parent, get_texture_name(arg_u32<2>(rdram, ctx)));
    return_u32(ctx, image->get_resource_id().slot_map_key);
}

void set_imageview_texture_export(uint8_t* rdram, dideve_context* ctx) {
    existing_element(arg_u32<0>(rdram, ctx), "Fatal error in mod - attempted to set texture of non-element",
                     "dideveui_set_imageview_texture")
        ->set_src(get_texture_name(arg_u32<1>(rdram, ctx)));
}

} // namespace

} // namespace dideveui::api

void dideveui::register_ui_image_exports() {
    using dideve::overlays::register_base_export;
    using namespace api;
    register_base_export("dideveui_create_texture_rgba32", create_texture_rgba32_export);
    register_base_export("dideveui_create_texture_image_bytes", create_texture_image_bytes_export);
    register_base_export("dideveui_destroy_texture", destroy_texture_export);
    register_base_export("dideveui_create_imageview", create_imageview_export);
    register_base_export("dideveui_set_imageview_texture", set_imageview_texture_export);
}
