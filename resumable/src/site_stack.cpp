#include <resumable/site_stack.hpp>

#include <algorithm>

constinit thread_local SiteStack ss_tls_stack{};

extern "C" SiteStack* ss_current_stack() { return &ss_tls_stack; }

namespace resumable {

uint32_t site_resume_take(SiteStack* stack, dideve_context* ctx, uint32_t function_vram,
                          std::span<const uint32_t> own_sites) {
    const uint32_t cursor = stack->cursor;
    if (cursor >= stack->depth || cursor >= site_stack_capacity)
        ss_resume_fail(ctx, function_vram, cursor == 0 ? 0 : stack->entries[cursor - 1].site);
    const uint32_t site = stack->entries[cursor].site;
    stack->cursor = cursor + 1;
    // Site 0 is the normal entry of every function, never a recorded call.
    if (site == 0 || std::find(own_sites.begin(), own_sites.end(), site) == own_sites.end())
        ss_resume_fail(ctx, function_vram, site);
    return site;
}

} // namespace resumable
