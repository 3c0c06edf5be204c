// How the UI exports read a mod's arguments, write its results, resolve the
// resource ids it passes and end the process on its misuse.
#pragma once

#include <dideveui/ui_api.hpp>
#include <dideveui/ui_element.hpp>

#include <divederirid/context.hpp>

#include <bit>
#include <cstdint>
#include <string>

namespace dideveui::api {

inline constexpr uint32_t no_resource = 0xFFFFFFFF;
inline constexpr uint32_t root_resource = 0xFFFFFFFE;

// Argument n of the mod's call: a0-a3, then the words at sp + 16, 20, 24.
template <int n>
uint32_t arg_u32(uint8_t* rdram, const dideve_context* ctx) {
    static_assert(n >= 0 && n <= 6, "a mod passes at most seven arguments");
    if constexpr (n < 4) {
        const uint64_t registers[] = {ctx->r4, ctx->r5, ctx->r6, ctx->r7};
        return static_cast<uint32_t>(registers[n]);
    } else {
        return dideve::memory::word(rdram, static_cast<uint32_t>(ctx->r29) + 16 + 4 * (n - 4));
    }
}

template <int n>
float arg_float(uint8_t* rdram, const dideve_context* ctx) {
    return std::bit_cast<float>(arg_u32<n>(rdram, ctx));
}

template <int n>
std::string arg_string(uint8_t* rdram, const dideve_context* ctx) {
    return decode_string(rdram, arg_u32<n>(rdram, ctx));
}

inline void return_u32(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

// Shows the message, then ends the process in the export's name.
[[noreturn]] void mod_error(const char* message, const char* function);

// The parent of a new element in `context`: none for -1, the context's
// root for -2, else the element under the id in the open context.
Element* creation_parent(ContextId context, uint32_t parent);

// A target that must be an element: the open context's root for -2, else
// the resource under the id. -1 or a style resource is the export's fatal
// error, with `message` in the name of `function`.
Element* element_target(uint32_t id, const char* message, const char* function);

// The same, except that -1 is looked up like any id (and so ends in the
// toolkit's context error).
Element* existing_element(uint32_t id, const char* message, const char* function);

// The same as element_target, for the exports that first need a UI context
// open on the thread.
Element* element_target_in_context(uint32_t id, const char* no_context_message, const char* message,
                                   const char* function);

// A target that may be a style or an element; null for -1, which the
// setters take as no target.
Style* style_target(uint32_t id);

} // namespace dideveui::api
