// The frame debugger: the "Debugger" tab of the developer panel. It shows
// the workload the renderer last built from the game's display lists,
// pauses the game's rendering on it, limits rendering to some of its
// framebuffer pairs or draw calls, tints draw calls on screen, starts the
// free camera from one of its projections, walks the tree of its pairs,
// projections and calls, picks the calls under the cursor and binds
// replacement textures. Its drawing runs inside an overlay frame on the
// thread that interprets display lists.
#pragma once

#include "lantern/debugger/lantern_debugger_settings.hpp"
#include "lantern/state/lantern_projection.hpp"

#include <vector_math/vector_math.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lantern {

class FramebufferManager;
class TextureCache;
struct CommandWarning;
struct DrawCallKey;
struct DrawData;
struct VI;
struct Workload;

class DebuggerInspector {
public:
    // A draw call by its framebuffer pair, its projection in the pair and
    // its place in the projection; ordered by pair, projection, call.
    struct CallIndices {
        uint32_t pairIndex = 0;
        uint32_t projectionIndex = 0;
        uint32_t callIndex = 0;

        friend auto operator<=>(const CallIndices&, const CallIndices&) = default;
    };

    static constexpr uint32_t NoSelection = 0xFFFFFFFF;

    // The load operation and texture tile to reveal with the selected call,
    // by their index in the workload.
    uint32_t selectedLoadIndex = NoSelection;
    uint32_t selectedTileIndex = NoSelection;
    CallIndices selectedCall;
    // The call hovered in the picking popup or the tree this frame: its
    // tint stays.
    std::optional<CallIndices> hoveredCall;
    // For one pass the tree opens the path to the selected call and closes
    // the rest.
    bool revealSelection = false;
    std::vector<CallIndices> popupCalls;
    bool paused = false;
    DebuggerRenderer renderer;
    DebuggerCamera camera;
    bool viewTransformGroups = false;
    bool viewNativeSamplers = false;

    // Draws the tab into the current overlay window. createPreset is set
    // when the developer asked for a draw-call preset of a call, which key
    // then describes.
    void inspect(const VI& vi, Workload& workload, const FramebufferManager& framebufferManager,
                 TextureCache* textureCache, DrawCallKey& key, bool& createPreset);
    // Tints every call as the views ask, leaving the hovered call's colour
    // alone, and points the framebuffer view at the viewed pair's image.
    void tintDrawCalls(Workload& workload);
    // Starts the free camera from a projection's view and projection.
    void enableFreeCamera(const Workload& workload, uint32_t pairIndex, uint32_t projectionIndex);
    // The calls under a point of the frame (in the native framebuffer's
    // pixels), nearest first; opens the picking popup when there is one.
    void rightClick(const Workload& workload, hlslpp::float2 cursor);
    // Draws the picking popup while it is open; true when the developer
    // chose a call, so that the caller shows this tab.
    bool checkPopup(Workload& workload);
    void highlightDrawCall(Workload& workload, const CallIndices& call) const;
    // What choosing a warning of the frame selects: the calls its load
    // operation or tile belongs to, or the call it names.
    void selectWarning(const Workload& workload, const CommandWarning& warning);

    static std::string projectionName(Projection::Type type, uint32_t index);
    static std::string framebufferPairName(uint32_t index);
    // The calls of a workload under a point, in quarter pixels for
    // rectangles and pixels for triangles, nearest first.
    static std::vector<CallIndices> callsAt(const Workload& workload, hlslpp::float2 cursor);

private:
    struct PanelPopups;

    void drawControls(const Workload& workload);
    void drawFrameStats(const Workload& workload);
    void drawFreeCameraCheckbox(const Workload& workload);
    void drawWarnings(const Workload& workload);
    void drawSpriteCommands(Workload& workload, TextureCache* textureCache);
    void drawRecords(const DrawData& drawData);
    void drawFramebufferPairs(Workload& workload, const FramebufferManager& framebufferManager,
                              TextureCache* textureCache, DrawCallKey& key, bool& createPreset);
    void drawProjection(Workload& workload, uint32_t pairIndex, uint32_t projectionIndex, bool hovered,
                        const FramebufferManager& framebufferManager, TextureCache* textureCache, DrawCallKey& key,
                        bool& createPreset);
    void drawCall(Workload& workload, uint32_t pairIndex, uint32_t projectionIndex, uint32_t callIndex, bool hovered,
                  const FramebufferManager& framebufferManager, TextureCache* textureCache, DrawCallKey& key,
                  bool& createPreset);
    void drawCallTiles(const Workload& workload, const GameCall& call, const FramebufferManager& framebufferManager,
                       TextureCache* textureCache);
    void drawDumpError();

    uint32_t drawCallTotal = 0;
    uint32_t triangleTotal = 0;
    uint32_t syncTotal = 0;
    // The file a dump could not write, shown until the developer closes
    // the message.
    std::string dumpError;
};

} // namespace Lantern
