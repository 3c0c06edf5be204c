// The far player body draws its jersey cards twice, once per winding, with
// back-face culling off, so the card behind the body shows through it. The
// culled version draws the two side quads once and the rest with culling.
#include "console_words.hpp"

#include <presentation/display_list_prologue.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

namespace quarn::gfx_ext {
namespace {

constexpr uint32_t command_bytes = 8;
constexpr uint32_t call_list = 0xDE000000;
constexpr std::array<uint32_t, 2> culling_cleared{0xD9FFFBFF, 0x00000000};
// The called list must leave room for its set-up, the triangles at +32 and
// what follows them: the highest target whose 96 bytes stay in 8 MB.
constexpr uint32_t torso_offset = 32;
constexpr uint32_t body_bytes = 96;
constexpr uint32_t highest_target = console_end - body_bytes - 1;

constexpr std::array<uint32_t, 16> torso_triangles{
    0x06000204, 0x00020004, 0x06000406, 0x00040006, 0x06020804, 0x00080204, 0x06020A08, 0x000A0208,
    0x060C0E10, 0x00100E12, 0x06140C10, 0x00160C14, 0x06181A1C, 0x00181C1E, 0x061A201C, 0x001A2220};
constexpr std::array<uint32_t, 16> culled_torso{0x06000204, 0x00000406, 0x06020804, 0x00020A08, 0xD9FFFFFF, 0x00000400,
                                                0x060C0E10, 0x00100E12, 0x06140C10, 0x00160C14, 0x06181A1C, 0x00181C1E,
                                                0x061A201C, 0x001A2220, 0xD9FFFBFF, 0x00000000};

bool matches(uint8_t* rdram, uint32_t address, std::span<const uint32_t> words) {
    for (const uint32_t expected : words) {
        if (read_word(rdram, address) != expected)
            return false;
        address += 4;
    }
    return true;
}

// The far body's set-up, its matrix and its vertex load; the second words
// of the last two vary with the player.
bool far_body_setup(uint8_t* rdram, uint32_t target) {
    return read_word(rdram, target) == 0xE3001201 && read_word(rdram, target + 4) == 0x00002000 &&
           read_word(rdram, target + 8) == 0xD7000002 && read_word(rdram, target + 12) == 0x14001400 &&
           read_word(rdram, target + 16) == 0xDA380003 && read_word(rdram, target + 24) == 0x01012024;
}

void log_first_patches(uint32_t target) {
    static std::mutex guard;
    static std::array<uint32_t, 4> logged{};
    static size_t count = 0;
    const std::scoped_lock lock(guard);
    if (count == logged.size() || std::find(logged.begin(), logged.begin() + count, target) != logged.begin() + count)
        return;
    logged[count++] = target;
    std::fprintf(stderr, "[jersey] far body 0x%08X: torso cards culled\n", target);
}

} // namespace

int fix_far_torsos(uint8_t* rdram, uint32_t list, uint32_t size) {
    if (!inside_console_ram(list, size))
        return 0;
    int patched = 0;
    for (uint32_t command = list + command_bytes; command + command_bytes <= list + size; command += command_bytes) {
        if (read_word(rdram, command) != call_list || !matches(rdram, command - command_bytes, culling_cleared))
            continue;
        const uint32_t target = read_word(rdram, command + 4);
        // A call into the uncached segment or below RAM is not the far body.
        if (target % 8 != 0 || target < dideve::memory::console_base || target > highest_target)
            continue;
        if (!far_body_setup(rdram, target) || !matches(rdram, target + torso_offset, torso_triangles))
            continue;
        for (size_t i = 0; i < culled_torso.size(); ++i)
            dideve::memory::word(rdram, target + torso_offset + 4 * static_cast<uint32_t>(i)) = culled_torso[i];
        log_first_patches(target);
        ++patched;
    }
    return patched;
}

} // namespace quarn::gfx_ext
