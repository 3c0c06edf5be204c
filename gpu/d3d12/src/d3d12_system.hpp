#pragma once

// The Direct3D 12 and DXGI headers with what every source of the backend
// needs beside them.
#include <windows.h>

#include <d3d12.h>
#include <dxgi1_6.h>
// The interface identifiers of the Direct3D 12 interfaces newer than
// MinGW's own headers know.
#include <dxguids.h>
#include <wrl/client.h>

#include <string>

namespace gpu {

using Microsoft::WRL::ComPtr;

// A NUL-terminated UTF-16 text, such as an adapter's description, in UTF-8.
std::string toUtf8(const wchar_t* text);
// A NUL-terminated UTF-8 text in UTF-16, as the system takes names.
std::wstring toUtf16(const char* text);
// The name a debugger shows for a resource or pipeline; none for none.
void setObjectName(ID3D12Object* object, const std::string& name);

} // namespace gpu
