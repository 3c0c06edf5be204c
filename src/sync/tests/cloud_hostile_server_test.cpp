// A sync server that answers badly: each answer ends the pass with its
// result and sentence, and leaves this device's saves, synced copies and
// slot records as they were (only the error is noted in the state file).
#include "cloud_devices.hpp"

#include <sync/cloud_codes.hpp>
#include <sync/bundle.hpp>
#include <sync/cloud_setup.hpp>

namespace sync_test {
namespace {

// One bad answer and how the pass must end. The test installs the answer itself, since
// expect_nothing_written doesn't read it; it is null where the address is at fault or the answer
// is already in place.
struct Hostile {
    const char* what;
    std::function<std::optional<CloudReply>(const CloudCall&)> answer;
    Result result;
    std::string message;
};

// Answers only requests for the revision. Returning nullopt leaves the others to the test server's
// normal handling.
std::optional<CloudReply> on_rev(const CloudCall& call, const std::string& body, int status = 200) {
    if (call.path.ends_with("/rev"))
        return CloudReply{status, body};
    return std::nullopt;
}

// Answers the download of the sealed copy.
std::function<std::optional<CloudReply>(const CloudCall&)> on_blob(const CloudReply& reply) {
    // The reply is captured by value because the returned function outlives the argument.
    return [reply](const CloudCall& call) -> std::optional<CloudReply> {
        if (call.method == "GET" && !call.path.ends_with("/rev"))
            return reply;
        return std::nullopt;
    };
}

class HostileServer : public CloudDevices {
protected:
    // B syncs a code whose slot 1 holds A's saves, or an empty slot.
    void SetUp() override {
        CloudDevices::SetUp();
        code_ = a_turns_on().code;
        // B's pak has marker 9 and A's has 1, so the two differ and a copy of A's saves taken by
        // mistake would show in the comparison.
        saves('b', 9);
    }

    // The pass ends as the case says, and nothing of B's changed but the
    // error noted in the state file.
    void expect_nothing_written(const Hostile& hostile, const std::string& base) {
        // Taken before the pass and by content, so an added, removed or altered file shows up,
        // while one rewritten with the same bytes doesn't.
        std::map<std::string, Bytes> before = files_below(config('b'));
        State b = state('b');
        const Outcome outcome = sync_once(env('b'), http_, base, b, hooks('b'), true, false);
        EXPECT_EQ(outcome.result, hostile.result) << hostile.what;
        EXPECT_EQ(outcome.message, hostile.message) << hostile.what;
        EXPECT_EQ(outcome.taken, 0) << hostile.what;
        std::map<std::string, Bytes> after = files_below(config('b'));
        // The pass notes its error in this file, so it leaves both sides of the comparison. The
        // parts of it that must hold are checked from the stored state below.
        before.erase("cloud_sync.json");
        after.erase("cloud_sync.json");
        EXPECT_EQ(after, before) << hostile.what;
        // Read back from disk, because b is only the copy the pass worked on. Revision 0 and an
        // empty fp are what a slot holds before its first sync.
        const State stored = state('b');
        EXPECT_EQ(stored.slots[0].rev, 0u) << hostile.what;
        EXPECT_EQ(stored.slots[0].fp, "") << hostile.what;
        EXPECT_EQ(stored.last_error, hostile.message) << hostile.what;
    }

