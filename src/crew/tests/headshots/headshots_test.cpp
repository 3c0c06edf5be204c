// Player headshots against a loopback image service: what gets cached, what
// the UI is handed, which requests go first and which never go out.
#include "crew_fakes.hpp"
#include "crew_fixture.hpp"
#include "image_queue_fake.hpp"
#include "image_server.hpp"

#include "faces.hpp"
#include "faces_preload.hpp"
#include "flow_state.hpp"

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using content_test::read_text;
using content_test::write_text;
using nlohmann::json;
using quarn::crew::faces;

namespace {

// Makes a picture of one colour, with green and blue at 40. Tests choose the red value so that
// they can tell a photo from the portrait after decoding.
std::string jpeg(int width, int height, uint8_t red) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 40);
    // Steps of three touch only the first byte of each pixel, its red.
    for (size_t at = 0; at < pixels.size(); at += 3)
        pixels[at] = red;
    std::string out;
    // The writer hands over the file in pieces, so each call appends. The lambda captures nothing,
    // because it has to convert to a plain function pointer, and gets the string through the
    // context pointer.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
    };
    stbi_write_jpg_to_func(append, &out, width, height, 3, pixels.data(), 90);
    return out;
}

// Gives the offset of the 0xFF byte of the first such marker, or npos. The bound at + 1 keeps the
// pair inside the string, also when it is empty.
size_t marker(const std::string& bytes, uint8_t code) {
    for (size_t at = 0; at + 1 < bytes.size(); ++at) {
        if (static_cast<uint8_t>(bytes[at]) == 0xFF && static_cast<uint8_t>(bytes[at + 1]) == code)
            return at;
    }
    return std::string::npos;
}

// The frame header's height and width say 40,000 each.
std::string huge_header() {
    std::string bytes = jpeg(96, 70, 200);
    const size_t frame = marker(bytes, 0xC0);
    // From the marker, two bytes of marker, two of length and one of precision come before the
    // height at 5 and the width at 7. Both are stored high byte first: 0x9C40 is 156 * 256 + 64 =
    // 40,000.
    for (size_t field : {frame + 5, frame + 7}) {
        bytes[field] = static_cast<char>(0x9C);
        bytes[field + 1] = static_cast<char>(0x40);
    }
    return bytes;
}

// The scan's first component takes its AC codes from a table the file
// never defines.
std::string undefined_table() {
    std::string bytes = jpeg(96, 70, 200);
    // Offset 6 follows the marker, the length, the component count and the first component's id.
    // Its high half picks the DC table and its low half the AC table, so 0x02 means DC table 0 and
    // AC table 2.
    bytes[marker(bytes, 0xDA) + 6] = static_cast<char>(0x02);
    return bytes;
}

// Everything up to the scan: the picture's size is known, its pixels never
// come.
std::string truncated() {
    const std::string bytes = jpeg(96, 70, 200);
    return bytes.substr(0, marker(bytes, 0xDA));
}

// The face state lives for the whole run, and the constructor clears only part of it: face_state
// keeps what became of every id. Tests therefore use ids of their own, since one that another test
// had already fetched would not be requested again.
class Headshots : public crew_test::CrewTest {
protected:
    Headshots() {
        // The pack's file is what allows photos, and the headshots file names the service to ask.
        // Cached file answers are dropped after the first is written, so that its presence is
        // noticed.
        write_text(resources() / "packs" / "quarn2026" / "pack.json", "{}");
        forget_cached_files();
        write_text(rosters() / "headshots", server.base() + "\n");
        quarn::crew::Faces& state = faces();
        // Workers of an earlier test share this state, so the lists are cleared under the lock.
        std::lock_guard lock(state.faces_lock);
        state.ready.clear();
        state.missing.clear();
        crew_test::forget_queued_images();
    }
    ~Headshots() override {
        // The workers outlive the test: they must be done with its folder.
        EXPECT_TRUE(velmor_test::wait_until([this] { return finished(used_); }));
        // A finished id doesn't prove that the server is done with its connection, so both waits
        // come before the members are destroyed.
        EXPECT_TRUE(server.wait_until_idle());
        crew_test::franchises.clear();
        crew_test::pack_id.clear();
    }

    // An id without a state counts as finished, which covers ids that were refused or never asked
    // for. The wait therefore makes sense only after the request has been made.
    bool finished(const std::vector<std::string>& ids) {
        quarn::crew::Faces& state = faces();
        std::lock_guard lock(state.faces_lock);
        for (const std::string& id : ids) {
            const auto known = state.face_state.find(id);
            if (known != state.face_state.end() && known->second != quarn::crew::face_finished)
                return false;
        }
        return true;
    }
    // Ids are noted before they are requested, so the destructor waits for them even when a failed
    // assertion ends the test early.
    void use(const std::vector<std::string>& ids) { used_.insert(used_.end(), ids.begin(), ids.end()); }
    void wait_finished(const std::vector<std::string>& ids) {
        ASSERT_TRUE(velmor_test::wait_until([&] { return finished(ids); }));
    }
    // The image the UI got for a player, if any.
    std::optional<crew_test::QueuedImage> image_of(const std::string& id) {
        for (const crew_test::QueuedImage& image : crew_test::queued_images()) {
            if (image.name == "?/crew/" + id)
                return image;
        }
        return std::nullopt;
    }

