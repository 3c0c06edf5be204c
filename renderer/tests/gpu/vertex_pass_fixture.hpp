// A device with the shader library's compute passes and a worker, for the
// vertex passes: uploads draw-data lists into a workload's draw buffers the
// way the draw-data upload lays them out, and reads output buffers back.
#pragma once

#include "uploader_frame.hpp"
#include "velmor_test/vulkan_fixture.hpp"

#include <lantern/frames/lantern_draw_buffer_slots.hpp>
#include <lantern/frames/lantern_output_buffers.hpp>
#include <lantern/render/lantern_buffer_uploader.hpp>
#include <lantern/render/lantern_render_worker.hpp>
#include <lantern/shaders/lantern_shader_library.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lantern_test {

// Tests queue lists with addFormatted or addStructured, send them together with uploadAll, record
// their pass on the worker and fetch results with readOutput. Queued entries point into the
// caller's vectors, so those must stay alive and unresized until uploadAll returns.
class VertexPassTest : public velmor_test::VulkanTest {
protected:
    static void SetUpTestSuite() {
        VulkanTest::SetUpTestSuite();
        // A fatal assertion leaves only this function, so without a device the library stays null.
        ASSERT_NE(device, nullptr);
        library = std::make_unique<Lantern::ShaderLibrary>(false, false);
        library->setupCommonShaders(renderInterface->get(), device.get());
    }

    static void TearDownTestSuite() {
        // The library was set up with the suite's device, so it goes before the base class's
        // teardown.
        library.reset();
        VulkanTest::TearDownTestSuite();
    }

    void SetUp() override {
        VulkanTest::SetUp();
        worker = std::make_unique<Lantern::RenderWorker>(device.get(), "Workload Graphics",
                                                         gpu::RenderCommandListType::DIRECT);
        uploader = std::make_unique<Lantern::BufferUploader>(device.get());
    }

    void TearDown() override {
        // Released in reverse order of creation, both ahead of the base class's teardown.
        uploader.reset();
        worker.reset();
        VulkanTest::TearDown();
    }

    template <typename T>
    void addFormatted(const std::vector<T>& list, uint32_t slot, std::vector<gpu::RenderFormat> formats) {
        add(list.data(), list.size(), sizeof(T), gpu::RenderBufferFlag::FORMATTED | gpu::RenderBufferFlag::STORAGE,
            std::move(formats), slot);
    }

    template <typename T>
    void addStructured(const std::vector<T>& list, uint32_t slot) {
        add(list.data(), list.size(), sizeof(T), gpu::RenderBufferFlag::STORAGE, {}, slot);
    }

    // Moves everything added since the last call to the device.
    void uploadAll() {
        uploader->submit(worker.get(), uploads);
        // Waits for the uploader's thread and then the worker, so the entries and the lists behind
        // them are no longer needed when the queue is cleared.
        executeUploads(*uploader, *worker);
        uploads.clear();
    }

    template <typename T>
    std::vector<T> readOutput(const Lantern::OutputBuffer& output, size_t count) {
        // Counts elements of T from the start of the buffer: 10 uint32_t values copy 40 bytes.
        const uint64_t size = count * sizeof(T);
        auto readback = makeBuffer(size, gpu::RenderHeapType::READBACK);
        {
            // The copy is recorded within this scope and read only after it closes, when the
            // execution object has been destroyed.
            Lantern::RenderWorkerExecution execution(worker.get());
            const gpu::RenderBufferBarrier toCopy = {output.buffer.get(), gpu::RenderBufferAccess::READ};
            worker->commandList->barriers(gpu::RenderBarrierStage::COPY, &toCopy, 1, nullptr, 0);
            worker->commandList->copyBufferRegion({readback.get(), 0}, {output.buffer.get(), 0}, size);
        }
        return readBuffer<T>(readback.get(), count);
    }

    static inline std::unique_ptr<Lantern::ShaderLibrary> library;
    std::unique_ptr<Lantern::RenderWorker> worker;
    std::unique_ptr<Lantern::BufferUploader> uploader;
    Lantern::DrawBuffers drawBuffers;
    // Where addFormatted and addStructured upload to.
    Lantern::DrawBuffers* uploadTarget = &drawBuffers;
    Lantern::OutputBuffers outputs;

private:
    void add(const void* data, size_t count, uint64_t stride, gpu::RenderBufferFlags flags,
             std::vector<gpu::RenderFormat> formats, uint32_t slot) {
        Lantern::BufferUploader::Upload upload;
        upload.data = data;
        // In elements, not bytes: six uint16_t values give an end index of 6 and a stride of 2.
        upload.endIndex = count;
        upload.stride = stride;
        upload.bufferFlags = flags;
        upload.formats = std::move(formats);
        // The target is resolved here, so redirecting uploadTarget affects later additions only,
        // not entries already queued.
        upload.bufferPair = &(*uploadTarget)[slot];
        uploads.push_back(upload);
    }

    std::vector<Lantern::BufferUploader::Upload> uploads;
};

} // namespace lantern_test
