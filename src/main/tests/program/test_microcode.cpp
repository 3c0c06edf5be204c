#include "test_microcode.hpp"

#include <velmor_test/test_microcode.hpp>

#include <lantern/gbi/lantern_gbi_database.hpp>

#include <xxhash.h>

#include <utility>
#include <vector>

namespace {

namespace fixture = velmor_test::fixture;

// Both run the display lists of the console's F3DEX2 microcode.
const Lantern::GBIInfo test_microcode = {
    "Velmor test cartridge F3DEX2", Lantern::GBIUCode::F3DEX2, {0, 0, 0, 0}, false};

// The digest of bytes as they lie in console memory: each 32-bit word in
// the host's order.
uint64_t console_digest(std::vector<uint8_t> bytes) {
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::swap(bytes[i], bytes[i + 3]);
        std::swap(bytes[i + 1], bytes[i + 2]);
    }
    return XXH3_64bits(bytes.data(), bytes.size());
}

} // namespace

void quarn_test::teach_test_microcodes() {
    for (const fixture::Microcode microcode : {fixture::Microcode::main, fixture::Microcode::second}) {
        Lantern::textSegments.push_back(
            {fixture::microcode_identity_bytes, console_digest(fixture::microcode_text(microcode)), {&test_microcode}});
        Lantern::dataSegments.push_back(
            {fixture::microcode_identity_bytes, console_digest(fixture::microcode_data(microcode)), {&test_microcode}});
    }
}
