/*
 * Declares the DXGI side of the backend: the factory, the adapter names and the creation of
 * devices that refer back to it.
 */
#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_system.hpp"

#include <string>
#include <vector>

namespace gpu {

// Remote (bit 1) and software (bit 2) adapters cannot carry the renderer.
bool isD3D12HardwareAdapter(UINT descriptionFlags);

class D3D12Interface : public RenderInterface {
public:
    D3D12Interface();
    ~D3D12Interface() override;
    std::unique_ptr<RenderDevice> createDevice(const std::string& preferredDeviceName = "") override;
    const std::vector<std::string>& getDeviceNames() const override;
    const RenderInterfaceCapabilities& getCapabilities() const override;

    // False when the factory could not be created; the name list is then empty and createDevice
    // should not be called.
    bool isValid() const { return factory != nullptr; }
    // Borrowed: the interface keeps its own reference.
    IDXGIFactory4* getFactory() const { return factory.Get(); }
    bool isTearingSupported() const { return tearingSupported; }

private:
    ComPtr<IDXGIFactory4> factory;
    RenderInterfaceCapabilities capabilities;
    std::vector<std::string> deviceNames;
    bool tearingSupported = false;
};

} // namespace gpu
