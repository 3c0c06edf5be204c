#include "lantern/shaders/lantern_shader_compiler.hpp"

#include <gpu/d3d12/d3d12_shader_compiler_interfaces.hpp>

#include "compiler_stub_folder.hpp"

#include <gtest/gtest.h>
#include <wrl/client.h>

#include <stdexcept>

// The compiler here is the build's stand-in library, which answers with a
// text of what it was asked (see its source); the programs it makes are
// those texts.

namespace {

using Lantern::ShaderCompiler;
using Microsoft::WRL::ComPtr;
using Format = gpu::RenderShaderFormat;

// The length comes from the blob, so the text needs no terminating zero.
std::string textOf(const ComPtr<gpu::IDxcBlob>& blob) {
    return std::string(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize());
}

// Copies the arguments into strings, so that comparisons look at characters and not at pointers. A
// format without arguments becomes the single entry "(none)", which equals none of the expected
// lists and so fails the comparison instead of reading an empty optional.
std::vector<std::wstring> argumentsOf(Format format, const wchar_t* profile) {
    const std::optional<std::vector<const wchar_t*>> listed = Lantern::compilerArguments(format, profile);
    return listed ? std::vector<std::wstring>(listed->begin(), listed->end()) : std::vector<std::wstring>{L"(none)"};
}

TEST(WindowsShaderCompilerArguments, FollowTheOutputFormatAndTheProfile) {
    using Arguments = std::vector<std::wstring>;
    const Arguments dxil = {L"-Qstrip_debug", L"-Qstrip_reflect"};
    const Arguments spirv = {L"-Qstrip_debug", L"-spirv", L"-fvk-use-dx-layout"};
    // Only the vertex profile adds the inverted y: SPIRV with vs_6_3 expects four arguments, with
    // ps_6_3 or cs_6_0 the three shared ones. DXIL expects the same two for vertex and library
    // profiles.
    Arguments vertex = spirv;
    vertex.push_back(L"-fvk-invert-y");
    Arguments library = spirv;
    library.push_back(L"-fspv-target-env=vulkan1.1spirv1.4");
    library.push_back(L"-fspv-extension=SPV_KHR_ray_tracing");
    const struct {
        Format format;
        const wchar_t* profile;
        Arguments arguments;
    } cases[] = {
        {Format::DXIL, L"vs_6_3", dxil},      {Format::DXIL, L"lib_6_3", dxil},  {Format::SPIRV, L"vs_6_3", vertex},
        {Format::SPIRV, L"lib_6_3", library}, {Format::SPIRV, L"ps_6_3", spirv}, {Format::SPIRV, L"cs_6_0", spirv},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(argumentsOf(c.format, c.profile), c.arguments)
            << static_cast<int>(c.format) << " " << std::wstring(c.profile);
    }
    // An unsupported format must give an empty optional, which differs from an empty list of
    // arguments.
    EXPECT_FALSE(Lantern::compilerArguments(Format::METAL, L"vs_6_3").has_value());
    EXPECT_FALSE(Lantern::compilerArguments(Format::UNKNOWN, L"ps_6_3").has_value());
}

class WindowsShaderCompiler : public testing::Test {
protected:
    void SetUp() override {
        // The libraries have to be loaded before the compiler is constructed, because the
        // constructor already creates dxcCompiler and dxcUtils.
        ASSERT_TRUE(gpu::loadCompilerLibrariesFrom(compiler_stub::folder()));
        compiler.emplace();
        ASSERT_NE(compiler->dxcCompiler, nullptr);
        ASSERT_NE(compiler->dxcUtils, nullptr);
    }

    ComPtr<gpu::IDxcBlob> compile(const std::string& source, const wchar_t* entry, const wchar_t* profile,
                                  Format format) {
        // The blob starts out null, so a null result shows that compile stored nothing in it.
        ComPtr<gpu::IDxcBlob> blob;
        compiler->compile(source, entry, profile, format, blob.GetAddressOf());
        return blob;
    }

