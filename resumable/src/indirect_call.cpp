#include <resumable/site_stack.hpp>

#include <dideve/overlays.hpp>

namespace resumable {

void call_indirect(SiteStack* stack, uint32_t site, uint32_t target, uint8_t* rdram, dideve_context* ctx) {
    site_push(stack, site, target);
    get_function(static_cast<int32_t>(target))(rdram, ctx);
}

void call_indirect_again(SiteStack* stack, uint8_t* rdram, dideve_context* ctx) {
    const uint32_t cursor = stack->cursor;
    const uint32_t target = stack->entries[cursor - 1].target;
    // The next entry names the function the callee was resumed into; its row
    // is the cheaper way to it. A row number beyond the table (a damaged
    // state) falls back to the recorded address rather than reading past it.
    if (cursor < site_stack_capacity && cursor < stack->depth) {
        const uint32_t next_site = stack->entries[cursor].site;
        if (next_site <= ss_site_count && ss_site_func[next_site] != nullptr) {
            ss_site_func[next_site](rdram, ctx);
            return;
        }
    }
    get_function(static_cast<int32_t>(target))(rdram, ctx);
}

} // namespace resumable
