#pragma once

// Where the tests find the stand-in compiler libraries, and folders of
// their own to load from.
#include <windows.h>

#include <string>

namespace compiler_stub {

// The build's "dxc-stub" folder, found from the test program's folder
// upwards; empty when it is nowhere above it.
inline std::wstring folder() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring path(program);
    for (int level = 0; level < 4; level++) {
        const size_t separator = path.find_last_of(L"\\/");
        if (separator == std::wstring::npos) {
            break;
        }
        path.resize(separator);
        const std::wstring candidate = path + L"\\dxc-stub\\";
        if (GetFileAttributesW((candidate + L"dxcompiler.dll").c_str()) != INVALID_FILE_ATTRIBUTES) {
            return candidate;
        }
    }
    return {};
}

// A folder of the given name in the temporary folder, made when missing,
// ending in a separator.
inline std::wstring temporaryFolder(const wchar_t* name) {
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring path = std::wstring(temporary) + name + L"\\";
    CreateDirectoryW(path.c_str(), nullptr);
    return path;
}

} // namespace compiler_stub
