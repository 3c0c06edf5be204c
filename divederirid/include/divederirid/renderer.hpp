// The console OS layer never draws itself: it drives a renderer context that
// the application creates, and hands it display lists, screen updates and
// graphics configuration changes on the graphics thread.
#pragma once

#include <divederirid/os_task.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace divederirid::renderer {

enum class GraphicsApi : int32_t { Auto = 0, D3D12 = 1, Vulkan = 2, Metal = 3 };
enum class Resolution : int32_t { Original = 0, Original2x = 1, Auto = 2 };
enum class WindowMode : int32_t { Windowed = 0, Fullscreen = 1 };
enum class HUDRatioMode : int32_t { Original = 0, Clamp16x9 = 1, Expand = 2 };
enum class AspectRatio : int32_t { Original = 0, Expand = 1, Manual = 2 };
enum class Antialiasing : int32_t { None = 0, MSAA2X = 1, MSAA4X = 2, MSAA8X = 3 };
enum class RefreshRate : int32_t { Original = 0, Display = 1, Manual = 2 };
enum class HighPrecisionFramebuffer : int32_t { Auto = 0, On = 1, Off = 2 };
enum class PresentationMode : int32_t { ConsoleTiming = 0, SkipBuffering = 1, PresentEarly = 2 };

// What starting the renderer came to; anything but Success ends the start
// with a message to the user.
enum class SetupResult : int32_t {
    Success = 0,
    DynamicLibrariesNotLoaded = 1,
    GraphicsApiNotSupported = 2,
    GraphicsApiFailed = 3,
    GraphicsDeviceNotFound = 4,
};

class GraphicsConfig {
public:
    virtual ~GraphicsConfig() = default;

    bool developer_mode = false;
    Resolution res_option = Resolution::Original;
    WindowMode wm_option = WindowMode::Windowed;
    HUDRatioMode hr_option = HUDRatioMode::Original;
    GraphicsApi api_option = GraphicsApi::Auto;
    AspectRatio ar_option = AspectRatio::Original;
    Antialiasing msaa_option = Antialiasing::None;
    RefreshRate rr_option = RefreshRate::Original;
    HighPrecisionFramebuffer hpfb_option = HighPrecisionFramebuffer::Auto;
    int32_t rr_manual_value = 0;
    int32_t ds_option = 0;
};

// The platform's window: two pointer-sized words, both zero while no window
// exists.
struct WindowHandle {
    void* window = nullptr;
    void* view = nullptr;
};

// The video interface's registers in the console's order.
struct ViRegisters {
    uint32_t status;
    uint32_t origin;
    uint32_t width;
    uint32_t interrupt_line;
    uint32_t current_line;
    uint32_t burst;
    uint32_t vertical_sync;
    uint32_t horizontal_sync;
    uint32_t leap;
    uint32_t horizontal_start;
    uint32_t vertical_start;
    uint32_t vertical_burst;
    uint32_t x_scale;
    uint32_t y_scale;
};

// Every operation runs on the graphics thread.
class RendererContext {
public:
    virtual ~RendererContext() = default;
    virtual bool valid() = 0;
    virtual SetupResult get_setup_result() const { return setup_result; }
    virtual GraphicsApi get_chosen_api() const { return chosen_api; }
    // True when the change took effect.
    virtual bool update_config(const GraphicsConfig& old_config, const GraphicsConfig& new_config) = 0;
    virtual void enable_instant_present() = 0;
    virtual void send_dl(const OSTask* task) = 0;
    virtual void send_dummy_workload(uint32_t framebuffer_address) = 0;
    virtual void update_screen() = 0;
    virtual void shutdown() = 0;
    virtual uint32_t get_display_framerate() const = 0;
    virtual float get_resolution_scale() const = 0;

protected:
    SetupResult setup_result = SetupResult::Success;
    GraphicsApi chosen_api = GraphicsApi::Auto;
};

struct callbacks_t {
    std::unique_ptr<RendererContext> (*create_render_context)(uint8_t* rdram, WindowHandle window, bool developer_mode);
    std::string (*get_graphics_api_name)(GraphicsApi api);
};

void set_callbacks(const callbacks_t& callbacks);
std::unique_ptr<RendererContext> create_render_context(uint8_t* rdram, WindowHandle window, bool developer_mode);
std::string get_graphics_api_name(GraphicsApi api);
// The interface the renderer draws with once it is set up (the one it fell
// back to when the configured one could not draw); Auto before, and after a
// set-up that failed.
GraphicsApi running_graphics_api();

// The stored configuration: a change is stored and offered to the graphics
// thread at once.
void set_graphics_config(const GraphicsConfig& config);
GraphicsConfig get_graphics_config();

// The renderer's copy of the video registers, updated at each screen update.
ViRegisters* get_vi_regs();
// The origin register as the video thread latched it last.
uint32_t get_vi_origin_now();

} // namespace divederirid::renderer
