// The "Render" tab: the recent times of the renderer's stages as a plot and
// as averages, the texture pool, the shader counts and switches, and what
// the device reports about itself.
#include "lantern_developer_panel.hpp"
#include "lantern_frame_time_plot.hpp"

#include "lantern/application/lantern_application.hpp"

#include <imgui.h>

#include <array>

namespace Lantern {

namespace {

// One row of the stage table. The timer is borrowed from the application, its workload queue or
// its state, and the two names differ where the averages want a qualifier, as in "Present" against
// "Present (OS)".
struct TimedStage {
    const char* plotName;
    const char* averageName;
    const ProfilingTimer* timer;
};

// The frame rate is the time's reciprocal, so 16 ms prints as 62.5 FPS. A timer whose average is
// zero prints 0.0 FPS instead of dividing by zero.
void drawAverage(const char* name, double milliseconds) {
    ImGui::Text("Average %s: %fms (%.1f FPS)\n", name, milliseconds, milliseconds > 0.0 ? 1000.0 / milliseconds : 0.0);
}

// Returns the whole label as a string literal, so the caller can print it without formatting or
// freeing anything. Values without a case of their own fall to the default.
const char* graphicsAPIName(UserConfiguration::GraphicsAPI api) {
    switch (api) {
    case UserConfiguration::GraphicsAPI::D3D12:
        return "Graphics API: D3D12";
    case UserConfiguration::GraphicsAPI::Vulkan:
        return "Graphics API: Vulkan";
    case UserConfiguration::GraphicsAPI::Metal:
        return "Graphics API: Metal";
    default:
        return "Graphics API: Unknown";
    }
}

} // namespace

// Rebuilds the table, plot and text on each call. Only the legend's switches persist between
// calls, in the static array below.
void drawRenderTab(Application& application) {
    const State& state = *application.state;
    const WorkloadQueue& workloads = *application.workloadQueue;
    const TimedStage stages[] = {
        {"Present", "Present (OS)", &application.presentQueue->presentTimer},
        {"Renderer (CPU)", "Renderer (CPU)", &workloads.recordTimer},
        {"Matching", "Matching (CPU)", &workloads.matchingTimer},
        {"Workload", "Workload", &workloads.workloadTimer},
        {"Display List (API)", "Display List (API)", &application.displayListTimer},
        {"Display List (CPU)", "Display List (CPU)", &state.displayListTimer},
        {"Update Screen (API)", "Update Screen (API)", &application.screenUpdateTimer},
        {"Update Screen (VI Changed)", "Update Screen (VI Changed)", &state.updateScreenChangeTimer},
        {"Update Screen (CPU)", "Update Screen (CPU)", &state.updateScreenTimer},
    };
    // The display lists' own time is hidden at first: it follows the API
    // time closely.
    static std::array<bool, std::size(stages)> visible = {true, true, true, true, true, false, true, true, true};
    // The series point into the static array, so a box toggled in the legend keeps its state for
    // the next call. The array is matched to the stages by index: a stage inserted in the table
    // needs its flag inserted at the same place.
    std::vector<PlotSeries> series;
    for (size_t i = 0; i < std::size(stages); i++) {
        series.push_back({stages[i].plotName, stages[i].timer->recent(), &visible[i]});
    }
    drawFrameTimePlot("Frametimes", "ms", series);
    // The averages ignore the legend, so a stage hidden in the plot still prints its line here.
    for (const TimedStage& stage : stages) {
        drawAverage(stage.averageName, stage.timer->average());
    }

    TextureCache& textureCache = *application.textureCache;
    uint64_t used = 0;
    uint64_t cached = 0;
    uint64_t limit = 0;
    // The three counters are filled through reference parameters. They are printed as binary
    // megabytes, so 1572864 shows as 1.5 MB in the first two lines.
    textureCache.getReplacementPoolStats(used, cached, limit);
    constexpr double megabyte = 1024.0 * 1024.0;
    ImGui::Text("Texture Pool Used: %.1f MB\n", double(used) / megabyte);
    ImGui::Text("Texture Pool Cached: %.1f MB\n", double(cached) / megabyte);
    ImGui::Text("Texture Pool Limit: %1.f MB\n", double(limit) / megabyte);
    // Dividing by 1000 brings the cache's figure to the milliseconds of the label: 2500 prints as
    // 2.5 ms.
    ImGui::Text("Average Texture Stream: %fms\n", double(textureCache.getAverageStreamLoadTime()) / 1000.0);

    ImGui::Text("Specialized Shaders: %u", application.rasterShaderCache->shaderCount());
    // The checkboxes write straight into the queue's flags, so they go through the application's
    // pointer and not the const reference above.
    ImGui::Checkbox("Ubershaders Only", &application.workloadQueue->ubershadersOnly);
    ImGui::Checkbox("Ubershaders Visible", &application.workloadQueue->ubershadersVisible);

    const gpu::RenderDeviceDescription& description = application.device->getDescription();
    const gpu::RenderDeviceCapabilities& capabilities = application.device->getCapabilities();
    ImGui::TextUnformatted(graphicsAPIName(application.createdGraphicsAPI));
    ImGui::Text("Display Refresh Rate (OS): %d\n", int(application.appWindow->getRefreshRate()));
    ImGui::Text("Display Refresh Rate (RHI): %d\n", int(application.swapChain->getRefreshRate()));
    ImGui::Text("Vendor ID: 0x%08x", uint32_t(description.vendor));
    // The casts here and below give the variadic call the argument types its format string names.
    ImGui::Text("Driver Version: 0x%016llx", static_cast<unsigned long long>(description.driverVersion));
    ImGui::Text("Raytracing: %d", int(capabilities.raytracing));
    ImGui::Text("Raytracing State Update: %d", int(capabilities.raytracingStateUpdate));
    ImGui::Text("Sample Locations: %d", int(capabilities.sampleLocations));
    ImGui::Text("Descriptor Indexing: %d", int(capabilities.descriptorIndexing));
    ImGui::Text("Scalar Block Layout: %d", int(capabilities.scalarBlockLayout));
    ImGui::Text("Sampler Mirror Clamp To Edge: %d", int(capabilities.samplerMirrorClampToEdge));
    ImGui::Text("Present Wait: %d", int(capabilities.presentWait));
    ImGui::Text("Display Timing: %d", int(capabilities.displayTiming));
    ImGui::Text("Prefer HDR: %d", int(capabilities.preferHDR));
}

} // namespace Lantern
