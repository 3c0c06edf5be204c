// TMEM decoded on the GPU, for every texture format the display processor
// reads, against the console's layout decoded on the CPU: odd rows with the
// 32-bit halves of each 64-bit word exchanged, 32-bit RGBA split into a
// red-green lower and a blue-alpha upper half, palettes in the upper half
// with one 16-bit entry per 64-bit word.
#include "native_fixture.hpp"
#include "texel_reference.hpp"

#include <lantern/interop/interop_constant_blocks.hpp>
#include <lantern/render/lantern_texture_desc.hpp>
#include <lantern/shaders/lantern_library_descriptor_sets.hpp>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace lantern_test {
namespace {

constexpr uint32_t TMEMBytes = 4096;
// Sixteen texels of 4 bits fill exactly one 64-bit word, so even the smallest size reads both
// 32-bit halves; six rows give three even and three odd ones.
constexpr uint32_t Width = 16;
constexpr uint32_t Height = 6;
// These values go unchanged to the shader and to decodeOnCPU, where zero means no palette and any
// nonzero value but TlutIA16 is read as RGBA16.
constexpr uint32_t TlutRGBA16 = 2u << 14;
constexpr uint32_t TlutIA16 = 3u << 14;

// A fixed seed gives the same bytes on every run, so a failing texel can be reproduced. The top
// byte of the state is taken because the low bits of such a generator repeat after short periods.
std::vector<uint8_t> tmemBytes() {
    std::vector<uint8_t> bytes(TMEMBytes);
    uint32_t state = 0x2545F491u;
    for (uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = uint8_t(state >> 24);
    }
    return bytes;
}

// siz 0 to 3 stands for 4, 8, 16 and 32 bits a texel; address and stride are in bytes. Keep both
// multiples of 8: decodeOnCPU exchanges word halves by flipping bit 2 of the final address, which
// needs rows that start on a 64-bit word.
struct Format {
    const char* name;
    uint8_t fmt, siz;
    uint32_t address, stride, tlut, palette;
};

// Texel (s, t) of a tile as the console reads it from TMEM.
Pixel decodeOnCPU(const std::vector<uint8_t>& tmem, const Format& f, uint32_t s, uint32_t t) {
    // Masking each byte address wraps reads past the end: in the 0xF80 case row 3 starts at 0xFF8,
    // so its texel 4 falls on 0x1000 and, with the odd row's flip, is read from 0x004.
    auto byte = [&](uint32_t a) { return uint32_t(tmem[a & 0xFFF]); };
    auto half = [&](uint32_t a) { return (byte(a) << 8) | byte(a + 1); };
    const uint32_t swap = (t & 1) ? 4 : 0;
    const uint32_t row = f.address + t * f.stride;
    // With a palette, texel addresses wrap within the lower 2 KB, as the upper half holds the
    // entries. 32-bit texels ignore the palette.
    const bool paletted = f.tlut != 0 && f.siz < 3;
    const uint32_t limit = paletted ? 0x7FF : 0xFFF;
    uint32_t value = 0;
    switch (f.siz) {
    case 3: {
        // Both halves of a texel share one offset. For address 0x040 and stride 32, texel (0, 1)
        // has row 0x060, flipped to 0x064: red and green come from 0x064, blue and alpha from
        // 0x864.
        const uint32_t lower = ((row + s * 2) ^ swap) & 0x7FF;
        value = (half(lower) << 16) | half(lower | 0x800);
        return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    }
    case 2:
        value = half(((row + s * 2) ^ swap) & limit);
        break;
    case 1:
        value = byte(((row + s) ^ swap) & limit);
        break;
    default: {
        const uint32_t pair = byte(((row + s / 2) ^ swap) & limit);
        // The even texel of a pair is the high nibble.
        value = (s & 1) ? (pair & 15) : (pair >> 4);
    }
    }
    if (paletted) {
        // A 4-bit texel only picks one of 16 entries, and the palette number supplies the upper
        // four index bits; a 16-bit texel uses its high byte.
        const uint32_t index = f.siz == 0 ? ((f.palette & 15) << 4) | value : f.siz == 1 ? value : value >> 8;
        // Palette 5 with texel 3 gives index 0x53, whose entry lies at 0x800 + 0x298 = 0xA98. The
        // largest index, 255, ends at 0xFF8, still inside TMEM.
        const uint32_t entry = half(0x800 + index * 8);
        return f.tlut == TlutIA16 ? ia16Texel(entry) : rgba16Texel(entry);
    }
    return texelValue(f.siz, f.fmt, value);
}

} // namespace

class TMEMDecodeTest : public NativeTargetTest {};

