// CPU writes into a drawn framebuffer become GPU work: the manager counts
// the changed pixels against the framebuffer's native copy, queues drawing
// them over its render target, or discards a framebuffer the CPU rewrote
// for the most part.
#include "native_fixture.hpp"

#include <lantern/frames/lantern_framebuffer_manager.hpp>
#include <lantern/render/lantern_render_target_manager.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;
using namespace lantern_test;

namespace {

// At two bytes a pixel the image takes 16 * 8 * 2 = 256 bytes, 0x2000 to 0x20FF, well inside the
// 0x4000 bytes of RAM the fixture holds.
constexpr uint32_t Address = 0x2000;
constexpr uint32_t Width = 16;
constexpr uint32_t Height = 8;

// Console RAM holds host-order words: console byte i at host byte i ^ 3.
void writeConsoleBytes(std::vector<uint8_t>& rdram, uint32_t address, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); i++) {
        // With address 0x2000, bytes 0 to 3 land at 0x2003, 0x2002, 0x2001 and 0x2000. The
        // exclusive or never leaves a 4-byte word, so an image of whole, aligned words stays
        // within its own range.
        rdram[(address + i) ^ 3] = bytes[i];
    }
}

} // namespace

class FramebufferUploads : public NativeTargetTest {
protected:
    // Nothing is drawn here: the fields are set by hand to those of a 16-bit RGBA colour image
    // whose 256 bytes are in RAM. The manager hands out the framebuffer, so the pointer is used
    // only while that manager lives.
    Framebuffer* drawnFramebuffer(FramebufferManager& manager) {
        Framebuffer* framebuffer = manager.get(Address, Siz16, Width, Height);
        framebuffer->lastWriteType = Framebuffer::Type::Color;
        framebuffer->lastWriteFmt = FmtRGBA;
        framebuffer->ramBytes = Width * Height * 2;
        return framebuffer;
    }

    void upload(FramebufferManager& manager, Framebuffer* framebuffer, bool canDiscard) {
        RenderWorkerExecution execution(worker.get());
        manager.uploadRAM(worker.get(), &framebuffer, 1, pool, rdram.data(), rdram.size(), canDiscard, operations,
                          discards, library.get());
    }

    std::vector<uint8_t> rdram = std::vector<uint8_t>(0x4000, 0);
    // The leftover entry shows that an upload empties the list before adding its own operations;
    // without it, a list that was merely appended to would pass as well.
    std::vector<FramebufferOperation> operations = {{FramebufferOperation::Type::TileCopyTMEM, 9, {}, 0, {}}};
    std::vector<uint32_t> discards;
};

TEST_F(FramebufferUploads, AFramebufferTheCPURewroteForTheMostPartIsDiscarded) {
    FramebufferManager manager;
    Framebuffer* framebuffer = drawnFramebuffer(manager);
    writeConsoleBytes(rdram, Address, rgba16Image(Width, Height, 1));
    upload(manager, framebuffer, true);
    EXPECT_TRUE(operations.empty()) << "the list starts empty";
    EXPECT_EQ(discards, std::vector<uint32_t>{Address});
    EXPECT_EQ(framebuffer->modifiedBytes, Width * Height * 2);
}

TEST_F(FramebufferUploads, SmallCPUWritesAreDrawnOverTheRenderTarget) {
    FramebufferManager manager;
    Framebuffer* framebuffer = drawnFramebuffer(manager);
    std::vector<uint8_t> image = rgba16Image(Width, Height, 2);
    writeConsoleBytes(rdram, Address, image);
    // The whole image differs from the native copy here too, but with canDiscard false the change
    // becomes an operation instead of a discard. It also brings the native copy up to date, so the
    // next upload counts only what changes after it.
    upload(manager, framebuffer, false);
    ASSERT_EQ(operations.size(), 1u) << "kept without discarding";

    // The CPU changes three pixels, a sixteenth of the bytes at most.
    framebuffer->modifiedBytes = 0;
    // These are the first pixel, column 1 of row 1 (17 = 16 + 1) and the last pixel. One byte of
    // each is flipped, yet the count below is 6: a changed pixel counts with both its bytes.
    for (uint32_t pixel : {0u, 17u, 127u}) {
        image[pixel * 2] ^= 0x40;
    }
    writeConsoleBytes(rdram, Address, image);
    upload(manager, framebuffer, true);
    EXPECT_TRUE(discards.empty());
    EXPECT_EQ(framebuffer->modifiedBytes, 6u);
    ASSERT_EQ(operations.size(), 1u);
    const FramebufferOperation write = operations[0];
    EXPECT_EQ(write.type, FramebufferOperation::Type::WriteChanges);
    EXPECT_EQ(write.address, Address);

    RenderTargetManager targets;
    RenderTarget* target = targets.get(RenderTargetKey(Address, Width, Siz16, Framebuffer::Type::Color));
    {
        // The block ends this execution before the CPU reads the native copy below.
        RenderWorkerExecution execution(worker.get());
        target->resize(worker.get(), Width, Height);
        // After the clear, the picture can only come from the recorded writes.
        target->clearColorTarget(worker.get());
        // The first upload drew every pixel; the second only the three.
        manager.writeChanges(worker.get(), pool, {FramebufferOperation::Type::WriteChanges, 1, {}, Address}, targets,
                             library.get());
        // This must follow the first upload's write, which would otherwise put the old values back
        // over the three pixels.
        manager.writeChanges(worker.get(), pool, write, targets, library.get());
        // The manager has no framebuffer at 0x9000, so this write must leave the target as it is.
        manager.writeChanges(worker.get(), pool, {FramebufferOperation::Type::WriteChanges, 1, {}, 0x9000}, targets,
                             library.get());
        framebuffer->ditherPatterns = {0, 0, 0, 1};
        framebuffer->copyRenderTargetToNative(worker.get(), target, Width, 0, Height, FmtRGBA, 0, library.get());
    }
    std::vector<uint8_t> written(rdram.size(), 0);
    framebuffer->copyNativeToRAM(written.data(), written.size(), Width, 0, Height);
    std::vector<uint8_t> expected(rdram.size(), 0);
    writeConsoleBytes(expected, Address, image);
    // The whole RAM is compared, so a byte written outside the image fails the test too.
    EXPECT_EQ(written, expected);
}
