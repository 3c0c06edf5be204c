// Recording fakes of the boot segment's neighbours and of the product hooks
// and console-OS calls that have not landed in the runtime yet. Every test
// resets them; a test changes a behaviour by setting its hook.
#pragma once

#include <divederirid/context.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace boot_test {

struct Print {
    uint32_t format;
    uint32_t argument;
    // Argument slots 1 to 6 as the print reads them: a1-a3, then the words
    // at sp + 0x10, 0x14 and 0x18.
    std::vector<uint32_t> slots;
};

struct CodeDma {
    uint32_t rom;
    uint32_t destination;
    uint32_t size;
};

struct Fakes {
    std::vector<Print> prints;
    // Runs when a thread that is no console thread stops itself (a process
    // going to sleep while a test calls game code directly).
    std::function<void(uint8_t*)> on_sleep;
    // Runs instead while it is set when a console thread stops itself, with
    // its register file: a test that holds a process's sleeps as waits of
    // its own.
    std::function<void(uint8_t*, dideve_context*)> on_console_sleep;
    std::vector<std::string> calls; // neighbours called, in order
    std::vector<CodeDma> code_dmas;
    std::vector<CodeDma> dma_dones; // rom end, destination end
    // Descriptors handed to the RSP; read from other threads up to
    // started_count, which is raised after each entry is written.
    std::vector<uint32_t> started_tasks = std::vector<uint32_t>(256);
    std::atomic<size_t> started_count{0};
    std::vector<uint32_t> scanned_names; // fs scans: the caller's s3 at the time
    std::function<void(uint8_t*, dideve_context*)> on_fs_scan;
    uint32_t current_framebuffer = 0;
    uint32_t next_framebuffer = 0;
    // Runs before each priority change the product's hook forwards, with
    // the caller's register file (a1 the priority): resume tests hold a
    // file read there.
    std::function<void(uint8_t*, dideve_context*)> on_priority;
    // Runs before a thread is destroyed through the product's hook, with the
    // thread (0 for the caller's own).
    std::function<void(uint8_t*, uint32_t)> on_destroy;
    bool yield_confirmed = true;
    // A yield with no other thread of its rank ready waits up to 1 ms for an
    // event, as the product's does; off, it returns at once.
    bool yield_waits = false;
    std::function<void(uint8_t*)> on_yield;
    std::vector<uint32_t> swaps;
    std::vector<uint32_t> black;

    // Controllers: the ports with a rumble pak, and every probe of one.
    bool rumble_paks[4] = {};
    std::vector<uint32_t> motor_inits;

    // Presentation extras around the frame builder and the camera.
    bool force_color_clear = false;
    std::vector<uint32_t> tall_cameras;
    std::function<void(uint8_t*, uint32_t)> on_tall_camera;
    std::function<int32_t(int32_t)> tall_far;
    std::function<uint32_t(uint32_t)> tall_fov;
    std::vector<std::pair<uint32_t, uint32_t>> camera_tags; // head word, camera record
    std::function<void(uint8_t*, uint32_t)> on_camera_tag;

    // The audio interface's status and length words, and the players the
    // synthesizer logged.
    std::function<uint32_t()> ai_status;
    std::function<uint32_t()> ai_length;
    std::vector<uint32_t> added_players;
    std::array<std::atomic<uint32_t>, 8> counts{}; // the monitor counters

    // Around each sprite (the calls are noted too): the nodes drawn, and
    // the changes the extras make.
    std::vector<uint32_t> sprite_nodes;
    std::function<void(uint8_t*, uint32_t)> on_tall_sprite_begin; // node
    std::function<void(uint8_t*)> on_tall_sprite_end;
    std::function<void(uint8_t*, uint32_t)> on_before_texrect; // pointer word

    // Around the image loaders: identifiers asked for, open results and
    // scoreboard pixel buffers.
    std::vector<uint32_t> loader_enters;
    std::vector<uint32_t> loader_opens;
    std::vector<uint32_t> board_images;
};

Fakes& fakes();
void reset_fakes();
std::vector<uint32_t> started_tasks();
// As the product's yield does first: the calling console thread goes behind
// every ready thread of its own or a higher priority and runs again after
// them; false, and nothing changes, when there is none.
bool give_way(uint8_t* rdram);

} // namespace boot_test
