#include <dideve/mods/mod_hooks.hpp>
#include <dideve/overlays.hpp>

#include "mods/mod_order.hpp"

#include <divederirid/error_handling.hpp>

#include <cstdio>

namespace dideve::mods {

namespace {

// Written only while mods load or unload, when no mod code runs.
std::vector<HookTableEntry> hook_table;

// The registers saved by each slot running on this thread, innermost last.
thread_local std::vector<dideve_context> hook_contexts;

// Removes the slot's saved registers however the callbacks end: a console
// thread that is destroyed unwinds through them.
struct SavedContext {
    explicit SavedContext(const dideve_context& ctx) { hook_contexts.push_back(ctx); }
    ~SavedContext() { hook_contexts.pop_back(); }
    SavedContext(const SavedContext&) = delete;
    SavedContext& operator=(const SavedContext&) = delete;
};

uint64_t sign_extend(uint64_t value, int bits) {
    const int shift = 64 - bits;
    return static_cast<uint64_t>(static_cast<int64_t>(value << shift) >> shift);
}

uint64_t zero_extend(uint64_t value, int bits) { return value & ((uint64_t{1} << bits) - 1); }

// The return-value exports read the registers saved by the innermost slot
// running on this thread and write into the caller's own registers. Outside
// a slot there is nothing to read, and the caller's registers stay as they
// are.
template <void (*copy)(const dideve_context& saved, dideve_context& ctx)>
void return_value_export(uint8_t*, dideve_context* ctx) {
    if (!hook_contexts.empty()) {
        copy(hook_contexts.back(), *ctx);
    }
}

void word_result(const dideve_context& saved, dideve_context& ctx) { ctx.r2 = sign_extend(saved.r2, 32); }
void signed_half_result(const dideve_context& saved, dideve_context& ctx) { ctx.r2 = sign_extend(saved.r2, 16); }
void unsigned_half_result(const dideve_context& saved, dideve_context& ctx) { ctx.r2 = zero_extend(saved.r2, 16); }
void signed_byte_result(const dideve_context& saved, dideve_context& ctx) { ctx.r2 = sign_extend(saved.r2, 8); }
void unsigned_byte_result(const dideve_context& saved, dideve_context& ctx) { ctx.r2 = zero_extend(saved.r2, 8); }
// A 64-bit value is the pair of registers 2 and 3, a 32-bit half in each.
void doubleword_result(const dideve_context& saved, dideve_context& ctx) {
    ctx.r2 = sign_extend(saved.r2, 32);
    ctx.r3 = sign_extend(saved.r3, 32);
}
void float_result(const dideve_context& saved, dideve_context& ctx) { ctx.f0.u32l = saved.f0.u32l; }
void double_result(const dideve_context& saved, dideve_context& ctx) {
    ctx.f0.u32l = saved.f0.u32l;
    ctx.f1.u32l = saved.f1.u32l;
}

} // namespace

void setup_hooks(std::size_t slot_count) { hook_table.resize(slot_count); }

void set_hook_type(std::size_t slot, bool is_return) { hook_table[slot].is_return = is_return; }

void register_hook(std::size_t slot, std::size_t mod_index, FunctionHandle callback) {
    hook_table[slot].callbacks.push_back({mod_index, callback});
}

void sort_hook_callbacks(const ModOrder& order_of) {
    for (HookTableEntry& slot : hook_table) {
        sort_by_mod_order(slot.callbacks, order_of, slot.is_return);
    }
}

void finish_hook_setup(const ModContext& registry) {
    sort_hook_callbacks([&](std::size_t mod_index) { return registry.get_mod_order_index(mod_index); });
}

void reset_hooks() { hook_table.clear(); }

void run_hook(uint8_t* rdram, dideve_context* ctx, std::size_t slot) {
    if (slot >= hook_table.size()) {
        std::printf("Hook slot %zu triggered, but only %zu hook slots have been registered!\n", slot,
                    hook_table.size());
        divederirid::error_handling::message_box("Encountered an error with loaded mods: hook slot out of bounds");
        divederirid::error_handling::quick_exit("libdideve/src/mod_hooks", __LINE__, "run_hook", 1);
    }
    const SavedContext saved(*ctx);
    for (const HookEntry& entry : hook_table[slot].callbacks) {
        call_function_handle(entry.callback, rdram, ctx);
        // Looked up again: a callback that runs hooked functions itself
        // may have moved the list.
        *ctx = hook_contexts.back();
    }
}

void register_hook_exports() {
    using overlays::register_base_export;
    register_base_export("didevehook_get_return_s32", return_value_export<word_result>);
    register_base_export("didevehook_get_return_u32", return_value_export<word_result>);
    register_base_export("didevehook_get_return_ptr", return_value_export<word_result>);
    register_base_export("didevehook_get_return_s16", return_value_export<signed_half_result>);
    register_base_export("didevehook_get_return_u16", return_value_export<unsigned_half_result>);
    register_base_export("didevehook_get_return_s8", return_value_export<signed_byte_result>);
    register_base_export("didevehook_get_return_u8", return_value_export<unsigned_byte_result>);
    register_base_export("didevehook_get_return_s64", return_value_export<doubleword_result>);
    register_base_export("didevehook_get_return_u64", return_value_export<doubleword_result>);
    register_base_export("didevehook_get_return_float", return_value_export<float_result>);
    register_base_export("didevehook_get_return_double", return_value_export<double_result>);
}

} // namespace dideve::mods
