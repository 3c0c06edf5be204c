// Pairing by number: a device that syncs hands its code and slot to a new
// device through the sync server. The server only sees names and proofs
// derived from a six-digit number and the code sealed under a key that
// only that number opens; an offer is therefore only as safe as the
// server's limits on lookups, and lasts two minutes and one claim.
#pragma once

#include <sync/cloud_http.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace quarn::savesync::cloud {

struct PairKeys {
    std::string id;
    std::array<uint8_t, 32> proof{};

    std::string proof_hex() const;
};

struct Offer {
    bool accepted = false;
    int status = 0;
    std::string number;
    std::string id;
    // The offer's own secret, kept when it is renewed.
    std::array<uint8_t, 32> token{};
    std::string message;
};

struct Claimed {
    bool ok = false;
    int status = 0;
    std::string code;
    int slot = 1;
    std::string message;
};

inline constexpr size_t pairing_blob_size = 85;

std::string new_pair_number();
// The drawing behind it: draws again past 4,293,999,999, so that every
// remainder is equally likely.
std::string pair_number_from(const std::function<uint32_t()>& draw);
std::string normalize_pair_number(const std::string& typed);
std::string group_pair_number(const std::string& text);
PairKeys pair_keys(const std::string& number);
Bytes seal_pairing(const std::string& number, const std::string& code, int slot);
// The outs are written only on success.
bool open_pairing(const std::string& number, const Bytes& blob, std::string& code, int& slot);

Offer offer_pairing(const Http& http, const std::string& server, const std::string& code, int slot,
                    const Offer* previous);
// True when an answer was read; `live` false then means the server no
// longer holds the offer.
bool pairing_live(const Http& http, const std::string& server, const Offer& offer, bool& live);
void cancel_pairing(const Http& http, const std::string& server, const Offer& offer);
Claimed claim_pairing(const Http& http, const std::string& server, const std::string& typed);

} // namespace quarn::savesync::cloud
