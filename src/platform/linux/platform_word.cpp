/*
 * Supplies the fixed word that names this platform to callers.
 */
#include <quarn/platform.hpp>

const char* quarn::platform_word() { return "Linux"; }
