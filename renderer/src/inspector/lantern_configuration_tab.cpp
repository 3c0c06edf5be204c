// The "Configuration" tab: the user's persistent settings and the emulator
// and enhancement switches, edited in place; the state hands the changes to
// the render threads once the frame ends.
#include "lantern_developer_panel.hpp"

#include "lantern/application/lantern_application.hpp"
#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_sample_counts.hpp"

#include <imgui.h>

#include <initializer_list>
#include <vector>

namespace Lantern {

namespace {

// The position in the list is the enum's numeric value, so names must follow the enumerators in
// order, starting at 0 and without gaps. The value is written, and true returned, only in the
// frame in which the user picks an entry.
template <typename Enum>
bool enumCombo(const char* label, Enum& value, std::initializer_list<const char*> names) {
    const std::vector<const char*> items(names);
    int index = int(value);
    if (!ImGui::Combo(label, &index, items.data(), int(items.size()))) {
        return false;
    }
    value = Enum(index);
    return true;
}

const char* const RestartMessage = "You must restart the application for this change to be applied.";

// The pick is stored even if the platform lacks the API; only a notice appears. Both notices are
// worked out anew each frame, so they stay for as long as the condition holds, and the restart
// notice is considered only for a supported API.
void drawGraphicsAPI(UserConfiguration& user, const Application& application) {
    enumCombo("Graphics API", user.graphicsAPI, {"D3D12", "Vulkan", "Metal", "Automatic"});
    if (!UserConfiguration::isGraphicsAPISupported(user.graphicsAPI)) {
        ImGui::TextUnformatted("This API is not available on this platform!");
    } else if (UserConfiguration::restartChangesGraphicsAPI(user.graphicsAPI, application.setupGraphicsAPI,
                                                            application.createdGraphicsAPI)) {
        ImGui::TextUnformatted(RestartMessage);
    }
}

// A level is offered only when the device draws that many samples into the
// renderer's colour and depth targets.
void drawAntialiasing(UserConfiguration& user, const gpu::RenderDevice& device, bool usesHDR) {
    static const char* const names[] = {"None", "MSAA 2X", "MSAA 4X", "MSAA 8X"};
    // Without sample locations on the device the whole combo is greyed out, yet it still shows the
    // stored level.
    ImGui::BeginDisabled(!device.getCapabilities().sampleLocations);
    // EndCombo may be called only when BeginCombo returned true, while EndDisabled must always
    // match BeginDisabled, so it stands outside this block.
    if (ImGui::BeginCombo("Antialiasing", names[int(user.antialiasing)])) {
        for (int i = 0; i < int(std::size(names)); i++) {
            const auto level = UserConfiguration::Antialiasing(i);
            const uint32_t count = UserConfiguration::msaaSampleCount(level);
            // The helper has to answer with the very count asked for. If it answers 4 to a request
            // for 8, MSAA 8X is listed but cannot be chosen.
            const bool supported = supportedSampleCount(device, usesHDR, count) == count;
            const ImGuiSelectableFlags flags = supported ? 0 : ImGuiSelectableFlags_Disabled;
            if (ImGui::Selectable(names[i], user.antialiasing == level, flags)) {
                user.antialiasing = level;
            }
        }
        ImGui::EndCombo();
    }
    ImGui::EndDisabled();
}

void drawUserConfiguration(Application& application) {
    UserConfiguration& user = application.userConfig;
    // The colour format the panel first saw is the one the renderer runs
    // with until it restarts.
    static int32_t colorFormatAtStart = 3;
    // The value 3 means not yet recorded; the combo below offers only 0 to 2, so it cannot clash
    // with a choice. The format is recorded before any widget can change it, and only once, as the
    // variable is static.
    if (colorFormatAtStart == 3) {
        colorFormatAtStart = int32_t(user.internalColorFormat);
    }
    using Res = UserConfiguration::Resolution;
    ImGui::TextUnformatted("User Configuration (persistent)");
    drawGraphicsAPI(user, application);
    enumCombo("Resolution Mode", user.resolution, {"Original", "Window Integer Scale", "Manual"});
    // The number field is shown only in manual mode, as with the aspect ratios and the refresh
    // rate below. Leaving manual mode hides the field but keeps its number for the next time.
    if (user.resolution == Res::Manual) {
        ImGui::InputDouble("Resolution Multiplier", &user.resolutionMultiplier, 0.0, 0.0, "%.6f");
    }
    ImGui::InputInt("Downsample Multiplier", &user.downsampleMultiplier, 1, 100);
    drawAntialiasing(user, *application.device, application.shaderLibrary->usesHDR);
    enumCombo("Filtering", user.filtering, {"Nearest", "Linear", "Pixel Scaling"});
    using Aspect = UserConfiguration::AspectRatio;
    enumCombo("Aspect Ratio Mode", user.aspectRatio, {"Original", "Expand", "Manual"});
    if (user.aspectRatio == Aspect::Manual) {
        ImGui::InputDouble("Aspect Ratio", &user.aspectTarget, 0.0, 0.0, "%.6f");
    }
    enumCombo("Extended GBI Aspect Ratio Mode", user.extAspectRatio, {"Original", "Expand", "Manual"});
    if (user.extAspectRatio == Aspect::Manual) {
        ImGui::InputDouble("Extended GBI Aspect Ratio", &user.extAspectTarget, 0.0, 0.0, "%.6f");
    }
    enumCombo("Upscale 2D Mode", user.upscale2D, {"Original", "Scaled Only", "All"});
    enumCombo("Refresh Rate Mode", user.refreshRate, {"Original", "Display", "Manual"});
    if (user.refreshRate == UserConfiguration::RefreshRate::Manual) {
        ImGui::InputInt("Refresh Rate Target", &user.refreshRateTarget, 1, 100);
    }
    enumCombo("Color Format", user.internalColorFormat, {"Standard", "High", "Automatic"});
    // The comparison is with the first recorded format, not with the last pick, so choosing the
    // original format again removes the notice.
    if (int32_t(user.internalColorFormat) != colorFormatAtStart) {
        ImGui::TextUnformatted(RestartMessage);
    }
    // Unlike the colour format, this choice also reaches the shader library at once, without a
    // notice to restart. Automatic counts as enabled, since only Disabled switches it off.
    if (enumCombo("Hardware Resolve", user.hardwareResolve, {"Disabled", "Enabled", "Automatic"})) {
        application.shaderLibrary->usesHardwareResolve =
            user.hardwareResolve != UserConfiguration::HardwareResolve::Disabled;
    }
    ImGui::Checkbox("Three-Point Filtering", &user.threePointFiltering);
    ImGui::Checkbox("High Performance State", &user.idleWorkActive);
}

// Returns true if at least one switch was changed in this frame.
bool drawEmulatorConfiguration(EmulatorConfiguration& emulator) {
    bool changed = false;
    ImGui::TextUnformatted("Emulator Configuration (not persistent)");
    ImGui::TextUnformatted("Dither");
    // The call stands to the right of |= so that it always runs. A short-circuit such as changed
    // || Checkbox(...) would leave out the widgets after the changed one for that frame.
    changed |= ImGui::Checkbox("Post Blend Noise", &emulator.dither.postBlendNoise);
    changed |= ImGui::Checkbox("Post Blend Noise Negative", &emulator.dither.postBlendNoiseNegative);
    ImGui::TextUnformatted("Framebuffer");
    changed |= ImGui::Checkbox("Render to RAM", &emulator.framebuffer.renderToRAM);
    changed |= ImGui::Checkbox("Copy with GPU", &emulator.framebuffer.copyWithGPU);
    return changed;
}

bool drawEnhancementConfiguration(EnhancementConfiguration& enhancement) {
    bool changed = false;
    ImGui::TextUnformatted("Enhancement Configuration (not persistent)");
    ImGui::TextUnformatted("Framebuffer");
    changed |= ImGui::Checkbox("Reinterpretation Fix ULS", &enhancement.framebuffer.reinterpretationFixULS);
    ImGui::TextUnformatted("Presentation");
    // ImGui shows only the text before ## but uses the whole label as the widget's identity, which
    // keeps this Mode apart from another one in the same window.
    changed |=
        enumCombo("Mode##Presentation", enhancement.presentation.mode, {"Console", "Skip Buffering", "Present Early"});
    changed |= ImGui::Checkbox("Remove Black Borders", &enhancement.presentation.removeBlackBorders);
    ImGui::TextUnformatted("Rect");
    changed |= ImGui::Checkbox("Fix LR with Scissor", &enhancement.rect.fixLRWithScissor);
    ImGui::TextUnformatted("F3DEX");
    changed |= ImGui::Checkbox("Force Branch", &enhancement.f3dex.forceBranch);
    ImGui::TextUnformatted("S2DEX");
    changed |= ImGui::Checkbox("Fix Bilerp Mismatch", &enhancement.s2dex.fixBilerpMismatch);
    changed |= ImGui::Checkbox("Framebuffer Fast Path", &enhancement.s2dex.framebufferFastPath);
    ImGui::TextUnformatted("Textures");
    changed |= ImGui::Checkbox("Scale LOD", &enhancement.textures.scaleLOD);
    return changed;
}

} // namespace

ConfigurationChanges drawConfigurationTab(Application& application) {
    ConfigurationChanges changes;
    drawUserConfiguration(application);
    ImGui::NewLine();
    // The two flags stay separate so that the caller can tell which group of switches changed.
    // Edits to the user settings are not reported in either of them.
    changes.emulator = drawEmulatorConfiguration(application.emulatorConfig);
    ImGui::NewLine();
    changes.enhancement = drawEnhancementConfiguration(application.enhancementConfig);
    return changes;
}

} // namespace Lantern
