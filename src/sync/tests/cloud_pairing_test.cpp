// Pairing by number: the names and blobs every device derives from a
// number (pinned), and a real offer handed from one device to another
// through the sync server, which lets each number work once, for two
// minutes, and stops lookups after repeated wrong numbers.
#include "cloud_devices.hpp"
#include "hex_bytes.hpp"

#include <sync/cloud_codes.hpp>
#include <sync/cloud_pairing.hpp>
#include <sync/cloud_setup.hpp>

#include <deque>

namespace sync_test {
namespace {

// The full code that offers carry here, in its normalized form: 24 upper-case characters without
// separators. The pinned blob has to open to exactly this text, and its lower-case copy further
// down has to be refused.
const std::string code = "7K3M9Q2RTV8W4XZ5HJ6N0PBD";
// Wrong, used, expired and cancelled numbers are all expected to give this same sentence, so the
// tests compare the whole text.
const std::string not_found = "That number didn't work. Check it, or choose Add a Device again on your other device "
                              "for a new one (each number lasts 2 minutes and works once).";

// Another number than the one shown, as a mistyped one would be.
std::string other_than(const std::string& number, int step) {
    // The result lies between 100000 and 999999, so it has six digits without padding. With
    // "042917" and step 1 it is 100000 + 50836 = 150836. Small steps can't land on the number
    // itself, since that takes step * 7919 to be 800000 modulo 900000, and different small steps
    // give different numbers.
    return std::to_string(100000 + (std::stoi(number) + step * 7919) % 900000);
}

TEST(PairingNumbers, TypedNumbersAndTheirDisplay) {
    struct Case {
        const char* typed;
        const char* normalized;
    };
    // Spaces, tabs, newlines and dashes drop out, and then exactly six digits must be left. Five
    // digits, seven digits or a letter give the empty string, which callers can read as "not a
    // number". The leading zero has to survive, so numbers stay text throughout.
    for (const Case& c :
         {Case{"042917", "042917"}, Case{"042 917", "042917"}, Case{"042-917", "042917"}, Case{"\t042917\n", "042917"},
          Case{"04291", ""}, Case{"0429170", ""}, Case{"04a917", ""}, Case{"", ""}})
        EXPECT_EQ(normalize_pair_number(c.typed), c.normalized) << c.typed;
    EXPECT_EQ(group_pair_number("042917"), "042 917");
    // Five digits are no pairing number, so the text comes back ungrouped.
    EXPECT_EQ(group_pair_number("04291"), "04291");
    // These draws are random, so only their shape can be checked: a small value must still be
    // padded to six digits.
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(normalize_pair_number(new_pair_number()).size(), 6u);
}

TEST(PairingNumbers, DrawsPastTheLastFairValueAreDrawnAgain) {
    struct Case {
        std::vector<uint32_t> draws;
        const char* number;
    };
    // A number is the draw modulo 1000000. 32 bits hold 4294 full rounds of a million, so
    // 4293999999 is the last fair draw and gives 999999. The 967296 values from 4294000000 up
    // would make low numbers more likely, so they are skipped: the second case drops one and turns
    // 5 into "000005", the third drops two and turns 1000042 into "000042".
    for (const Case& c : {Case{{4293999999u}, "999999"}, Case{{4294000000u, 5u}, "000005"},
                          Case{{4294967295u, 4294000001u, 1000042u}, "000042"}}) {
        std::deque<uint32_t> draws(c.draws.begin(), c.draws.end());
        EXPECT_EQ(pair_number_from([&draws] {
                      const uint32_t value = draws.front();
                      draws.pop_front();
                      return value;
                  }),
                  c.number);
        // An empty queue shows that each listed draw was used, so no value was accepted too early.
        EXPECT_TRUE(draws.empty());
    }
}

TEST(PairingBlobs, EveryDeviceDerivesTheSameOfferAndOpensIt) {
    // The id is what the server files an offer under, so two devices that derive it differently
    // would never meet. Pinning it and the proof makes a change of the derivation show up here.
    const PairKeys keys = pair_keys("042917");
    EXPECT_EQ(keys.id, "43ca20210e3fcbed2aaad5d7232a1e339c0d7d31034036bd1b7b6a9996621416");
    EXPECT_EQ(keys.proof_hex(), "471787ab4832f005ac39e7334d8f39b0d5692625c9da8357f46f4542f0c12306");

    // A fixed blob of 85 bytes, not one made by seal_pairing: if sealing and opening changed
    // together, a round trip would still pass while devices with the earlier format could no
    // longer be read.
    const Bytes blob = from_hex("515a5031101112131415161718191a1b1c1d1e1f404142434445464748494a4b4c4d4e4f505152535455"
                                "5657abbaca43f479707c8aafd0468f34e3ff7cd20a6dee90bdbb523464dca5cc006c854b8b588af910"
                                "5d09");
    std::string found = "unchanged";
    int slot = 0;
    ASSERT_TRUE(open_pairing("042917", blob, found, slot));
    EXPECT_EQ(found, code);
    EXPECT_EQ(slot, 3);

    // The successful call above overwrote found, so it is set again to show that a failed one
    // leaves it alone.
    found = "unchanged";
    EXPECT_FALSE(open_pairing("042918", blob, found, slot));
    EXPECT_EQ(found, "unchanged");
    // One byte short and one byte long: only the exact length of 85 may open.
    for (size_t size : {84u, 86u}) {
        Bytes resized = blob;
        resized.resize(size);
        EXPECT_FALSE(open_pairing("042917", resized, found, slot)) << size;
    }
    // A single flipped bit must be noticed wherever it falls; the offsets run from the first byte
    // to the last, 84.
    for (size_t at : {0u, 4u, 20u, 44u, 60u, 84u}) {
        Bytes changed = blob;
        changed[at] ^= 0x20;
        EXPECT_FALSE(open_pairing("042917", changed, found, slot)) << at;
    }
}

TEST(PairingBlobs, OnlyANormalizedCodeAndSlotOpen) {
    struct Case {
        std::string code;
        int slot;
        bool opens;
        int opened_slot;
    };
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    // Slots run from 1 to 3, and a number outside them opens as 1, as 0 and 5 do here. The
    // lower-case code is refused and slot keeps its 0.
    for (const Case& c :
         {Case{code, 2, true, 2}, Case{code, 0, true, 1}, Case{code, 5, true, 1}, Case{lower, 1, false, 0}}) {
        const Bytes blob = seal_pairing("314159", c.code, c.slot);
        // The lower-case code seals to a blob of full size too, so it is the opening side that
        // turns it down.
        EXPECT_EQ(blob.size(), 85u);
        std::string found;
        int slot = 0;
        EXPECT_EQ(open_pairing("314159", blob, found, slot), c.opens) << c.code << " " << c.slot;
        EXPECT_EQ(slot, c.opened_slot);
    }
}

// Each test starts with device A's offer live on the test server, and claims it with the number
// alone, as a second device would.
class Pairing : public CloudDevices {
protected:
    // A turns Cloud Sync on and offers its code.
    void SetUp() override {
        // GoogleTest calls only the overriding SetUp, so the base one has to be called from here,
        // before a device is used.
        CloudDevices::SetUp();
        a_ = a_turns_on();
        offer_ = offer_pairing(http_, server(), a_.code, a_.slot, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // offer that wasn't accepted.
        ASSERT_TRUE(offer_.accepted) << offer_.message;
    }

    Claimed claim(const std::string& typed) { return claim_pairing(http_, server(), typed); }

    State a_;
    Offer offer_;
};

TEST_F(Pairing, ANewDeviceClaimsTheNumberAndJoinsOnce) {
    bool live = false;
    // The return value and live say different things: the first that the server answered the
    // question, the second that the offer is still there. After the claim below, the call still
    // returns true while live turns false.
    EXPECT_TRUE(pairing_live(http_, server(), offer_, live));
    EXPECT_TRUE(live);

    // Claiming, offering again and cancelling all run under the capture, since none of them may
    // write a number or the code to the log.
    testing::internal::CaptureStderr();
    const Claimed claimed = claim(group_pair_number(offer_.number));
    const Offer another = offer_pairing(http_, server(), a_.code, a_.slot, &offer_);
    cancel_pairing(http_, server(), another);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged.find(offer_.number), std::string::npos) << logged;
    EXPECT_EQ(logged.find(another.number), std::string::npos) << logged;
    EXPECT_EQ(logged.find(a_.code), std::string::npos) << logged;
    // This line proves that the capture caught the log; without it, the checks for absent text
    // would also pass on an empty one.
    EXPECT_NE(logged.find("[cloud] pairing lookup: 200"), std::string::npos) << logged;
    ASSERT_TRUE(claimed.ok) << claimed.message;
    EXPECT_EQ(claimed.status, 200);
    EXPECT_EQ(claimed.code, a_.code);
    EXPECT_EQ(claimed.slot, a_.slot);
    State b = state('b');
    // B gets the code and slot from the claim and not from a_, so the join works only if the offer
    // carried both across.
    const Outcome joined = join(env('b'), http_, server(), b, hooks('b'), claimed.code, claimed.slot);
    EXPECT_EQ(joined.result, Result::pulled) << joined.message;
    EXPECT_EQ(sync_test::read_file(pak_file('b')), sync_test::read_file(pak_file('a')));