    std::string code_;
};

TEST_F(HostileServer, AnswersToTheRevisionAndTheDownloadEndThePass) {
    // Once is enough for all the rows: each must leave the slot record unsynced, so the next one
    // starts from the same place.
    syncs_code('b', code_);
    const Keys keys = derive(code_, 1);
    const std::string other_code = new_code();
    const std::string not_a_bundle = [&] {
        // Sealed with B's own key, so it opens properly and the refusal has to come from the
        // bundle reader.
        const Bytes sealed = seal(keys, 1, {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
        return std::string(sealed.begin(), sealed.end());
    }();
    const std::string foreign = [&] {
        // A's real pak under another code's key: the download works and opening it is the step
        // that fails.
        const Bytes sealed = seal(derive(other_code, 1), 1, sync_test::read_file(pak_file('a')));
        return std::string(sealed.begin(), sealed.end());
    }();
    // A bad revision or an oversized body counts as offline, while a copy that arrived but can't
    // be used counts as failed. The revision past 64 bits is 2 to the power of 70, and it must be
    // refused, not cut down to a number that fits.
    const std::vector<Hostile> cases{
        {"500", [](const CloudCall& call) { return on_rev(call, "", 500); }, Result::offline,
         "The sync server answered 500"},
        {"a text revision", [](const CloudCall& call) { return on_rev(call, R"({"rev": "abc"})"); }, Result::offline,
         "The sync server answered 200"},
        {"a negative revision", [](const CloudCall& call) { return on_rev(call, R"({"rev": -1})"); }, Result::offline,
         "The sync server answered 200"},
        {"a revision past 64 bits",
         [](const CloudCall& call) { return on_rev(call, R"({"rev": 1180591620717411303424})"); }, Result::offline,
         "The sync server answered 200"},
        {"JSON of another shape", [](const CloudCall& call) { return on_rev(call, R"([{"rev": 1}])"); },
         Result::offline, "The sync server answered 200"},
        {"not JSON", [](const CloudCall& call) { return on_rev(call, "rev=1"); }, Result::offline,
         "The sync server answered 200"},
        {"a 50 MB body", on_blob({200, "", 50u * 1024u * 1024u}), Result::offline,
         "The sync server didn't send the saves (200)"},
        {"a blob sealed under another code", on_blob({200, foreign}), Result::failed,
         "The saves in the cloud can't be read with this code."},
        {"a bundle the reader refuses", on_blob({200, not_a_bundle}), Result::failed,
         "This isn't a Velmor saves file."},
    };
    for (const Hostile& hostile : cases) {
        server_.intercept(hostile.answer);
        expect_nothing_written(hostile, server());
    }
}

TEST_F(HostileServer, AnswersToAnUploadEndThePass) {
    // Nothing has been stored under a new code, so the pass finds an empty slot and goes on to
    // upload.
    syncs_code('b', new_code());
    // Making a bundle notes this device's label and pak in its sync record;
    // that happens before any upload, whatever the server answers.
    ASSERT_TRUE(quarn::savesync::make_bundle(env('b')).ok);
    struct Upload {
        int status;
        Result result;
        std::string message;
    };
    for (const Upload& upload :
         {Upload{500, Result::offline, "The sync server answered 500"},
          Upload{412, Result::offline, "Another device is syncing: trying again soon"},
          Upload{413, Result::failed, "Your saves are too big for Cloud Sync (over 1 MB)."},
          Upload{429, Result::offline, "Lots of saves this hour: Cloud Sync sends yours a bit later"},
          Upload{403, Result::failed,
                 "The sync server turned this code's saves down. Turn Cloud Sync off and on again."}}) {
        // The server's list of calls grows from row to row, so the count of uploads starts from
        // here.
        const size_t calls_before = server_.calls().size();
        const int status = upload.status;
        const std::string what = "upload answered " + std::to_string(status);
        // Only the POST is answered badly, so the pass gets through its revision check and reaches
        // the upload.
        server_.intercept([status](const CloudCall& call) -> std::optional<CloudReply> {
            if (call.method == "POST")
                return CloudReply{status, ""};
            return std::nullopt;
        });
        expect_nothing_written({what.c_str(), nullptr, upload.result, upload.message}, server());
        // Kept in one local so that both iterators below come from the same vector.
        const std::vector<CloudCall> calls = server_.calls();
        const auto posts = std::count_if(calls.begin() + static_cast<std::ptrdiff_t>(calls_before), calls.end(),
                                         [](const CloudCall& call) { return call.method == "POST"; });
        // 412 says the slot changed between the revision check and the upload, so the pass makes
        // one more attempt before it gives up: two POSTs, against one for the other statuses.
        EXPECT_EQ(posts, status == 412 ? 2 : 1) << "one lost race is tried again, " << what;
    }
}

TEST_F(HostileServer, NoAnswerOrAnotherHostsCertificateIsAnUnreachableServer) {
    syncs_code('b', code_);
    const Hostile unreachable{"no answer", nullptr, Result::offline, "The sync server can't be reached"};
    std::string gone_base;
    {
        // The address is noted while the server runs. Leaving the scope destroys it, so the
        // address was real but nothing answers there now.
        CloudSyncTestServer gone;
        gone_base = gone.base();
    }
    expect_nothing_written(unreachable, gone_base);
    CloudSyncTestServer elsewhere(CloudSyncTestServer::Certificate::another_host);
    expect_nothing_written(
        {"a certificate for another host", nullptr, Result::offline, "The sync server can't be reached"},
        elsewhere.base());
    EXPECT_TRUE(elsewhere.calls().empty()) << "no request got past the handshake";
}

TEST_F(HostileServer, APlainAddressElsewhereIsRefusedBeforeAnyRequest) {
    syncs_code('b', code_);
    int requests = 0;
    Http counting;
    counting.get = [&](const std::string&, std::string&, int&) { return ++requests, false; };
    counting.post = [&](const std::string&, const std::string&, int&) { return ++requests, false; };
    counting.get_bearer = [&](const std::string&, const std::string&, std::string&, int&) { return ++requests, false; };
    const std::string plain = "http://sync.elsewhere.test";
    State b = state('b');
    const Outcome outcome = sync_once(env('b'), counting, plain, b, hooks('b'), true, false);
    EXPECT_EQ(outcome.result, Result::failed);
    EXPECT_EQ(outcome.message, insecure_server_message);
    State fresh;
    EXPECT_EQ(join(env('b'), counting, plain, fresh, hooks('b'), code_, 0).message, insecure_server_message);
    const Keys keys = derive(code_, 1);
    int status = 0;
    // The single requests are tried without a pass around them, so the refusal has to hold in each
    // of them too. put and remove return 0, which is no HTTP status.
    EXPECT_FALSE(head(counting, plain, keys).ok);
    EXPECT_TRUE(fetch(counting, plain, keys, status).empty());
    EXPECT_EQ(put(counting, plain, keys, 0, {}), 0);
    EXPECT_EQ(remove(counting, plain, keys), 0);
    EXPECT_EQ(requests, 0);
}

TEST(SyncServerAddress, OnlyHttpsOrThisMachineCarriesTheToken) {
    struct Case {
        const char* address;
        bool allowed;
    };
    for (const Case& c : {Case{"https://sync.example.com", true}, Case{"HTTPS://sync.example.com/base/", true},
                          Case{"http://127.0.0.1:8080", true}, Case{"http://[::1]:8080/", true},
                          Case{"http://localhost", true}, Case{"HTTP://LOCALHOST:9/x", true},
                          Case{"http://sync.example.com", false}, Case{"http://localhost@sync.example.com/", false},
                          Case{"http://127.0.0.1.example.com", false}, Case{"http://10.0.0.1", false},
                          Case{"ftp://localhost", false}, Case{"sync.example.com", false}, Case{"", false}}) {
        EXPECT_EQ(server_allowed(c.address), c.allowed) << c.address;
    }
}

} // namespace
} // namespace sync_test
