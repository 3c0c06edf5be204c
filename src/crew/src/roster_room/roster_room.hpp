// The Davezi Devo's parts: one request as read from a connection, the
// routes that answer it, and the page they serve.
#pragma once

#include <string>

namespace quarn::roster_room {

inline constexpr size_t request_cap = 4 * 1024 * 1024;

struct Request {
    std::string buffer;
    // Where the first CR LF CR LF starts, or npos.
    size_t header_end = std::string::npos;
    size_t body_length = 0;

    // Takes the header end and the body length once the header is whole.
    void find_header();
    // True once nothing more is to be read.
    bool complete() const;
    std::string line() const;
    std::string body() const;
    // A header's value, matched in exactly this letter case; empty when absent.
    std::string header(const std::string& name) const;
};

struct Answer {
    std::string bytes;
    // A lock-in or a close: the server stops once this is sent.
    bool stop = false;
};

// The body with a status line of 200 or 400; no caching unless the answer
// says how long it keeps.
std::string reply(int status, const std::string& type, const std::string& body, const char* caching = "no-store");
Answer answer(const Request& request, int port, const std::string& token);

std::string data_document();
// The portrait of the player the path after "/p/" names, as a 24-bit BMP
// laid on the page's image background; empty when there is none.
std::string portrait_bmp(const std::string& path);
std::string bmp(const unsigned char* rgba, int width, int height);

// The one page, with the photo address and the token of this run.
std::string page_text(const std::string& token);

// The secret of the server's current run: the page's address carries it,
// and the page sends it with every request for the crews.
const std::string& token();
// True when the request line's target carries "t=" with the run's token.
bool has_token(const std::string& request_line, const std::string& token);
// Lock-in bodies nested deeper than a crews document can be are refused
// before they are parsed.
bool too_deep(const std::string& body);

} // namespace quarn::roster_room
