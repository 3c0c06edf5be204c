// The game's small text as a player sees it, at every scale a player's
// settings give the picture: each resolution with each downsampling, the
// game's aspect or the picture widened to the window, each HUD placement
// and the final picture's pixel scaling or nearest filtering, in windows of
// the sizes players have. The game's frame is its 512 x 256 colour image
// shown at 4:3, its text a texture rectangle drawn one texel a console
// pixel, as the game prints its font: at the left, the middle and the
// right of the picture, and anchored to the window's left and right edges
// and to a point between them as the HUD is. The picture goes the way it
// goes to the screen: drawn into its render target, box-filtered by the
// downsampling and fitted into the window by the video-interface pass,
// here into a texture of the window's size.
//
// However the video interface fits the picture, the 2D layer keeps the
// game's aspect, so that a texel spans the same run of window pixels
// everywhere: s down (the window rows a row of the colour image takes) and
// two thirds of s across (512 columns share the width of 256 rows at 4:3).
// Every window pixel over the text shows what that filter makes of the
// font's texel grid placed there: with nearest filtering, and where the
// picture is shrunk along an axis, the texel its centre lies in; where
// pixel scaling enlarges the picture, the texels its footprint covers,
// each by the share it covers. A texel left out, drawn twice, or blended
// into its neighbour by the box filter fits no place of the grid.
#include "display_list_app.hpp"
#include "sized_swap_chain.hpp"

#include <lantern/frames/lantern_shared_queue_resources.hpp>
#include <lantern/render/lantern_render_target.hpp>
#include <lantern/render/lantern_texture_desc.hpp>
#include <lantern/vi/lantern_vi_renderer.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace lantern_test::f3dex2;
using Lantern::UserConfiguration;
using lantern_test::frame::colorAddress;