TEST_F(TMEMDecodeTest, EveryFormatDecodesAsTheConsoleReadsIt) {
    const Format formats[] = {
        {"RGBA16", 0, 2, 0x100, 32, 0, 0},
        {"RGBA16 across the end of TMEM", 0, 2, 0xF80, 40, 0, 0},
        {"RGBA32, split halves", 0, 3, 0x040, 32, 0, 0},
        {"CI4 with an RGBA16 palette", 2, 0, 0x200, 8, TlutRGBA16, 5},
        {"CI8 with an IA16 palette", 2, 1, 0x300, 16, TlutIA16, 0},
        {"CI4 read without a palette", 2, 0, 0x200, 8, 0, 0},
        {"IA4", 3, 0, 0x008, 16, 0, 0},
        {"IA8", 3, 1, 0x018, 16, 0, 0},
        {"IA16", 3, 2, 0x400, 40, 0, 0},
        {"I4", 4, 0, 0x600, 8, 0, 0},
        {"I8", 4, 1, 0x700, 24, 0, 0},
    };
    const std::vector<uint8_t> tmem = tmemBytes();
    gpu::RenderTextureDesc tmemDesc =
        Lantern::texture2DDesc(TMEMBytes, 1, gpu::RenderFormat::R8_UINT, gpu::RenderTextureFlag::NONE);
    // One R8_UINT texel per TMEM byte lets the shader index the texture by byte address.
    tmemDesc.dimension = gpu::RenderTextureDimension::TEXTURE_1D;
    auto tmemTexture = device->createTexture(tmemDesc);
    auto upload = uploadBuffer(tmem.data(), tmem.size());
    auto output = device->createTexture(
        Lantern::texture2DDesc(Width, Height, gpu::RenderFormat::R8G8B8A8_UNORM,
                               gpu::RenderTextureFlag::STORAGE | gpu::RenderTextureFlag::UNORDERED_ACCESS));
    auto readback = makeBuffer(Width * Height * 4, gpu::RenderHeapType::READBACK);
    Lantern::TextureDecodeDescriptorSet set(device.get());
    set.get()->setTexture(set.TMEM, tmemTexture.get(), gpu::RenderTextureLayout::SHADER_READ);
    set.get()->setTexture(set.RGBA32, output.get(), gpu::RenderTextureLayout::GENERAL);
    {
        Lantern::RenderWorkerExecution execution(worker.get());
        gpu::RenderCommandList* commands = worker->commandList.get();
        const gpu::RenderTextureBarrier toCopy = {tmemTexture.get(), gpu::RenderTextureLayout::COPY_DEST};
        commands->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
        commands->copyTextureRegion(gpu::RenderTextureCopyLocation::Subresource(tmemTexture.get()),
                                    gpu::RenderTextureCopyLocation::PlacedFootprint(
                                        upload.get(), gpu::RenderFormat::R8_UINT, TMEMBytes, 1, 1, TMEMBytes));
        // The layout must match the one the descriptor set names for TMEM.
        const gpu::RenderTextureBarrier toRead = {tmemTexture.get(), gpu::RenderTextureLayout::SHADER_READ};
        commands->barriers(gpu::RenderBarrierStage::COMPUTE, nullptr, 0, &toRead, 1);
    }

    const Lantern::ShaderRecord& pass = library->textureDecode;
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        {
            Lantern::RenderWorkerExecution execution(worker.get());
            gpu::RenderCommandList* commands = worker->commandList.get();
            // The previous format left the output in the copy layout, so it has to return to
            // GENERAL before each dispatch.
            const gpu::RenderTextureBarrier toWrite = {output.get(), gpu::RenderTextureLayout::GENERAL};
            commands->barriers(gpu::RenderBarrierStage::COMPUTE, nullptr, 0, &toWrite, 1);
            commands->setPipeline(pass.pipeline.get());
            commands->setComputePipelineLayout(pass.pipelineLayout.get());
            commands->setComputeDescriptorSet(set.get(), 0);
            // The fields are filled by position, so their order must follow the struct's.
            const interop::TextureDecodeCB constants = {{int32_t(Width), int32_t(Height)},
                                                        format.fmt,
                                                        format.siz,
                                                        format.address,
                                                        format.stride,
                                                        format.tlut,
                                                        format.palette};
            commands->setComputePushConstants(0, &constants);
            // Rounds up to whole groups of 8: 16 by 6 texels take 2 by 1 groups, which reach two
            // rows beyond the picture.
            commands->dispatch((Width + 7) / 8, (Height + 7) / 8, 1);
            const gpu::RenderTextureBarrier toCopy = {output.get(), gpu::RenderTextureLayout::COPY_SOURCE};
            commands->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
            commands->copyTextureRegion(gpu::RenderTextureCopyLocation::PlacedFootprint(
                                            readback.get(), gpu::RenderFormat::R8G8B8A8_UNORM, Width, Height, 1, Width),
                                        gpu::RenderTextureCopyLocation::Subresource(output.get()));
        }
        // Rows are packed without padding, 16 texels each, which the index t * Width + s relies
        // on.
        const std::vector<Pixel> pixels = readBuffer<Pixel>(readback.get(), Width * Height);
        for (uint32_t t = 0; t < Height; t++) {
            for (uint32_t s = 0; s < Width; s++) {
                // The first mismatch ends the whole test, so later formats are not checked after a
                // failure.
                ASSERT_EQ(pixels[t * Width + s], decodeOnCPU(tmem, format, s, t)) << "texel " << s << ", " << t;
            }
        }
    }
}

} // namespace lantern_test
