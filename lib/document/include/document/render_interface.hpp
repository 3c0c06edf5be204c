#pragma once

#include "document/geometry.hpp"

#include <cstdint>
#include <string>

namespace doc {

struct Vertex {
    Vector2f position;
    Color colour;
    Vector2f tex_coord;
};

// 0 means no texture: the geometry is drawn in its vertex colours.
using TextureHandle = uintptr_t;

// What the host gives the engine to draw with. Indices are triangle lists.
class RenderInterface {
public:
    virtual ~RenderInterface() = default;
    virtual void render_geometry(const Vertex* vertices, int vertex_count, const int* indices, int index_count,
                                 TextureHandle texture, Vector2f translation) = 0;
    virtual void enable_scissor_region(bool enable) = 0;
    virtual void set_scissor_region(int x, int y, int width, int height) = 0;
    // `source` reaches the host unchanged, including names that begin with
    // "?" (images the host generates itself).
    virtual bool load_texture(TextureHandle& handle, Vector2i& dimensions, const std::string& source) = 0;
    // Straight-alpha RGBA8 rows, top row first.
    virtual bool generate_texture(TextureHandle& handle, const uint8_t* rgba, Vector2i dimensions) = 0;
    virtual void release_texture(TextureHandle handle) = 0;
    // Null restores the identity.
    virtual void set_transform(const Matrix4f* transform) = 0;
};

} // namespace doc