namespace {

// The game's colour image and the video mode that shows it: 512 dots
// across 640 half-pixels, 474 half-lines of 256 lines.
constexpr uint32_t imageWidth = 512;
constexpr uint32_t imageHeight = 256;

Lantern::VI gameVideoMode() {
    Lantern::VI vi;
    vi.status = 2;
    vi.origin = colorAddress + imageWidth * 2;
    vi.width = imageWidth;
    vi.hStart = 0x006C02EC;
    vi.vStart = 0x002501FF;
    vi.xScale = 819;
    vi.yScale = 1092;
    return vi;
}

// The font's texture: 32 columns by 8 rows, each column a red of its own
// and each row a green of its own, neighbours far apart, no blue; the
// image around it is blue.
constexpr uint32_t textureAddress = 0x4000;
constexpr uint32_t textureWidth = 32;
constexpr uint32_t textureHeight = 8;

uint32_t redOf(uint32_t s) { return (13 * s + 3) % 32; }
uint32_t greenOf(uint32_t t) { return (13 * t + 9) % 32; }

struct Rgb {
    double r, g, b;
};

Rgb texelRgb(int32_t s, int32_t t) {
    if (s < 0 || t < 0 || s >= int32_t(textureWidth) || t >= int32_t(textureHeight)) {
        return {0.0, 0.0, 255.0};
    }
    return {redOf(uint32_t(s)) * 255.0 / 31.0, greenOf(uint32_t(t)) * 255.0 / 31.0, 0.0};
}

// Where a text lies on the colour image, and the window point the HUD
// anchors it to: 0 its left edge, 1024 its right edge, none (2048) the
// picture's centre.
struct Text {
    const char* name;
    uint32_t left, top;
    uint32_t origin;
};
constexpr uint32_t noOrigin = 2048;
constexpr Text texts[] = {
    {"a text at the picture's left", 6, 14, noOrigin},    {"a text in the middle", 240, 46, noOrigin},
    {"a text at the picture's right", 474, 78, noOrigin}, {"a HUD text at the left edge", 6, 110, 0},
    {"a HUD text at the right edge", 474, 142, 1024},     {"a HUD text between the edges", 150, 174, 300},
    {"a text on a quarter pixel", 120, 206, noOrigin},
};
// The text that starts a quarter pixel right of its pixel's edge.
constexpr size_t quarterPixelText = 6;

// A player's resolution: the renderer's multiplier and downsampling for
// Original (1x) and Original 2x with each downsampling quality, and Auto.
struct Resolution {
    const char* name;
    UserConfiguration::Resolution mode;
    double multiplier;
    int32_t downsampling;
};
constexpr Resolution resolutions[] = {
    {"Original", UserConfiguration::Resolution::Manual, 1, 1},
    {"Original, 2x downsampling", UserConfiguration::Resolution::Manual, 2, 2},
    {"Original, 4x downsampling", UserConfiguration::Resolution::Manual, 4, 4},
    {"Original 2x", UserConfiguration::Resolution::Manual, 2, 1},
    {"Original 2x, 2x downsampling", UserConfiguration::Resolution::Manual, 4, 2},
    {"Original 2x, 4x downsampling", UserConfiguration::Resolution::Manual, 8, 4},
    {"Auto", UserConfiguration::Resolution::WindowIntegerScale, 1, 1},
};

// Aspect ratio and HUD placement: the HUD only moves in a widened picture.
struct Widening {
    const char* name;
    UserConfiguration::AspectRatio aspect;
    UserConfiguration::AspectRatio hud;
};
constexpr Widening widenings[] = {
    {"the game's aspect", UserConfiguration::AspectRatio::Original, UserConfiguration::AspectRatio::Original},
    {"widened, HUD at the game's aspect", UserConfiguration::AspectRatio::Expand,
     UserConfiguration::AspectRatio::Original},
    {"widened, HUD within 16:9", UserConfiguration::AspectRatio::Expand, UserConfiguration::AspectRatio::Manual},
    {"widened, HUD at the window's edges", UserConfiguration::AspectRatio::Expand,
     UserConfiguration::AspectRatio::Expand},
};

struct Window {
    uint32_t width, height;
};
constexpr Window windows[] = {{960, 720},   {1280, 800}, {1200, 500}, {1366, 768},
                              {1920, 1080}, {1600, 900}, {2560, 1440}};

constexpr UserConfiguration::Filtering filters[] = {UserConfiguration::Filtering::AntiAliasedPixelScaling,
                                                    UserConfiguration::Filtering::Nearest};

// The largest difference of a channel, in steps of eight bits, that the
// texels' conversions and the filter's blending leave.
constexpr double tolerance = 6.0;

// One axis of the font's texel grid in the window: texel j spans window
// pixels from place + j * span to place + (j + 1) * span.
struct Axis {
    double place, span;
    int32_t count;
    // Coverage: the pixels the filter blends by the share of their
    // footprint each texel covers; otherwise each shows the texel its
    // centre lies in.
    bool coverage;

    // The texels pixel p shows and their weights; texels outside the grid
    // are the image around it.
    std::vector<std::pair<int32_t, double>> weights(int32_t p) const {
        if (!coverage) {
            return {{int32_t(std::floor((p + 0.5 - place) / span)), 1.0}};
        }
        std::vector<std::pair<int32_t, double>> found;
        const auto first = int32_t(std::floor((p - place) / span));
        for (int32_t j = first; place + j * span < p + 1.0; j++) {
            const double share = std::min(p + 1.0, place + (j + 1) * span) - std::max(double(p), place + j * span);
            if (share > 0.0) {
                found.push_back({std::clamp(j, int32_t(-1), count), share});
            }
        }
        return found;
    }
};

// Window pixels, eight bits a channel.
struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;

    Rgb at(int32_t x, int32_t y) const {
        const uint32_t p = pixels[size_t(y) * width + uint32_t(x)];
        return {double(p >> 16 & 0xFF), double(p >> 8 & 0xFF), double(p & 0xFF)};
    }
};

// How far the window's pixels over a text lie from the grid placed by the
// two axes, in its worst channel, and where.
struct Misfit {
    double worst = 0.0;
    int32_t x = 0, y = 0;
};

