// The replay ring on the GPU: presented pictures recorded at the ring's
// size, kept oldest first, shown in place of the live picture and read back
// into CPU memory.
#include "native_fixture.hpp"
#include "ntsc_vi.hpp"
#include "sized_swap_chain.hpp"

#include <lantern/frames/lantern_quarn_replay.hpp>
#include <lantern/render/lantern_texture_desc.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lantern_test {
namespace {

using Lantern::VIRenderer;
using Filtering = Lantern::UserConfiguration::Filtering;

// Drives the ring through its global settings and through quarnReplayFrame, one call of which
// stands for one pass of the present thread. The fixture uploads solid pictures, pass() offers one
// of them to the ring, and read() posts a read request and then has the worker serve it. As each
// picture has a single colour of its own, the colour read back tells which recording a position
// holds. The settings outlive a test, so the fixture sets them before each one and puts them back
// afterwards. The tests cover wrapping, showing, holding, resizing, withdrawn reads and two-screen
// frames.
constexpr uint32_t PictureWidth = 320;
constexpr uint32_t PictureHeight = 240;
// The ring is 2:1 while the pictures are 4:3, so an aspect ratio near 4/3 in the tests cannot have
// come from the ring's own size.
constexpr uint32_t RingWidth = 8;
constexpr uint32_t RingHeight = 4;

// Solid pictures, RGBA.
constexpr std::array<std::array<uint8_t, 4>, 5> Colors = {{
    {255, 0, 0, 255},
    {0, 255, 0, 255},
    {0, 0, 255, 255},
    {255, 255, 0, 255},
    {0, 255, 255, 255},
}};

// A pixel as the ring hands it out: blue, green, red, alpha.
std::array<uint8_t, 4> bgra(const std::array<uint8_t, 4>& rgba) { return {rgba[2], rgba[1], rgba[0], rgba[3]}; }

} // namespace

// Owns the pictures and the presentation state handed to the ring; the ring itself is global and
// is released in TearDown.
class ReplayRingTest : public NativeTargetTest {
protected:
    void SetUp() override {
        NativeTargetTest::SetUp();
        quarn_replay_enabled = 1;
        quarn_replay_capture_on = 1;
        quarn_replay_width = int32_t(RingWidth);
        quarn_replay_height = int32_t(RingHeight);
        // Shorter than the five colours, so recording each colour once makes the ring wrap.
        quarn_replay_length = 3;
        // Passes follow each other at once here; with no interval between recordings each of them
        // can be recorded.
        quarn_replay_interval_ms = 0;
        for (const auto& color : Colors) {
            pictures.push_back(device->createTexture(Lantern::texture2DDesc(
                PictureWidth, PictureHeight, gpu::RenderFormat::R8G8B8A8_UNORM, gpu::RenderTextureFlag::NONE)));
            std::vector<uint8_t> bytes;
            // 320 x 240 pixels of four bytes make 307200 bytes, tightly packed.
            for (uint32_t i = 0; i < PictureWidth * PictureHeight; i++) {
                bytes.insert(bytes.end(), color.begin(), color.end());
            }
            // Declared before the execution and so destroyed after it: the buffer has to outlive
            // the copy recorded from it.
            auto upload = uploadBuffer(bytes.data(), bytes.size());
            Lantern::RenderWorkerExecution execution(worker.get());
            gpu::RenderCommandList* commands = worker->commandList.get();
            const gpu::RenderTextureBarrier toCopy = {pictures.back().get(), gpu::RenderTextureLayout::COPY_DEST};
            commands->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
            commands->copyTextureRegion(
                gpu::RenderTextureCopyLocation::Subresource(pictures.back().get()),
                gpu::RenderTextureCopyLocation::PlacedFootprint(upload.get(), gpu::RenderFormat::R8G8B8A8_UNORM,
                                                                PictureWidth, PictureHeight, 1, PictureWidth));
            // The pictures stay in the layout for sampling, because pass() hands them over as the
            // texture to draw without a barrier of its own.
            const gpu::RenderTextureBarrier toRead = {pictures.back().get(), gpu::RenderTextureLayout::SHADER_READ};
            commands->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
        }
    }

    // The ring and the pictures go before the base class tears down. As a member, the vector would
    // otherwise free its textures only after that.
    void TearDown() override {
        Lantern::quarnReplayRelease();
        quarn_replay_enabled = 0;
        quarn_replay_capture_on = 0;
        quarn_replay_hold = 0;
        quarn_replay_show = 0;
        quarn_replay_frame = 0;
        quarn_replay_mark_next = 0;
        quarn_replay_width = 480;
        quarn_replay_height = 270;
        quarn_replay_length = 160;
        quarn_replay_interval_ms = 50;
        quarn_ds_mode = 0;
        pictures.clear();
        NativeTargetTest::TearDown();
    }

