/*
 * Encodes a text with qrcodegen and copies its modules out with y as the outer loop, the order
 * that QrModules::dark's y * size + x relies on.
 */
#include "qr_modules.hpp"

#include <qrcodegen/qrcodegen.hpp>

namespace quarn::firstrun_ui {

QrModules qr_modules(const std::string& text) {
    // Medium is the least level: encodeText raises it when the code stays the same size, and
    // throws data_too_long when the text can't fit.
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    QrModules result;
    result.size = code.getSize();
    result.modules.reserve(static_cast<size_t>(result.size * result.size));
    for (int y = 0; y < result.size; ++y)
        for (int x = 0; x < result.size; ++x)
            result.modules.push_back(code.getModule(x, y));
    return result;
}

} // namespace quarn::firstrun_ui