    // What a failed compilation raises.
    std::string errorOf(const std::string& source) {
        // Only std::runtime_error is turned into text; an exception of another type leaves this
        // method and fails the test.
        try {
            compile(source, L"PSMain", L"ps_6_3", Format::DXIL);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "(nothing raised)";
    }

    // Optional so that construction can wait until SetUp has loaded the libraries.
    std::optional<ShaderCompiler> compiler;
};

TEST_F(WindowsShaderCompiler, CompilesForTheEntryAndProfileWithTheFormatsArguments) {
    const ComPtr<gpu::IDxcBlob> vertex =
        compile("float4 VSMain() : SV_Position { return 0; }", L"VSMain", L"vs_6_3", Format::SPIRV);
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(textOf(vertex), "compiled VSMain vs_6_3 [-Qstrip_debug -spirv -fvk-use-dx-layout -fvk-invert-y] "
                              "float4 VSMain() : SV_Position { return 0; }");
    const ComPtr<gpu::IDxcBlob> library = compile("void RasterVS();", L"", L"lib_6_3", Format::DXIL);
    ASSERT_NE(library, nullptr);
    // A library has no entry point: the empty name leaves two spaces in a row after "compiled".
    EXPECT_EQ(textOf(library), "compiled  lib_6_3 [-Qstrip_debug -Qstrip_reflect] void RasterVS();");

    // Metal is not the compiler's to write.
    EXPECT_EQ(compile("void RasterVS();", L"", L"lib_6_3", Format::METAL), nullptr);

    // The stand-in refuses to pin an empty text.
    testing::internal::CaptureStderr();
    // 0x80070057 is E_INVALIDARG. This failure is printed and yields a null blob; it does not
    // raise an exception as a rejected source does.
    EXPECT_EQ(compile("", L"VSMain", L"vs_6_3", Format::DXIL), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CreateBlobFromPinned failed with error code 0x80070057.\n");
}

TEST_F(WindowsShaderCompiler, AFailedCompilationRaisesTheCompilersMessages) {
    EXPECT_EQ(errorOf("#error syntax"), "Shader compilation error: stub(1,1): error: syntax");
    // For this source the compiler's messages cannot be fetched, so the exception carries a fixed
    // text instead.
    EXPECT_EQ(errorOf("#error hidden"), "Failed to get shader compiler error");
}

TEST_F(WindowsShaderCompiler, LinksTheLibrariesUnderTheirNamesInOrder) {
    const ComPtr<gpu::IDxcBlob> entry = compile("entry", L"", L"lib_6_3", Format::DXIL);
    const ComPtr<gpu::IDxcBlob> raster = compile("raster", L"", L"lib_6_3", Format::DXIL);
    // Libraries and names are paired by index. The array holds borrowed pointers, so `entry` and
    // `raster` must outlive the link call.
    gpu::IDxcBlob* libraries[] = {entry.Get(), raster.Get()};
    const wchar_t* names[] = {L"RasterVSEntry", L"RasterVSLibrary"};
    ComPtr<gpu::IDxcBlob> linked;
    compiler->link(L"VSMain", L"vs_6_3", libraries, names, 2, linked.GetAddressOf());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(textOf(linked),
              "linked VSMain vs_6_3 [] RasterVSEntry=compiled  lib_6_3 [-Qstrip_debug -Qstrip_reflect] entry;"
              "RasterVSLibrary=compiled  lib_6_3 [-Qstrip_debug -Qstrip_reflect] raster;");

    // The stand-in refuses to register an empty library: nothing links.
    ComPtr<gpu::IDxcBlob> empty;
    // Offset 0 and length 0 make a valid blob that holds no bytes, so the refusal concerns its
    // size and not a null pointer.
    ASSERT_EQ(compiler->dxcUtils->CreateBlobFromBlob(entry.Get(), 0, 0, empty.GetAddressOf()), S_OK);
    gpu::IDxcBlob* withEmpty[] = {entry.Get(), empty.Get()};
    testing::internal::CaptureStderr();
    // ReleaseAndGetAddressOf drops the program linked above and nulls the pointer first; otherwise
    // the null check below would see the earlier result.
    compiler->link(L"PSMain", L"ps_6_3", withEmpty, names, 2, linked.ReleaseAndGetAddressOf());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "RegisterLibrary failed with error code 0x80070057.\n");
    EXPECT_EQ(linked, nullptr);
}

TEST(WindowsShaderCompilerWithoutLibraries, SaysSoAndCompilesNothing) {
    // What the failed load prints is captured and dropped, which keeps it out of the exact
    // comparison that follows.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gpu::loadCompilerLibrariesFrom(compiler_stub::temporaryFolder(L"velmor-no-compiler")));
    testing::internal::GetCapturedStderr();

    testing::internal::CaptureStderr();
    ShaderCompiler compiler;
    // 0x8007007E is the HRESULT form of Windows error 126, module not found. The exact match also
    // requires that the constructor prints one line, although both members stay null.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "DxcCreateInstance(DxcCompiler) failed with error code 0x8007007E.\n");
    EXPECT_EQ(compiler.dxcCompiler, nullptr);
    EXPECT_EQ(compiler.dxcUtils, nullptr);

    ComPtr<gpu::IDxcBlob> blob;
    // With null members, compile must return without touching the blob and without raising.
    compiler.compile("float4 PSMain() : SV_Target { return 1; }", L"PSMain", L"ps_6_3", Format::DXIL,
                     blob.GetAddressOf());
    EXPECT_EQ(blob, nullptr);
    testing::internal::CaptureStderr();
    // No libraries are passed, as creating the linker already fails before there is anything to
    // register.
    compiler.link(L"PSMain", L"ps_6_3", nullptr, nullptr, 0, blob.GetAddressOf());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "DxcCreateInstance(DxcLinker) failed with error code 0x8007007E.\n");
    EXPECT_EQ(blob, nullptr);
}

} // namespace
