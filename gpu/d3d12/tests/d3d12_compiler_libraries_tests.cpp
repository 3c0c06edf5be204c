/*
 * Checks that the shader compiler's two libraries load only from the folder they are asked for,
 * dxil.dll first and dxcompiler.dll after it. The outcome of the latest load is shared by the
 * whole process: createCompilerInstance answers according to it, so each test does its own load
 * before asking for a compiler. Loads meant to fail run with stderr captured, which also lets the
 * printed line be compared.
 */
#include "gpu/d3d12/d3d12_interface.hpp"
#include "gpu/d3d12/d3d12_shader_compiler_interfaces.hpp"

#include "compiler_stub_folder.hpp"
#include "d3d12_system.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the loader prints for a library it cannot load.
std::string missingLibrary(const std::wstring& path) {
    // 0x7E is ERROR_MOD_NOT_FOUND, the same code createCompilerInstance later returns wrapped in
    // an HRESULT.
    return "LoadLibraryW with path " + gpu::toUtf8(path.c_str()) + " failed with error code 0x7E\n";
}

HRESULT makeCompiler(gpu::ComPtr<gpu::IDxcCompiler>& compiler) {
    // Releases what the pointer held before the call, so after a failed call a compiler from an
    // earlier one can't be mistaken for a new one.
    return gpu::createCompilerInstance(gpu::CLSID_DxcCompiler, IID_PPV_ARGS(compiler.ReleaseAndGetAddressOf()));
}

class D3D12CompilerLibraryFolders : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests never go on with an
    // empty path.
    void SetUp() override { ASSERT_FALSE(stubs.empty()) << "the build's stand-in compiler libraries are missing"; }

    // Library names are appended directly, so the path has to end with a separator.
    const std::wstring stubs = compiler_stub::folder();
};

TEST_F(D3D12CompilerLibraryFolders, BothLoadByFullPathAndTheCompilerAnswersUntilALoadFails) {
    ASSERT_TRUE(gpu::loadCompilerLibrariesFrom(stubs));
    gpu::ComPtr<gpu::IDxcCompiler> compiler;
    EXPECT_EQ(makeCompiler(compiler), S_OK);
    EXPECT_NE(compiler, nullptr);
    // What the library answers passes through.
    const CLSID unknownClass = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    gpu::ComPtr<IUnknown> unknown;
    EXPECT_EQ(gpu::createCompilerInstance(unknownClass, IID_PPV_ARGS(unknown.GetAddressOf())), REGDB_E_CLASSNOTREG);

    // The program's own folder has no compiler: after that failed load
    // there is none to ask, though the libraries stay loaded.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gpu::loadCompilerLibraries());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(makeCompiler(compiler), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(compiler, nullptr);
}

TEST_F(D3D12CompilerLibraryFolders, CopiesInTheWorkingFolderAreNeverPickedUp) {
    const std::wstring empty = compiler_stub::temporaryFolder(L"velmor-no-compiler");
    wchar_t working[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, working);
    ASSERT_TRUE(SetCurrentDirectoryW(stubs.c_str()));
    testing::internal::CaptureStderr();
    const bool loaded = gpu::loadCompilerLibrariesFrom(empty);
    const std::string errors = testing::internal::GetCapturedStderr();
    // Put back before the checks, because the working folder belongs to the process and later
    // tests would inherit it.
    SetCurrentDirectoryW(working);

    EXPECT_FALSE(loaded);
    // Compared whole: the load gives up at the first missing library, so there is no second line
    // about dxcompiler.dll.
    EXPECT_EQ(errors, missingLibrary(empty + L"dxil.dll"));
    gpu::ComPtr<gpu::IDxcCompiler> compiler;
    EXPECT_EQ(makeCompiler(compiler), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
}

TEST_F(D3D12CompilerLibraryFolders, TheValidatorAloneIsNotEnough) {
    const std::wstring validatorOnly = compiler_stub::temporaryFolder(L"velmor-validator-only");
    // Copied once: a copy an earlier run loaded may still be there.
    CopyFileW((stubs + L"dxil.dll").c_str(), (validatorOnly + L"dxil.dll").c_str(), TRUE);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gpu::loadCompilerLibrariesFrom(validatorOnly));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), missingLibrary(validatorOnly + L"dxcompiler.dll"));
}

// A user's folder may be named in any language: the line naming the
// library is UTF-8, whole.
TEST_F(D3D12CompilerLibraryFolders, AMissingLibraryInAFolderNamedOutsideAsciiIsNamedInUtf8) {
    const std::wstring folder =
        compiler_stub::temporaryFolder(L"velmor Spiele \u00dcn\u00efc\u00f8d\u00e9 \u6e38\u620f");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gpu::loadCompilerLibrariesFrom(folder));
    const std::string said = testing::internal::GetCapturedStderr();
    // The literal is split because a hex escape takes in every hex digit that follows: \xAF
    // directly before the c would be read as one longer escape.
    const std::string named = "velmor Spiele \xC3\x9C"
                              "n\xC3\xAF"
                              "c\xC3\xB8"
                              "d\xC3\xA9 \xE6\xB8\xB8\xE6\x88\x8F\\dxil.dll failed";
    // Searched for rather than compared whole, since the start of the path depends on the
    // machine's temporary folder.
    EXPECT_NE(said.find(named), std::string::npos) << said;
}

} // namespace
