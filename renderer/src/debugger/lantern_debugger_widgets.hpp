// Drawing helpers the frame debugger's sections share.
#pragma once

#include "lantern/debugger/lantern_debugger_texts.hpp"
#include "lantern/debugger/lantern_dump_file.hpp"
#include "lantern/textures/lantern_replacement_database.hpp"

#include <cstdint>
#include <string>

namespace Lantern {

class TextureCache;
struct Projection;
struct Workload;

// Each line as text, indented by its steps.
void drawLines(const TextLines& lines);
// Tints count calls of a projection from first on with the hover colour.
void highlightCalls(Projection& projection, uint32_t first, uint32_t count);
// Every call of every projection of a pair.
void highlightPair(Workload& workload, uint32_t pairIndex);

// The hash of a texture, the button that binds a replacement image to it
// in a pack loaded as a single folder, and the replacement's properties.
void drawReplacementPanel(TextureCache* textureCache, uint64_t hash, ReplacementShift shift);

} // namespace Lantern
