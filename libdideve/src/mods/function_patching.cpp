// Redirecting a game function to a mod's replacement by overwriting its
// first bytes with an absolute jump, and restoring them.
#include <dideve/mods/function_patching.hpp>

#include <cstdio>
#include <cstring>

namespace dideve::mods {

namespace {

// x86-64: mov rax, imm64 (48 B8 + 8 bytes); jmp rax (FF E0).
constexpr std::size_t jump_size = 12;

// Code is no data that threads share, and ThreadSanitizer keeps no shadow
// memory for it: the bytes go in unobserved, one volatile store at a time so
// that no library copy (which the sanitizer would watch) is made of them.
__attribute__((no_sanitize("thread"))) void write_code(uint8_t* code, const uint8_t* bytes, std::size_t size) {
    volatile uint8_t* out = code;
    for (std::size_t i = 0; i < size; ++i)
        out[i] = bytes[i];
}

void write_jump(uint8_t* code, const void* target) {
    const uint64_t address = reinterpret_cast<uintptr_t>(target);
    uint8_t jump[jump_size] = {0x48, 0xB8};
    std::memcpy(jump + 2, &address, sizeof(address));
    jump[10] = 0xFF;
    jump[11] = 0xE0;
    write_code(code, jump, jump_size);
}

// Writes `size` bytes over the code at `function`; false, writing nothing,
// when the code cannot be made writable.
template <typename Write>
bool rewrite_code(void* function, std::size_t size, Write write) {
    if (!unprotect(function, size)) {
        std::fprintf(stderr, "[mods] the code at %p could not be made writable\n", function);
        return false;
    }
    write(static_cast<uint8_t*>(function));
    __builtin___clear_cache(static_cast<char*>(function), static_cast<char*>(function) + size);
    // The change is in place either way; code that cannot be made read-only
    // again still runs.
    if (!protect(function, size)) {
        std::fprintf(stderr, "[mods] the code at %p stays writable\n", function);
    }
    return true;
}

} // namespace

bool patch_func(void* function, const FunctionHandle& replacement) {
    const void* target = reinterpret_cast<const void*>(std::get<dideve_func_t*>(replacement));
    return rewrite_code(function, jump_size, [&](uint8_t* code) { write_jump(code, target); });
}

bool unpatch_func(void* function, const PatchData& data) {
    return rewrite_code(function, patched_code_size,
                        [&](uint8_t* code) { write_code(code, data.original_code.data(), patched_code_size); });
}

} // namespace dideve::mods
