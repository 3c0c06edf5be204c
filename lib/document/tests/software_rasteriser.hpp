/*
 * Draws triangles on the CPU into a pixel buffer that tests can read back. The scissor and the
 * transform are state: a setter's value stays in force for later render_geometry calls until it is
 * set again. render_geometry places the corners of each triangle and passes them to fill_triangle,
 * which limits the area, tests each pixel centre and blends. The buffer is never cleared, so
 * successive renders paint over one another. Texture handles are positions in a growing list,
 * counted from 1, with 0 for no texture.
 */
#pragma once

#include "document/render_interface.hpp"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace doc::test {

// A small reference renderer: triangles with straight-alpha blending,
// nearest texel sampling, scissor rectangles and transforms, into RGBA8.
class SoftwareRasteriser : public RenderInterface {
public:
    // The target starts as opaque black. Blending writes only the three colour channels, so alpha
    // stays at 255 for the life of the object.
    SoftwareRasteriser(int width, int height) : width_(width), height_(height), pixels_(size_t(width * height) * 4, 0) {
        for (size_t i = 0; i < pixels_.size(); i += 4)
            pixels_[i + 3] = 255;
    }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Steps through the indices three at a time and ignores an incomplete last group. The vertex
    // count is not used, so each index must lie within the caller's array.
    void render_geometry(const Vertex* vertices, int, const int* indices, int index_count, TextureHandle texture,
                         Vector2f translation) override {
        for (int i = 0; i + 2 < index_count; i += 3) {
            Vertex corners[3];
            for (int k = 0; k < 3; ++k) {
                corners[k] = vertices[indices[i + k]];
                Vector2f p{corners[k].position.x + translation.x, corners[k].position.y + translation.y};
                // The translation is added before the transform is applied; the other way round, a
                // rotation or scale would not act on the translated position.
                corners[k].position = transform_.transform_point(p);
            }
            fill_triangle(corners, texture);
        }
    }
    void enable_scissor_region(bool enable) override { scissor_enabled_ = enable; }
    // Kept in target pixels and compared with final positions, so the transform does not affect
    // it. It has no effect until scissoring is enabled.
    void set_scissor_region(int x, int y, int width, int height) override { scissor_ = {x, y, width, height}; }
    // Succeeds only for names starting with "?". For any other source it returns false and leaves
    // the handle and the dimensions as they were.
    bool load_texture(TextureHandle& handle, Vector2i& dimensions, const std::string& source) override {
        if (source.empty() || source[0] != '?')
            return false;
        // "?" names are host-made images: a checker of two colours here.
        Image image{{8, 8}, std::vector<uint8_t>(8 * 8 * 4)};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint8_t* texel = &image.pixels[size_t(y * 8 + x) * 4];
                // Squares of 4x4 texels: (1, 1) gives 0 + 0, which is even and dark, while (5, 1)
                // gives 1 + 0, which is odd and light.
                bool dark = ((x / 4) + (y / 4)) % 2 == 0;
                texel[0] = dark ? 40 : 230;
                texel[1] = dark ? 90 : 230;
                texel[2] = dark ? 160 : 230;
                texel[3] = 255;
            }
        }
        dimensions = image.size;
        images_.push_back(std::move(image));
        // Taken after the push, so the first image gets handle 1 and 0 stays free to mean no
        // texture.
        handle = images_.size();
        return true;
    }
    bool generate_texture(TextureHandle& handle, const uint8_t* rgba, Vector2i dimensions) override {
        // Copies width * height * 4 bytes, so the caller may free or reuse its buffer afterwards.
        images_.push_back({dimensions, {rgba, rgba + size_t(dimensions.x * dimensions.y) * 4}});
        handle = images_.size();
        return true;
    }
    // Empties the pixels but keeps the entry, because removing it would shift the handles of later
    // images. A handle that was never given out makes at() throw.
    void release_texture(TextureHandle handle) override { images_.at(handle - 1).pixels.clear(); }
    // Stores a copy, so the caller's matrix need not outlive the call. Null goes back to the
    // default matrix the object started with.
    void set_transform(const Matrix4f* transform) override { transform_ = transform ? *transform : Matrix4f{}; }

