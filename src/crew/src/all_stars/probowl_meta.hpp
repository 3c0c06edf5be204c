// The all-star crews' keys in the crew store, their name and uniform
// records, and the random draws that fill a computer side.
#pragma once

#include <array>
#include <atomic>
#include <random>
#include <string>

namespace quarn::crew {

inline constexpr const char* pro_left = "PRO_LEFT";
inline constexpr const char* pro_right = "PRO_RIGHT";
inline constexpr const char* pro_cpu = "PRO_CPU";

struct ProMeta {
    // One to three upper-case letters or digits.
    std::string name = "ALL";
    // 0 "2026", 1 "1999", 2 "Random".
    int uniforms = 0;
};

// The codes a computer side draws from.
extern const std::array<const char*, 8> pro_names;
// The uniform modes' names, by `ProMeta::uniforms`.
inline constexpr std::array<const char*, 3> uniform_modes = {"2026", "1999", "Random"};

ProMeta load_meta(const std::string& key);
void save_meta(const std::string& key, const ProMeta& meta);
// The first three ASCII letters or digits of the text, upper-cased; "PRO"
// when it has none.
std::string pro_abbr(const std::string& text);
// The human key of a side.
const char* human_key(int side);

// Set once the uniform picker has shown the computer side's code, so that
// the next team select keeps it.
extern std::atomic<bool> cpu_named;
// Draws the computer side's code until it differs from the other side's.
void draw_cpu_code(ProMeta& cpu, const std::string& other_key);

std::mt19937& rng();
// A draw uniform in [low, high].
int draw(int low, int high);

} // namespace quarn::crew
