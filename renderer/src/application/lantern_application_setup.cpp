// The application's set-up, from the configuration file through the window,
// the GPU device and every object that draws with it to the two render
// threads, and its teardown in the order the GPU needs.
#include "lantern/application/lantern_application.hpp"

#include "lantern/application/lantern_render_hooks.hpp"
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/render/lantern_sample_counts.hpp"
#include "lantern_render_interface_choice.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Lantern {

namespace {

// The frame copy to console memory crashes Qualcomm's driver 512 before
// minor version 600; "QUARN_RAM_MODE" set to anything keeps it on.
void applyQualcommRule(const gpu::RenderDeviceDescription& description) {
    // The environment variable is only tested for presence, so setting it to 0 also keeps the copy
    // on.
    if (description.vendor != gpu::RenderDeviceVendor::QUALCOMM || std::getenv("QUARN_RAM_MODE") != nullptr) {
        return;
    }
    // Vulkan packs the version as major from bit 22 up and minor in the ten bits from bit 12, so
    // (512 << 22) | (502 << 12) unpacks to 512 and 502, which the test below catches, while
    // 512.600 passes.
    const uint32_t major = uint32_t(description.driverVersion >> 22);
    const uint32_t minor = uint32_t(description.driverVersion >> 12) & 0x3FF;
    if (major == 512 && minor <= 599) {
        renderToRAMMode = 2;
        std::fprintf(
            stderr,
            "[lantern] Qualcomm driver %u.%u: the frame copy to RAM is off (its dispatch crashes this driver)\n", major,
            minor);
    }
}

// An explicit choice wins over the device. Any value other than Standard and High, the automatic
// one included, follows what the device reports as its preference.
bool prefersHDR(UserConfiguration::InternalColorFormat format, const gpu::RenderDeviceCapabilities& capabilities) {
    switch (format) {
    case UserConfiguration::InternalColorFormat::Standard:
        return false;
    case UserConfiguration::InternalColorFormat::High:
        return true;
    default:
        return capabilities.preferHDR;
    }
}

} // namespace

