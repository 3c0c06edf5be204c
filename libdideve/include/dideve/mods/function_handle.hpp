// How mod code travels: a function handle is a variant whose one
// alternative is a native function of the translated form (console memory
// and the register file in, nothing out). Code handles hand them out, and
// imports, exports, replacements, event callbacks and hooks hold them.
#pragma once

#include <divederirid/context.hpp>

#include <variant>

namespace dideve::mods {

using FunctionHandle = std::variant<dideve_func_t*>;

inline void call_function_handle(const FunctionHandle& handle, uint8_t* rdram, dideve_context* ctx) {
    std::get<dideve_func_t*>(handle)(rdram, ctx);
}

} // namespace dideve::mods
