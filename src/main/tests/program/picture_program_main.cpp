// The picture test's program: the program as it ships, whose renderer
// knows one microcode more, the one the picture test's cartridge carries.
// A retail cartridge's microcode is in the renderer's tables; this one is
// added before the program starts, as those tables are built.
#include "../picture_rom.hpp"

#include <quarn/startup.hpp>

#include <lantern/gbi/lantern_gbi_database.hpp>

#include <xxhash.h>

#include <SDL_main.h>

namespace {

const Lantern::GBIInfo picture_microcode = {
    "Velmor picture test F3DEX2", Lantern::GBIUCode::F3DEX2, {0, 0, 0, 0}, false};

// The digest of bytes as they lie in console memory: each 32-bit word in
// the host's order.
uint64_t console_digest(std::vector<uint8_t> bytes) {
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::swap(bytes[i], bytes[i + 3]);
        std::swap(bytes[i + 1], bytes[i + 2]);
    }
    return XXH3_64bits(bytes.data(), bytes.size());
}

void add_picture_microcode() {
    const uint32_t size = quarn_test::picture::microcode_identity_bytes;
    Lantern::textSegments.push_back(
        {size, console_digest(quarn_test::picture::microcode_text()), {&picture_microcode}});
    Lantern::dataSegments.push_back(
        {size, console_digest(quarn_test::picture::microcode_data()), {&picture_microcode}});
}

} // namespace

int main(int argc, char** argv) {
    add_picture_microcode();
    quarn::end_process(quarn::run_program(argc, argv));
}
