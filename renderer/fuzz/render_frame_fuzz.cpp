// Fuzz target for whole frames on the GPU, with the libFuzzer entry point:
// random display lists go through the renderer as a game's would, on the
// CPU Vulkan driver with the validation layer, into a small console memory.
// Each input is one or two frames, the list laid in again for each as a
// game's CPU builds its lists every frame: the list is interpreted, the full
// sync renders the frame into console memory (the render-to-RAM pass with
// its copies between render targets and console memory), the render thread
// draws the workload, and a screen update presents the picture the video
// interface points at into a hidden window of the X display. A crash, a
// read or write outside console memory (the sanitizers) or a validation
// error (it aborts) is a finding. What the renderer keeps carries from one
// input to the next, as from one frame of a game to the next, until the
// application is made again to bound its memory; a finding that needs an
// earlier input joins the corpus as an input of two frames that shows it
// alone.
//
// Input: byte 0 chooses the microcode (bits 0-3; values past the last one
// walk the list as raw RDP commands), the pass's mode (bit 4: automatic,
// else every frame), copies on the GPU (bit 5 off), a second frame over
// what the first left (bit 6) and extended RDRAM addresses (bit 7). Bytes
// 1-3 are the video interface's origin, 4-5 its width and 6 its type and
// y scale; byte 7 fills console memory before the list is laid in. The
// rest, up to a bounded length, is the display list; colour images are
// narrowed to 1024 pixels.
#include "steered_microcode.hpp"

#include <lantern/application/lantern_application.hpp>
#include <lantern/common/lantern_statistics.hpp>
#include <lantern/frames/lantern_present_queue.hpp>
#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/state/lantern_state.hpp>

#include <gpu/vulkan/gpu_vulkan.hpp>
#include <gpu/vulkan/vulkan_device.hpp>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RENDER_FRAME_FUZZ_ASAN 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace {

using namespace Lantern;

constexpr uint32_t consoleMemorySize = 128 * 1024;
constexpr uint32_t listAddress = 0x1000;
constexpr size_t headerBytes = 8;
// 256 commands: enough for several framebuffer pairs, cheap on the CPU
// driver.
constexpr size_t maxListBytes = 2048;

VKAPI_ATTR VkBool32 VKAPI_CALL onValidationMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                   VkDebugUtilsMessageTypeFlagsEXT,
                                                   const VkDebugUtilsMessengerCallbackDataEXT* data, void*) {
    if ((severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) != 0) {
        std::fprintf(stderr, "Vulkan validation error: %s\n", data->pMessage);
        std::abort();
    }
    return VK_FALSE;
}

void noInterrupts() {}

// The sanitizer's allocator keeps the pages of what was freed for its next
// allocations of the same size; a frame of many small records scatters
// them, and the process keeps their memory until told to give it back.
void releaseFreedMemory() {
#ifdef RENDER_FRAME_FUZZ_ASAN
    __sanitizer_purge_allocator();
#endif
}

// Bytes of memory the process holds now.
uint64_t residentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return uint64_t(resident) * uint64_t(sysconf(_SC_PAGESIZE));
}

// The renderer keeps what it made for every framebuffer address and size
// and every pipeline of a combiner and modes it has seen, and random lists
// name new ones all the time. Past this the memory the allocator keeps of
// what was freed goes back to the system, and if that is not enough the
// application is made again, which keeps the run within libFuzzer's memory
// limit of 4 GiB.
constexpr uint64_t maxResidentBytes = uint64_t(3) << 29;
constexpr uint32_t maxColorImageWidth = 1024;

class FrameRenderer;
FrameRenderer* liveRenderer = nullptr;
void endLiveRenderer();

// One application for many inputs: its device, shaders and pipelines take
// seconds to make on the CPU driver, a frame milliseconds.
class FrameRenderer {
public:
    FrameRenderer() : rdram(consoleMemorySize, 0) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "No video: %s\n", SDL_GetError());
            std::abort();
        }
        window = SDL_CreateWindow("render_frame_fuzz", 0, 0, 320, 240, SDL_WINDOW_HIDDEN | SDL_WINDOW_VULKAN);
        if (window == nullptr) {
            std::fprintf(stderr, "No window: %s\n", SDL_GetError());
            std::abort();
        }
        start();
    }

    ~FrameRenderer() {
        stop();
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void run(const uint8_t* data, size_t size) {
        const uint8_t switches = data[0];
        const uint32_t microcode = switches & 15;
        const bool rawRDP = microcode >= lantern_fuzz::microcodeCount;
        renderToRAMMode = (switches & 16) != 0 ? 0 : 1;
        app->emulatorConfig.framebuffer.copyWithGPU = (switches & 32) == 0;

        std::fill(rdram.begin(), rdram.end(), data[7]);
        const size_t listBytes = std::min(size - headerBytes, maxListBytes) & ~size_t(7);

        State& state = *app->state;
        state.reset();
        state.setExtendedRDRAM((switches & 128) != 0);
        lantern_fuzz::installMicrocode(table, microcode, &state);

        const uint32_t origin = uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3];
        const std::array<uint32_t, 14> vi = {0x3100u | (data[6] & 3u),
                                             origin,
                                             (uint32_t(data[4]) << 8 | data[5]) & 0xFFF,
                                             0x20D,
                                             0,
                                             0x03E52239,
                                             0x20D,
                                             0xC15,
                                             0x0C150C15,
                                             0x006C02EC,
                                             0x002501FF,
                                             0x000E0204,
                                             0x200,
                                             uint32_t(data[6] & 0xFC) << 4};
        std::copy(vi.begin(), vi.end(), viRegisters);

        const int frames = (switches & 64) != 0 ? 2 : 1;
        for (int frame = 0; frame < frames; frame++) {
            layList(data + headerBytes, listBytes, rawRDP);
            lantern_fuzz::resetJumps();
            if (rawRDP) {
                app->processDisplayLists(rdram.data(), listAddress, listAddress + uint32_t(listBytes) + 8, false);
            } else {
                app->processDisplayLists(rdram.data(), listAddress, 0, true);
            }
            app->updateScreen();
        }
        // The frame is drawn and shown before the next input changes the
        // memory it reads.
        app->workloadQueue->waitForWorkloadId(state.workloadId);
        app->presentQueue->waitForPresentId(state.presentId);
        app->workloadQueue->waitForIdle();
        app->presentQueue->waitForIdle();
        if (residentBytes() > maxResidentBytes) {
            releaseFreedMemory();
            if (residentBytes() > maxResidentBytes) {
                stop();
                releaseFreedMemory();
                start();
            }
        }
    }

