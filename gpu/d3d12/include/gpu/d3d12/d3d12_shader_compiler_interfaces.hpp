#pragma once

// The few interfaces of the DirectX shader compiler ("dxcompiler.dll") that
// this program calls: blobs, operation results, the compiler, the linker
// and the utility object's first two methods. They follow the compiler's
// binary interface slot by slot; slots past the last one called are left
// out. The compiler is reached only through createCompilerInstance, which
// asks the library that loadCompilerLibraries loaded.
#include <windows.h>

#include <unknwn.h>

#include <string>

namespace gpu {

struct IDxcBlob : IUnknown {
    virtual LPVOID STDMETHODCALLTYPE GetBufferPointer() = 0;
    virtual SIZE_T STDMETHODCALLTYPE GetBufferSize() = 0;
};

struct IDxcBlobEncoding : IDxcBlob {
    virtual HRESULT STDMETHODCALLTYPE GetEncoding(BOOL* known, UINT32* codePage) = 0;
};

struct IDxcOperationResult : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetStatus(HRESULT* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResult(IDxcBlob** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetErrorBuffer(IDxcBlobEncoding** errors) = 0;
};

struct DxcDefine {
    LPCWSTR Name;
    LPCWSTR Value;
};

// Never passed: the renderer's sources include nothing.
struct IDxcIncludeHandler;

struct IDxcCompiler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Compile(IDxcBlob* source, LPCWSTR sourceName, LPCWSTR entryPoint,
                                              LPCWSTR targetProfile, LPCWSTR* arguments, UINT32 argumentCount,
                                              const DxcDefine* defines, UINT32 defineCount,
                                              IDxcIncludeHandler* includeHandler, IDxcOperationResult** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE Preprocess(IDxcBlob* source, LPCWSTR sourceName, LPCWSTR* arguments,
                                                 UINT32 argumentCount, const DxcDefine* defines, UINT32 defineCount,
                                                 IDxcIncludeHandler* includeHandler, IDxcOperationResult** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE Disassemble(IDxcBlob* program, IDxcBlobEncoding** text) = 0;
};

struct IDxcLinker : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE RegisterLibrary(LPCWSTR libraryName, IDxcBlob* library) = 0;
    virtual HRESULT STDMETHODCALLTYPE Link(LPCWSTR entryName, LPCWSTR targetProfile, const LPCWSTR* libraryNames,
                                           UINT32 libraryCount, const LPCWSTR* arguments, UINT32 argumentCount,
                                           IDxcOperationResult** result) = 0;
};

struct IDxcUtils : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateBlobFromBlob(IDxcBlob* blob, UINT32 offset, UINT32 length,
                                                         IDxcBlob** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBlobFromPinned(LPCVOID data, UINT32 size, UINT32 codePage,
                                                           IDxcBlobEncoding** blob) = 0;
};

inline constexpr CLSID CLSID_DxcCompiler = {
    0x73e22d93, 0xe6ce, 0x47f3, {0xb5, 0xbf, 0xf0, 0x66, 0x4f, 0x39, 0xc1, 0xb0}};
inline constexpr CLSID CLSID_DxcLinker = {0xef6a8087, 0xb0ea, 0x4d56, {0x9e, 0x45, 0xd0, 0x7e, 0x1a, 0x8b, 0x78, 0x06}};
inline constexpr CLSID CLSID_DxcUtils = {0x6245d6af, 0x66e0, 0x48fd, {0x80, 0xb4, 0x4d, 0x27, 0x17, 0x96, 0x74, 0x8c}};

// DxcCreateInstance of the loaded compiler library. Before a successful
// loadCompilerLibraries (or after a failed one) there is no library to ask
// and the answer is the "module not found" error, 0x8007007E.
HRESULT createCompilerInstance(REFCLSID classId, REFIID interfaceId, void** object);

// loadCompilerLibraries with a folder of the caller's choosing: the full
// path of each library is the folder (ending in a separator) and its name.
bool loadCompilerLibrariesFrom(const std::wstring& folder);

} // namespace gpu

__CRT_UUID_DECL(gpu::IDxcBlob, 0x8ba5fb08, 0x5195, 0x40e2, 0xac, 0x58, 0x0d, 0x98, 0x9c, 0x3a, 0x01, 0x02)
__CRT_UUID_DECL(gpu::IDxcBlobEncoding, 0x7241d424, 0x2646, 0x4191, 0x97, 0xc0, 0x98, 0xe9, 0x6e, 0x42, 0xfc, 0x68)
__CRT_UUID_DECL(gpu::IDxcOperationResult, 0xcedb484a, 0xd4e9, 0x445a, 0xb9, 0x91, 0xca, 0x21, 0xca, 0x15, 0x7d, 0xc2)
__CRT_UUID_DECL(gpu::IDxcCompiler, 0x8c210bf3, 0x011f, 0x4422, 0x8d, 0x70, 0x6f, 0x9a, 0xcb, 0x8d, 0xb6, 0x17)
__CRT_UUID_DECL(gpu::IDxcLinker, 0xf1b5be2a, 0x62dd, 0x4327, 0xa1, 0xc2, 0x42, 0xac, 0x1e, 0x1e, 0x78, 0xe6)
__CRT_UUID_DECL(gpu::IDxcUtils, 0x4605c4cb, 0x2019, 0x492a, 0xad, 0xa4, 0x65, 0xf2, 0x0b, 0xb7, 0xd6, 0x7f)
