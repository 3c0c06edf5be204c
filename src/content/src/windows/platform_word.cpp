#include "../roster_manifest.hpp"

// Manifests name builds by platform; the desktop build for Windows is
// "Windows".
const char* quarn::platform_word() { return "Windows"; }