    crew_test::ImageServer server;

private:
    std::vector<std::string> used_;
};

TEST_F(Headshots, APhotoIsCachedOnlyWhenItIsAHeadshot) {
    const std::string photo = jpeg(96, 70, 200);
    struct Case {
        const char* id;
        int status;
        std::string body;
        bool photo;
    };
    // fetchB sends a good photo under a 404, so the status alone must turn it down. fetchE to
    // fetchG begin as real JPEGs and fail later: on their size, on missing pixels and on decoding,
    // so a look at the first bytes would not be enough.
    const Case cases[] = {
        {"fetchA", 200, photo, true},
        {"fetchB", 404, photo, false},
        {"fetchC", 200, std::string(100, 'x'), false},
        {"fetchD", 200, "<html><body>" + std::string(300, 'e') + "</body></html>", false},
        {"fetchE", 200, huge_header(), false},
        {"fetchF", 200, truncated(), false},
        {"fetchG", 200, undefined_table(), false},
    };
    for (const Case& c : cases) {
        server.answer(c.id, c.status, c.body);
        use({c.id});
        // The tick is set before the face is asked for, and faces_queued must hold the same 5 at
        // the end.
        quarn::crew::ui_tick = 5;
        quarn::crew::show_face(c.id);
        wait_finished({c.id});
        // The drain hands finished faces to the UI, so it comes after the wait; earlier it could
        // miss this one.
        quarn::crew::faces_drain();
        const fs::path cached = rosters() / "faces" / (std::string(c.id) + ".jpg");
        EXPECT_EQ(fs::exists(cached), c.photo) << c.id;
        // A leftover .part file would mean that a refused or finished download was not tidied
        // away.
        EXPECT_FALSE(fs::exists(cached.string() + ".part")) << c.id;
        if (c.photo) {
            EXPECT_EQ(read_text(cached), c.body) << c.id;
        }
        const auto image = image_of(c.id);
        ASSERT_TRUE(image.has_value()) << c.id << ": a photo or the portrait";
        // Photo and portrait share the size 96 x 70, so only the red value tells them apart. The
        // photo was made with 200, and the bound of 150 leaves room for what JPEG compression
        // changes.
        EXPECT_EQ(image->width, 96u) << c.id;
        EXPECT_EQ(image->height, 70u) << c.id;
        if (c.photo) {
            EXPECT_GT(image->red, 150) << c.id << ": the photo";
        } else {
            EXPECT_EQ(image->red, crew_test::portrait_red) << c.id << ": the portrait";
        }
        EXPECT_EQ(quarn::crew::faces_queued.at(c.id), 5) << c.id;
    }
    EXPECT_EQ(server.arrived().size(), std::size(cases)) << "one request each";
    // Asked again in the same run: nothing more is fetched.
    quarn::crew::show_face("fetchB");
    // Both ways in are tried, a card and a preload, and neither asks again for an id that failed.
    quarn::crew::prefetch({"fetchC", "fetchD"}, 1, "again");
    wait_finished({"fetchB", "fetchC", "fetchD"});
    EXPECT_EQ(server.arrived().size(), std::size(cases));
}

TEST_F(Headshots, CardsOnScreenGoFirstThenHoveredTeamsThenThePreload) {
    const std::string photo = jpeg(96, 70, 90);
    // Five ids for four workers: one of them, orderP5, has to stay in the queue and compete with
    // the later requests.
    const std::vector<std::string> slow = {"orderP1", "orderP2", "orderP3", "orderP4", "orderP5"};
    for (const std::string& id : slow)
        server.answer(id, 200, photo);
    server.answer("orderHover", 200, photo);
    server.answer("orderCard", 200, photo);
    use(slow);
    use({"orderHover", "orderCard"});
    // Holding starts before the preload, or a quick answer could free a worker and let orderP5 go
    // out too soon.
    server.hold();
    quarn::crew::prefetch(slow, 2, "background preload");
    // Four workers, each held by the server with one preload id.
    ASSERT_TRUE(server.wait_for_arrivals(4));
    // The requests are made in the reverse of the expected order, preload, hover, then card, so
    // first come, first served would fail here. Of the two prefetch levels, 1 goes before 2.
    quarn::crew::prefetch({"orderHover"}, 1, "team select (NYG)");
    quarn::crew::show_face("orderCard");
    for (size_t arrived = 5; arrived <= 7; ++arrived) {
        // One release frees one worker, which takes one id from the queue. Waiting for that
        // arrival before the next release makes places five to seven certain.
        server.release(1);
        ASSERT_TRUE(server.wait_for_arrivals(arrived));
    }
    // Four answers are still held.
    server.release(4);
    wait_finished(slow);
    const std::vector<std::string> order = server.arrived();
    ASSERT_EQ(order.size(), 7u);
    // The first four arrive in whatever order the workers reach the server, so only the ids after
    // them are compared.
    EXPECT_EQ(std::vector<std::string>(order.begin() + 4, order.end()),
              (std::vector<std::string>{"orderCard", "orderHover", "orderP5"}));
    EXPECT_LE(server.most_at_once(), 4);
}

