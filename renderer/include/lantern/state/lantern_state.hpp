// The renderer's emulated console state and the producer side of a frame:
// it owns the RSP and RDP state, collects the pending draw call, and writes
// into the workload at the workload queue's write cursor.
#pragma once

#include "lantern/common/lantern_timer.hpp"
#include "lantern/debugger/lantern_camera_controller.hpp"
#include "lantern/debugger/lantern_debugger_inspector.hpp"
#include "lantern/frames/lantern_draw_call.hpp"
#include "lantern/frames/lantern_framebuffer_manager.hpp"
#include "lantern/frames/lantern_framebuffer_operation.hpp"
#include "lantern/frames/lantern_framebuffer_pair.hpp"
#include "lantern/frames/lantern_present_queue.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/interpreter/lantern_display_list.hpp"
#include "lantern/presets/lantern_preset_draw_call.hpp"
#include "lantern/presets/lantern_preset_draw_call_inspector.hpp"
#include "lantern/presets/lantern_preset_lights.hpp"
#include "lantern/presets/lantern_preset_lights_inspector.hpp"
#include "lantern/presets/lantern_preset_material.hpp"
#include "lantern/presets/lantern_preset_material_inspector.hpp"
#include "lantern/presets/lantern_preset_scene.hpp"
#include "lantern/presets/lantern_preset_scene_inspector.hpp"
#include "lantern/render/lantern_render_target_manager.hpp"
#include "lantern/textures/lantern_texture_manager.hpp"
#include "lantern/vi/lantern_vi.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_set>
#include <vector>

namespace gpu {
struct RenderDevice;
struct RenderSwapChain;
} // namespace gpu

namespace Lantern {

class Application;
class ApplicationWindow;
class BufferUploader;
class FramebufferRenderer;
class Interpreter;
class RasterShaderCache;
class RSPProcessor;
struct RenderTarget;
struct RenderWorker;
class ShaderLibrary;
class TextureCache;
struct EmulatorConfiguration;
struct EnhancementConfiguration;
struct RDP;
struct RSP;
struct SharedQueueResources;
struct UserConfiguration;

class State {
public:
    // What the application hands the state at set-up; never owned here.
    struct External {
        Application* application = nullptr;
        ApplicationWindow* appWindow = nullptr;
        Interpreter* interpreter = nullptr;
        gpu::RenderDevice* device = nullptr;
        gpu::RenderSwapChain* swapChain = nullptr;
        RenderWorker* framebufferGraphicsWorker = nullptr;
        ShaderLibrary* shaderLibrary = nullptr;
        BufferUploader* drawDataUploader = nullptr;
        BufferUploader* transformsOutputUploader = nullptr;
        BufferUploader* tilesUploader = nullptr;
        WorkloadQueue* workloadQueue = nullptr;
        PresentQueue* presentQueue = nullptr;
        SharedQueueResources* sharedQueueResources = nullptr;
        RasterShaderCache* rasterShaderCache = nullptr;
        TextureCache* textureCache = nullptr;
        EmulatorConfiguration* emulatorConfig = nullptr;
        EnhancementConfiguration* enhancementConfig = nullptr;
        UserConfiguration* userConfig = nullptr;
        ProfilingTimer* displayListTimer = nullptr;
        ProfilingTimer* presentTimer = nullptr;
        uint32_t createdGraphicsAPI = 0;
    };

    // Calls nested deeper than this are refused: a list that calls itself
    // would otherwise grow the return stack without end.
    static constexpr size_t maxReturnDepth = 1024;
    // What one frame may hold: far above any frame the game builds (tens of
    // thousands of commands, a few megabytes of records), so that only a
    // display list that loops or repeats without end reaches it. The
    // interpreters look at it every frameBudgetInterval commands; commands
    // that record without bound of their own look at it as they go.
    static constexpr uint64_t maxFrameCommands = uint64_t(1) << 22;
    static constexpr uint64_t maxFrameRecordBytes = uint64_t(64) << 20;
    static constexpr uint64_t frameBudgetInterval = 64;

