/*
 * Decides when the bytes gathered in a buffer make up a whole HTTP request, cuts the first line,
 * headers and body out of them, and builds the reply text. find_header has to run on the received
 * bytes before complete is asked, because it sets the header_end and body_length that complete
 * relies on. The body and header lookups use header_end too, while line needs only the buffer.
 */
#include "roster_room.hpp"

#include <cctype>
#include <cstdlib>

namespace quarn::roster_room {
namespace {

// The decimal number after the colon; a negative one counts as 0.
size_t length_after(const std::string& buffer, size_t colon) {
    size_t at = colon + 1;
    while (at < buffer.size() && std::isspace(static_cast<unsigned char>(buffer[at])))
        ++at;
    if (at < buffer.size() && buffer[at] == '-')
        return 0;
    size_t length = 0;
    for (; at < buffer.size() && std::isdigit(static_cast<unsigned char>(buffer[at])); ++at) {
        length = length * 10 + static_cast<size_t>(buffer[at] - '0');
        // Stopping at the cap keeps the product from overflowing, however many digits follow.
        if (length >= request_cap)
            return request_cap;
    }
    return length;
}

// The caller must make sure that at least name.size() characters follow at; header does so with
// its length test.
bool same_letters(const std::string& text, size_t at, const std::string& name) {
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

void Request::find_header() {
    // Once the blank line has been found, later calls change nothing, so the length is read once.
    if (header_end != std::string::npos)
        return;
    header_end = buffer.find("\r\n\r\n");
    if (header_end == std::string::npos || buffer.size() < 15)
        return;
    // Only these two spellings of the header name count.
    size_t at = buffer.find("Content-Length:");
    if (at == std::string::npos)
        at = buffer.find("content-length:");
    // A match beyond header_end is body text and is ignored. The name is 14 characters long, so at
    // + 14 is its colon.
    if (at != std::string::npos && at < header_end)
        body_length = length_after(buffer, at + 14);
}

bool Request::complete() const {
    // A full buffer counts as complete even when the blank line or part of the body has not
    // arrived.
    if (buffer.size() >= request_cap)
        return true;
    // The 4 is the blank line itself: with header_end at 100 and a length of 20, the request is
    // whole at 124 bytes.
    return header_end != std::string::npos && buffer.size() >= header_end + 4 + body_length;
}

std::string Request::line() const { return buffer.substr(0, buffer.find("\r\n")); }

std::string Request::body() const {
    return header_end == std::string::npos ? std::string() : buffer.substr(header_end + 4);
}

std::string Request::header(const std::string& name) const {
    const size_t end = header_end == std::string::npos ? buffer.size() : header_end;
    for (size_t start = buffer.find("\r\n"); start != std::string::npos && start < end;) {
        start += 2;
        const size_t stop = std::min(buffer.find("\r\n", start), end);
        // The colon must directly follow the name, so "Host" does not match "Hostname: x". The
        // length test comes first because the other two index the buffer.
        if (stop - start > name.size() && buffer[start + name.size()] == ':' && same_letters(buffer, start, name)) {
            size_t value = start + name.size() + 1;
            while (value < stop && buffer[value] == ' ')
                ++value;
            return buffer.substr(value, stop - value);
        }
        start = stop;
    }
    return {};
}

std::string reply(int status, const std::string& type, const std::string& body, const char* caching) {
    return std::string("HTTP/1.1 ") + (status == 200 ? "200 OK" : "400 Bad Request") + "\r\nContent-Type: " + type +
           "\r\nCache-Control: " + caching + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace quarn::roster_room
