/*
 * Keeps the current rule settings in atomics, so that one thread can publish an option while
 * others read it without a lock. Each value is atomic on its own; a reader of several may see a
 * mix of old and new.
 */
#include "rules_live.hpp"

#include "rules_catalogue.hpp"

#include <array>
#include <atomic>
#include <variant>

namespace quarn::rules::live {
namespace {

// One bit per code, in catalogue order.
std::atomic<uint32_t> codes{0};
// The sizes equal the row counts of choices() and realism_choices(), and must grow with them.
std::array<std::atomic<uint32_t>, 5> looks{};
std::array<std::atomic<uint32_t>, 4> realism{};
std::atomic<bool> home{true};
std::atomic<uint32_t> clock{0};
std::atomic<bool> extra_point_miss{false};

template <typename Table>
int index_in(const Table& table, const std::string& key) {
    for (size_t i = 0; i < table.size(); i++) {
        if (key == table[i].key)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// The key selects the slot and the variant must hold the matching type; otherwise the call changes
// nothing.
void publish(const std::string& key, const dideve::config::ConfigValueVariant& value) {
    const bool* on = std::get_if<bool>(&value);
    const uint32_t* chosen = std::get_if<uint32_t>(&value);
    if (const int code = index_in(toggles(), key); code >= 0 && on != nullptr) {
        // "no_fumbles" is row 2, so its bit is 1 << 2 = 4. The atomic or/and leaves bits changed
        // by another thread intact.
        const uint32_t bit = 1u << code;
        if (*on)
            codes.fetch_or(bit);
        else
            codes.fetch_and(~bit);
    } else if (const int look_choice = index_in(choices(), key); look_choice >= 0 && chosen != nullptr) {
        looks[static_cast<size_t>(look_choice)].store(*chosen);
    } else if (const int rule = index_in(realism_choices(), key); rule >= 0 && chosen != nullptr) {
        realism[static_cast<size_t>(rule)].store(*chosen);
    } else if (key == "home_field" && on != nullptr) {
        home.store(*on);
    } else if (key == "play_clock" && chosen != nullptr) {
        clock.store(*chosen);
    } else if (key == "pat_miss" && on != nullptr) {
        extra_point_miss.store(*on);
    }
}

bool code_on(size_t code) { return (codes.load() >> code & 1u) != 0; }
uint32_t look(size_t choice) { return looks[choice].load(); }
uint32_t realism_index(size_t rule) { return realism[rule].load(); }
bool home_field() { return home.load(); }
uint32_t play_clock() { return clock.load(); }
bool pat_miss() { return extra_point_miss.load(); }

} // namespace quarn::rules::live
