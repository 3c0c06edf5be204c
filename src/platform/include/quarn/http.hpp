// The platform's HTTP client. Both calls block the calling thread until the
// exchange ends, so they belong on worker threads. A connection that cannot
// be made in time, or an answer that stalls, ends the call; a slow answer
// that keeps arriving does not.
#pragma once

#include <string>

namespace quarn {

// A GET that ignores cached data, with the "Tessaly" user agent, an "Accept"
// header when `accept` is not empty and "Authorization: Bearer <token>" when
// `token` is not empty. `status` receives the HTTP status when an answer
// came and is left as it was otherwise. True only for status 200, and only
// then is `body` replaced by the answer.
bool http_get(const std::string& url, const std::string& token, const std::string& accept, std::string& body,
              int& status);

// A POST of `body` with that "Content-Type"; `status` is 0 unless an answer
// came. True for the statuses 200 to 299; the answer's body is dropped.
bool http_post(const std::string& url, const std::string& content_type, const std::string& body, int& status);

} // namespace quarn
