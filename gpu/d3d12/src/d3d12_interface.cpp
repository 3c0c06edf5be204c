/*
 * Opens DXGI, records whether tearing is supported, lists the hardware adapters by name and
 * creates devices on request. Failure shows as a null factory or an invalid device, which the two
 * creating functions turn into a null pointer for the caller.
 */
#include "d3d12_interface.hpp"

#include "gpu/d3d12/d3d12_interface.hpp"

#include "d3d12_device.hpp"

#include <cstdio>

namespace gpu {

// Either bit is enough to reject an adapter: flags of 2 leave 2 after the mask and give false,
// while flags of 0 give true.
bool isD3D12HardwareAdapter(UINT descriptionFlags) {
    return (descriptionFlags & (DXGI_ADAPTER_FLAG_REMOTE | DXGI_ADAPTER_FLAG_SOFTWARE)) == 0;
}

D3D12Interface::D3D12Interface() {
    const HRESULT result = CreateDXGIFactory2(0, IID_PPV_ARGS(factory.GetAddressOf()));
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateDXGIFactory2 failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        return;
    }

    // Optional: without this newer factory interface tearing stays reported as unsupported and the
    // constructor goes on.
    ComPtr<IDXGIFactory5> factory5;
    if (SUCCEEDED(factory.As(&factory5))) {
        BOOL allowTearing = FALSE;
        const HRESULT tearing =
            factory5->CheckFeatureSupport(DXGI_FEATURE_PRESENT_ALLOW_TEARING, &allowTearing, sizeof(allowTearing));
        tearingSupported = SUCCEEDED(tearing) && allowTearing;
    }

    capabilities.shaderFormat = RenderShaderFormat::DXIL;

    // Enumeration ends at "not found"; any other failure ends it too, since
    // the index after a failed one holds no adapter either.
    ComPtr<IDXGIAdapter1> adapter;
    for (UINT index = 0; SUCCEEDED(factory->EnumAdapters1(index, adapter.ReleaseAndGetAddressOf())); index++) {
        DXGI_ADAPTER_DESC1 description = {};
        if (FAILED(adapter->GetDesc1(&description)) || !isD3D12HardwareAdapter(description.Flags)) {
            continue;
        }
        // Only the adapter's flags were checked, so a listed name does not prove that a device can
        // be created on it. Two identical cards give the same name twice.
        deviceNames.push_back(toUtf8(description.Description));
    }
}

D3D12Interface::~D3D12Interface() = default;

std::unique_ptr<RenderDevice> D3D12Interface::createDevice(const std::string& preferredDeviceName) {
    // The device keeps the pointer to this interface, so the interface must outlive it.
    auto device = std::make_unique<D3D12Device>(this, preferredDeviceName);
    if (!device->isValid()) {
        return nullptr;
    }
    return device;
}

const std::vector<std::string>& D3D12Interface::getDeviceNames() const { return deviceNames; }

const RenderInterfaceCapabilities& D3D12Interface::getCapabilities() const { return capabilities; }

std::unique_ptr<RenderInterface> CreateD3D12Interface() {
    auto renderInterface = std::make_unique<D3D12Interface>();
    if (!renderInterface->isValid()) {
        return nullptr;
    }
    return renderInterface;
}

} // namespace gpu