Misfit misfit(const Picture& picture, const Axis& across, const Axis& down) {
    Misfit m;
    const auto first = [](const Axis& a) { return int32_t(std::floor(a.place)) - 2; };
    const auto last = [](const Axis& a) { return int32_t(std::ceil(a.place + a.count * a.span)) + 2; };
    for (int32_t y = std::max(first(down), 0); y <= std::min(last(down), int32_t(picture.height) - 1); y++) {
        const auto rows = down.weights(y);
        for (int32_t x = std::max(first(across), 0); x <= std::min(last(across), int32_t(picture.width) - 1); x++) {
            Rgb expected = {0, 0, 0};
            for (const auto& [s, ws] : across.weights(x)) {
                for (const auto& [t, wt] : rows) {
                    const Rgb texel = texelRgb(s, t);
                    expected = {expected.r + ws * wt * texel.r, expected.g + ws * wt * texel.g,
                                expected.b + ws * wt * texel.b};
                }
            }
            const Rgb seen = picture.at(x, y);
            const double worst =
                std::max({std::abs(seen.r - expected.r), std::abs(seen.g - expected.g), std::abs(seen.b - expected.b)});
            if (worst > m.worst) {
                m = {worst, x, y};
            }
        }
    }
    return m;
}

// The places of an axis's grid within a pixel or two of `from` to try,
// for nearest sampling: one between each two places where a texel edge
// meets a pixel centre (any other place samples as one of them).
std::vector<double> placesNear(double from, const Axis& axis) {
    std::vector<double> places;
    std::vector<double> cuts;
    for (int32_t j = 0; j <= axis.count; j++) {
        const double cut = 0.5 - j * axis.span;
        cuts.push_back(cut - std::floor(cut));
    }
    std::sort(cuts.begin(), cuts.end());
    for (double whole = std::floor(from) - 2.0; whole <= from + 2.0; whole += 1.0) {
        for (size_t k = 0; k < cuts.size(); k++) {
            const double next = k + 1 < cuts.size() ? cuts[k + 1] : cuts[0] + 1.0;
            places.push_back(whole + (cuts[k] + next) / 2.0);
        }
    }
    return places;
}

class SmallTextPicture : public lantern_test::DisplayListAppTest {
protected:
    void SetUp() override {
        DisplayListAppTest::SetUp();
        for (uint32_t t = 0; t < textureHeight; t++) {
            for (uint32_t s = 0; s < textureWidth; s++) {
                writeHalf(textureAddress + 2 * (t * textureWidth + s), uint16_t(redOf(s) << 11 | greenOf(t) << 6 | 1));
            }
        }
        app->state->viHistory.pushVI(gameVideoMode(), imageWidth);
        writeTextFrame();
        windowWorker =
            std::make_unique<Lantern::RenderWorker>(app->device.get(), "Window", gpu::RenderCommandListType::DIRECT);
    }

    // The worker goes before the device it records on.
    void TearDown() override {
        windowWorker.reset();
        DisplayListAppTest::TearDown();
    }

    // The frame: the image filled blue, then every text, each rectangle
    // the texture's size and one texel a pixel. The scissor reaches the
    // window's edges, as the HUD's does, and each text's alignment keeps
    // it where it is on the image while anchoring it to its origin.
    void writeTextFrame() {
        std::vector<Lantern::DisplayList> list = lantern_test::frame::filledForTexels(imageWidth, imageHeight);
        // The renderer's extended commands under opcode 0x64 (command 5
        // sets a scissor with origins, 6 a rectangle's alignment).
        list.insert(list.end(), {
                                    {0xE0525464u, 0x10000064u},
                                    textureImage(0, 2, textureWidth, textureAddress),
                                    setTile(7, 0, 2, textureWidth * 2 / 8, 0),
                                    loadTile(7, 0, 0, (textureWidth - 1) << 2, (textureHeight - 1) << 2),
                                    setTile(0, 0, 2, textureWidth * 2 / 8, 0),
                                    tileSize(0, 0, 0, (textureWidth - 1) << 2, (textureHeight - 1) << 2),
                                    // From the left edge to the right one.
                                    {0x64000005u, 1024u << 14},
                                    {0, imageHeight << 2},
                                });
        for (size_t i = 0; i < std::size(texts); i++) {
            const Text& text = texts[i];
            const uint32_t fraction = i == quarterPixelText ? 1 : 0;
            const uint32_t left = text.left << 2 | fraction;
            const uint32_t top = text.top << 2;
            const uint32_t right = left + (textureWidth << 2);
            const uint32_t bottom = top + (textureHeight << 2);
            // An origin moves a rectangle right by origin x width / 256
            // quarter pixels; its offset takes that back.
            const int32_t offset = text.origin == noOrigin ? 0 : -int32_t(text.origin * imageWidth / 256);
            const uint32_t offsets = uint32_t(uint16_t(offset)) << 16;
            list.insert(list.end(), {
                                        {0x64000006u, text.origin | text.origin << 12},
                                        {offsets, offsets},
                                        {0xE4000000u | right << 12 | bottom, left << 12 | top},
                                        rdpHalf1(0),
                                        {0xF1000000u, 1u << 10 << 16 | 1u << 10},
                                    });
        }
        list.push_back({0xE9000000u, 0});
        list.push_back(end());
        writeList(list);
    }

