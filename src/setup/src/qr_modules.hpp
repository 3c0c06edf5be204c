// A text as the modules of a QR code at error-correction level Medium.
#pragma once

#include <string>
#include <vector>

namespace quarn::firstrun_ui {

struct QrModules {
    int size = 0;
    // Row by row, `size` by `size`.
    std::vector<bool> modules;

    bool dark(int x, int y) const { return modules[static_cast<size_t>(y * size + x)]; }
};

QrModules qr_modules(const std::string& text);

} // namespace quarn::firstrun_ui
