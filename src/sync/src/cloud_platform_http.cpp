/*
 * Binds the sync code's three HTTP calls to the platform's functions, with both reads capped at
 * the blob limit.
 */
#include <sync/cloud_platform.hpp>

#include <quarn/platform.hpp>

namespace quarn::savesync::cloud {

Http platform_http() {
    Http http;
    http.get = [](const std::string& url, std::string& body, int& status) {
        return quarn::http_get_limited(url, "", "", body, status, blob_limit);
    };
    // Bodies carry raw token and cipher bytes, so they go out as plain octets, not as text.
    http.post = [](const std::string& url, const std::string& body, int& status) {
        return quarn::http_post(url, "application/octet-stream", body, status);
    };
    http.get_bearer = [](const std::string& url, const std::string& credential, std::string& body, int& status) {
        return quarn::http_get_limited(url, credential, "", body, status, blob_limit);
    };
    return http;
}

} // namespace quarn::savesync::cloud