    // The player's settings in a window of this size.
    void configure(const Resolution& resolution, const Widening& widening, Window window) {
        app->userConfig.resolution = resolution.mode;
        app->userConfig.resolutionMultiplier = resolution.multiplier;
        app->userConfig.downsampleMultiplier = resolution.downsampling;
        app->userConfig.aspectRatio = widening.aspect;
        app->userConfig.extAspectRatio = widening.hud;
        app->userConfig.extAspectTarget = 16.0 / 9.0;
        Lantern::SharedQueueResources& shared = *app->sharedQueueResources;
        {
            std::lock_guard lock(shared.configurationMutex);
            shared.swapChainWidth = window.width;
            shared.swapChainHeight = window.height;
            shared.swapChainSizeChanged = true;
        }
        app->updateUserConfig(true);
    }

    // A window's contents: the image the video-interface pass draws into,
    // and the buffer that reads it back.
    struct WindowImage {
        Window window;
        std::unique_ptr<gpu::RenderTexture> texture;
        std::unique_ptr<gpu::RenderFramebuffer> framebuffer;
        std::unique_ptr<gpu::RenderBuffer> readback;
    };

    WindowImage windowImage(Window window) {
        WindowImage image = {window};
        image.texture = app->device->createTexture(Lantern::texture2DDesc(
            window.width, window.height, gpu::RenderFormat::B8G8R8A8_UNORM, gpu::RenderTextureFlag::RENDER_TARGET));
        const gpu::RenderTexture* attachments[] = {image.texture.get()};
        gpu::RenderFramebufferDesc desc;
        desc.colorAttachments = attachments;
        desc.colorAttachmentsCount = 1;
        image.framebuffer = app->device->createFramebuffer(desc);
        gpu::RenderBufferDesc readbackDesc;
        readbackDesc.size = uint64_t(window.width) * window.height * 4;
        readbackDesc.heapType = gpu::RenderHeapType::READBACK;
        image.readback = app->device->createBuffer(readbackDesc);
        return image;
    }