    EXPECT_TRUE(pairing_live(http_, server(), offer_, live));
    EXPECT_FALSE(live) << "the server no longer holds a claimed offer";
    const Claimed again = claim(offer_.number);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.status, 404);
    EXPECT_EQ(again.message, not_found);
    EXPECT_EQ(again.code, "");
}

TEST_F(Pairing, AnOfferEndsAfterTwoMinutesOrWhenCancelled) {
    // The server's clock moves one second past the two minutes, so the test needn't wait.
    server_.advance(std::chrono::seconds(121));
    EXPECT_EQ(claim(offer_.number).message, not_found);

    // Passing the earlier offer makes this a renewal: the token stays, the number and its id are
    // new, and the request names the old id in "replaces".
    const Offer renewed = offer_pairing(http_, server(), a_.code, a_.slot, &offer_);
    ASSERT_TRUE(renewed.accepted);
    EXPECT_EQ(renewed.token, offer_.token) << "a renewed offer keeps its token";
    EXPECT_NE(renewed.number, offer_.number);
    EXPECT_EQ(server_.calls().back().target, "/v1/pair/" + renewed.id + "?replaces=" + offer_.id);
    cancel_pairing(http_, server(), renewed);
    EXPECT_EQ(claim(renewed.number).message, not_found);
}

TEST_F(Pairing, RepeatedWrongNumbersStopTheLookups) {
    // Each wrong number up to the limit still gets the ordinary answer; the limit shows only on
    // the lookup after them.
    for (int wrong = 1; wrong <= CloudSyncTestServer::failed_lookup_limit; ++wrong)
        EXPECT_EQ(claim(other_than(offer_.number, wrong)).message, not_found) << wrong;
    // Even the right number is refused now, so a lucky guess past the limit gains nothing.
    const Claimed stopped = claim(offer_.number);
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.status, 429);
    EXPECT_EQ(stopped.message, "Too many tries from this connection. Wait a minute, then try again.");
}