    // One video-interface pass of the present thread showing picture
    // `color`; returns the parameters the pass would draw with.
    VIRenderer::RenderParams pass(size_t color, bool secondActive = false) {
        Lantern::RenderWorkerExecution execution(worker.get());
        VIRenderer::RenderParams params;
        params.device = device.get();
        params.commandList = worker->commandList.get();
        params.swapChain = &swapChain;
        params.shaderLibrary = library.get();
        params.texture = pictures[color].get();
        params.textureResolution = {PictureWidth, PictureHeight};
        params.vi = &vi;
        // The parameters describe the live picture up to here. The call may rewrite them to show a
        // recorded frame, so the caller learns from the returned copy which of the two would be
        // drawn.
        Lantern::quarnReplayFrame(device.get(), worker->commandList.get(), &swapChain, library.get(), &vi,
                                  Filtering::Nearest, secondActive, params);
        return params;
    }

    // The i-th oldest frame as the replay screen reads it.
    std::vector<std::array<uint8_t, 4>> read(int i) {
        // The starting value matches none of the solid colours, so pixels the read left alone can
        // be told from copied ones. The buffer is 8 x 4 x 4 = 128 bytes without gaps, as the ring
        // writes it.
        std::vector<std::array<uint8_t, 4>> pixels(RingWidth * RingHeight, {1, 2, 3, 4});
        quarn_replay_read_start(i, pixels.front().data());
        // Starting a read only posts the request; the copy is made when quarnReplayRead serves it
        // on the worker. Done therefore goes from 0 to 1 across that call, also for a position the
        // ring does not hold.
        EXPECT_EQ(quarn_replay_read_done(), 0);
        Lantern::quarnReplayRead(worker.get());
        EXPECT_EQ(quarn_replay_read_done(), 1);
        return pixels;
    }

    static std::vector<std::array<uint8_t, 4>> solid(const std::array<uint8_t, 4>& pixel) {
        return std::vector<std::array<uint8_t, 4>>(RingWidth * RingHeight, pixel);
    }

    SizedSwapChain swapChain{640, 480};
    Lantern::VI vi = ntsc320x240();
    std::vector<std::unique_ptr<gpu::RenderTexture>> pictures;
};

TEST_F(ReplayRingTest, KeepsTheNewestFramesOldestFirst) {
    EXPECT_FALSE(Lantern::quarnReplayShowing()) << "an empty ring shows nothing";
    testing::internal::CaptureStderr();
    for (size_t color = 0; color < Colors.size(); color++) {
        // Set before the fourth pass only. Once colours 0 and 1 are overwritten, colour 3 is the
        // middle of the three frames, which is why position 1 is the marked one below.
        quarn_replay_mark_next = color == 3 ? 1 : 0;
        pass(color);
    }
    // The whole captured text is compared, so the line must appear once for five passes. Three
    // frames of 128 bytes are 384 bytes, which comes out as 0 MB.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[replay] ring: 3 frames at 8x4 (0 MB of textures)\n");
    EXPECT_EQ(quarn_replay_mark_next.load(), 0) << "the mark is used up";
    ASSERT_EQ(quarn_replay_count(), 3);

    // Five recordings into three frames: the ring wrapped, colours 2, 3
    // and 4 are left, oldest first.
    int previousMs = 0;
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read(i), solid(bgra(Colors[size_t(i) + 2])));
        float aspect = 0.0f;
        int ms = -1;
        int marked = -1;
        ASSERT_EQ(quarn_replay_frame_info(i, &aspect, &ms, &marked), 1);
        EXPECT_NEAR(aspect, 4.0f / 3.0f, 1e-3f) << "the picture's shape on the swap chain";
        // Equal times are allowed, since two passes can fall into the same millisecond.
        EXPECT_GE(ms, previousMs);
        previousMs = ms;
        EXPECT_EQ(marked, i == 1 ? 1 : 0);
        EXPECT_EQ(quarn_replay_frame_tall(i), 0);
    }

    float aspect = -1.0f;
    int ms = -1;
    int marked = -1;
    EXPECT_EQ(quarn_replay_frame_info(3, &aspect, &ms, &marked), 0);
    EXPECT_EQ(aspect, -1.0f) << "outputs untouched out of range";
    EXPECT_EQ(quarn_replay_frame_info(-1, &aspect, &ms, &marked), 0);
    EXPECT_EQ(read(3), solid({1, 2, 3, 4})) << "a read past the frames held is done without copying";
}

