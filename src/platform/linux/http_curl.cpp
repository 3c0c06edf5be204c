// The HTTP client over libcurl: plain HTTP and HTTPS only, redirects left
// alone and the system's certificate checks kept.
#include <quarn/platform.hpp>

#include "http_clock.hpp"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

namespace quarn {
namespace {

constexpr char user_agent[] = "Tessaly";

void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct KeptBody {
    std::string& body;
    size_t limit;
};

// Ends the transfer (by taking less than offered) once the body would pass
// the limit, so that an answer that never ends cannot fill the memory.
size_t keep_body(char* data, size_t size, size_t count, void* target) {
    KeptBody& kept = *static_cast<KeptBody*>(target);
    const size_t bytes = size * count;
    if (bytes > kept.limit - kept.body.size())
        return 0;
    kept.body.append(data, bytes);
    return bytes;
}

size_t drop_body(char*, size_t size, size_t count, void*) { return size * count; }

struct HandleFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeadersFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextFree {
    void operator()(char* text) const { curl_free(text); }
};
using Handle = std::unique_ptr<CURL, HandleFree>;
using Headers = std::unique_ptr<curl_slist, HeadersFree>;
using Text = std::unique_ptr<char, TextFree>;

void add_header(Headers& headers, const std::string& line) {
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (grown != nullptr) {
        static_cast<void>(headers.release());
        headers.reset(grown);
    }
}

// The parts of a URL the calls decide on.
struct Target {
    bool https = false;
    bool loopback = false;
};

bool loopback_host(std::string host) {
    if (host == "localhost")
        return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    in6_addr v6{};
    return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Empty for a URL that is not plain HTTP or HTTPS with a host.
std::optional<Target> parse_target(const std::string& url) {
    std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK)
        return std::nullopt;
    const Text scheme_text(scheme);
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return std::nullopt;
    const Text host_text(host);
    const std::string scheme_name = scheme_text.get();
    if (scheme_name != "http" && scheme_name != "https")
        return std::nullopt;
    return Target{scheme_name == "https", loopback_host(host_text.get())};
}

// libcurl asks at least once a second, and on every piece of data, whether
// the transfer may go on: it may until the exchange's deadline passes.
int within_deadline(void* clock, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
    HttpClock& deadline = *static_cast<HttpClock*>(clock);
    deadline.arrived(static_cast<size_t>(downloaded));
    return deadline.over() ? 1 : 0;
}

// The whole exchange, from the name lookup to the last byte, runs within
// `clock`'s deadline. This machine's own addresses are never reached
// through a proxy.
Handle open_handle(const std::string& url, const Target& target, HttpClock& clock) {
    global_init();
    Handle handle(curl_easy_init());
    if (!handle)
        return handle;
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(clock.remaining_ms()));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, within_deadline);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &clock);
    if (target.loopback)
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // The usual OpenSSL variable names a certificate bundle to trust instead
    // of the system's.
    const char* bundle = std::getenv("SSL_CERT_FILE");
    if (bundle != nullptr && *bundle != '\0')
        curl_easy_setopt(curl, CURLOPT_CAINFO, bundle);
    return handle;
}

// The answer's status whether or not the transfer completed, 0 when none
// came or the deadline ended it, and whether it completed.
std::pair<int, bool> perform(CURL* curl) {
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    if (result != CURLE_ABORTED_BY_CALLBACK && result != CURLE_OPERATION_TIMEDOUT)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    return {static_cast<int>(code), result == CURLE_OK};
}

} // namespace

bool http_get(const std::string& url, const std::string& token, const std::string& accept, std::string& body,
              int& status) {
    return http_get_limited(url, token, accept, body, status, http_body_limit);
}

// A token never crosses a network in the clear: without HTTPS it may only go
// to this machine, and the call ends before any name is looked up.
bool http_get_limited(const std::string& url, const std::string& token, const std::string& accept, std::string& body,
                      int& status, size_t body_limit) {
    status = 0;
    const std::optional<Target> target = parse_target(url);
    if (!target || (!token.empty() && !target->https && !target->loopback))
        return false;
    HttpClock clock(HttpClock::Verb::get);
    Handle handle = open_handle(url, *target, clock);
    if (!handle || clock.over())
        return false;
    CURL* curl = handle.get();
    Headers headers;
    add_header(headers, "Cache-Control: no-cache");
    add_header(headers, "Pragma: no-cache");
    if (!accept.empty())
        add_header(headers, "Accept: " + accept);
    if (!token.empty())
        add_header(headers, "Authorization: Bearer " + token);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(body_limit));
    body.clear();
    KeptBody kept{body, body_limit};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &kept);
    bool completed = false;
    std::tie(status, completed) = perform(curl);
    return completed && status == 200;
}

bool http_post(const std::string& url, const std::string& content_type, const std::string& body, int& status) {
    status = 0;
    const std::optional<Target> target = parse_target(url);
    if (!target)
        return false;
    HttpClock clock(HttpClock::Verb::post);
    Handle handle = open_handle(url, *target, clock);
    if (!handle || clock.over())
        return false;
    CURL* curl = handle.get();
    Headers headers;
    add_header(headers, "Content-Type: " + content_type);
    add_header(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, drop_body);
    bool completed = false;
    std::tie(status, completed) = perform(curl);
    return completed && status >= 200 && status <= 299;
}

} // namespace quarn