    std::unique_ptr<RSP> rsp;
    std::unique_ptr<RDP> rdp;
    TextureManager textureManager;
    FramebufferManager framebufferManager;
    // What the frame's passes that render at the console's resolution draw
    // with, made by setup.
    std::unique_ptr<FramebufferRenderer> framebufferRenderer;
    RenderTargetManager renderTargetManager;
    std::unique_ptr<RenderFramebufferManager> renderFramebufferManager;
    std::unique_ptr<RSPProcessor> rspProcessor;
    std::unique_ptr<RenderTarget> sharedDepthTarget;
    DrawCall drawCall{};
    DrawStatus drawStatus;
    std::vector<FramebufferOperation> framebufferOperations;
    std::vector<uint32_t> framebufferDiscards;
    std::vector<DisplayList*> returnAddressStack;
    std::vector<Framebuffer*> checkedFramebuffers;
    // Pixels the render-to-RAM pass loads from console memory into its
    // render targets.
    FramebufferChangePool ramPassChanges;
    uint32_t displayListAddress = 0;
    uint64_t displayListCounter = 0;
    SpriteCommand sprite;
    bool vertexTestZActive = false;
    // The frame number of the workload being filled, its submission frame:
    // the one clock of the texture cache's uploads, uses and evictions.
    uint64_t workloadCounter = 0;
    uint64_t frameCommandCount = 0; // commands walked since the frame began
    uint32_t lastWorkloadCursor = 0;
    uint64_t workloadId = 0;
    uint64_t presentId = 0;
    uint32_t sampleCountShift = 0;
    uint32_t writeBackCounter = 0; // dither seed of each write-back; never reset
    PresetDrawCallLibrary presetDrawCallLibrary;
    PresetMaterialLibrary presetMaterialLibrary;
    PresetLightsLibrary presetLightsLibrary;
    PresetSceneLibrary presetSceneLibrary;
    PresetDrawCallLibraryInspector presetDrawCallInspector;
    PresetLightsLibraryInspector presetLightsInspector;
    PresetMaterialLibraryInspector presetMaterialInspector;
    PresetSceneLibraryInspector presetSceneInspector;
    // The preset library windows the developer opened from the "Game
    // editor" window.
    struct PresetWindows {
        bool drawCalls = false;
        bool lights = false;
        bool materials = false;
        bool scenes = false;
    } presetWindows;
    // The inspected frame's view, over which the light editor draws.
    SceneOverlay sceneOverlay;
    DebuggerInspector debuggerInspector;
    CameraController cameraController;
    ProfilingTimer displayListTimer{120};
    ProfilingTimer updateScreenTimer{120};
    ProfilingTimer updateScreenChangeTimer{120};
    VI lastScreenVI;
    VIHistory viHistory;
    uint64_t lastDisplayedHash = 0;
    uint32_t updatesSinceModeChange = 0;
    // Per-frame settings of the extended command set.
    float texcoordWrapPoint[4] = {8092.0f, 8092.0f, 0.0f, 0.0f};
    uint16_t refreshRateOverride = 0xFFFF;
    uint8_t renderToRAMOverride = 255;
    float ditherNoiseStrength = 1.0f;
    bool extendedRDRAM = false;
    bool checkRAMArmed = true;
    uint8_t* rdram = nullptr;
    uint64_t rdramSize = 0;
    uint32_t* MI_INTR_REG = nullptr;
    void (*checkInterrupts)() = nullptr;
    uint32_t rdpHalf1 = 0;
    uint32_t rdpHalf2 = 0;
    std::filesystem::path textureDumpDirectory; // empty: dumping is off
    bool configurationChanged = false;
    External ext;

    // rdram holds rdramSize bytes of console memory; every address a display
    // list supplies is checked against it.
    State(uint8_t* rdram, uint64_t rdramSize, uint32_t* MI_INTR_REG, void (*checkInterrupts)());
    ~State();

    // Takes the application's objects and makes the state's own GPU objects
    // with the multisampling of the user's configuration.
    void setup(const External& external);
    // The antialiasing setting changed: the state's targets and framebuffers
    // are dropped, so that they are made again with the new sample count.
    void updateMultisampling();
    // sampleCountShift follows the target manager's sample count of 1, 2, 4
    // or 8; any other count leaves it as it is.
    void updateRenderFlagSampleCount();

    void reset();
    void resetDrawCall();
    // rdram + address, unmasked: callers pass addresses already reduced to
    // console memory and checked with rdramContains.
    uint8_t* fromRDRAM(uint32_t address) const { return rdram + address; }
    bool rdramContains(uint64_t address, uint64_t bytes) const {
        return address <= rdramSize && bytes <= rdramSize - address;
    }
    // Whether count commands starting at command lie inside console memory.
    bool commandsInRDRAM(const DisplayList* command, uint64_t count) const {
        const uintptr_t start = reinterpret_cast<uintptr_t>(command);
        const uintptr_t base = reinterpret_cast<uintptr_t>(rdram);
        return start >= base && rdramContains(start - base, count * sizeof(DisplayList));
    }
    // Reports a command that was skipped because it reached outside its
    // tables or outside console memory; each message is printed once.
    void reportBadCommand(const char* message);

    // Counts one command of the frame; true when the frame went past what
    // it may hold.
    bool frameCommandOverBudget() { return ++frameCommandCount % frameBudgetInterval == 0 && frameOverBudget(); }
    bool frameOverBudget() const;
    // Ends a frame that went past its budget as its own full sync would,
    // and says so once: the rest of its lists is not walked.
    void endFrameOverBudget();

