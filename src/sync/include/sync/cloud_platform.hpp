// The Cloud Sync requests over this platform's HTTP client.
#pragma once

#include <sync/cloud_http.hpp>

namespace quarn::savesync::cloud {

// Every answer is cut off past `blob_limit`, before more than that is kept:
// no answer of the protocol is larger.
Http platform_http();

} // namespace quarn::savesync::cloud
