// Binding a replacement image to a texture's hash by hand, from the frame
// debugger's "Replace" button: the image is chosen in the desktop's open
// dialog and must lie in the texture pack, loaded as a single folder.
#pragma once

#include "lantern/textures/lantern_replacement_database.hpp"

#include <cstdint>

namespace Lantern {

class TextureCache;

// Asks for an image and binds it to the hash with the shift. Returns the
// name of the popup that says why nothing was bound ("Replace directory
// only", "Replace outdated", "Replace error", "Replace failed"), or null
// when the image was bound or the developer cancelled.
const char* replaceTexture(TextureCache* cache, uint64_t hash, ReplacementShift shift);

} // namespace Lantern