    void updateDrawStatusAttribute(DrawAttribute attribute) { drawStatus.setChanged(attribute); }
    // Hands the pending call over when any attribute changed since it
    // loaded its state; true when one did.
    bool checkDrawState() {
        if (!drawStatus.isChanged()) {
            return false;
        }
        flush();
        return true;
    }
    void loadDrawState();
    void flush();
    // Brackets the draws of one sprite (a 2D background) so that later
    // stages can treat them as one.
    void startSpriteCommand(uint64_t command);
    void endSpriteCommand();
    // Closes the open framebuffer pair: its framebuffers are tracked as the
    // GPU's writes. Nothing when every pair is closed.
    void submitFramebufferPair(FramebufferPair::FlushReason reason);
    void flushFramebufferOperations(FramebufferPair& pair);
    bool hasFramebufferOperationsPending() const;
    // The end of a frame: the workload goes to the render thread and the
    // next one begins.
    void fullSync();
    // At the end of a frame, every game call of the workload gets its index
    // start, its shader description and its two parameter records.
    void finishGameCalls(Workload& workload);
    // Framebuffers the game's CPU changed since the renderer last wrote
    // them are uploaded from console memory; their operations wait for the
    // next framebuffer pair. Once after every render-to-RAM pass.
    void checkRDRAM();
    // Measures every texture tile of the frame by how far its draws sample
    // it: framebuffer copies too small for that are dropped, tiles that fit
    // TMEM after all lose their slow path.
    void validateFrameTiles(Workload& workload);
    // Every draw that a draw-call preset matches takes its materials'
    // choice of frame interpolation.
    void applyMaterials(Workload& workload);
    // Replays the texture loads of the pair's draws on TMEM and gives every
    // tile its texture; the cursors carry on from the previous pair.
    void fullSyncFramebufferPairTiles(Workload& workload, FramebufferPair& pair, uint32_t& loadCursor,
                                      uint32_t& tileCursor);
    // The render-to-RAM pass's framebuffer renderer moves on to its next frame.
    void advanceFramebufferRenderer();
    void listProcessBegin();
    void listProcessEnd();

    // One video-interface update: fills the present at the present queue's
    // write cursor and hands it over when the picture may have changed
    // (always when called by full sync).
    void updateScreen(const VI& vi, bool fromFullSync);
    void advanceWorkload(Workload& workload, bool paused);
    // Writes console memory as the renderer holds it, less its last byte,
    // to the file; nothing when the file cannot be opened.
    void dumpRDRAM(const std::filesystem::path& path) const;
    void advancePresent(Present& present, bool paused);
    // The developer panel: one frame of the inspector's overlay, when one is
    // open, showing the workload last built.
    void inspect();
    void dpInterrupt();
    void spInterrupt();
    // False when the return stack is full; the caller then skips the call.
    bool pushReturnAddress(DisplayList* dl);
    DisplayList* popReturnAddress();
    // Per-frame settings of the extended command set; each frame starts
    // from their defaults again.
    void setRefreshRate(uint16_t refreshRate) { refreshRateOverride = refreshRate; }
    void setRenderToRAM(uint8_t renderToRAM) { renderToRAMOverride = renderToRAM; }
    void setDitherNoiseStrength(float strength) { ditherNoiseStrength = strength; }
    void setExtendedRDRAM(bool extended) { extendedRDRAM = extended; }
    void setTexcoordWrapPoint(int16_t s, int16_t t);
    void clearExtended();
    void enableExtendedGBI(uint8_t opcode);
    void disableExtendedGBI();

    Workload& currentWorkload() { return ext.workloadQueue->workloads[size_t(ext.workloadQueue->writeCursor)]; }
    const Workload& currentWorkload() const {
        return ext.workloadQueue->workloads[size_t(ext.workloadQueue->writeCursor)];
    }
    FramebufferPair& currentFramebufferPair() { return currentWorkload().currentFramebufferPair(); }

private:
    // While the debugger holds the frame: once both queues are done, the
    // panel is drawn over the held workload, then the last workload and
    // present go again, stamped as paused. True while the debugger still
    // holds it.
    bool repeatPausedFrame();
    // The free camera follows the mouse, unless the inspector was just
    // opened, which switches it off.
    void moveFreeCamera();
    // The game's CPU drew into the framebuffer the screen shows: its changes
    // are queued on the present to be drawn over the picture. True when they
    // were.
    bool uploadDisplayedFramebuffer(const VI& vi, Present& present);
    // Presents at once the newest framebuffer of the workload that the
    // screen shows.
    void earlyPresent(const Workload& workload);
    // Rebuilds the pending call's tiles from the RDP's tile descriptors.
    void loadDrawTiles(Workload& workload);
    // Points a tile that samples a framebuffer copy in another format at a
    // reinterpretation of it, queued on the pair once per frame and key.
    void reinterpretTile(const Workload& workload, FramebufferPair& pair, const DrawCall& call, DrawCallTile& tile);
    // Whether the frame is rendered into console memory at its full sync.
    bool frameRendersToRAM(const Workload& workload) const;
    // Decodes the frame's textures and renders its framebuffer pairs into
    // console memory, in runs that end where a pair reads what earlier
    // pairs drew.
    void renderFrameToRAM(Workload& workload);

    std::unordered_set<const char*> reportedBadCommands;
};

} // namespace Lantern
