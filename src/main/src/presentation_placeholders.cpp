#include <dideve/host_io.hpp>
#include <quarn/content_services.hpp>
#include <quarn/renderer_services.hpp>

#include <main_segment/runtime_calls.hpp>


// Until the presentation extras read game state for crash reports, a
// report says that there is none to read.
extern "C" void quarn_crash_details(int fd) {
    static constexpr char line[] = "[crash] no game memory yet\n";
    [[maybe_unused]] const long long ignored = dideve::host_io::write(fd, line, sizeof(line) - 1);
}

// Until the presentation extras exist the stadium scoreboards show the
// game's own art, and the image loaders are not watched.
extern "C" void quarn_board_flip(int) {}
extern "C" void quarn_board_frame(uint8_t*) {}
extern "C" void quarn_loader_enter(uint32_t, uint32_t) {}
extern "C" void quarn_loader_opened(uint8_t*, uint32_t) {}
extern "C" void quarn_board_image(uint32_t) {}
