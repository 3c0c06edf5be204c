#include "announcer_ticks.hpp"

#include <content/art_dropins.hpp>
#include <content/game_files.hpp>

#include <algorithm>
#include <map>

namespace quarn {

namespace {

// Opcodes of the announcer's scripts and the argument bytes after each.
const std::map<uint8_t, std::size_t> effect_arguments{{0x81, 1}, {0x84, 7}, {0x85, 1}, {0x86, 1}, {0x8B, 1},
                                                      {0x8D, 1}, {0x9C, 1}, {0xA2, 1}, {0xA6, 1}};

// A script with a header holds its start at offset 40.
constexpr std::size_t headed_script = 44;
constexpr std::size_t start_word = 40;

// Written while the game starts, read by the game thread afterwards.
std::map<std::string, int> full_name_ticks;

} // namespace

std::optional<int> effect_ticks(std::span<const uint8_t> script) {
    std::size_t at = script.size() >= headed_script ? rd32(script.data(), start_word) : 0;
    while (at < script.size()) {
        const uint8_t code = script[at];
        if (code >= 0x80) {
            const auto arguments = effect_arguments.find(code);
            if (arguments == effect_arguments.end())
                return std::nullopt;
            // Counted in 64 bits: a start word near the top cannot wrap.
            at += 1 + arguments->second;
            continue;
        }
        if (script.size() - at < 2)
            return std::nullopt;
        int ticks = script[at + 1];
        if ((ticks & 0x80) != 0) {
            if (script.size() - at < 3)
                return std::nullopt;
            ticks = (ticks & 0x7F) * 256 + script[at + 2];
        }
        return ticks == 0 ? std::nullopt : std::optional<int>(ticks);
    }
    return std::nullopt;
}

void remember_name_ticks(const std::string& script_name, int ticks) {
    full_name_ticks[script_name.substr(0, script_name.size() - 4)] = ticks;
}

// The VS screen holds for the call plus two frames, at most 255 in all.
int announcer_vs_pause(const std::string& name) {
    const auto found = full_name_ticks.find(name);
    if (found == full_name_ticks.end())
        return -1;
    return std::min((found->second * 56 + 99) / 100, 253) + 2;
}

} // namespace quarn
