// The boot segment's translated functions, by console address. Each takes
// console RAM and the register file; arguments and results are as the
// console code has them (a0-a3, stack from sp+0x10, v0).
#pragma once

#include <boot/audio_library.hpp>
#include <boot/console_libraries.hpp>

#include <divederirid/context.hpp>

#include <cstdint>
#include <span>

#define BOOT_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Start-up and system threads.
BOOT_FUNCTION(dideve_entrypoint);   // 0x80000400
BOOT_FUNCTION(boot_main);           // 0x80001230
BOOT_FUNCTION(idle_thread);         // 0x800012C4
BOOT_FUNCTION(sched_init);          // 0x80001388
BOOT_FUNCTION(sched_thread);        // 0x800014D0
BOOT_FUNCTION(func_800011E0);       // empty
BOOT_FUNCTION(func_800011E8);       // empty
BOOT_FUNCTION(func_800011F0);       // empty
BOOT_FUNCTION(func_800011F8);       // debug print wrapper
BOOT_FUNCTION(func_80001090);       // option parser
BOOT_FUNCTION(func_80004A78);       // empty
BOOT_FUNCTION(func_80014100);       // a0 arena layout

// The RCP scheduler.
BOOT_FUNCTION(gfx_swaps_off);       // 0x80005F00
BOOT_FUNCTION(gfx_swaps_on);        // 0x80005F0C
BOOT_FUNCTION(func_80005EF0);
BOOT_FUNCTION(osCreateScheduler);   // 0x80005F1C
BOOT_FUNCTION(osScAddClient);       // 0x80006044
BOOT_FUNCTION(func_8000609C);       // remove client
BOOT_FUNCTION(func_8000612C);       // command queue
BOOT_FUNCTION(__scMain);            // 0x80006134
BOOT_FUNCTION(__scHandleRetrace);   // 0x80006244
BOOT_FUNCTION(__scHandleRSP);       // 0x80006344
BOOT_FUNCTION(func_8000646C);       // RDP done
BOOT_FUNCTION(__scTaskReady);       // 0x8000650C
BOOT_FUNCTION(gfx_swap);            // 0x80006560
BOOT_FUNCTION(func_80006640);       // append task
BOOT_FUNCTION(rsp_task_start);      // 0x80006698
BOOT_FUNCTION(func_80006798);       // yield request
BOOT_FUNCTION(func_800067D0);       // choose tasks

// Heaps.
BOOT_FUNCTION(func_80002390);       // create
BOOT_FUNCTION(func_80002424);       // create main heap
BOOT_FUNCTION(heap_init);           // 0x800024C4
BOOT_FUNCTION(func_80002560);       // set error routine
BOOT_FUNCTION(func_80002570);       // empty
BOOT_FUNCTION(func_80002578);       // empty
BOOT_FUNCTION(heap_error);          // 0x80002580
BOOT_FUNCTION(heap_alloc);          // 0x800026A8
BOOT_FUNCTION(func_8000288C);
BOOT_FUNCTION(malloc_dideve);       // 0x800028A8
BOOT_FUNCTION(func_800028CC);
BOOT_FUNCTION(func_800028F0);       // free
BOOT_FUNCTION(func_80002AB0);       // free into the main heap
BOOT_FUNCTION(func_80002AD4);
BOOT_FUNCTION(func_80002AF4);
BOOT_FUNCTION(func_80002B1C);       // check
BOOT_FUNCTION(func_80002C64);       // check the main heap

// ROM transfers and the file system.
BOOT_FUNCTION(dma_read);            // 0x800016B8
BOOT_FUNCTION(fs_init);             // 0x800018E0
BOOT_FUNCTION(func_80001A04);
BOOT_FUNCTION(func_80001A28);
BOOT_FUNCTION(func_80001A68);
BOOT_FUNCTION(func_80001AAC);
BOOT_FUNCTION(func_80001B64);
BOOT_FUNCTION(func_80001C2C);
BOOT_FUNCTION(func_80001D9C);
BOOT_FUNCTION(func_80001DBC);
BOOT_FUNCTION(func_80001DE0);
BOOT_FUNCTION(func_80001EE8);
BOOT_FUNCTION(func_80001F80);
BOOT_FUNCTION(func_800020F4);
BOOT_FUNCTION(func_800020FC);
BOOT_FUNCTION(func_800022CC);

// Compressed file decoder.
BOOT_FUNCTION(func_8000E580);
BOOT_FUNCTION(func_8000E970);
BOOT_FUNCTION(func_8000EFA4);
BOOT_FUNCTION(func_8000EFC4);
BOOT_FUNCTION(func_8000F088);

// Main segment loading.
BOOT_FUNCTION(load_main_segment);   // 0x80004970
}

namespace boot {

// Where the boot segment lies in the ROM and in console RAM.
inline constexpr uint32_t section_rom = 0x1000;
inline constexpr uint32_t section_ram = 0x80000400;
inline constexpr uint32_t section_size = 0x2EC20;

struct BootFunction {
    uint32_t vram;
    dideve_func_t* func;
};

// The boot section's function list, ascending by console address.
std::span<const BootFunction> section_functions();

} // namespace boot
