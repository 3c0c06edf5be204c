#include <resumable/site_stack.hpp>

constinit thread_local SiteStack ss_tls_stack{};

extern "C" SiteStack* ss_current_stack() { return &ss_tls_stack; }

namespace resumable {

uint32_t site_resume_take(SiteStack* stack, dideve_context* ctx, uint32_t function_vram, dideve_func_t* function) {
    const uint32_t cursor = stack->cursor;
    if (cursor >= stack->depth || cursor >= site_stack_capacity)
        ss_resume_fail(ctx, function_vram, cursor == 0 ? 0 : stack->entries[cursor - 1].site);
    const uint32_t site = stack->entries[cursor].site;
    stack->cursor = cursor + 1;
    // Site 0 is the normal entry of every function, never a recorded call;
    // a native row has no case to resume at.
    if (site == 0 || site > ss_site_count || ss_site_func[site] != function || ss_site_labels[site] == 0)
        ss_resume_fail(ctx, function_vram, site);
    return ss_site_labels[site];
}

} // namespace resumable
