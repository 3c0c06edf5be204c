/*
 * Converts between UTF-16 and UTF-8 through the Windows API, measuring first and converting
 * second, and names Direct3D objects with the result.
 */
#include "d3d12_system.hpp"

namespace gpu {

std::string toUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The size includes the terminator: 1 means empty text and 0 a failed conversion, and both
    // give an empty string.
    if (size <= 1) {
        return {};
    }
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    // Drops the terminator the call wrote: "abc" is measured as 4 and returned with 3 characters.
    result.pop_back();
    return result;
}

std::wstring toUtf16(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (size <= 1) {
        return {};
    }
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), size);
    result.pop_back();
    return result;
}

void setObjectName(ID3D12Object* object, const std::string& name) {
    if (object == nullptr) {
        return;
    }
    object->SetName(toUtf16(name.c_str()).c_str());
}

} // namespace gpu
