// The playbook a new user of the play editor starts with.
#include <ovl_b/functions.hpp>

#include <main_segment/flow_functions.hpp>
#include <main_segment/names.hpp>

#include "../ovl_b_code.hpp"

using namespace game_code;

// a0 = a playbook block of 42 bytes: three pages of plays 0-26, a fourth
// page of plays 0-8 and the six default bytes. The main segment fills the
// same block inside a user record, so the block is handed to it as the
// playbook of a record that would lie before it.
extern "C" void ovl_b_func_80302188(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_8024D3D4, low(ctx->r4) - main_segment::playbook::page_orders);
}
