#include <quarn/platform.hpp>

#include <velmor/build_info.hpp>

// The launcher and the manifests of content packs name the system this
// program was built for.
const char* quarn::platform_word() { return velmor::build::platform; }