private:
    struct Image {
        Vector2i size;
        std::vector<uint8_t> pixels;
    };
    struct Box {
        int x, y, width, height;
    };

    // Finds the triangle's bounding box, cuts it to the target and the scissor, and blends the
    // pixels whose centres lie inside. The corners arrive already translated and transformed.
    void fill_triangle(const Vertex (&v)[3], TextureHandle texture) {
        // Twice the signed area of the triangle made by a, b and the point; its sign tells on
        // which side of the line the point lies.
        auto edge = [](Vector2f a, Vector2f b, float x, float y) {
            return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        };
        float area = edge(v[0].position, v[1].position, v[2].position.x, v[2].position.y);
        // A triangle with almost no area covers nothing, and leaving here also keeps the divisions
        // below away from zero.
        if (std::abs(area) < 1e-6f)
            return;
        int min_x = std::max(0, int(std::floor(std::min({v[0].position.x, v[1].position.x, v[2].position.x}))));
        int max_x = std::min(width_ - 1, int(std::ceil(std::max({v[0].position.x, v[1].position.x, v[2].position.x}))));
        int min_y = std::max(0, int(std::floor(std::min({v[0].position.y, v[1].position.y, v[2].position.y}))));
        int max_y =
            std::min(height_ - 1, int(std::ceil(std::max({v[0].position.y, v[1].position.y, v[2].position.y}))));
        if (scissor_enabled_) {
            min_x = std::max(min_x, scissor_.x);
            min_y = std::max(min_y, scissor_.y);
            // The loop bounds are inclusive, hence the minus one: a scissor at x 0 with width 50
            // ends at column 49. A width of 0 puts the maximum below the minimum, so nothing is
            // drawn.
            max_x = std::min(max_x, scissor_.x + scissor_.width - 1);
            max_y = std::min(max_y, scissor_.y + scissor_.height - 1);
        }
        const Image* image = texture ? &images_.at(texture - 1) : nullptr;
        for (int y = min_y; y <= max_y; ++y) {
            for (int x = min_x; x <= max_x; ++x) {
                float px = float(x) + 0.5f, py = float(y) + 0.5f;
                // Dividing by the signed area makes the weights positive inside for either
                // winding. For corners (0,0), (10,0), (0,10) the area value is 100; pixel (2, 3)
                // is tested at (2.5, 3.5) and gets 40/100, 25/100 and the remaining 0.35.
                float w0 = edge(v[1].position, v[2].position, px, py) / area;
                float w1 = edge(v[2].position, v[0].position, px, py) / area;
                float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                float colour[4];
                for (int c = 0; c < 4; ++c) {
                    auto channel = [&](const Vertex& vertex) {
                        const uint8_t rgba[4] = {vertex.colour.r, vertex.colour.g, vertex.colour.b, vertex.colour.a};
                        return float(rgba[c]) / 255.0f;
                    };
                    colour[c] = w0 * channel(v[0]) + w1 * channel(v[1]) + w2 * channel(v[2]);
                }
                // A released image has no pixels left, so the triangle is drawn with its vertex
                // colours alone.
                if (image && !image->pixels.empty()) {
                    float u = w0 * v[0].tex_coord.x + w1 * v[1].tex_coord.x + w2 * v[2].tex_coord.x;
                    float t = w0 * v[0].tex_coord.y + w1 * v[1].tex_coord.y + w2 * v[2].tex_coord.y;
                    // A coordinate of 1.0 on an 8 texel image gives 8, one past the end, and is
                    // brought back to 7. Coordinates outside 0 to 1 take the edge texel instead of
                    // repeating.
                    int tx = std::clamp(int(u * float(image->size.x)), 0, image->size.x - 1);
                    int ty = std::clamp(int(t * float(image->size.y)), 0, image->size.y - 1);
                    const uint8_t* texel = &image->pixels[size_t(ty * image->size.x + tx) * 4];
                    for (int c = 0; c < 4; ++c)
                        colour[c] *= float(texel[c]) / 255.0f;
                }
                uint8_t* target = &pixels_[size_t(y * width_ + x) * 4];
                for (int c = 0; c < 3; ++c) {
                    // Source colour times alpha plus what is there times the rest. Full green with
                    // alpha 64 over black gives 64/255, which is stored as 64.
                    float blended = colour[c] * colour[3] + float(target[c]) / 255.0f * (1 - colour[3]);
                    target[c] = uint8_t(std::lround(std::clamp(blended, 0.0f, 1.0f) * 255.0f));
                }
            }
        }
    }

    int width_, height_;
    std::vector<uint8_t> pixels_;
    std::vector<Image> images_;
    bool scissor_enabled_ = false;
    Box scissor_{};
    Matrix4f transform_;
};

} // namespace doc::test