    // The frame drawn, and its picture shown in the window with each filter.
    std::vector<Picture> drawnAndShown(const WindowImage& image, uint32_t& pictureWidth, uint32_t& pictureHeight) {
        runList();
        app->workloadQueue->waitForWorkloadId(++frames);
        app->workloadQueue->waitForIdle();
        Lantern::SharedQueueResources& shared = *app->sharedQueueResources;
        std::lock_guard lock(shared.workloadMutex);
        Lantern::RenderTarget* target = shared.renderTargetManager.get(
            Lantern::RenderTargetKey(colorAddress, imageWidth, 2, Lantern::Framebuffer::Type::Color));
        if (target->isEmpty()) {
            return {};
        }
        const Window window = image.window;
        const lantern_test::SizedSwapChain swapChain(window.width, window.height);
        gpu::RenderTexture* texture = image.texture.get();
        const Lantern::VI vi = gameVideoMode();
        std::vector<Picture> pictures;
        Lantern::RenderWorker& worker = *windowWorker;
        Lantern::VIRenderer renderer;
        for (const UserConfiguration::Filtering filter : filters) {
            Lantern::VIRenderer::RenderParams params;
            {
                Lantern::RenderWorkerExecution execution(&worker);
                gpu::RenderCommandList* list = worker.commandList.get();
                params.showTarget(&worker, app->shaderLibrary.get(), *target);
                const gpu::RenderTextureBarrier toDraw[] = {
                    {params.texture, gpu::RenderTextureLayout::SHADER_READ},
                    {texture, gpu::RenderTextureLayout::COLOR_WRITE},
                };
                list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, toDraw, 2);
                list->setFramebuffer(image.framebuffer.get());
                list->clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});
                params.device = app->device.get();
                params.commandList = list;
                params.swapChain = &swapChain;
                params.shaderLibrary = app->shaderLibrary.get();
                params.filtering = filter;
                params.vi = &vi;
                renderer.render(params);
                const gpu::RenderTextureBarrier toCopy = {texture, gpu::RenderTextureLayout::COPY_SOURCE};
                list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
                list->copyTextureRegion(gpu::RenderTextureCopyLocation::PlacedFootprint(
                                            image.readback.get(), gpu::RenderFormat::B8G8R8A8_UNORM, window.width,
                                            window.height, 1, window.width),
                                        gpu::RenderTextureCopyLocation::Subresource(texture));
            }
            Picture picture{window.width, window.height, std::vector<uint32_t>(size_t(window.width) * window.height)};
            std::memcpy(picture.pixels.data(), image.readback->map(), picture.pixels.size() * 4);
            image.readback->unmap();
            pictures.push_back(std::move(picture));
            pictureWidth = params.textureResolution.x;
            pictureHeight = params.textureResolution.y;
        }
        return pictures;
    }

    uint32_t frames = 0;
    std::unique_ptr<Lantern::RenderWorker> windowWorker;
};

// Nothing when the text's texel grid, its texels spanning what the axes
// say, lies somewhere in the window's pixels as the filter shows it;
// otherwise why it lies nowhere.
std::optional<std::string> textNotShown(const Picture& picture, const Text& text, Axis across, Axis down) {
    // A row through the text's middle: its texels are where the picture is
    // green and not blue.
    const auto texel = [&](int32_t x, int32_t y) {
        const Rgb seen = picture.at(x, y);
        return seen.b < 128.0 && seen.g > 64.0;
    };
    const auto row = int32_t(down.place + (text.top + textureHeight / 2.0) * down.span);
    int32_t firstColumn = -1, lastColumn = -1;
    for (int32_t x = 0; x < int32_t(picture.width); x++) {
        if (texel(x, row)) {
            firstColumn = firstColumn < 0 ? x : firstColumn;
            lastColumn = x;
        }
    }
    if (firstColumn < 0) {
        return "no texel of it shows on its middle row";
    }
    const int32_t column = (firstColumn + lastColumn) / 2;
    // Down from a texel above it, not as far as the text above.
    auto firstRow = int32_t(down.place + (text.top - 1.0) * down.span);
    while (firstRow < row && !texel(column, firstRow)) {
        firstRow++;
    }
    // Each axis on its own first, over one line of pixels: red changes
    // only across, green only down.
    const auto lineMisfit = [&](const Axis& axis, bool alongRow) {
        double worst = 0.0;
        const int32_t last = int32_t(alongRow ? picture.width : picture.height) - 1;
        const int32_t to = std::min(int32_t(std::ceil(axis.place + axis.count * axis.span)) + 2, last);
        for (int32_t p = std::max(int32_t(std::floor(axis.place)) - 2, 0); p <= to; p++) {
            double expected = 0.0;
            for (const auto& [j, w] : axis.weights(p)) {
                expected += w * (alongRow ? texelRgb(j, 3).r : texelRgb(3, j).g);
            }
            const Rgb seen = alongRow ? picture.at(p, row) : picture.at(column, p);
            worst = std::max(worst, std::abs((alongRow ? seen.r : seen.g) - expected));
        }
        return worst;
    };
    // The best of the places tried; with coverage, whose colours change
    // with the place, in steps of a sixteenth of a pixel and then of a
    // 256th around the best.
    const auto fit = [&](Axis& axis, double from, bool alongRow) {
        double best = 1e9, bestPlace = from;
        const auto tryPlace = [&](double place) {
            axis.place = place;
            const double worst = lineMisfit(axis, alongRow);
            if (worst < best) {
                best = worst;
                bestPlace = place;
            }
        };
        if (axis.coverage) {
            for (double place = from - 1.5; place <= from + 1.5; place += 1.0 / 16.0) {
                tryPlace(place);
            }
            const double coarse = bestPlace;
            for (double place = coarse - 1.0 / 16.0; place <= coarse + 1.0 / 16.0; place += 1.0 / 256.0) {
                tryPlace(place);
            }
        } else {
            for (const double place : placesNear(from, axis)) {
                tryPlace(place);
            }
        }
        axis.place = bestPlace;
        return best;
    };
    if (const double best = fit(across, firstColumn, true); best > tolerance) {
        return "its texel columns fit no place, red off by " + std::to_string(best) + " at best";
    }
    if (const double best = fit(down, firstRow, false); best > tolerance) {
        return "its texel rows fit no place, green off by " + std::to_string(best) + " at best";
    }
    // Then the two together over every pixel of the text and around it.
    const Misfit whole = misfit(picture, across, down);
    if (whole.worst > tolerance) {
        return "window pixel " + std::to_string(whole.x) + ", " + std::to_string(whole.y) + " is off by " +
               std::to_string(whole.worst);
    }
    return std::nullopt;
}

