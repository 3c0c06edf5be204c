// Texture packs as mod content: a mod holding the pack database, or a zipped
// pack with the ".ltz" extension, replaces the game's textures while it is
// enabled, in the user's mod order.
#pragma once

namespace dideve::mods {
class ModContext;
class ModHandle;
} // namespace dideve::mods

namespace quarn {

// Registers the content type and its container with the mod runtime.
void register_texture_pack_content();

// The content type's actions; the renderer takes the changed packs between
// display lists.
void enable_texture_pack(dideve::mods::ModContext& context, const dideve::mods::ModHandle& mod);
void disable_texture_pack(dideve::mods::ModContext& context, const dideve::mods::ModHandle& mod);
void reorder_texture_pack(dideve::mods::ModContext& context);

} // namespace quarn
