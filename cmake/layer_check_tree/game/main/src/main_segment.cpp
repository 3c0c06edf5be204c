// What the main segment may read: its own headers by either spelling, the
// boot segment's, which it links, and an overlay's declarations, which it
// may see. An include in a comment or a string is none.
#include "../include/main_segment/names.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/functions.hpp>
#include <vector>

// #include "../../../src/saves/include/saves/rescue.hpp"
/*
#include "../../../src/saves/include/saves/rescue.hpp"
*/
const char* const main_segment_text = R"(
#include "../../../src/saves/include/saves/rescue.hpp"
)";
