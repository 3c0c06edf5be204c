// Blocking HTTP over WinHTTP. Each call opens and closes its own handles, so
// any number may run at once on worker threads.
#include <quarn/platform.hpp>

#include "http_clock.hpp"
#include "wide_text.hpp"

#include <windows.h>
#include <winhttp.h>

#include <memory>
#include <optional>

namespace quarn {
namespace {

constexpr wchar_t user_agent[] = L"Tessaly";
constexpr DWORD host_capacity = 256;
constexpr DWORD path_capacity = 2048;

struct HandleClose {
    void operator()(void* handle) const { WinHttpCloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleClose>;

struct Target {
    std::wstring host;
    std::wstring path_and_query;
    INTERNET_PORT port = 0;
    bool https = false;
};

std::optional<Target> parse_target(const std::string& url) {
    const std::wstring wide = utf8_to_wide(url);
    wchar_t host[host_capacity] = {};
    wchar_t path[path_capacity] = {};
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = host_capacity;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = path_capacity;
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (wide.empty() || !WinHttpCrackUrl(wide.c_str(), 0, 0, &parts))
        return std::nullopt;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return std::nullopt;
    Target target;
    target.host.assign(host, parts.dwHostNameLength);
    target.path_and_query.assign(path, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo != nullptr)
        target.path_and_query.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    target.port = parts.nPort;
    target.https = parts.nScheme == INTERNET_SCHEME_HTTPS;
    return target;
}

bool loopback_host(std::wstring host) {
    if (host.size() > 2 && host.front() == L'[' && host.back() == L']')
        host = host.substr(1, host.size() - 2);
    if (host == L"localhost" || host == L"::1")
        return true;
    unsigned a = 0, b = 0, c = 0, d = 0;
    wchar_t rest = 0;
    return swscanf(host.c_str(), L"%u.%u.%u.%u%lc", &a, &b, &c, &d, &rest) == 4 && a == 127 && b < 256 && c < 256 &&
           d < 256;
}

// The handles of one exchange, closed in reverse order of opening.
struct Exchange {
    Handle session;
    Handle connection;
    Handle request;
};

// WinHTTP's time-outs count each step alone; before every step that blocks
// they are set to what is left of the exchange's deadline, so that the
// steps together never outlast it.
void limit_to_deadline(HINTERNET handle, const HttpClock& clock) {
    const int left = clock.remaining_ms();
    WinHttpSetTimeouts(handle, left, left, left, left);
}

std::optional<Exchange> open_exchange(const Target& target, const wchar_t* verb, const HttpClock& clock) {
    Exchange exchange;
    exchange.session.reset(WinHttpOpen(user_agent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                       WINHTTP_NO_PROXY_BYPASS, 0));
    if (!exchange.session)
        return std::nullopt;
    limit_to_deadline(exchange.session.get(), clock);
    exchange.connection.reset(WinHttpConnect(exchange.session.get(), target.host.c_str(), target.port, 0));
    if (!exchange.connection)
        return std::nullopt;
    exchange.request.reset(WinHttpOpenRequest(exchange.connection.get(), verb, target.path_and_query.c_str(), nullptr,
                                              WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                              target.https ? WINHTTP_FLAG_SECURE : 0));
    if (!exchange.request)
        return std::nullopt;
    return exchange;
}

bool send(HINTERNET request, const std::wstring& headers, const std::string& body, const HttpClock& clock) {
    limit_to_deadline(request, clock);
    const wchar_t* header_text = headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str();
    const DWORD header_length = headers.empty() ? 0 : static_cast<DWORD>(-1);
    void* data = body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(body.data());
    const auto length = static_cast<DWORD>(body.size());
    return WinHttpSendRequest(request, header_text, header_length, data, length, length, 0) &&
           WinHttpReceiveResponse(request, nullptr);
}

int query_status(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return 0;
    return static_cast<int>(status);
}

// Reads until the answer ends; false when it grows past `limit`, so that an
// answer that never ends cannot fill the memory, when the deadline passes,
// so that one that trickles cannot hold the caller, and when a read fails
// (its time-out included): a body cut off is not the whole body.
bool read_body(HINTERNET request, std::string& read, size_t limit, HttpClock& clock) {
    for (;;) {
        clock.arrived(read.size());
        if (clock.over())
            return false;
        limit_to_deadline(request, clock);
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available))
            return false;
        if (available == 0)
            return true;
        if (available > limit - read.size())
            return false;
        const size_t start = read.size();
        read.resize(start + available);
        DWORD arrived = 0;
        if (!WinHttpReadData(request, read.data() + start, available, &arrived))
            return false;
        if (arrived == 0) {
            read.resize(start);
            return true;
        }
        read.resize(start + arrived);
    }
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
    body.clear();
    status = 0;
    const std::optional<Target> target = parse_target(url);
    if (!target || (!token.empty() && !target->https && !loopback_host(target->host)))
        return false;
    HttpClock clock(HttpClock::Verb::get);
    std::optional<Exchange> exchange = open_exchange(*target, L"GET", clock);
    if (!exchange || clock.over())
        return false;
    std::wstring headers;
    if (!accept.empty())
        headers += L"Accept: " + utf8_to_wide(accept) + L"\r\n";
    if (!token.empty())
        headers += L"Authorization: Bearer " + utf8_to_wide(token) + L"\r\n";
    if (!send(exchange->request.get(), headers, {}, clock))
        return false;
    status = query_status(exchange->request.get());
    std::string read;
    if (!read_body(exchange->request.get(), read, body_limit, clock)) {
        // A read's own time-out is the deadline's (Wine reports it as the
        // socket's).
        const DWORD error = GetLastError();
        if (clock.over() || error == ERROR_WINHTTP_TIMEOUT || error == WSAETIMEDOUT)
            status = 0;
        return false;
    }
    if (status != 200)
        return false;
    body = std::move(read);
    return true;
}

bool http_post(const std::string& url, const std::string& content_type, const std::string& body, int& status) {
    status = 0;
    const std::optional<Target> target = parse_target(url);
    if (!target)
        return false;
    HttpClock clock(HttpClock::Verb::post);
    std::optional<Exchange> exchange = open_exchange(*target, L"POST", clock);
    if (!exchange || clock.over())
        return false;
    if (!send(exchange->request.get(), L"Content-Type: " + utf8_to_wide(content_type) + L"\r\n", body, clock))
        return false;
    status = query_status(exchange->request.get());
    return status >= 200 && status < 300;
}

} // namespace quarn
