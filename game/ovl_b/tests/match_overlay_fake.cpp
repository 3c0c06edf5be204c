#include "match_overlay_fake.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_b/selection_names.hpp>

namespace selection_test {

std::vector<MatchEntry>& match_entries() {
    static std::vector<MatchEntry> entries;
    return entries;
}

std::vector<std::string>& match_calls() {
    static std::vector<std::string> calls;
    return calls;
}

} // namespace selection_test

using dideve::memory::byte;
using dideve::memory::word;

extern "C" {
void ovl_a_func_802FEEC4(uint8_t* rdram, dideve_context*) {
    selection_test::match_entries().push_back(
        {static_cast<int32_t>(word(rdram, main_segment::team_a)), static_cast<int32_t>(word(rdram, main_segment::team_b)),
         word(rdram, ovl_b::left_team_copy + ovl_b::team_players_word),
         word(rdram, ovl_b::right_team_copy + ovl_b::team_players_word), byte(rdram, ovl_b::uniform_clash)});
}
void ovl_a_func_80302410(uint8_t*, dideve_context*) { selection_test::match_calls().push_back("demo"); }
void ovl_a_func_80332B90(uint8_t*, dideve_context*) { selection_test::match_calls().push_back("test routine"); }
void ovl_a_func_8032B330(uint8_t*, dideve_context*) { selection_test::match_calls().push_back("play choice"); }
}