TEST_F(ReplayRingTest, ShowsTheChosenFrameInPlaceOfTheLivePicture) {
    for (size_t color = 0; color < 3; color++) {
        pass(color);
    }
    quarn_replay_show = 1;
    ASSERT_TRUE(Lantern::quarnReplayShowing());

    VIRenderer renderer;
    // The target has the byte order of bgra(), so its pixels compare with the expected colours
    // without conversion.
    auto target = device->createTexture(
        Lantern::texture2DDesc(4, 4, gpu::RenderFormat::B8G8R8A8_UNORM, gpu::RenderTextureFlag::RENDER_TARGET));
    const gpu::RenderTexture* attachment = target.get();
    gpu::RenderFramebufferDesc desc;
    desc.colorAttachments = &attachment;
    desc.colorAttachmentsCount = 1;
    auto framebuffer = device->createFramebuffer(desc);
    auto readback = makeBuffer(4 * 4 * 4, gpu::RenderHeapType::READBACK);
    SizedSwapChain square(4, 4);
    // The centre pixel of the picture the present thread would draw.
    auto shownCenter = [&](int32_t position) {
        quarn_replay_frame = position;
        // The live picture offered is colour 4, which none of the held frames has; seeing it would
        // mean the ring did not replace the picture.
        VIRenderer::RenderParams params = pass(4);
        EXPECT_EQ(params.textureResolution.x, RingWidth);
        EXPECT_EQ(params.textureResolution.y, RingHeight);
        EXPECT_EQ(params.filtering, Filtering::Linear) << "nearest filtering is raised";
        EXPECT_TRUE(params.useCustomViewport);
        EXPECT_NEAR(params.customAspectRatio, 4.0f / 3.0f, 1e-3f);
        // The pass ran against the 640 x 480 swap chain; drawing goes to the 4 x 4 target, so the
        // size has to match it. A 4:3 picture fitted into that is three rows high and still covers
        // the centre.
        params.swapChain = &square;
        {
            Lantern::RenderWorkerExecution execution(worker.get());
            // The execution inside pass() has ended, so the commands are recorded under the one
            // opened here.
            params.commandList = worker->commandList.get();
            const gpu::RenderTextureBarrier toDraw = {target.get(), gpu::RenderTextureLayout::COLOR_WRITE};
            params.commandList->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toDraw, 1);
            params.commandList->setFramebuffer(framebuffer.get());
            params.commandList->clearColor(0, {0.0f, 0.0f, 0.0f, 0.0f});
            renderer.render(params);
            const gpu::RenderTextureBarrier toCopy = {target.get(), gpu::RenderTextureLayout::COPY_SOURCE};
            params.commandList->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
            params.commandList->copyTextureRegion(gpu::RenderTextureCopyLocation::PlacedFootprint(
                                                      readback.get(), gpu::RenderFormat::B8G8R8A8_UNORM, 4, 4, 1, 4),
                                                  gpu::RenderTextureCopyLocation::Subresource(target.get()));
        }
        // Row 2, column 2 of four-pixel rows, index 10. The read comes after the block above,
        // whose end closes the execution that recorded the copy.
        return readBuffer<std::array<uint8_t, 4>>(readback.get(), 16)[2 * 4 + 2];
    };
    EXPECT_EQ(shownCenter(-5), bgra(Colors[0])) << "a negative position shows the oldest";
    EXPECT_EQ(shownCenter(1), bgra(Colors[1]));
    EXPECT_EQ(shownCenter(99), bgra(Colors[2])) << "past the newest shows the newest";
    EXPECT_EQ(read(2), solid(bgra(Colors[2]))) << "nothing is recorded while a frame is shown";
}

