#include <quarn/http.hpp>

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace quarn {
namespace {

constexpr char user_agent[] = "Tessaly";
constexpr long get_patience_s = 15;
constexpr long post_patience_s = 20;

void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t keep_body(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

size_t drop_body(char*, size_t size, size_t count, void*) { return size * count; }

struct HandleFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeadersFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Handle = std::unique_ptr<CURL, HandleFree>;
using Headers = std::unique_ptr<curl_slist, HeadersFree>;

void add_header(Headers& headers, const std::string& line) {
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (grown != nullptr) {
        static_cast<void>(headers.release());
        headers.reset(grown);
    }
}

// Plain HTTP and HTTPS only, no redirects. Rather than a total time-out,
// which would cut off a slow but steady transfer, the connection has
// `patience_s` to be made and the answer may stall for that long at most.
Handle open_handle(const std::string& url, long patience_s) {
    global_init();
    Handle handle(curl_easy_init());
    if (!handle)
        return handle;
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, patience_s);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, patience_s);
    // The usual OpenSSL variable names a certificate bundle to trust instead
    // of the system's.
    const char* bundle = std::getenv("SSL_CERT_FILE");
    if (bundle != nullptr && *bundle != '\0')
        curl_easy_setopt(curl, CURLOPT_CAINFO, bundle);
    return handle;
}

bool url_parses(const std::string& url) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr)
        return false;
    const bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    curl_url_cleanup(parsed);
    return ok;
}

// The answer's status, 0 when none came.
int perform(CURL* curl) {
    if (curl_easy_perform(curl) != CURLE_OK)
        return 0;
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    return static_cast<int>(code);
}

} // namespace

bool http_get(const std::string& url, const std::string& token, const std::string& accept, std::string& body,
              int& status) {
    if (!url_parses(url))
        return false;
    Handle handle = open_handle(url, get_patience_s);
    if (!handle)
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
    std::string answer;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    const int code = perform(curl);
    if (code == 0)
        return false;
    status = code;
    if (code != 200)
        return false;
    body = std::move(answer);
    return true;
}

bool http_post(const std::string& url, const std::string& content_type, const std::string& body, int& status) {
    status = 0;
    Handle handle = open_handle(url, post_patience_s);
    if (!handle)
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
    status = perform(curl);
    return status >= 200 && status <= 299;
}

} // namespace quarn