private:
    // The CPU lays its list in for every frame, over whatever the frame
    // before drew there: the list, the full sync that ends the frame, then
    // the end of the list in both numberings (or the end of the raw
    // commands).
    void layList(const uint8_t* list, size_t listBytes, bool rawRDP) {
        std::memcpy(rdram.data() + listAddress, list, listBytes);
        const uint32_t tail[6] = {rawRDP ? 0x29000000u : 0xE9000000u, 0, 0xDF000000u, 0, 0xB8000000u, 0};
        std::memcpy(rdram.data() + listAddress + listBytes, tail, sizeof(tail));
        narrowColorImages();
    }

    // Colour images at most 1024 pixels wide: the faults of wider images are
    // those of narrower ones, and one image 4096 pixels wide costs the
    // sanitizers a gigabyte. Every command of console memory that sets a
    // colour image (0xFF, or any opcode whose low six bits are 0x3F for raw
    // commands) has its width narrowed; the rest of memory is left as it is.
    void narrowColorImages() {
        for (size_t at = 0; at + 4 <= rdram.size(); at += 8) {
            uint32_t w0;
            std::memcpy(&w0, rdram.data() + at, sizeof(w0));
            if ((w0 >> 24 & 0x3F) == 0x3F && (w0 & 0xFFF) > maxColorImageWidth - 1) {
                w0 = (w0 & ~0xFFFu) | (maxColorImageWidth - 1);
                std::memcpy(rdram.data() + at, &w0, sizeof(w0));
            }
        }
    }

    void start() {
        Application::Core core;
        core.window.window = window;
        core.RDRAM = rdram.data();
        core.RDRAMSize = consoleMemorySize;
        core.MI_INTR_REG = &miInterrupts;
        core.checkInterrupts = &noInterrupts;
        uint32_t** fields[] = {&core.VI_STATUS_REG,  &core.VI_ORIGIN_REG,         &core.VI_WIDTH_REG,
                               &core.VI_V_INTR_REG,  &core.VI_V_CURRENT_LINE_REG, &core.VI_TIMING_REG,
                               &core.VI_V_SYNC_REG,  &core.VI_H_SYNC_REG,         &core.VI_LEAP_REG,
                               &core.VI_H_START_REG, &core.VI_V_START_REG,        &core.VI_V_BURST_REG,
                               &core.VI_X_SCALE_REG, &core.VI_Y_SCALE_REG};
        for (size_t i = 0; i < std::size(fields); i++) {
            *fields[i] = &viRegisters[i];
        }
        ApplicationConfiguration config;
        config.appId = "lantern";
        app = std::make_unique<Application>(core, config);
        if (app->setup(0) != Application::SetupResult::Success) {
            std::abort();
        }
        VkDebugUtilsMessengerCreateInfoEXT info = {};
        info.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
        info.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
        info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT;
        info.pfnUserCallback = onValidationMessage;
        if (vkCreateDebugUtilsMessengerEXT(instance(), &info, nullptr, &messenger) != VK_SUCCESS) {
            std::abort();
        }
        // Console resolution and one sample keep each frame cheap; the idle
        // work that keeps a GPU's clock up only takes the CPU driver's time.
        app->userConfig.resolution = UserConfiguration::Resolution::Original;
        app->userConfig.antialiasing = UserConfiguration::Antialiasing::None;
        app->userConfig.idleWorkActive = false;
        app->updateUserConfig(false);
        // The application goes at exit before the libraries its set-up
        // loaded do: their own ends are registered after this one.
        std::atexit(&endLiveRenderer);
    }

    void stop() {
        app->workloadQueue->waitForIdle();
        vkDestroyDebugUtilsMessengerEXT(instance(), messenger, nullptr);
        app.reset();
    }

    VkInstance instance() const { return static_cast<gpu::VulkanInterface*>(app->renderInterface.get())->instance; }

    std::vector<uint8_t> rdram;
    uint32_t miInterrupts = 0;
    uint32_t viRegisters[14] = {};
    SDL_Window* window = nullptr;
    std::unique_ptr<Application> app;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    GBI table;
};

void endLiveRenderer() {
    delete liveRenderer;
    liveRenderer = nullptr;
}

} // namespace

#ifdef RENDER_FRAME_FUZZ_ASAN
// The frames allocate and free images of megabytes by the hundred: freed
// memory goes back to the system soon, or the run's memory measures the
// sanitizer's keeping rather than the renderer's.
extern "C" const char* __asan_default_options() {
    return "allocator_release_to_os_interval_ms=1000:quarantine_size_mb=64";
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < headerBytes) {
        return 0;
    }
    if (liveRenderer == nullptr) {
        liveRenderer = new FrameRenderer();
    }
    liveRenderer->run(data, size);
    return 0;
}
