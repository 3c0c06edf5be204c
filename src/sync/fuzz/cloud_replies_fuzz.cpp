// Fuzz target for what a sync server sends back, with the libFuzzer entry
// point. The first byte picks the reader: the revision answer, the pairing
// status answer, or a sealed copy opened under one code's slot 2 keys; the
// rest is the answer. A revision is only ever read from an unsigned
// integer, and a copy either opens whole or gives nothing of its plaintext.
#include <velmor_test/fuzz_require.hpp>

#include <sync/cloud_codes.hpp>
#include <sync/cloud_pairing.hpp>

using velmor_test::fuzz_require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarn::savesync;
    using namespace quarn::savesync::cloud;
    if (size == 0)
        return 0;
    static const Keys keys = derive("7K3M9Q2RTV8W4XZ5HJ6N0PBD", 2);
    const std::string answer(data + 1, data + size);
    Http http;
    http.get = [&answer](const std::string&, std::string& body, int& status) {
        body = answer;
        status = 200;
        return true;
    };
    http.get_bearer = [&answer](const std::string&, const std::string&, std::string& body, int& status) {
        body = answer;
        status = 200;
        return true;
    };
    const std::string server = "https://sync.test";
    switch (data[0] % 3) {
    case 0: {
        const Head head_answer = head(http, server, keys);
        fuzz_require(head_answer.status == 200);
        fuzz_require(head_answer.ok || head_answer.rev == 0);
        break;
    }
    case 1: {
        Offer offer;
        offer.accepted = true;
        bool live = true;
        fuzz_require(pairing_live(http, server, offer, live) || !live);
        break;
    }
    default: {
        const Opened opened = open(keys, Bytes(answer.begin(), answer.end()));
        fuzz_require(opened.ok ? opened.error.empty() && opened.bundle.size() + 52 == answer.size()
                               : !opened.error.empty() && opened.bundle.empty());
        break;
    }
    }
    return 0;
}
