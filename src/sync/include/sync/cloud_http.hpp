// The client side of the Cloud Sync protocol, version 1: the requests for a
// slot's revision and sealed blob, uploads and deletions with the write
// token, and how a pairing request's failure reads to people. Every request
// goes through the callbacks the app lends; nothing here retries, waits or
// writes state.
#pragma once

#include <sync/cloud_codes.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace quarn::savesync::cloud {

// The largest answer or upload of the protocol: a sealed bundle of at most
// 1,048,524 bytes and its 52 bytes of sealing.
inline constexpr size_t blob_limit = 1048576;

struct Http {
    // True only for status 200, and only then is the body filled; the status
    // is set whenever an answer came (callers start it at 0).
    std::function<bool(const std::string& url, std::string& body, int& status)> get;
    // The body goes unchanged as "application/octet-stream"; the status is 0
    // when no answer came.
    std::function<bool(const std::string& url, const std::string& body, int& status)> post;
    // A GET with "Authorization: Bearer " and the credential.
    std::function<bool(const std::string& url, const std::string& credential, std::string& body, int& status)>
        get_bearer;
};

struct Head {
    bool ok = false;
    int status = 0;
    // 0: the slot is empty.
    uint64_t rev = 0;
};

// A write token must not cross a network in the clear: the server's address
// is HTTPS, or plain HTTP to this machine (127.0.0.1, ::1 or localhost).
bool server_allowed(const std::string& server);
inline constexpr const char* insecure_server_message =
    "Cloud Sync only talks to a sync server whose address starts with https://.";

std::string url_of(const std::string& server, const Keys& keys, const std::string& suffix);
std::string pair_url(const std::string& server, const std::string& id, const std::string& suffix);

// Each refuses a server that `server_allowed` turns down as if no answer
// came, without a request.
Head head(const Http& http, const std::string& server, const Keys& keys);
// Empty on any failure, an empty body with status 200 included.
Bytes fetch(const Http& http, const std::string& server, const Keys& keys, int& status);
// Names `rev` as the revision the upload replaces; the status, 0 for none.
int put(const Http& http, const std::string& server, const Keys& keys, uint64_t rev, const Bytes& blob);
int remove(const Http& http, const std::string& server, const Keys& keys);

// The user's sentence for a pairing request that failed with this status.
std::string reach_message(int status);

} // namespace quarn::savesync::cloud
