/*
 * Stands in for the product's season hooks over one shared record: a hook that does work notes its
 * call and then hands over to the function a test stored, or answers 0 when none is stored. The
 * two plain queries, for autosim and division size, answer from stored values and note nothing.
 */
#include "season_product_hooks.hpp"

#include <ovl_b/season_hooks.hpp>

namespace season_hooks_test {

SeasonHooks& season_hooks() {
    static SeasonHooks instance;
    return instance;
}

void reset_season_hooks() {
    season_hooks() = SeasonHooks{};
    // This word lives outside the record, so assigning a fresh record would leave it set for the
    // next test.
    quarn_s32 = 0;
}

} // namespace season_hooks_test

using season_hooks_test::season_hooks;

extern "C" {
int32_t quarn_s32 = 0;

uint32_t quarn_adv_build_week(uint8_t* rdram, uint32_t week, uint32_t output) {
    season_hooks().calls.push_back("build week");
    return season_hooks().build_week ? season_hooks().build_week(rdram, week, output) : 0;
}
void quarn_adv_cpu_skill(uint8_t* rdram, dideve_context* ctx) {
    season_hooks().calls.push_back("advanced skill");
    if (season_hooks().adv_cpu_skill)
        season_hooks().adv_cpu_skill(rdram, ctx);
}
void quarn_s32_cpu_skill(uint8_t* rdram, dideve_context* ctx) {
    season_hooks().calls.push_back("32-team skill");
    if (season_hooks().s32_cpu_skill)
        season_hooks().s32_cpu_skill(rdram, ctx);
}
void quarn_adv_week_driver(uint8_t*, dideve_context*) { season_hooks().calls.push_back("advanced week"); }
uint32_t quarn_adv_autosim() { return season_hooks().autosim; }
uint32_t quarn_s32_div_size(uint32_t division) {
    const auto& sizes = season_hooks().division_sizes;
    // A division beyond the list, or any division while the list is empty, has size 0.
    return division < sizes.size() ? sizes[division] : 0;
}
uint32_t quarn_season_standings(uint8_t* rdram, uint32_t table, uint32_t division) {
    season_hooks().calls.push_back("standings " + std::to_string(division));
    return season_hooks().standings ? season_hooks().standings(rdram, table, division) : 0;
}
uint32_t quarn_season_seeding(uint8_t* rdram) {
    season_hooks().calls.push_back("seeding");
    return season_hooks().seeding ? season_hooks().seeding(rdram) : 0;
}
}

// The list names the schedule's week tab prints for away clubs: 16 bytes a
// club from the test's area.
extern "C" uint32_t quarn_e32_list_name(int32_t slot) {
    // Slot 3, for example, gives 0x806ED030.
    return season_hooks_test::list_names + 16 * static_cast<uint32_t>(slot);
}
