#include "../roster_manifest.hpp"

// Manifests name builds by platform; the desktop build for Linux is "Linux".
const char* quarn::platform_word() { return "Linux"; }
