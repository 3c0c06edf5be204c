// How a resumable function's code names its recorded calls without knowing
// their numbers. A site is known by its function's symbol and its label; the
// numbers the registry gives them are linked in with the site tables, so a
// new call site recompiles its own source and the tables, nothing else.
#pragma once

#include <cstdint>

namespace resumable {

// A name's key: 32-bit FNV-1a of its characters. A label's key is its case
// in its function's body (0 is the function's normal entry); the site
// generator refuses a label whose key is 0 or is another label's of the same
// function, and two sites with one key pair.
constexpr uint32_t site_name_key(const char* name) {
    uint32_t key = 0x811C9DC5u;
    for (; *name != '\0'; ++name) {
        key ^= static_cast<unsigned char>(*name);
        key *= 0x01000193u;
    }
    return key;
}

// The pair a site is found by: its function's key above its label's.
constexpr uint64_t site_key(uint32_t function_key, const char* label) {
    return uint64_t{function_key} << 32 | site_name_key(label);
}

// The registry's number of the site with this key. The site tables
// (generated from the registry, tools/sitegen) define one for every site of
// the game's sources: a call the registry has no row for stops the build
// when the tables are generated.
template <uint64_t key>
uint32_t site_number();

} // namespace resumable