TEST_F(ReplayRingTest, AHeldRingNeitherRecordsNorChangesSize) {
    pass(0);
    quarn_replay_hold = 1;
    // Changed while held, so the next pass must ignore both the new width and the new picture.
    quarn_replay_width = 16;
    pass(1);
    EXPECT_EQ(quarn_replay_count(), 1);
    EXPECT_EQ(read(0), solid(bgra(Colors[0])));

    // Let go, the new size applies and drops the frames.
    quarn_replay_hold = 0;
    testing::internal::CaptureStderr();
    // With capture off the pass still applies the new size but records nothing, which leaves the
    // count at 0.
    quarn_replay_capture_on = 0;
    pass(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[replay] ring: 3 frames at 16x4 (0 MB of textures)\n");
    EXPECT_EQ(quarn_replay_count(), 0);

    // Held while disabled, the frames stay; neither set, they go.
    quarn_replay_capture_on = 1;
    pass(2);
    quarn_replay_enabled = 0;
    quarn_replay_hold = 1;
    // The count stays at 1: holding keeps the frame of colour 2 although the ring is disabled, and
    // this picture is not added.
    pass(3);
    EXPECT_EQ(quarn_replay_count(), 1);
    quarn_replay_hold = 0;
    testing::internal::CaptureStderr();
    // Clearing the switches frees nothing by itself; the next pass does it.
    pass(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[replay] ring freed\n");
    EXPECT_EQ(quarn_replay_count(), 0);
}

TEST_F(ReplayRingTest, DefaultSizeIsReported) {
    quarn_replay_width = 480;
    quarn_replay_height = 270;
    quarn_replay_length = 160;
    testing::internal::CaptureStderr();
    pass(0);
    // 480 x 270 x 4 is 518400 bytes a frame, and 160 frames are 82944000 bytes. Divided by 1048576
    // that is 79.1, printed as 79.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[replay] ring: 160 frames at 480x270 (79 MB of textures)\n");
}

TEST_F(ReplayRingTest, AWithdrawnOrReplacedReadWritesNothing) {
    pass(0);
    pass(1);
    std::vector<uint8_t> withdrawn(RingWidth * RingHeight * 4, 7);
    quarn_replay_read_start(0, withdrawn.data());
    quarn_replay_read_cancel();
    // Withdrawing counts as done at once, before the worker gets to serve anything, so a waiting
    // caller is not left hanging.
    EXPECT_EQ(quarn_replay_read_done(), 1);
    Lantern::quarnReplayRead(worker.get());
    EXPECT_EQ(withdrawn, std::vector<uint8_t>(RingWidth * RingHeight * 4, 7));

    std::vector<uint8_t> replaced(RingWidth * RingHeight * 4, 7);
    quarn_replay_read_start(0, replaced.data());
    // read() starts its own request while the first is still pending. The newer one takes its
    // place, and the first buffer keeps its 7s.
    EXPECT_EQ(read(1), solid(bgra(Colors[1])));
    EXPECT_EQ(replaced, std::vector<uint8_t>(RingWidth * RingHeight * 4, 7));

    // A request made for another ring size is not served into memory of
    // the old size.
    std::vector<uint8_t> resized(RingWidth * RingHeight * 4, 7);
    // This buffer has room for 8 x 4 pixels, 128 bytes. The next pass makes the ring 64 wide,
    // where one frame takes 1024 bytes, so serving the request would write past the end.
    quarn_replay_read_start(0, resized.data());
    quarn_replay_width = 64;
    pass(2);
    pass(3);
    Lantern::quarnReplayRead(worker.get());
    EXPECT_EQ(quarn_replay_read_done(), 1);
    EXPECT_EQ(resized, std::vector<uint8_t>(RingWidth * RingHeight * 4, 7));
}

TEST_F(ReplayRingTest, TwoScreenFramesShowTheFirstScreensPart) {
    quarn_ds_mode = 1;
    // Whether a frame is tall is kept with each recording: the first was made with a second screen
    // active, the next without.
    pass(0, true);
    pass(1, false);
    EXPECT_EQ(quarn_replay_frame_tall(0), 1);
    EXPECT_EQ(quarn_replay_frame_tall(1), 0);

    quarn_replay_show = 1;
    quarn_replay_frame = 0;
    // The second screen is on top unless set otherwise, so the first
    // screen's part is the lower half.
    const VIRenderer::RenderParams shown = pass(2, true);
    EXPECT_TRUE(shown.useSubRect);
    // The first two values are the vertical range, 0.5 to 1, and the last two the full width, 0 to
    // 1.
    EXPECT_EQ(float(shown.subRect.x), 0.5f);
    EXPECT_EQ(float(shown.subRect.y), 1.0f);
    EXPECT_EQ(float(shown.subRect.z), 0.0f);
    EXPECT_EQ(float(shown.subRect.w), 1.0f);
    // The frame shown is still the tall one; the cut depends on the second screen being active in
    // this pass as well.
    EXPECT_FALSE(pass(2, false).useSubRect) << "without a second screen the whole frame shows";
}

} // namespace lantern_test
