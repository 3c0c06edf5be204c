/*
 * Makes texture packs a kind of mod content, so that the mod runtime's enable, disable and reorder
 * events reach the renderer. The three callbacks only forward; the renderer keeps the state of the
 * packs.
 */
#include <quarn/texture_pack_content.hpp>

#include <dideve/mods/mod_runtime.hpp>
#include <dideveui/texture_packs.hpp>

#include <lantern/textures/lantern_replacement_database.hpp>

namespace quarn {

void enable_texture_pack(dideve::mods::ModContext& context, const dideve::mods::ModHandle& mod) {
    dideveui::renderer::enable_texture_pack(context, mod);
}

void disable_texture_pack(dideve::mods::ModContext&, const dideve::mods::ModHandle& mod) {
    dideveui::renderer::disable_texture_pack(mod);
}

// The new order is not passed on; the renderer is only told to update its packs.
void reorder_texture_pack(dideve::mods::ModContext&) { dideveui::renderer::trigger_texture_pack_update(); }

void register_texture_pack_content() {
    dideve::mods::ModContentType texture_pack;
    texture_pack.content_filename = Lantern::ReplacementDatabaseFilename;
    texture_pack.allow_runtime_toggle = true;
    texture_pack.on_enabled = enable_texture_pack;
    texture_pack.on_disabled = disable_texture_pack;
    texture_pack.on_reordered = reorder_texture_pack;
    // The content type comes first because the container registration below needs its id.
    const dideve::mods::ModContentTypeId id = dideve::mods::register_mod_content_type(texture_pack);
    // The extension without its dot, as the runtime adds it.
    dideve::mods::register_mod_container_type(std::string(Lantern::ReplacementPackExtension).substr(1), {id}, false);
}

} // namespace quarn
