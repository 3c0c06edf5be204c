#include <content/active_pack.hpp>
#include <season/adv_league_hooks.hpp>

namespace quarn {
namespace {

// Season files carry this value, so its start stays what it has always
// been rather than the usual offset basis.
constexpr uint64_t fingerprint_basis = 0x14650FB0739D0383ULL;
constexpr uint64_t fnv_prime = 0x100000001B3ULL;
constexpr uint8_t id_end = 0xFF;
constexpr uint8_t week_end = 0x7C;

struct Fnv {
    uint64_t value = fingerprint_basis;
    void add(uint8_t byte) {
        value ^= byte;
        value *= fnv_prime;
    }
    void add(const std::string& id) {
        for (char c : id)
            add(static_cast<uint8_t>(c));
        add(id_end);
    }
};

} // namespace

// The teams of each division and the schedule; the division names are not
// part of it.
uint64_t adv_schedule_fingerprint() {
    const SeasonData* season = pack_season();
    if (season == nullptr)
        return 0;
    Fnv fnv;
    for (const auto& division : season->division_teams)
        for (const std::string& id : division)
            fnv.add(id);
    for (const auto& week : season->schedule) {
        for (const auto& [visitor, home] : week) {
            fnv.add(visitor);
            fnv.add(home);
        }
        fnv.add(week_end);
        fnv.add(id_end);
    }
    return fnv.value;
}

} // namespace quarn
