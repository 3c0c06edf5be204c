// Recording fakes of the Advanced season's hooks in the Season save slots,
// for the programs that run the main segment without the season code.
#include "season_pak_fakes.hpp"

#include <main_segment/mode_neighbours.hpp>

#include <string>

using season_test::season;

extern "C" {
void quarn_adv_slots_read(uint8_t*, uint32_t read_result, uint32_t mode, uint32_t) {
    season().calls.push_back("adv slots read " + std::to_string(read_result) + " " + std::to_string(mode));
}
void quarn_adv_before_load(uint8_t*, uint32_t slot, uint32_t) {
    season().calls.push_back("adv before load " + std::to_string(slot));
}
void quarn_adv_before_write(uint8_t*, uint32_t slot, uint32_t) {
    season().calls.push_back("adv before write " + std::to_string(slot));
}
void quarn_adv_after_write(uint8_t*, uint32_t write_result, uint32_t) {
    season().calls.push_back("adv after write " + std::to_string(write_result));
}
}
