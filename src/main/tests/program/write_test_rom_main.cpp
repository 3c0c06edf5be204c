// Writes the test cartridge to the file its argument names, for a person
// to import into the test game's program.
#include "../test_rom.hpp"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <cartridge file>\n", argv[0]);
        return 2;
    }
    const std::vector<uint8_t> rom = quarn_test::make_test_rom();
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(rom.data()), static_cast<std::streamsize>(rom.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: the cartridge could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