// Objects are made in dependency order, since each later one is handed raw pointers to earlier
// ones that this application owns. A return before Success leaves the members made so far in
// place, and end() copes with the missing ones by testing for null.
Application::SetupResult Application::setup(uint32_t threadId) {
    // When nothing could be loaded, the values held now are written out, so the next start finds a
    // file.
    if (!loadConfiguration()) {
        saveConfiguration();
    }
    interpreter = std::make_unique<Interpreter>();
    state = std::make_unique<State>(core.RDRAM, core.RDRAMSize, core.MI_INTR_REG, core.checkInterrupts);
    interpreter->setup(state.get());

    appWindow = std::make_unique<ApplicationWindow>();
    // A host that supplies a window has it adopted. Otherwise the window class makes one of its
    // own under the given title.
    if (core.window.window != nullptr) {
        appWindow->setup(core.window, this, threadId);
    } else {
        appWindow->setup("Lantern", this);
    }
    appWindow->detectRefreshRate();

    setupGraphicsAPI = userConfig.graphicsAPI;
    // Two values are kept: the choice as configured, which decides whether a fallback is allowed,
    // and the concrete API it resolves to. The second is passed by reference below and may come
    // back changed, for instance from D3D12 to Vulkan.
    createdGraphicsAPI = UserConfiguration::resolveGraphicsAPI(userConfig.graphicsAPI);
    // A device that is already present is kept, and interface creation is skipped with it.
    if (device == nullptr) {
        const SetupResult created =
            createRenderDevice(userConfig.graphicsAPI, createdGraphicsAPI, renderInterface, device);
        if (created != SetupResult::Success) {
            return created;
        }
    }
    // Success from createRenderDevice does not promise an interface or a device, because it also
    // answers Success when either is left empty. These two tests turn the empty pointers into
    // distinct results, and everything below relies on both being set.
    if (renderInterface == nullptr) {
        std::fprintf(stderr, "Unable to initialize graphics API.\n");
        return SetupResult::GraphicsAPINotFound;
    }
    if (device == nullptr) {
        std::fprintf(stderr, "Unable to find compatible graphics device.\n");
        return SetupResult::GraphicsDeviceNotFound;
    }

    const gpu::RenderDeviceDescription& description = device->getDescription();
    const gpu::RenderDeviceCapabilities& capabilities = device->getCapabilities();
    std::printf("Device Name: %s\n", description.name.c_str());
    std::printf("Device Vendor: 0x%X\n", uint32_t(description.vendor));
    std::printf("Driver Version: 0x%llx\n", static_cast<unsigned long long>(description.driverVersion));
    // Direct3D 12's driver workarounds, which would move such a device to
    // Vulkan, have nothing to act on here: a Direct3D 12 device is kept
    // only where the renderer carries DXIL shaders, and its shaders are
    // built as SPIR-V alone, so the device choice has fallen back to Vulkan.
    const bool usesHardwareResolve = userConfig.hardwareResolve != UserConfiguration::HardwareResolve::Disabled;
    // Decided once for the whole run: the sample count check, the shader library and the render
    // targets must agree on it. updateMultisampling() later reads it back from the shader library
    // instead of working it out again.
    const bool usesHDR = prefersHDR(userConfig.internalColorFormat, capabilities);
    applyQualcommRule(description);

    // The hook is read once, at this point, so one registered after set-up has passed here is not
    // called for this device. It runs before the renderer creates its own workers and uploaders.
    if (RenderHookInit* init = GetRenderHookInit()) {
        init(renderInterface.get(), device.get());
    }
    for (std::unique_ptr<BufferUploader>& uploader : bufferUploaders) {
        uploader = std::make_unique<BufferUploader>(device.get());
    }
    using ListType = gpu::RenderCommandListType;
    framebufferGraphicsWorker = std::make_unique<RenderWorker>(device.get(), "Framebuffer Graphics", ListType::DIRECT);
    textureDirectWorker = std::make_unique<RenderWorker>(device.get(), "Texture Direct", ListType::DIRECT);
    textureCopyWorker = std::make_unique<RenderWorker>(device.get(), "Texture Copy", ListType::COPY);
    workloadGraphicsWorker = std::make_unique<RenderWorker>(device.get(), "Workload Graphics", ListType::DIRECT);
    presentGraphicsWorker = std::make_unique<RenderWorker>(device.get(), "Present Graphics", ListType::DIRECT);

    gpu::RenderSwapChainDesc swapChainDesc;
    swapChainDesc.renderWindow = appWindow->windowHandle;
    swapChainDesc.format = gpu::RenderFormat::B8G8R8A8_UNORM;
    // Triple buffering asks for three textures, and any other setting gets two.
    swapChainDesc.textureCount = userConfig.displayBuffering == UserConfiguration::DisplayBuffering::Triple ? 3 : 2;
    // The latency limit goes with the waitable swap chain: 2 where the device can wait for a
    // present, 0 where it cannot.
    swapChainDesc.waitable = capabilities.presentWait;
    swapChainDesc.maxFrameLatency = capabilities.presentWait ? 2 : 0;
    // The swap chain comes from the present worker's command queue, so that worker has to exist
    // first and has to outlive it; end() releases them in that order.
    swapChain = presentGraphicsWorker->commandQueue->createSwapChain(swapChainDesc);

    // If the device cannot give the requested count, the setting itself is changed rather than a
    // local copy. The call below and the copy placed in the shared resources then both see
    // antialiasing as off.
    if (supportedSampleCount(*device, usesHDR, userConfig.msaaSampleCount()) != userConfig.msaaSampleCount()) {
        userConfig.antialiasing = UserConfiguration::Antialiasing::None;
    }
    const gpu::RenderMultisampling multisampling = deviceMultisampling(*device, usesHDR, userConfig.msaaSampleCount());

    // The common and the multisampled shaders are set up by separate calls, which lets
    // updateMultisampling() make the second group again without touching the first.
    shaderLibrary = std::make_unique<ShaderLibrary>(usesHDR, usesHardwareResolve);
    shaderLibrary->setupCommonShaders(renderInterface.get(), device.get());
    shaderLibrary->setupMultisamplingShaders(renderInterface.get(), device.get(), multisampling);
    // The lower bounds keep both thread counts at one or more and stop the unsigned subtraction
    // from wrapping. With 8 threads available the counts are 4 and 6; with 1 they are 1 and 1.
    rasterShaderCache =
        std::make_unique<RasterShaderCache>(std::max(threadsAvailable, 2u) / 2, std::max(threadsAvailable, 3u) - 2);
    rasterShaderCache->setup(device.get(), renderInterface->getCapabilities().shaderFormat, shaderLibrary.get(),
                             multisampling);
    // A quarter of the available threads, but at least one: 8 gives 2, and 2 is raised to 4 and
    // gives 1.
    textureCache = std::make_unique<TextureCache>(textureDirectWorker.get(), textureCopyWorker.get(),
                                                  std::max(threadsAvailable, 4u) / 4, shaderLibrary.get());
    // Both texture schemes point tiles without a texture at the blank ones.
    textureCache->createMissTextures(workloadGraphicsWorker.get());
    // Two thirds of the video memory, and never less than 512 MiB.
    constexpr uint64_t MinimumReplacementPool = uint64_t(512) << 20;
    // With 6 GiB of dedicated memory the limit is 4 GiB. With 600 MiB two thirds would be 400 MiB,
    // so the 512 MiB minimum applies, as it does when the device reports none.
    textureCache->setReplacementPoolMaxSize(std::max(description.dedicatedVideoMemory * 2 / 3, MinimumReplacementPool));

    // Both queues are constructed before either is set up, because each one's set-up takes a
    // pointer to the other.
    workloadQueue = std::make_unique<WorkloadQueue>();
    presentQueue = std::make_unique<PresentQueue>();
    sharedQueueResources = std::make_unique<SharedQueueResources>();
    SharedQueueResources& shared = *sharedQueueResources;
    {
        // The same lock guards the sample count and antialiasing setting when
        // updateMultisampling() replaces them during a run.
        std::lock_guard lock(shared.configurationMutex);
        shared.userConfig = userConfig;
        shared.newConfig = true;
        shared.newConfigDiscardFramebuffers = false;
        shared.newConfigValidated = false;
        shared.emulatorConfig = emulatorConfig;
        shared.enhancementConfig = enhancementConfig;
        // The change flag is raised only when the size differs from the one already stored, and it
        // is never cleared here.
        if (shared.swapChainWidth != swapChain->getWidth() || shared.swapChainHeight != swapChain->getHeight()) {
            shared.swapChainWidth = swapChain->getWidth();
            shared.swapChainHeight = swapChain->getHeight();
            shared.swapChainSizeChanged = true;
        }
        shared.swapChainRate = appWindow->getRefreshRate();
        shared.multisampling = multisampling;
    }
    // The targets get the same sample description as the shader library and the raster shader
    // cache, since a pipeline can only draw to targets whose sample count matches its own.
    shared.renderTargetManager.setMultisampling(multisampling);
    shared.renderTargetManager.setUsesHDR(usesHDR);

    WorkloadQueue::External workloadExternal;
    workloadExternal.device = device.get();
    workloadExternal.workloadGraphicsWorker = workloadGraphicsWorker.get();
    // The six uploaders are split without overlap: slots 3 to 5 serve the workload queue, and
    // slots 0 to 2 go to the state further down.
    workloadExternal.drawDataUploader = bufferUploaders[3].get();
    workloadExternal.matchingUploader = bufferUploaders[4].get();
    workloadExternal.tilesUploader = bufferUploaders[5].get();
    workloadExternal.presentQueue = presentQueue.get();
    workloadExternal.sharedResources = &shared;
    workloadExternal.rasterShaderCache = rasterShaderCache.get();
    workloadExternal.textureCache = textureCache.get();
    workloadExternal.shaderLibrary = shaderLibrary.get();
    workloadExternal.rdram = core.RDRAM;
    workloadExternal.rdramSize = core.RDRAMSize;
    workloadExternal.createdGraphicsAPI = uint32_t(createdGraphicsAPI);
    workloadQueue->setup(workloadExternal);

    PresentQueue::External presentExternal;
    presentExternal.appWindow = appWindow.get();
    presentExternal.device = device.get();
    presentExternal.swapChain = swapChain.get();
    presentExternal.presentGraphicsWorker = presentGraphicsWorker.get();
    presentExternal.workloadQueue = workloadQueue.get();
    presentExternal.sharedResources = &shared;
    presentExternal.shaderLibrary = shaderLibrary.get();
    presentExternal.createdGraphicsAPI = uint32_t(createdGraphicsAPI);
    presentQueue->setup(presentExternal);

    State::External ext;
    ext.application = this;
    ext.appWindow = appWindow.get();
    ext.interpreter = interpreter.get();
    ext.device = device.get();
    ext.swapChain = swapChain.get();
    ext.framebufferGraphicsWorker = framebufferGraphicsWorker.get();
    ext.shaderLibrary = shaderLibrary.get();
    ext.drawDataUploader = bufferUploaders[0].get();
    ext.transformsOutputUploader = bufferUploaders[1].get();
    ext.tilesUploader = bufferUploaders[2].get();
    ext.workloadQueue = workloadQueue.get();
    ext.presentQueue = presentQueue.get();
    ext.sharedQueueResources = &shared;
    ext.rasterShaderCache = rasterShaderCache.get();
    ext.textureCache = textureCache.get();
    // The state gets the addresses of the application's own configurations and timers, while the
    // shared resources above were given copies. A change to the user configuration must therefore
    // also be written to the shared copy, as updateMultisampling() does for antialiasing.
    ext.emulatorConfig = &emulatorConfig;
    ext.enhancementConfig = &enhancementConfig;
    ext.userConfig = &userConfig;
    ext.displayListTimer = &displayListTimer;
    ext.presentTimer = &screenUpdateTimer;
    ext.createdGraphicsAPI = uint32_t(createdGraphicsAPI);
    state->setup(ext);
    state->rdp->setGBI();
    return SetupResult::Success;
}

