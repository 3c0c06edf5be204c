// The uniform sets of the game start: Arizona's spread over the three
// uniforms folders with an order prefix, a set.json and broken parts;
// Dallas sharing a part with Arizona; Washington with more sets than a team
// keeps; a four-letter team folder; and files nobody should read whole.
#include "game_start.hpp"

#include <content/uniform_sets.hpp>

#include <fstream>
#include <sys/stat.h>

namespace content_test {

namespace fs = std::filesystem;

// x00 to x10, in name order.
std::string was_set(int i) { return (i < 10 ? "x0" : "x") + std::to_string(i); }

void make_uniform_sets(const GameStart& start) {
    const fs::path program = start.program / "uniforms";
    const fs::path season = start.season / "uniforms";
    const fs::path app = start.app / "uniforms";
    for (int p = 0; p < 10; ++p)
        put_file(season / "ARI" / "home_2026" / (std::string(quarn::part_names[static_cast<std::size_t>(p)]) + ".wms"),
                 wms(1, 1, static_cast<uint16_t>(0x0101 + 2 * p)));
    put_file(season / "ARI" / "home_2026" / "set.json", text_bytes(R"({"name": "Cardinal Red"})"));
    // A later root's folder of the same name replaces the whole folder.
    put_file(program / "ari" / "01_throwback" / "helmet_side.wms", wms(1, 1, 0x3001));
    put_file(program / "ari" / "01_throwback" / "pants.wms", wms(1, 1, 0x3009));
    put_file(app / "ARI" / "01_throwback" / "helmet_side.wms", wms(1, 1, 0x3003));
    put_file(app / "ARI" / "01_throwback" / "socks.wms", wms(1, 1, 0x5005));
    put_file(app / "ARI" / "01_throwback" / "set.json", text_bytes(R"({"name": "Throwback", "dark": "no"})"));
    put_file(program / "ari" / "02_classic" / "jersey.wms", wms(1, 1, 0x2001));
    put_file(program / "ari" / "02_classic" / "set.json", text_bytes(R"({"name": "Classic", "dark": false})"));
    // Nothing of this set is a game image.
    std::vector<uint8_t> short_image = wms(1, 1, 0x2003);
    short_image.resize(31);
    put_file(program / "ari" / "00_bad" / "jersey.wms", short_image);
    put_file(program / "ari" / "00_bad" / "socks.wms", std::vector<uint8_t>(40, 'x'));
    // A pipe for a part and a huge set.json, beside one good part.
    put_file(program / "ari" / "05_pipe" / "helmet_side.wms", wms(1, 1, 0x6001));
    ::mkfifo((program / "ari" / "05_pipe" / "jersey.wms").c_str(), 0600);
    put_file(program / "ari" / "05_pipe" / "set.json", text_bytes(R"({"name": "Huge")"));
    fs::resize_file(program / "ari" / "05_pipe" / "set.json", 50u * 1024 * 1024);
    put_file(program / "ari" / "06_list" / "pants.wms", wms(1, 1, 0x6003));
    put_file(program / "ari" / "06_list" / "set.json", text_bytes(R"(["name", "List"])"));
    put_file(program / "ari" / "07_loose.wms", wms(1, 1, 0x6005));
    put_file(season / "dal" / "01_retro" / "socks.wms", wms(1, 1, 0x5005));
    put_file(program / "HOUS" / "01_oilers" / "jersey.wms", wms(1, 1, 0x6007));
    for (int i = 0; i < 11; ++i)
        put_file(program / "was" / was_set(i) / "jersey.wms", wms(1, 1, static_cast<uint16_t>(0x7001 + 2 * i)));
    put_file(app / "WAS" / "home_2026" / "jersey.wms", wms(1, 1, 0x7101));
}

} // namespace content_test
