/*
 * Builds the sync server's addresses and turns its answers into plain values for the passes and
 * for pairing. The calls that talk to the server check its address before sending, and they report
 * through an HTTP status in which 0 stands for no answer. Reads go through the client's get, while
 * writes post a body that starts with the raw write token.
 */
#include <sync/cloud_http.hpp>

#include "json_text.hpp"

namespace quarn::savesync::cloud {
namespace {

std::string joined(const std::string& server, const std::string& path) {
    if (server.empty() || server.back() == '/')
        return server + path;
    return server + "/" + path;
}

// The token's raw bytes, not hex; a zero byte is kept because the string is built from a range.
std::string token_text(const Keys& keys) { return std::string(keys.token.begin(), keys.token.end()); }

// The client's own return value is dropped: a post that never got an answer leaves the status at
// 0, which callers read as unreachable.
int post_status(const Http& http, const std::string& url, const std::string& body) {
    int status = 0;
    http.post(url, body, status);
    return status;
}

} // namespace

std::string url_of(const std::string& server, const Keys& keys, const std::string& suffix) {
    return joined(server, "v1/" + keys.id + suffix);
}

std::string pair_url(const std::string& server, const std::string& id, const std::string& suffix) {
    return joined(server, "v1/pair/" + id + suffix);
}

// A revision is the server's word about a counter: only an unsigned integer
// within 64 bits counts, so "-1", "3", 2.5 and 2^70 (which the parser keeps
// as a float) are all answers without a revision.
Head head(const Http& http, const std::string& server, const Keys& keys) {
    Head result;
    if (!server_allowed(server))
        return result;
    std::string body;
    // The status stays in the result even on failure, so the caller can tell an unreachable server
    // (0) from one that refused.
    if (!http.get(url_of(server, keys, "/rev"), body, result.status) || result.status != 200)
        return result;
    const Json answer = parse_json(text_bytes(body));
    const Json& rev = member(answer, "rev");
    if (!rev.is_number_unsigned())
        return result;
    result.ok = true;
    result.rev = rev.get<uint64_t>();
    return result;
}

Bytes fetch(const Http& http, const std::string& server, const Keys& keys, int& status) {
    if (!server_allowed(server))
        return {};
    std::string body;
    // Every failure gives an empty blob, an oversized body included, so callers need only test for
    // empty and use the status for the message.
    if (!http.get(url_of(server, keys, ""), body, status) || status != 200 || body.size() > blob_limit)
        return {};
    return text_bytes(body);
}

int put(const Http& http, const std::string& server, const Keys& keys, uint64_t rev, const Bytes& blob) {
    if (!server_allowed(server))
        return 0;
    std::string body = token_text(keys);
    body.append(blob.begin(), blob.end());
    // The revision this device expects on the server goes along as if_match; an answer of 412
    // means another device stored first.
    return post_status(http, url_of(server, keys, "?if_match=" + std::to_string(rev)), body);
}

int remove(const Http& http, const std::string& server, const Keys& keys) {
    if (!server_allowed(server))
        return 0;
    return post_status(http, url_of(server, keys, "/delete"), token_text(keys));
}

std::string reach_message(int status) {
    switch (status) {
    case 503:
        return "This sync server can't pair devices yet. Use the full code instead.";
    case 429:
        return "Too many tries from this connection. Wait a minute, then try again.";
    case 0:
        return "The sync server can't be reached. Check the connection and try again.";
    default:
        return "The sync server answered " + std::to_string(status) + ". Try again in a moment.";
    }
}

} // namespace quarn::savesync::cloud