TEST_F(SmallTextPicture, ShowsEveryTexelWholeAtEveryScaleAPlayersSettingsGive) {
    for (const Window window : windows) {
        const WindowImage image = windowImage(window);
        const double windowAspect = double(window.width) / window.height;
        for (const Resolution& resolution : resolutions) {
            for (const Widening& widening : widenings) {
                SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) + ", " +
                             resolution.name + ", " + widening.name);
                configure(resolution, widening, window);
                uint32_t columns = 0, rows = 0;
                const std::vector<Picture> pictures = drawnAndShown(image, columns, rows);
                ASSERT_EQ(pictures.size(), std::size(filters));
                // The settings hold: the picture has the rows the
                // resolution renders less the downsampling (Auto renders
                // the whole multiple of the image's rows at or above the
                // window's), and the window's aspect when it is widened.
                // The video interface shows its columns at the video
                // mode's aspect, where the image's 512 columns span the
                // width of 256 rows at 4:3.
                const double multiplier = resolution.mode == UserConfiguration::Resolution::WindowIntegerScale
                                              ? std::ceil(double(window.height) / imageHeight)
                                              : resolution.multiplier;
                ASSERT_EQ(rows, uint32_t(imageHeight * multiplier / resolution.downsampling));
                const double pictureAspect = double(columns) / double(rows) / 2.0 * 4.0 / 3.0;
                const bool widened = widening.aspect == UserConfiguration::AspectRatio::Expand;
                EXPECT_NEAR(pictureAspect, widened ? windowAspect : 4.0 / 3.0, pictureAspect * 0.005);
                // Fitted into the window and centred: a row of the image
                // spans s window rows.
                const double fit = windowAspect > pictureAspect ? double(window.height) / rows
                                                                : double(window.width) / (rows * pictureAspect);
                const double s = fit * rows / imageHeight;
                for (size_t f = 0; f < std::size(filters); f++) {
                    // Pixel scaling blends where it enlarges the picture.
                    const bool pixelScaling = filters[f] == UserConfiguration::Filtering::AntiAliasedPixelScaling;
                    const Axis across = {0.0, s * 2.0 / 3.0, int32_t(textureWidth),
                                         pixelScaling && fit * 2.0 / 3.0 >= 1.0};
                    const Axis down = {(window.height - rows * fit) / 2.0, s, int32_t(textureHeight),
                                       pixelScaling && fit >= 1.0};
                    for (const Text& text : texts) {
                        const std::optional<std::string> fault = textNotShown(pictures[f], text, across, down);
                        EXPECT_FALSE(fault.has_value())
                            << text.name << (pixelScaling ? " with pixel scaling" : " with nearest filtering") << ": "
                            << fault.value_or("");
                    }
                }
            }
        }
    }
}

} // namespace
