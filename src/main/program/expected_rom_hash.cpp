#include <quarn/game_entry.hpp>

// The XXH3-64 of the accepted image (Ostrel Quarn 2000, USA v1.1, big-endian)
// comes with the product's data through the build setting VELMOR_ROM_HASH;
// a build that carries no value accepts no ROM through the hash.
uint64_t quarn::expected_rom_hash() { return VELMOR_ROM_HASH; }
