/*
 * Turns a shader description into a cache key and into shader source text.
 */
#include "lantern/shaders/lantern_shader_description.hpp"

#include <xxhash.h>

namespace Lantern {

// Hashes the raw bytes, so any padding must also be equal for equal descriptions to match.
uint64_t ShaderDescription::hash() const { return XXH3_64bits(this, sizeof(ShaderDescription)); }

std::string ShaderDescription::toShader() const {
    return "RenderParams rp;rp.omL = " + std::to_string(omL) + "U;rp.omH = " + std::to_string(omH) +
           "U;rp.ccL = " + std::to_string(ccL) + "U;rp.ccH = " + std::to_string(ccH) +
           "U;rp.flags = " + std::to_string(flags) + ";";
}

} // namespace Lantern
