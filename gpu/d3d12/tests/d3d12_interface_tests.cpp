/*
 * Runs the interface against the adapters of the machine the tests are on. Because those differ,
 * the expected names and the expected outcome of device creation are first worked out by asking
 * DXGI and Direct3D directly. The last test covers loading the compiler libraries from the
 * program's folder.
 */
#include "gpu/d3d12/d3d12_interface.hpp"

#include "d3d12_interface.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(D3D12Interface, RemoteAndSoftwareAdaptersAreNotHardware) {
    struct Case {
        UINT flags;
        bool hardware;
    };
    // Only the remote and software bits count: 0x8 is neither, so an adapter with that flag is
    // still hardware.
    const Case cases[] = {
        {DXGI_ADAPTER_FLAG_NONE, true},
        {DXGI_ADAPTER_FLAG_REMOTE, false},
        {DXGI_ADAPTER_FLAG_SOFTWARE, false},
        {DXGI_ADAPTER_FLAG_REMOTE | DXGI_ADAPTER_FLAG_SOFTWARE, false},
        {0x8, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gpu::isD3D12HardwareAdapter(c.flags), c.hardware) << c.flags;
    }
}

// The names an interface should list, read straight from DXGI.
std::vector<std::string> hardwareAdapterNames(IDXGIFactory1* factory) {
    std::vector<std::string> names;
    gpu::ComPtr<IDXGIAdapter1> adapter;
    // The loop ends at the first index DXGI has no adapter for. ReleaseAndGetAddressOf lets go of
    // the previous adapter before the pointer is overwritten; without that each round would leak
    // one.
    for (UINT index = 0; factory->EnumAdapters1(index, adapter.ReleaseAndGetAddressOf()) == S_OK; index++) {
        DXGI_ADAPTER_DESC1 description = {};
        EXPECT_EQ(adapter->GetDesc1(&description), S_OK);
        if ((description.Flags & (DXGI_ADAPTER_FLAG_REMOTE | DXGI_ADAPTER_FLAG_SOFTWARE)) == 0) {
            // The description has 128 UTF-16 units and each needs at most 3 bytes in UTF-8, so 384
            // bytes would do.
            char name[512] = {};
            WideCharToMultiByte(CP_UTF8, 0, description.Description, -1, name, sizeof(name), nullptr, nullptr);
            names.emplace_back(name);
        }
    }
    return names;
}

TEST(D3D12Interface, ListsTheHardwareAdaptersInFactoryOrder) {
    const std::unique_ptr<gpu::RenderInterface> renderInterface = gpu::CreateD3D12Interface();
    ASSERT_NE(renderInterface, nullptr);
    EXPECT_EQ(renderInterface->getCapabilities().shaderFormat, gpu::RenderShaderFormat::DXIL);

    gpu::ComPtr<IDXGIFactory1> factory;
    ASSERT_EQ(CreateDXGIFactory1(IID_PPV_ARGS(factory.GetAddressOf())), S_OK);
    // Comparing whole vectors also checks the order and keeps duplicates, as with two equal cards.
    EXPECT_EQ(renderInterface->getDeviceNames(), hardwareAdapterNames(factory.Get()));
}

// Whether any hardware adapter gives the device interface the backend
// needs; Wine's Direct3D 12 has only the first device interface.
bool anyAdapterHasTheNeededDevice(IDXGIFactory4* factory) {
    gpu::ComPtr<IDXGIAdapter1> adapter;
    for (UINT index = 0; factory->EnumAdapters1(index, adapter.ReleaseAndGetAddressOf()) == S_OK; index++) {
        gpu::ComPtr<ID3D12Device8> device;
        // Creation fails on an adapter whose device does not offer ID3D12Device8, so success means
        // the interface is there.
        if (SUCCEEDED(D3D12CreateDevice(adapter.Get(), D3D_FEATURE_LEVEL_11_0, IID_PPV_ARGS(device.GetAddressOf())))) {
            return true;
        }
    }
    return false;
}

TEST(D3D12Interface, ADeviceComesOnlyFromAnAdapterWithTheNeededInterface) {
    gpu::D3D12Interface renderInterface;
    ASSERT_TRUE(renderInterface.isValid());
    const bool deviceExpected = anyAdapterHasTheNeededDevice(renderInterface.getFactory());

    testing::internal::CaptureStderr();
    const std::unique_ptr<gpu::RenderDevice> device = renderInterface.createDevice("");
    // Taken before the branch, so that stderr is restored on both paths.
    const std::string errors = testing::internal::GetCapturedStderr();

    if (!deviceExpected) {
        EXPECT_EQ(device, nullptr);
        EXPECT_EQ(errors, "Unable to create a D3D12 device with the required features.\n");
        return;
    }
    ASSERT_NE(device, nullptr);
    const std::vector<std::string>& names = renderInterface.getDeviceNames();
    // The device must report one of the names that the interface itself lists.
    EXPECT_NE(std::find(names.begin(), names.end(), device->getDescription().name), names.end());
    EXPECT_FALSE(device->beginCapture());
    EXPECT_FALSE(device->endCapture());
    EXPECT_EQ(device->getSampleCountsSupported(gpu::RenderFormat::R8G8B8A8_UNORM) & 1u, 1u);
}

TEST(D3D12CompilerLibraries, AMissingLibraryInTheProgramsFolderFailsWithItsPath) {
    wchar_t program[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    std::wstring folder(program);
    // Keeps the last separator, so a file name can be appended directly: C:\bin\tests.exe becomes
    // C:\bin\.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    // The first library of the list is missing here (no compiler beside
    // the tests), so loading stops at it.
    ASSERT_EQ(GetFileAttributesW((folder + L"dxil.dll").c_str()), INVALID_FILE_ATTRIBUTES);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(gpu::loadCompilerLibraries());
    const std::string errors = testing::internal::GetCapturedStderr();

    // Three bytes per UTF-16 unit is the most UTF-8 needs, so the path always fits.
    char expectedPath[MAX_PATH * 3] = {};
    WideCharToMultiByte(CP_UTF8, 0, (folder + L"dxil.dll").c_str(), -1, expectedPath, sizeof(expectedPath), nullptr,
                        nullptr);
    // 0x7E is 126, the Windows code for a module that was not found.
    EXPECT_EQ(errors, std::string("LoadLibraryW with path ") + expectedPath + " failed with error code 0x7E\n");
}

} // namespace
