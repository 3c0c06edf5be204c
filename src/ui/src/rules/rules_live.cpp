/*
 * Holds one atomic per option, written by publish under the option's key and read by its row
 * number. Each value is whole by itself, but nothing ties several together: a reader may see some
 * options of a preset changed and others not yet.
 */
#include "rules_live.hpp"

#include "rules_catalogue.hpp"

#include <atomic>
#include <variant>
#include <vector>

namespace quarn::rules::live {
namespace {

// One value per entry of the catalogue's tables, in their order.
std::vector<std::atomic<bool>>& codes() {
    // Atomics can't be moved, so the vector gets its full size at once and never grows. The values
    // start as false, or 0 in the two vectors below.
    static std::vector<std::atomic<bool>> values(toggles().size());
    return values;
}
std::vector<std::atomic<uint32_t>>& looks() {
    static std::vector<std::atomic<uint32_t>> values(choices().size());
    return values;
}
std::vector<std::atomic<uint32_t>>& realism() {
    static std::vector<std::atomic<uint32_t>> values(realism_choices().size());
    return values;
}
// These starting values equal the defaults the tab gives the same options.
std::atomic<bool> home{true};
std::atomic<uint32_t> clock{0};
std::atomic<bool> extra_point_miss{false};
std::atomic<bool> opponent_choice{true};

template <typename Table>
int index_in(const Table& table, const std::string& key) {
    for (size_t i = 0; i < table.size(); i++) {
        if (key == table[i].key)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void publish(const std::string& key, const dideve::config::ConfigValueVariant& value) {
    // A value of the wrong type leaves its pointer null and is dropped, as is an unknown key such
    // as "uniform_picker".
    const bool* on = std::get_if<bool>(&value);
    const uint32_t* chosen = std::get_if<uint32_t>(&value);
    if (const int code = index_in(toggles(), key); code >= 0 && on != nullptr) {
        codes()[static_cast<size_t>(code)].store(*on);
    } else if (const int look_choice = index_in(choices(), key); look_choice >= 0 && chosen != nullptr) {
        looks()[static_cast<size_t>(look_choice)].store(*chosen);
    } else if (const int rule = index_in(realism_choices(), key); rule >= 0 && chosen != nullptr) {
        realism()[static_cast<size_t>(rule)].store(*chosen);
    } else if (key == "home_field" && on != nullptr) {
        home.store(*on);
    } else if (key == "play_clock" && chosen != nullptr) {
        clock.store(*chosen);
    } else if (key == "pat_miss" && on != nullptr) {
        extra_point_miss.store(*on);
    } else if (key == "choose_opponent" && on != nullptr) {
        opponent_choice.store(*on);
    }
}

// The indexed readers check no bounds: the position must lie within the matching catalogue table.
bool code_on(size_t code) { return codes()[code].load(); }
uint32_t look(size_t choice) { return looks()[choice].load(); }
uint32_t realism_index(size_t rule) { return realism()[rule].load(); }
bool home_field() { return home.load(); }
uint32_t play_clock() { return clock.load(); }
bool pat_miss() { return extra_point_miss.load(); }
bool choose_opponent() { return opponent_choice.load(); }

} // namespace quarn::rules::live
