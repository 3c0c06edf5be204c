/*
 * Runs the pairing conversation with the server from both ends. The offering device posts a sealed
 * code under a fresh number, may ask whether that offer is still live, and may cancel it; the
 * token in the offer ties these requests together. The claiming device turns the typed number into
 * an identifier and a proof, fetches the blob and opens it locally, so the number itself is never
 * sent. Failures come back as sentences for the user, not as exceptions from the server's answers.
 */
#include <sync/cloud_pairing.hpp>
#include <sync/quarnsha.hpp>

#include "cloud_random.hpp"
#include "json_text.hpp"

#include <cstdio>

namespace quarn::savesync::cloud {
namespace {

constexpr int number_tries = 4;

std::string text_of(const std::array<uint8_t, 32>& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace

// A number the server already holds (409) is replaced silently, at most
// four numbers per offer. Neither the number nor the code reaches the log.
Offer offer_pairing(const Http& http, const std::string& server, const std::string& code, int slot,
                    const Offer* previous) {
    Offer offer;
    // A renewed offer keeps the earlier token, so the server can match the replacement to the
    // offer it replaces.
    if (previous != nullptr)
        offer.token = previous->token;
    else
        random_bytes(offer.token.data(), offer.token.size());
    if (!server_allowed(server)) {
        offer.message = reach_message(0);
        return offer;
    }
    for (int attempt = 0; attempt < number_tries; ++attempt) {
        offer.number = new_pair_number();
        // Drawing the number already on screen would look like no change, so it is skipped; the
        // skip still uses up one of the tries.
        if (previous != nullptr && offer.number == previous->number)
            continue;
        const PairKeys keys = pair_keys(offer.number);
        offer.id = keys.id;
        // Identifier, proof and sealed blob all depend on the number, so each try makes them anew.
        const Bytes blob = seal_pairing(offer.number, code, slot);
        // The body is 32 bytes of token, 32 bytes of proof, then the blob, with no separators: the
        // fixed lengths alone mark the borders.
        std::string body = text_of(offer.token) + text_of(keys.proof);
        body.append(blob.begin(), blob.end());
        std::string url = pair_url(server, offer.id, "");
        // Only an offer the server accepted can be replaced; one that failed was never stored
        // under its identifier.
        if (previous != nullptr && previous->accepted && !previous->id.empty())
            url += "?replaces=" + previous->id;
        // Cleared because an earlier try may have left 409 here, and a post without an answer must
        // not be taken for another collision.
        offer.status = 0;
        http.post(url, body, offer.status);
        if (offer.status == 409)
            continue;
        offer.accepted = offer.status == 200 || offer.status == 201;
        if (!offer.accepted)
            offer.message = reach_message(offer.status);
        std::fprintf(stderr, "[cloud] pairing number %s (slot %d)\n", offer.accepted ? "made" : "not made", slot);
        return offer;
    }
    // Reached when no try got past a collision or a repeated number; the offer still carries the
    // last number, so callers go by `accepted`.
    offer.accepted = false;
    offer.message = "The sync server is busy. Try again in a moment.";
    return offer;
}

// The return value says whether the server gave a usable answer, and `live` counts only then. An
// answer such as {"live": 1} is not a boolean and returns false, so a network failure is not
// mistaken for an expired offer.
bool pairing_live(const Http& http, const std::string& server, const Offer& offer, bool& live) {
    live = false;
    if (!http.get_bearer || !offer.accepted || !server_allowed(server))
        return false;
    std::string body;
    int status = 0;
    if (!http.get_bearer(pair_url(server, offer.id, "/status"), quarnsha::hex(offer.token.data(), offer.token.size()),
                         body, status) ||
        status != 200)
        return false;
    const Json answer = parse_json(text_bytes(body));
    const Json& held = member(answer, "live");
    if (!held.is_boolean())
        return false;
    live = held.get<bool>();
    return true;
}

void cancel_pairing(const Http& http, const std::string& server, const Offer& offer) {
    if (!offer.accepted || offer.id.empty() || !server_allowed(server))
        return;
    int status = 0;
    // Nothing waits on the outcome: the status is only logged.
    http.post(pair_url(server, offer.id, "/cancel"), text_of(offer.token), status);
    std::fprintf(stderr, "[cloud] pairing number cancelled (%d)\n", status);
}

Claimed claim_pairing(const Http& http, const std::string& server, const std::string& typed) {
    Claimed claimed;
    const std::string number = normalize_pair_number(typed);
    if (number.empty()) {
        claimed.message = "Type the 6-digit number your other device shows.";
        return claimed;
    }
    if (!http.get_bearer || !server_allowed(server)) {
        claimed.message = reach_message(0);
        return claimed;
    }
    const PairKeys keys = pair_keys(number);
    std::string body;
    // The call's return value is not needed, since the status decides what follows.
    http.get_bearer(pair_url(server, keys.id, ""), keys.proof_hex(), body, claimed.status);
    std::fprintf(stderr, "[cloud] pairing lookup: %d\n", claimed.status);
    if (claimed.status == 200) {
        // A 200 is not yet success: the blob must also open with the typed number and hold a
        // well-formed code.
        claimed.ok = open_pairing(number, text_bytes(body), claimed.code, claimed.slot);
        if (!claimed.ok)
            claimed.message = "That number didn't work. Choose Add a Device again on your other device for a new one.";
        return claimed;
    }
    if (claimed.status == 404) {
        claimed.message = "That number didn't work. Check it, or choose Add a Device again on your other device "
                          "for a new one (each number lasts 2 minutes and works once).";
        return claimed;
    }
    claimed.message = reach_message(claimed.status);
    return claimed;
}

} // namespace quarn::savesync::cloud
