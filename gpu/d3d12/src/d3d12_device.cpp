/*
 * Picks a graphics adapter, creates the Direct3D 12 device on it and builds what the rest of the
 * backend shares: capabilities, the four descriptor heaps and, where they apply, the raytracing
 * layouts and an upload pool. One constructor searches the adapters and the other wraps a device
 * that already exists; both end in finishSetup. When no adapter qualifies, the search returns
 * before that step and the heaps stay null, so the device must be checked before use.
 */
#include "d3d12_device.hpp"

#include "gpu/d3d12/d3d12_adapter_choice.hpp"
#include "gpu/d3d12/d3d12_capabilities.hpp"
#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_interface.hpp"
#include "d3d12_pipeline_layout.hpp"
#include "d3d12_pool.hpp"

#include <cstdio>

namespace gpu {

namespace {

// Sizes in descriptors. The heaps are made once at these sizes and do not grow, so a full heap
// makes new allocations fail.
constexpr uint32_t viewHeapSize = 65536;
constexpr uint32_t samplerHeapSize = 1024;
constexpr uint32_t renderTargetHeapSize = 16384;
constexpr uint32_t depthStencilHeapSize = 16384;

// What the feature queries answer for one device; failed queries stay at
// "not supported".
D3D12FeatureAnswers askFeatures(ID3D12Device* device, uint64_t dedicatedVideoMemory) {
    D3D12FeatureAnswers answers;
    answers.dedicatedVideoMemory = dedicatedVideoMemory;

    D3D12_FEATURE_DATA_D3D12_OPTIONS2 options2 = {};
    if (SUCCEEDED(device->CheckFeatureSupport(D3D12_FEATURE_D3D12_OPTIONS2, &options2, sizeof(options2)))) {
        // Recorded apart from the tier, so that a failed query can be told from an answer of tier
        // 0.
        answers.options2Answered = true;
        answers.programmableSamplePositionsTier = static_cast<uint32_t>(options2.ProgrammableSamplePositionsTier);
    }

    D3D12_FEATURE_DATA_D3D12_OPTIONS5 options5 = {};
    if (SUCCEEDED(device->CheckFeatureSupport(D3D12_FEATURE_D3D12_OPTIONS5, &options5, sizeof(options5)))) {
        answers.raytracingTier = static_cast<uint32_t>(options5.RaytracingTier);
    }

    D3D12_FEATURE_DATA_ARCHITECTURE1 architecture = {};
    // The query reads this field as input: it selects the GPU node to ask about, here the first.
    architecture.NodeIndex = 0;
    if (SUCCEEDED(device->CheckFeatureSupport(D3D12_FEATURE_ARCHITECTURE1, &architecture, sizeof(architecture)))) {
        answers.architectureAnswered = true;
        answers.unifiedMemory = architecture.UMA;
    }
    return answers;
}

} // namespace

D3D12Device::D3D12Device(D3D12Interface* renderInterface, const std::string& preferredDeviceName)
    : renderInterface(renderInterface) {
    D3D12AdapterChoice choice(preferredDeviceName);
    D3D12FeatureAnswers chosenAnswers;
    ComPtr<IDXGIAdapter1> candidate;
    IDXGIFactory4* factory = renderInterface->getFactory();
    // The loop ends when the index passes the last adapter and the call fails.
    // ReleaseAndGetAddressOf lets go of the previous candidate first; a chosen one survives
    // because the adapter member holds its own reference.
    for (UINT index = 0; SUCCEEDED(factory->EnumAdapters1(index, candidate.ReleaseAndGetAddressOf())); index++) {
        DXGI_ADAPTER_DESC1 adapterDescription = {};
        if (FAILED(candidate->GetDesc1(&adapterDescription)) || !isD3D12HardwareAdapter(adapterDescription.Flags)) {
            continue;
        }

        // The feature level asked for is low, but the ID3D12Device8 interface is required as well,
        // so a runtime too old to offer it drops the adapter here.
        ComPtr<ID3D12Device8> candidateDevice;
        if (FAILED(D3D12CreateDevice(candidate.Get(), D3D_FEATURE_LEVEL_11_0,
                                     IID_PPV_ARGS(candidateDevice.GetAddressOf())))) {
            continue;
        }

        // The field is input and output: it goes in as the highest model of interest and comes
        // back as the highest supported one up to that.
        D3D12_FEATURE_DATA_SHADER_MODEL shaderModelData = {D3D_SHADER_MODEL_6_0};
        const HRESULT shaderModelResult =
            candidateDevice->CheckFeatureSupport(D3D12_FEATURE_SHADER_MODEL, &shaderModelData, sizeof(shaderModelData));
        // A runtime that does not know 6.0 answers "invalid argument"; any
        // other failure means the device cannot run the renderer's shaders.
        if (FAILED(shaderModelResult) && shaderModelResult != E_INVALIDARG) {
            continue;
        }

        const D3D12FeatureAnswers answers = askFeatures(candidateDevice.Get(), adapterDescription.DedicatedVideoMemory);
        const D3D12AdapterCandidate offered{toUtf8(adapterDescription.Description),
                                            adapterDescription.DedicatedVideoMemory};
        // An adapter is offered after it has passed the tests above, so one that cannot be used
        // does not displace a usable one.
        const D3D12AdapterVerdict verdict = choice.offer(offered);
        if (verdict == D3D12AdapterVerdict::REJECTED) {
            continue;
        }

        // An accepted adapter replaces the one accepted before it, and the search goes on unless
        // the verdict says it is done. All the chosen state is therefore overwritten together.
        d3d = candidateDevice;
        adapter = candidate;
        shaderModel = static_cast<uint32_t>(shaderModelData.HighestShaderModel);
        chosenAnswers = answers;
        // Cleared first, because the driver version is written on success alone and would
        // otherwise remain from the earlier choice.
        description = {};
        description.name = offered.name;
        description.vendor = static_cast<RenderDeviceVendor>(adapterDescription.VendorId);
        description.dedicatedVideoMemory = adapterDescription.DedicatedVideoMemory;
        LARGE_INTEGER driverVersion = {};
        if (SUCCEEDED(adapter->CheckInterfaceSupport(__uuidof(IDXGIDevice), &driverVersion))) {
            description.driverVersion = static_cast<uint64_t>(driverVersion.QuadPart);
        }
        if (verdict == D3D12AdapterVerdict::ACCEPTED_AND_DONE) {
            break;
        }
    }

    if (!choice.hasChoice()) {
        std::fprintf(stderr, "Unable to create a D3D12 device with the required features.\n");
        return;
    }
    finishSetup(chosenAnswers);
}

// No adapter is at hand here, so dedicated video memory is reported to the capabilities as 0, and
// the adapter, shader model and description are not filled in.
D3D12Device::D3D12Device(D3D12Interface* renderInterface, ComPtr<ID3D12Device> wrappedDevice)
    : d3d(std::move(wrappedDevice)), renderInterface(renderInterface) {
    finishSetup(askFeatures(d3d.Get(), 0));
}

// Needs d3d to be set. Capabilities come first, since they decide whether the raytracing layouts
// and the upload pool are made.
void D3D12Device::finishSetup(const D3D12FeatureAnswers& answers) {
    capabilities = makeD3D12Capabilities(answers);
    // The result is not checked: d3d5 stays null when the device lacks that interface, so test it
    // before use.
    d3d.As(&d3d5);
    if (capabilities.raytracing) {
        raytracingGlobalLayout = std::make_unique<D3D12PipelineLayout>(this, RenderPipelineLayoutDesc{});
        // The extra argument makes this the local root signature, whose arguments come from shader
        // table records instead of the command list.
        raytracingLocalLayout = std::make_unique<D3D12PipelineLayout>(this, RenderPipelineLayoutDesc{}, true);
    }
    ID3D12Device* device = d3d.Get();
    viewHeap =
        std::make_unique<D3D12DescriptorHeapAllocator>(device, viewHeapSize, D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV);
    samplerHeap =
        std::make_unique<D3D12DescriptorHeapAllocator>(device, samplerHeapSize, D3D12_DESCRIPTOR_HEAP_TYPE_SAMPLER);
    renderTargetHeap =
        std::make_unique<D3D12DescriptorHeapAllocator>(device, renderTargetHeapSize, D3D12_DESCRIPTOR_HEAP_TYPE_RTV);
    depthStencilHeap =
        std::make_unique<D3D12DescriptorHeapAllocator>(device, depthStencilHeapSize, D3D12_DESCRIPTOR_HEAP_TYPE_DSV);
    gpuUploadThroughCustomPool = capabilities.uma;
    // Devices with unified memory get a pool of their own for GPU-upload resources.
    if (gpuUploadThroughCustomPool) {
        RenderPoolDesc poolDesc;
        poolDesc.heapType = RenderHeapType::GPU_UPLOAD;
        gpuUploadPool = std::make_unique<D3D12Pool>(this, poolDesc, true);
    }
}

// The GPU-upload pool gives its blocks back before the device goes.
D3D12Device::~D3D12Device() { gpuUploadPool.reset(); }

// With a pool, the pool's memory serves the request and heapType is ignored. Without one, the
// resource gets its own heap of that type, and only the resource field of placed is filled in
// here.
HRESULT D3D12Device::createResource(D3D12Pool* pool, RenderHeapType heapType, const D3D12ResourceRequest& request,
                                    D3D12PlacedResource& placed) {
    if (pool != nullptr) {
        return pool->memory.createResource(request, placed);
    }
    const D3D12_HEAP_PROPERTIES properties =
        makeHeapProperties(static_cast<D3D12_HEAP_TYPE>(toD3D12HeapType(heapType)));
    // The flag lets the system skip clearing the memory, so the contents have to be written before
    // they are read.
    return createCommittedResource(d3d.Get(), properties, D3D12_HEAP_FLAG_CREATE_NOT_ZEROED, request, placed.resource);
}

void D3D12Device::measureTimestampFrequency(ID3D12CommandQueue* queue) {
    UINT64 frequency = 0;
    const HRESULT result = queue->GetTimestampFrequency(&frequency);
    // A frequency of 0 is refused even when the call succeeds, as it is useless as a divisor.
    // Either way the earlier value is kept.
    if (FAILED(result) || frequency == 0) {
        std::fprintf(stderr, "GetTimestampFrequency failed with error code 0x%lX. Timestamps will be inaccurate.\n",
                     static_cast<unsigned long>(result));
        return;
    }
    timestampFrequency = frequency;
}

const RenderDeviceCapabilities& D3D12Device::getCapabilities() const { return capabilities; }

const RenderDeviceDescription& D3D12Device::getDescription() const { return description; }

RenderSampleCounts D3D12Device::getSampleCountsSupported(RenderFormat format) const {
    // The lambda answers for one sample count at a time. A failed query returns false, whereas a
    // count the format does not support succeeds with 0 quality levels, so the collector has to
    // look at both.
    return collectD3D12SampleCounts([&](uint32_t sampleCount, uint32_t& qualityLevels) {
        D3D12_FEATURE_DATA_MULTISAMPLE_QUALITY_LEVELS query = {};
        query.Format = static_cast<DXGI_FORMAT>(toDxgiFormat(format));
        query.SampleCount = sampleCount;
        query.Flags = D3D12_MULTISAMPLE_QUALITY_LEVELS_FLAG_NONE;
        if (FAILED(d3d->CheckFeatureSupport(D3D12_FEATURE_MULTISAMPLE_QUALITY_LEVELS, &query, sizeof(query)))) {
            return false;
        }
        qualityLevels = query.NumQualityLevels;
        return true;
    });
}

// Captures are not offered by this backend, and false tells the caller that none has begun.
bool D3D12Device::beginCapture() { return false; }

bool D3D12Device::endCapture() { return false; }

} // namespace gpu
