/*
 * Picks the reply for a request by the beginning of its first line. A request first has to pass
 * the Host and Origin test, then the token test where its route needs one, and only then reaches
 * the asset, portrait, data or command code. Unknown targets and refused requests get the same
 * "not found" reply. answer wraps all of this, so that a standard exception becomes a 400 reply
 * and a log line.
 */
#include "roster_room.hpp"

#include <crew/crew_store.hpp>
#include <crew/roster_room.hpp>

#include <content/services.hpp>
#include <dideveui/file.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace quarn::roster_room {
namespace {

std::string not_found() { return reply(400, "text/plain", "not found"); }

// The program's own pictures and fonts keep for an hour.
std::string cached(const std::string& type, const std::string& body) { return reply(200, type, body, "max-age=3600"); }

// The text after the route up to the next space.
std::string path_after(const std::string& line, size_t start) {
    // From "GET /a/ui/x.png HTTP/1.1" and a start of 7 this takes "ui/x.png". When no space
    // follows, the count is larger than the text and substr takes the rest.
    return line.substr(start, line.find(' ', start) - start);
}

std::string asset(const std::string& line) {
    const std::string path = path_after(line, 7);
    // Under ui/ any name will do; elsewhere the path must contain ".ttf". A refused path gets the
    // same reply as a file that does not open.
    if (path.find("..") != std::string::npos || path.starts_with("/") ||
        (!path.starts_with("ui/") && path.find(".ttf") == std::string::npos))
        return not_found();
    // Binary mode keeps picture and font bytes unchanged on platforms that translate line ends.
    std::ifstream file(dideveui::file::get_program_path() / "assets" / path, std::ios::binary);
    if (!file)
        return not_found();
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return cached(path.find(".png") != std::string::npos ? "image/png" : "font/ttf", bytes.str());
}

std::string portrait(const std::string& line) {
    const std::string picture = portrait_bmp(path_after(line, 7));
    return picture.empty() ? not_found() : cached("image/bmp", picture);
}

Answer lock_in(const Request& request) {
    const std::string body = request.body();
    // The depth test comes first because crews_lock_in parses the body. Both kinds of refusal end
    // up as a negative number and share one reply.
    const int changed = too_deep(body) ? -1 : crews_lock_in(body);
    if (changed < 0)
        return {reply(400, "application/json", R"({"ok":false})")};
    // Zero changed teams still counts as success and sets the flag; a refused body leaves it
    // alone.
    crews_changed = true;
    // The hook may be unset, in which case no status is posted.
    if (const auto post = content_services().post_status)
        post("Davezi Devo: crews locked in for the next game");
    std::fprintf(stderr, "[roster-room] locked in (%d teams changed)\n", changed);
    return {reply(200, "application/json", R"({"ok":true})"), true};
}

// The server answers the page it served and nothing a page of another site
// asks for: a browser names the site a request comes from (Origin) and the
// address it meant (Host), and either must be this server's own.
bool from_elsewhere(const Request& request, int port) {
    const std::string self = "127.0.0.1:" + std::to_string(port);
    const std::string local = "localhost:" + std::to_string(port);
    const std::string host = request.header("Host");
    const std::string origin = request.header("Origin");
    return (!host.empty() && host != self && host != local) ||
           (!origin.empty() && origin != "http://" + self && origin != "http://" + local);
}

Answer route(const Request& request, int port, const std::string& token) {
    const std::string line = request.line();
    // This comes before the token test and covers the open routes too.
    if (from_elsewhere(request, port))
        return {not_found()};
    // The page, its data and its two commands need the run's token; the
    // fonts, images and portraits are the program's own and open to all.
    const bool page = line.starts_with("GET / ") || line.starts_with("GET /?");
    // The "POST /" prefix takes in unknown commands as well as the two handled below.
    if ((page || line.starts_with("GET /data") || line.starts_with("POST /")) && !has_token(line, token))
        return {not_found()};
    if (page)
        return {reply(200, "text/html; charset=utf-8", page_text(token))};
    if (line.starts_with("GET /a/"))
        return {asset(line)};
    if (line.starts_with("GET /data"))
        return {reply(200, "application/json", data_document())};
    if (line.starts_with("GET /p/"))
        return {portrait(line)};
    if (line.starts_with("POST /lockin"))
        return lock_in(request);
    if (line.starts_with("POST /close"))
        return {reply(200, "application/json", R"({"ok":true})"), true};
    return {not_found()};
}

} // namespace

bool has_token(const std::string& request_line, const std::string& token) {
    const size_t space = request_line.find(' ');
    // The target lies between the first two spaces: "GET /?t=abc HTTP/1.1" gives "/?t=abc".
    const std::string target = request_line.substr(space + 1, request_line.find(' ', space + 1) - space - 1);
    const size_t query = target.find('?');
    // An empty token matches no request, not even one that sends "t=" with nothing after it.
    if (token.empty() || query == std::string::npos)
        return false;
    for (size_t at = query + 1; at < target.size();) {
        const size_t end = std::min(target.find('&', at), target.size());
        // The whole parameter is compared: with the token "abc", neither "t=abcd" nor "xt=abc"
        // matches, while "/?x=1&t=abc" does on the second pass.
        if (target.compare(at, end - at, "t=" + token) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

// A single scan that needs no parser and no recursion. Eight open brackets pass, and the ninth
// ends the scan with true.
bool too_deep(const std::string& body) {
    constexpr int deepest = 8;
    int depth = 0;
    bool in_text = false;
    for (size_t at = 0; at < body.size(); ++at) {
        const char c = body[at];
        if (in_text) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. Brackets inside strings are not counted.
            if (c == '\\')
                ++at;
            else if (c == '"')
                in_text = false;
        } else if (c == '"') {
            in_text = true;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest)
                return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

Answer answer(const Request& request, int port, const std::string& token) {
    try {
        return route(request, port, token);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[roster-room] %s: %s\n", request.line().c_str(), error.what());
        return {reply(400, "text/plain", "error")};
    }
}

} // namespace quarn::roster_room
