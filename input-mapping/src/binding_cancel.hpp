// Whether a controller button cancels the running binding scan.
#pragma once

namespace dideveinput::binding {

bool is_scan_cancel_button(int button);

} // namespace dideveinput::binding
