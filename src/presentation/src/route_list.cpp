// The route primitives packed into a self-contained run of the game's own
// display-list words, and the game's display-list buffers remembered so
// that the room around a write position can be judged.
#include <presentation/play_art.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace playart {

namespace {

// The microcode's vertex buffer holds 32 vertices.
constexpr uint32_t batch_vertices = 32;
constexpr uint32_t list_buffer_bytes = 24000;
constexpr float coordinate_scale = 4.0f;
// Stays inside a signed 16-bit value, so world coordinates beyond 8000 either way are held at that
// edge instead of wrapping round.
constexpr float largest_coordinate = 32000.0f;

// Start addresses of display-list buffers, newest first; 0 marks an empty slot.
std::array<std::atomic<uint32_t>, 4> lists{};

// Quarter units keep a fraction of the world's coordinates within the
// vertex's 16 bits; the matrix below scales them back.
uint32_t fixed16(float c) {
    const float scaled = std::clamp(std::round(coordinate_scale * c), -largest_coordinate, largest_coordinate);
    // Going through int32_t keeps the two's complement bits of a negative: -2.5 scales to -10 and
    // packs as 0xFFF6.
    return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFFF;
}

// A fixed-point matrix with the whole parts in the first eight words and the fractions in the last
// eight: 0x4000 / 65536 is 0.25 on each axis, with a 1 in the last corner.
constexpr std::array<uint32_t, 16> quarter_scale = {0,          0, 0,          0, 0, 0,          0, 0x00000001,
                                                    0x40000000, 0, 0x00004000, 0, 0, 0x40000000, 0, 0};

// The command wants each index doubled: vertices 0, 1 and 2 pack as 0x000204.
uint32_t triangle_word(const std::array<uint32_t, 3>& t) { return (2 * t[0]) << 16 | (2 * t[1]) << 8 | 2 * t[2]; }

// A primitive holds at most four vertices, whatever its count says.
uint32_t vertices_of(const Prim& prim) { return static_cast<uint32_t>(std::clamp(prim.vertex_count, 0, 4)); }

// The primitives from first up to but not including end. build_list() fills in the vertex fields
// while it writes the vertices and reads them again for the load command.
struct Batch {
    std::size_t first;
    std::size_t end;
    uint32_t vertices_at = 0;
    uint32_t vertex_count = 0;
};

std::vector<Batch> batches_of(const std::vector<Prim>& prims) {
    std::vector<Batch> batches;
    uint32_t total = 0;
    for (std::size_t i = 0; i < prims.size(); ++i) {
        const uint32_t count = vertices_of(prims[i]);
        // A primitive is never split across batches, since its triangles can only reach vertices
        // loaded together. Nine quads make 36 vertices, so eight go in the first batch and the
        // ninth starts another.
        if (batches.empty() || total + count > batch_vertices) {
            batches.push_back({i, i});
            total = 0;
        }
        batches.back().end = i + 1;
        total += count;
    }
    return batches;
}

} // namespace

// The words hold absolute addresses, so the result works only when copied to the address given
// here. Data comes first, a matrix and then the vertices, and the opening branch jumps over it to
// the commands.
std::vector<uint32_t> build_list(uint32_t address, const std::vector<Prim>& prims, const ListOptions& options) {
    if (prims.empty())
        return {};
    std::vector<uint32_t> words = {0xDE010000, 0};
    words.insert(words.end(), quarter_scale.begin(), quarter_scale.end());
    // Computes the address of the next word to be added, so it moves on as words grows.
    const auto here = [&] { return address + 4 * static_cast<uint32_t>(words.size()); };
    std::vector<Batch> batches = batches_of(prims);
    for (Batch& batch : batches) {
        batch.vertices_at = here();
        for (std::size_t i = batch.first; i < batch.end; ++i) {
            for (uint32_t v = 0; v < vertices_of(prims[i]); ++v) {
                const Vertex& vertex = prims[i].vertices[v];
                words.insert(words.end(),
                             {fixed16(vertex.x) << 16 | fixed16(vertex.y), fixed16(vertex.z) << 16, 0, vertex.rgba});
                ++batch.vertex_count;
            }
        }
    }
    // Only now is the end of the data known, so the branch target left at 0 above is filled in.
    words[1] = here();

    words.insert(words.end(), {0xE7000000, 0});
    if (options.tagged)
        words.insert(words.end(), std::begin(options.tag_open), std::end(options.tag_open));
    // The matrix sits right behind the two branch words, hence address + 8. It is pushed here and
    // must be matched by the pop after the batches.
    words.insert(words.end(),
                 {0xDA380002, address + 8, 0xD9000000, 0, 0xD9FFFFFF, 0x00200005, 0xD7000000, 0, 0xE3000A01, 0,
                  0xE200001C, options.ztest ? 0x00504A50u : 0x00504240u, 0xFCFFFFFF, 0xFFFE793C});
    for (const Batch& batch : batches) {
        // Each load starts at slot 0, which is why base restarts for each batch. Eight vertices
        // give 0x01008010.
        words.insert(words.end(), {0x01000000 | batch.vertex_count << 12 | batch.vertex_count << 1, batch.vertices_at});
        std::vector<std::array<uint32_t, 3>> triangles;
        uint32_t base = 0;
        for (std::size_t i = batch.first; i < batch.end; ++i) {
            const Prim& prim = prims[i];
            for (int32_t t = 0; t < prim.triangle_count && t < 2; ++t) {
                triangles.push_back(
                    {base + prim.triangles[t][0], base + prim.triangles[t][1], base + prim.triangles[t][2]});
            }
            // Has to advance by the same clamped count that was written above, or later triangles
            // would point at the wrong vertices.
            base += vertices_of(prim);
        }
        std::size_t t = 0;
        // Triangles go out two to a command, and an odd one left over gets the single form: five
        // make two pairs and a single.
        for (; t + 1 < triangles.size(); t += 2)
            words.insert(words.end(), {0x06000000 | triangle_word(triangles[t]), triangle_word(triangles[t + 1])});
        if (t < triangles.size())
            words.insert(words.end(), {0x05000000 | triangle_word(triangles[t]), 0});
    }
    words.insert(words.end(), {0xE7000000, 0, 0xD8380002, 64});
    if (options.tagged)
        words.insert(words.end(), std::begin(options.tag_close), std::end(options.tag_close));
    // No end command follows, so the microcode carries on with whatever is written after this run.
    words.insert(words.end(), {0xD9000000, 0, 0xD9FFFFFF, 0x00000401, 0xE200001C, 0x0F0A4000});
    return words;
}

uint32_t list_of(uint32_t address) {
    for (const std::atomic<uint32_t>& entry : lists) {
        const uint32_t start = entry.load();
        // Testing address >= start first keeps the unsigned subtraction from wrapping. The byte at
        // start + 24000 is already outside.
        if (start != 0 && address >= start && address - start < list_buffer_bytes)
            return start;
    }
    return 0;
}

} // namespace playart

extern "C" uint32_t quarn_play_art_list(uint32_t list) {
    using playart::lists;
    for (const std::atomic<uint32_t>& entry : lists) {
        if (entry.load() == list)
            return list;
    }
    // Shifting from the back keeps each entry until it has been copied. A fifth buffer pushes out
    // the one added longest ago; a known one returned above without changing the order.
    for (std::size_t i = lists.size() - 1; i > 0; --i)
        lists[i].store(lists[i - 1].load());
    lists[0].store(list);
    return list;
}
