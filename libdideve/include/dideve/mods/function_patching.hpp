// Redirecting a function of the game's native code to a mod's replacement:
// its first bytes become an absolute jump, and the bytes saved beforehand
// bring it back. The game's code stays executable throughout (another
// function on the same page may be running), and every change of a page's
// protection is checked.
#pragma once

#include <dideve/mods/function_handle.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dideve::mods {

// The bytes saved before a redirection, enough for the jump of every
// processor (it takes 12 on x86-64).
inline constexpr std::size_t patched_code_size = 16;

struct PatchData {
    std::array<uint8_t, patched_code_size> original_code{};
    std::string mod_id;
};

// Makes the pages under [address, address + size) writable as well as
// executable; false, changing nothing, when the system refuses.
bool unprotect(void* address, std::size_t size);
// Makes them read-only and executable again; false when the system refuses
// (the code then stays executable, and writable).
bool protect(void* address, std::size_t size);

// Overwrites the start of `function` with a jump to the handle's function;
// false, with nothing written, when the code could not be made writable.
bool patch_func(void* function, const FunctionHandle& replacement);
// Writes the saved bytes back.
bool unpatch_func(void* function, const PatchData& data);

} // namespace dideve::mods