TEST_F(Headshots, NothingIsRequestedWhilePhotosAreNotAllowed) {
    // The constructor has already written this file, so the cached answer must be forgotten for
    // its removal to count.
    fs::remove(resources() / "packs" / "quarn2026" / "pack.json");
    forget_cached_files();
    // The service would answer barredA with a good photo, so the portrait at the end can only come
    // from the request not being made.
    server.answer("barredA", 200, jpeg(96, 70, 200));
    use({"barredA", "barredB"});
    quarn::crew::show_face("barredA");
    quarn::crew::prefetch({"barredB"}, 1, "team select (DAL)");
    wait_finished({"barredA", "barredB"});
    quarn::crew::faces_drain();
    EXPECT_TRUE(server.arrived().empty());
    ASSERT_TRUE(image_of("barredA").has_value());
    EXPECT_EQ(image_of("barredA")->red, crew_test::portrait_red);
}

TEST_F(Headshots, IdsThatCouldLeaveTheFolderAreNeverFetched) {
    const std::vector<std::string> ids = {"../a", "a/b", "..", "%2F", "x y", "a%2Fb"};
    // This photo sits where "../a" would lead: faces/../a.jpg is a.jpg in the rosters folder. If
    // the id were followed, the image would show a red of about 200 instead of the portrait's.
    write_text(rosters() / "a.jpg", jpeg(96, 70, 200));
    for (const std::string& id : ids) {
        EXPECT_FALSE(quarn::crew::queue_face(id)) << id;
        quarn::crew::show_face(id);
    }
    testing::internal::CaptureStderr();
    quarn::crew::prefetch(ids, 1, "strange ids");
    // The count is 0 of six ids: refused ones are left out before counting, not reported as
    // already here.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[crew] strange ids: all 0 headshots already here"),
              std::string::npos);
    quarn::crew::faces_drain();
    for (const std::string& id : ids) {
        const auto image = image_of(id);
        ASSERT_TRUE(image.has_value()) << id;
        EXPECT_EQ(image->red, crew_test::portrait_red) << id;
    }
    EXPECT_TRUE(server.arrived().empty());
    // Not even the folder for cached faces is made when nothing is fetched.
    EXPECT_FALSE(fs::exists(rosters() / "faces"));
}

TEST_F(Headshots, ThePreloadWaitsForTheGameAndHonoursALeanDevice) {
    using Clock = quarn::crew::Preload::Clock;
    players({{"leanQ", {{"last", "Q"}, {"team", "NYG"}, {"pos", "QB"}, {"number", 1}}},
             {"leanW", {{"last", "W"}, {"team", "NYG"}, {"pos", "WR"}, {"number", 2}}},
             {"leanD", {{"last", "D"}, {"team", "DAL"}, {"pos", "QB"}, {"number", 3}}}});
    // The blank entry and the second NYG must not count: the log further down names 2 teams.
    crew_test::franchises = {"NYG", "", "NYG", "DAL"};
    crew_test::pack_id = "quarn2026";
    // Times are handed to step(), so the waits of several seconds pass without sleeping.
    const Clock::time_point start{std::chrono::hours(100)};
    {
        // The variable is set before this Preload is made and removed before the next one, which
        // has to run as on an ordinary device.
        set_variable("QUARN_LEAN", "1");
        quarn::crew::Preload lean;
        testing::internal::CaptureStderr();
        // Four steps over twenty seconds must give the message once, and no preload.
        for (auto at : {0s, 8s, 9s, 20s})
            lean.step(start + at, true, 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[crew] lean device: no headshot preload (fetched when a card shows)\n");
        set_variable("QUARN_LEAN", std::nullopt);
    }
    use({"leanQ", "leanW", "leanD"});
    quarn::crew::Preload preload;
    testing::internal::CaptureStderr();
    // The half minute before start, passed with false, must not count towards the wait: 7 s after
    // start nothing has begun yet.
    preload.step(start - 30s, false, 0);
    preload.step(start, true, 0);
    preload.step(start + 7s, true, 0);
    preload.step(start + 8s, true, 1);
    preload.step(start + 8500ms, true, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a match, then less than a second since the look";
    EXPECT_TRUE(server.arrived().empty());
    preload.step(start + 9s, true, 0);
    testing::internal::CaptureStderr();
    // At 8 s a match was on, so that look came to nothing, and 8.5 s was too soon for another. The
    // announcement is expected from this step, at 9.1 s, with two players of NYG and one of DAL.
    preload.step(start + 9100ms, true, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[crew] background preload: the offense's headshots for 2 teams (3 players)\n"),
              std::string::npos)
        << log;
    ASSERT_TRUE(server.wait_for_arrivals(3));
    EXPECT_EQ(server.arrived(), (std::vector<std::string>{"leanQ", "leanW", "leanD"}));
}

} // namespace