// This can run twice, once by the host's call and again from the destructor. The second pass does
// nothing, as resetting an empty pointer has no effect and the other steps test for null.
void Application::end() {
    // Each queue's thread may wait for the other queue, so both stop before
    // either is destroyed.
    if (workloadQueue != nullptr) {
        workloadQueue->stop();
    }
    if (presentQueue != nullptr) {
        presentQueue->stop();
    }
    // The state was given raw pointers to the queues, the caches and the uploaders, so it goes
    // before all of them.
    state.reset();
    workloadQueue.reset();
    presentQueue.reset();
    // The device is tested because set-up may have failed before making one. The hook runs while
    // the device still exists, and after both queues are gone.
    if (RenderHookDeinit* deinit = GetRenderHookDeinit(); deinit != nullptr && device != nullptr) {
        deinit();
    }
    for (std::unique_ptr<BufferUploader>& uploader : bufferUploaders) {
        uploader.reset();
    }
    sharedQueueResources.reset();
    // Both caches were given pointers to the shader library, and the texture cache also to the two
    // texture workers, so they are released before those.
    rasterShaderCache.reset();
    textureCache.reset();
    framebufferGraphicsWorker.reset();
    textureDirectWorker.reset();
    textureCopyWorker.reset();
    // The swap chain goes before the present worker whose command queue created it.
    swapChain.reset();
    workloadGraphicsWorker.reset();
    presentGraphicsWorker.reset();
    shaderLibrary.reset();
    // By now everything created from the device has been released, which a graphics device
    // requires before its own destruction.
    device.reset();
    renderInterface.reset();
}

// An application that was never ended (a failed set-up, or a host that
// skipped the call) is torn down in the same order: the device must go
// before the interface that made it.
Application::~Application() { end(); }

} // namespace Lantern