TEST_F(Pairing, TakenNumbersAreReplacedAndOtherAnswersReadAsSentences) {
    // The interceptor holds this counter by reference, so setting it again further down arms the
    // same interceptor once more. It counts down on each POST and refuses while it was above zero.
    int refusals = 1;
    server_.intercept([&refusals](const CloudCall& call) -> std::optional<CloudReply> {
        if (call.method == "POST" && refusals-- > 0)
            return CloudReply{409, ""};
        return std::nullopt;
    });
    const Offer second = offer_pairing(http_, server(), a_.code, a_.slot, nullptr);
    EXPECT_TRUE(second.accepted);
    EXPECT_EQ(second.status, 201);
    // Number and id have to change together after a refusal; a new id with the old number on
    // screen would send the other device to the wrong place.
    EXPECT_EQ(pair_keys(second.number).id, second.id);
    EXPECT_EQ(claim(second.number).code, a_.code) << "the second number is the one offered";

    // Four refusals in a row are enough for the offer to give up and report a busy server, so it
    // doesn't retry without end.
    refusals = 4;
    const Offer busy = offer_pairing(http_, server(), a_.code, a_.slot, nullptr);
    EXPECT_FALSE(busy.accepted);
    EXPECT_EQ(busy.message, "The sync server is busy. Try again in a moment.");

    server_.intercept([](const CloudCall&) { return std::optional<CloudReply>(CloudReply{503, ""}); });
    EXPECT_EQ(claim(offer_.number).message, "This sync server can't pair devices yet. Use the full code instead.");
    EXPECT_EQ(offer_pairing(http_, server(), a_.code, 1, nullptr).message,
              "This sync server can't pair devices yet. Use the full code instead.");
    // The interceptor still answers 503, yet the message is about the typed text, so a malformed
    // number is turned down before a server answer can count.
    EXPECT_EQ(claim("12345").message, "Type the 6-digit number your other device shows.");
}

} // namespace
} // namespace sync_test
