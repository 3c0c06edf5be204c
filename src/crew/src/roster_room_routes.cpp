/*
 * Answers requests for the page, its data, asset files, portraits and the two POST commands by
 * comparing the start of the request line. Host and Origin are checked ahead of every route, and
 * whatever matches no route gets the "not found" reply. Only the lock-in changes the crew store;
 * on success it also sets crews_changed, which is shared beyond these functions. Standard
 * exceptions from any route are caught in answer, logged and turned into a 400 reply.
 */
#include "roster_room.hpp"

#include <crew/crew_store.hpp>
#include <crew/roster_room.hpp>

#include <content/services.hpp>
#include <dideveui/file.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace quarn::roster_room {
namespace {

std::string not_found() { return reply(400, "text/plain", "not found"); }

// The length is taken from the string's size and the body appended as a string, so zero bytes
// inside a picture or font neither end the reply nor upset its length.
std::string cached(const std::string& type, const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nCache-Control: max-age=3600\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The text after the route up to the next space.
std::string path_after(const std::string& line, size_t start) {
    // The second argument of substr is a count, not an end, hence the subtraction: a space at 15
    // and a start of 7 give eight characters.
    return line.substr(start, line.find(' ', start) - start);
}

std::string asset(const std::string& line) {
    const std::string path = path_after(line, 7);
    // A path holding ".." or starting with a slash is refused before it is joined to the assets
    // directory; joining an absolute path would replace that directory altogether.
    if (path.find("..") != std::string::npos || path.starts_with("/") ||
        (!path.starts_with("ui/") && path.find(".ttf") == std::string::npos))
        return not_found();
    std::ifstream file(dideveui::file::get_program_path() / "assets" / path, std::ios::binary);
    if (!file)
        return not_found();
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // The type follows from the name alone: whatever lacks ".png" is sent as a font, including
    // other files under ui/.
    return cached(path.find(".png") != std::string::npos ? "image/png" : "font/ttf", bytes.str());
}

std::string portrait(const std::string& line) {
    const std::string picture = portrait_bmp(line);
    return picture.empty() ? not_found() : cached("image/bmp", picture);
}

Answer lock_in(const Request& request) {
    const int changed = crews_lock_in(request.body());
    // Only a negative result is a refusal, and it returns before the flag, the status post and the
    // log line. Zero teams changed is answered as a success.
    if (changed < 0)
        return {reply(400, "application/json", R"({"ok":false})")};
    crews_changed = true;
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

Answer route(const Request& request, int port) {
    const std::string line = request.line();
    if (from_elsewhere(request, port))
        return {not_found()};
    // The space after the slash belongs to the match, so only the bare address gets the page; "GET
    // /?x" falls through to "not found".
    if (line.starts_with("GET / "))
        return {reply(200, "text/html; charset=utf-8", page_text())};
    if (line.starts_with("GET /a/"))
        return {asset(line)};
    // As a prefix match, this also accepts "/data" with a query behind it.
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

Answer answer(const Request& request, int port) {
    try {
        return route(request, port);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[roster-room] %s: %s\n", request.line().c_str(), error.what());
        return {reply(400, "text/plain", "error")};
    }
}

} // namespace quarn::roster_room
