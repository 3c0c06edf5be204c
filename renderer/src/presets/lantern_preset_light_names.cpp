#include "lantern/presets/lantern_preset_lights_inspector.hpp"

#include <cstdio>

namespace Lantern {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to the decimal number at the end of name, in place; false when
// the name was all nines and became all zeros.
bool countUp(std::string& name) {
    for (size_t i = name.size(); i-- > 0;) {
        if (name[i] == '9') {
            name[i] = '0';
            continue;
        }
        if (isDigit(name[i])) {
            name[i]++;
        } else {
            name = name.substr(0, i + 1) + '1' + name.substr(i + 1);
        }
        return true;
    }
    return false;
}

} // namespace

std::string freeLightName(const std::string& base, const std::map<std::string, PresetLights::Light>& lights) {
    if (!base.empty() && isDigit(base.back())) {
        std::string name = base;
        while (true) {
            const bool counted = countUp(name);
            if (!lights.contains(name)) {
                return name;
            }
            if (!counted) {
                break;
            }
        }
    }
    for (unsigned n = 0;; n++) {
        char suffix[16];
        std::snprintf(suffix, sizeof(suffix), "_%03u", n);
        if (!lights.contains(base + suffix)) {
            return base + suffix;
        }
    }
}

} // namespace Lantern
