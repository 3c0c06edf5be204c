// Frames on crafted RAM: the display list built around a crafted scene,
// word by word; the camera record on the loader's stack and the matrices it
// gives; the colour clear, the one-shot list, the microcode switch; the
// submission with at most two frames in flight; and the overflow stop.
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "library_data.hpp"

#include <boot/console_libraries.hpp>
#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <velmor_test/waits.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using dideve::memory::half;
using dideve::memory::word;

// The two frame records lie 0x5F10 bytes apart. In each, the display list starts at 0x128 and may
// grow up to the reply message at 0x5EE8, which leaves 0x5DC0 = 24000 bytes, or 3000 commands of 8
// bytes.
constexpr uint32_t frame_0 = 0x8004D6B0;
constexpr uint32_t frame_1 = 0x800535C0;
constexpr uint32_t list_offset = 0x128;
constexpr uint32_t reply_offset = 0x5EE8;
constexpr uint32_t hook_record = 0x80300000;
constexpr uint32_t reference = 0x80310000; // matrices made by the test
constexpr uint32_t command_ring = 0x80320000;
constexpr uint32_t wake_queue = 0x80320100;
constexpr uint32_t wake_ring = 0x80320120;
constexpr uint32_t builder_thread = 0x80690000;
constexpr uint32_t builder_stack = 0x80640000;
constexpr uint32_t fov_45 = 0x42340000;

// State shared between the tests and the functions the console calls, which receive nothing but
// RAM and registers.
struct Scene {
    uint32_t camera_a0 = 0;
    uint32_t camera_sp = 0;
    uint32_t overflow_head = 0; // where the scene leaves the head, 0 for its two commands
    uint32_t builder_entry = 0;
    // Set on the builder's console thread and polled from the test's own thread, hence atomic.
    std::atomic<bool> builder_returned{false};
};

// The one instance outlives each test, so SetUp has to reset what an earlier test left in it.
Scene& scene() {
    static Scene instance;
    return instance;
}

// The camera function: eye (0, 50, 200), target (0, 0, 0), up (0, 1, 0),
// near 20, far 4000.
void camera_function(uint8_t* rdram, dideve_context* ctx) {
    const auto record = static_cast<uint32_t>(ctx->r4);
    scene().camera_a0 = record;
    // Kept so that the test can check where in the caller's stack frame the record lies.
    scene().camera_sp = static_cast<uint32_t>(ctx->r29);
    // Nine floats fill the record from 0x00 to 0x20. Near and far follow at 0x24 and 0x28 as
    // integers, so writing them as floats would give wrong planes.
    const float values[] = {0.0f, 50.0f, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    for (uint32_t i = 0; i < 9; ++i)
        boot_test::write_float(rdram, record + 4 * i, values[i]);
    word(rdram, record + 0x24) = 20;
    word(rdram, record + 0x28) = 4000;
}

// The game's scene: two commands through the scene head, or a head moved
// to the test's mark.
void scene_hook(uint8_t* rdram, dideve_context*) {
    const uint32_t head = word(rdram, boot::scene_list_head);
    if (scene().overflow_head != 0) {
        // Moves the head without writing any commands, which brings the list close to its limit at
        // no cost. What lies between is never run.
        word(rdram, boot::scene_list_head) = scene().overflow_head;
        return;
    }
    word(rdram, head) = 0xAA000000;
    word(rdram, head + 4) = 1;
    word(rdram, head + 8) = 0xAB000000;
    word(rdram, head + 12) = 2;
    // The head must end up after the last command, since the builder goes on writing from there:
    // two commands of 8 bytes make 16.
    word(rdram, boot::scene_list_head) = head + 16;
}

void build_on_thread(uint8_t* rdram, dideve_context* ctx) {
    gfx_build_frame(rdram, ctx);
    scene().builder_returned = true;
    // Parks the thread once the flag is set; supervise_build is the one that ends it, whether the
    // build returned or not.
    pause_self(rdram);
}

// Starts the builder below itself, sleeps until the test wakes it, then
// ends the builder.
void supervise_build(uint8_t* rdram, dideve_context*) {
    // The queue must exist before the test's wake message arrives, so it is made before the
    // builder starts.
    osCreateMesgQueue(rdram, static_cast<int32_t>(wake_queue), static_cast<int32_t>(wake_ring), 1);
    osCreateThread(rdram, static_cast<int32_t>(builder_thread), 9, static_cast<int32_t>(scene().builder_entry), 0,
                   static_cast<int32_t>(builder_stack), 40);
    osStartThread(rdram, static_cast<int32_t>(builder_thread));
    // Blocking here lets the builder run, as its priority of 40 is the lower one. If the build
    // stops the game, gfx_build_frame does not return, and only the message from outside gets this
    // thread going again.
    osRecvMesg(rdram, static_cast<int32_t>(wake_queue), 0, OS_MESG_BLOCK);
    osDestroyThread(rdram, static_cast<int32_t>(builder_thread));
}

// Prepares RAM so that gfx_build_frame can run alone: constants, field of view, one draw hook that
// calls scene_hook, and a command queue that nothing empties, so submitted frames can be read back
// from it.
class Frames : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        scene().overflow_head = 0;
        scene().camera_a0 = 0;
        scene().builder_returned = false;
        // osCreateThread needs an address in console memory, which address_of gives for the
        // functions listed when console is constructed.
        scene().builder_entry = console.address_of(build_on_thread);
        boot_test::plant_trigonometry_constants(rdram());
        word(rdram(), boot::field_of_view) = fov_45;
        console.call(func_8000F138);
        // The one draw hook of the scene, which the main segment runs.
        console.load_main_section();
        // All words but the function stay zero, so the chain of hooks ends after this one.
        console.ram().write_words(hook_record, std::vector<uint32_t>(9, 0));
        word(rdram(), hook_record + main_segment::draw_hook::function) = console.address_of(scene_hook);
        word(rdram(), main_segment::draw_hooks) = hook_record;
        osCreateMesgQueue(rdram(), static_cast<int32_t>(boot::scheduler + 0x98), static_cast<int32_t>(command_ring), 8);
    }

    uint8_t* rdram() { return console.rdram(); }
    uint32_t build() { return console.call(gfx_build_frame); }
    std::vector<uint32_t> list(uint32_t frame) {
        const uint32_t start = frame + list_offset;
        // The record keeps the list's length in bytes at 0x44, and this reads just that many. A
        // list of 41 commands is 328 bytes, or 82 words.
        return console.ram().read_words(start, (word(rdram(), frame + 0x44)) / 4);
    }
    bool has_command(uint32_t frame, uint32_t w0, uint32_t w1) {
        const std::vector<uint32_t> words = list(frame);
        // Steps by whole commands, so that the second word of one command and the first of the
        // next are not taken for a pair.
        for (size_t i = 0; i + 1 < words.size(); i += 2) {
            if (words[i] == w0 && words[i + 1] == w1)
                return true;
        }
        return false;
    }
    // The library's matrices for the same camera, made by the test.
    std::vector<uint32_t> perspective(float fov, float near, float far) {
        // The first argument is a pointer, so under the console's calling convention the field of
        // view and the aspect ratio travel as bits in integer registers and the rest on the stack.
        // 0x3FAAAAAB is 4/3 as a float.
        dideve_context ctx = boot_test::library_call(
            rdram(), {reference, reference + 0x80, boot_test::float_bits(fov), 0x3FAAAAAB},
            {boot_test::float_bits(near), boot_test::float_bits(far), boot_test::float_bits(1.0f)});
        guPerspective(rdram(), &ctx);
        std::vector<uint32_t> result = console.ram().read_words(reference, 16);
        // The result has 17 words: the 16 of the matrix, then the normalisation value, which
        // callers take with back().
        result.push_back(half(rdram(), reference + 0x80));
        return result;
    }
    std::vector<uint32_t> look_at(std::initializer_list<float> eye_target_up) {
        std::vector<uint32_t> bits;
        for (float value : eye_target_up)
            bits.push_back(boot_test::float_bits(value));
        // Of the nine floats, three fit in the registers after the matrix pointer and six go on
        // the stack.
        dideve_context ctx = boot_test::library_call(rdram(), {reference, bits[0], bits[1], bits[2]},
                                                     {bits[3], bits[4], bits[5], bits[6], bits[7], bits[8]});
        guLookAt(rdram(), &ctx);
        return console.ram().read_words(reference, 16);
    }

    BootConsole console{{camera_function, scene_hook, build_on_thread, supervise_build}};
};

TEST_F(Frames, TheFrameIsBuiltAroundTheSceneWordByWord) {
    word(rdram(), boot::camera_function) = console.address_of(camera_function);
    word(rdram(), boot::extra_list_requested) = 1;
    // Stands in for the extras by adding one command and moving the head whose address it is
    // given. Where 0xCC000000 lands in the list shows when the hook runs: after the camera's
    // matrices and before the scene.
    fakes().on_camera_tag = [](uint8_t* rdram, uint32_t head_word) {
        const uint32_t at = word(rdram, head_word);
        word(rdram, at) = 0xCC000000;
        word(rdram, at + 4) = 0;
        word(rdram, head_word) = at + 8;
    };
    ASSERT_EQ(build(), frame_0);

    const std::vector<uint32_t> projection = perspective(45.0f, 20.0f, 4000.0f);
    const uint32_t normalisation = projection.back();
    // The projection lies at 0x68 of the record and the view matrix 0x40 after it, ending at 0xE8,
    // well before the list at 0x128.
    const uint32_t matrices = frame_0 + 0x68;
    // One command per row. The colour image is set after the depth clear, which has used the same
    // command to point at the depth buffer. The pair 0xF7000000, 0x00050005 is absent because
    // nobody asked for a colour clear.
    const std::vector<uint32_t> expected{0xDB060000, 0,          // segment 0
                                         0xDE000000, 0x8002B818, // first boot list
                                         0xDE000000, 0x8002B6F0, // the one-shot list
                                         0xDE000000, 0x8002B7D8, // second boot list
                                         0xFE000000, 0x0005EB00, // depth image
                                         0xE7000000, 0,
                                         0xE3000A01, 0x00300000,
                                         0xFF1001FF, 0x0005EB00,
                                         0xF7000000, 0xFFFCFFFC,
                                         0xF67FC3FC, 0,          // depth clear
                                         0xFF1001FF, 0x00380000, // colour image
                                         0xE3000800, 0,
                                         0xE3000A01, 0, // N-primitive, one cycle
                                         0xE3000F00, 0,
                                         0xE3001001, 0,
                                         0xE3000D01, 0,
                                         0xE3000C00, 0,
                                         0xE3001201, 0,
                                         0xE3001402, 0xC00,
                                         0xE200001C, 0x0F0A4000,
                                         0xE3001801, 0xC0,
                                         0xE3001A01, 0x30, // the background walk, no sprites
                                         0xDB0E0000, normalisation,
                                         0xDA380007, matrices,
                                         0xDA380005, matrices + 0x40,
                                         0xCC000000, 0, // the extras' tag
                                         0xAA000000, 1,
                                         0xAB000000, 2, // the scene
                                         0xE7000000, 0,
                                         0xED000000, 0x007FC3FC,
                                         0xD7000802, 0,
                                         0xE3000F00, 0,
                                         0xE3000D01, 0,
                                         0xE3000C00, 0,
                                         0xE3001201, 0,
                                         0xE3001402, 0xC00,
                                         0xE3001801, 0xC0,
                                         0xE3001A01, 0x30,
                                         0xE3001001, 0, // the foreground walk
                                         0xE9000000, 0,
                                         0xDF000000, 0};
    EXPECT_EQ(list(frame_0), expected);
    // Building the list uses up the request, so the next frame does not run the one-shot list
    // again.
    EXPECT_EQ(word(rdram(), boot::extra_list_requested), 0u);

    // The camera record lies in the loader's frame at sp + 0x28, and the
    // extras see the same record.
    EXPECT_EQ(scene().camera_a0, scene().camera_sp + 0x28);
    EXPECT_EQ(fakes().tall_cameras, (std::vector<uint32_t>{scene().camera_a0}));
    EXPECT_EQ(fakes().camera_tags,
              (std::vector<std::pair<uint32_t, uint32_t>>{{boot::display_list_head, scene().camera_a0}}));
    EXPECT_EQ(console.ram().read_words(matrices, 16),
              std::vector<uint32_t>(projection.begin(), projection.begin() + 16));
    EXPECT_EQ(console.ram().read_words(matrices + 0x40, 16),
              look_at({0.0f, 50.0f, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}));
    // The pointer still names this frame's matrices after the build; the microcode switch loads
    // the camera again from the same place.
    EXPECT_EQ(word(rdram(), boot::building_matrices), matrices);

    // The hooks came first, the colour-clear question after them.
    EXPECT_EQ(std::vector<std::string>(fakes().calls.begin(), fakes().calls.begin() + 4),
              (std::vector<std::string>{"frame begin", "tall frame begin", "board frame", "force colour clear"}));

    // The task.
    const std::vector<std::pair<uint32_t, uint32_t>> task{
        {0x00, 0},          {0x08, 0x63},       {0x0C, 0x80380000}, {0x10, 1},          {0x14, 4},
        {0x18, 0x80027B40}, {0x1C, 0xD0},       {0x20, 0x80027C10}, {0x28, 0x8002D320}, {0x2C, 0x800},
        {0x30, 0x8003D2A0}, {0x34, 0x400},      {0x38, 0x8003D6A0}, {0x3C, 0x8004D6A0}, {0x40, frame_0 + list_offset},
        {0x44, 8 * 41},     {0x48, 0x8003C6A0}, {0x4C, 0xC00},      {0x50, 0x8005DFD0}, {0x54, frame_0 + reply_offset},
        {0x60, 0},          {0x64, 0}};
    // The length at 0x44 is that of the list above, 41 commands of 8 bytes. 0x58 and 0x5C are left
    // out of the table because the submission writes its time there.
    for (auto [offset, value] : task)
        EXPECT_EQ(word(rdram(), frame_0 + offset), value) << std::hex << offset;
    EXPECT_EQ(half(rdram(), frame_0 + reply_offset), 2u);
}

TEST_F(Frames, WithoutACameraFunctionNear10AndFar3000AndTheTallViewsHooksApply) {
    // A build does not move on to the other record, so both builds in this test write frame_0 and
    // the second replaces the matrices of the first.
    build();
    const std::vector<uint32_t> plain = perspective(45.0f, 10.0f, 3000.0f);
    EXPECT_EQ(console.ram().read_words(frame_0 + 0x68, 16), std::vector<uint32_t>(plain.begin(), plain.begin() + 16));
    // The hooks change the game's values on their way to the matrix: far 3000 becomes 6000 and the
    // field of view goes from 45 to 60 degrees. Near keeps its 10.
    fakes().tall_far = [](int32_t far) { return far * 2; };
    fakes().tall_fov = [](uint32_t) { return boot_test::float_bits(60.0f); };
    build();
    const std::vector<uint32_t> tall = perspective(60.0f, 10.0f, 6000.0f);
    EXPECT_EQ(console.ram().read_words(frame_0 + 0x68, 16), std::vector<uint32_t>(tall.begin(), tall.begin() + 16));
    // The normalisation value depends on near and far, so it has to follow the changed far plane
    // as well as the matrix does.
    EXPECT_TRUE(has_command(frame_0, 0xDB0E0000, tall.back()));
}

struct ClearCase {
    const char* name;
    uint32_t word;
    bool forced;
    bool cleared;
};

void PrintTo(const ClearCase& test, std::ostream* out) { *out << test.name; }

class ColourClear : public Frames, public testing::WithParamInterface<ClearCase> {};

TEST_P(ColourClear, FillsWhenTheGameOrTheExtrasAskAndTheColourImageIsSetAlways) {
    const ClearCase& test = GetParam();
    console.call(gfx_set_color_clear, {test.word});
    // The getter returns the word as it was set, 7 and not 1, while the builder takes any value
    // other than 0 as a request.
    EXPECT_EQ(console.call(gfx_get_color_clear), test.word);
    fakes().force_color_clear = test.forced;
    build();
    EXPECT_EQ(has_command(frame_0, 0xF7000000, 0x00050005), test.cleared);
    EXPECT_TRUE(has_command(frame_0, 0xFF1001FF, 0x00380000));
    // The extras are asked once even when the game's own word has already decided for a clear, as
    // in the case where both want it.
    EXPECT_EQ(std::ranges::count(fakes().calls, "force colour clear"), 1) << "asked every frame";
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourClear,
                         testing::Values(ClearCase{"neither", 0, false, false}, ClearCase{"the_game", 7, false, true},
                                         ClearCase{"the_extras", 0, true, true}, ClearCase{"both", 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frames, TheOneShotListComesInExactlyOneFrame) {
    word(rdram(), boot::extra_list_requested) = 1;
    build();
    // Chooses the second record by hand, because without an accepted submission the index would
    // stay at 0.
    word(rdram(), boot::frame_record_index) = 1;
    build();
    EXPECT_TRUE(has_command(frame_0, 0xDE000000, 0x8002B6F0));
    EXPECT_FALSE(has_command(frame_1, 0xDE000000, 0x8002B6F0));
    EXPECT_EQ(word(rdram(), frame_1 + 0x0C), 0x803C0000u) << "the second record draws into the second buffer";
}

TEST_F(Frames, TheMicrocodeSwitchLoadsTheOtherMicrocodeThenThePrologueAndTheCameraAgain) {
    build();
    // After a build the scene head still points into the list, so a later switch writes its
    // commands from here.
    const uint32_t start = word(rdram(), boot::scene_list_head);
    console.call(func_8000F83C, {1});
    // A build leaves microcode 1 selected, so asking for 1 must not add commands.
    EXPECT_EQ(word(rdram(), boot::scene_list_head), start) << "already selected: nothing";
    console.call(func_8000F83C, {0});
    const std::vector<uint32_t> projection = perspective(45.0f, 10.0f, 3000.0f);
    const uint32_t matrices = frame_0 + 0x68;
    // Eleven commands: a sync, the two that load the microcode, segment 0, the two boot lists,
    // then the camera. The matrices are those already in the record; they are loaded again, not
    // computed again.
    EXPECT_EQ(console.ram().read_words(start, 22),
              (std::vector<uint32_t>{
                  0xE7000000, 0,          0xE1000000, 0x0002D740,      0xDD0007FF, 0x00028FA0, 0xDB060000,
                  0,          0xDE000000, 0x8002B818, 0xDE000000,      0x8002B7D8, 0xDB0E0000, projection.back(),
                  0xDA380007, matrices,   0xDA380005, matrices + 0x40, 0xE3001801, 0x000000C0, 0xE3001A01,
                  0x00000030}));
    EXPECT_EQ(word(rdram(), boot::selected_microcode), 0u);
    const uint32_t next = word(rdram(), boot::scene_list_head);
    console.call(func_8000F83C, {1});
    // Skips the leading sync. 0x0002D320 and 0x00027C10 are the addresses 0x8002D320 and
    // 0x80027C10 from the frame's task without their 0x80000000 base, so switching back restores
    // the microcode the task started with.
    EXPECT_EQ(console.ram().read_words(next + 8, 4),
              (std::vector<uint32_t>{0xE1000000, 0x0002D320, 0xDD0007FF, 0x00027C10}));
    // Here the extras tag the scene head, whereas during a build they are handed
    // display_list_head.
    EXPECT_EQ(fakes().camera_tags.back().first, boot::scene_list_head);
}

// Two frames may be in flight: a third submission is refused and changes
// nothing; a finished frame lets the next one in; the pre-NMI step blocks
// submissions for good.
TEST_F(Frames, AtMostTwoFramesAreInFlightAndTheRecordsTakeTurns) {
    std::vector<uint32_t> accepted;
    std::vector<uint32_t> index;
    // Builds a frame, submits it, and notes both the answer and the record index that the
    // submission leaves behind.
    auto submit = [&] {
        const uint32_t built = build();
        accepted.push_back(console.call_on_console_thread(func_8000F66C, {built}));
        index.push_back(word(rdram(), boot::frame_record_index));
        return built;
    };
    EXPECT_EQ(submit(), frame_0);
    EXPECT_EQ(submit(), frame_1);
    // Two frames are in flight, so this one is refused. The index stays at 0, and the next build
    // reuses frame_0.
    EXPECT_EQ(submit(), frame_0);
    // Marks one frame as finished and returns the number still in flight, 2 - 1 = 1.
    EXPECT_EQ(console.call(func_8000F704), 1u);
    EXPECT_EQ(submit(), frame_0);
    EXPECT_EQ(accepted, (std::vector<uint32_t>{1, 1, 0, 1}));
    EXPECT_EQ(index, (std::vector<uint32_t>{1, 0, 0, 1}));
    // Three entries for four submissions: the refused frame was not queued.
    EXPECT_EQ(boot_test::queued_messages(rdram(), boot::scheduler + 0x98),
              (std::vector<uint32_t>{frame_0, frame_1, frame_0}));
    // The time takes two words, and either may be zero by itself, so they are tested together.
    EXPECT_NE(word(rdram(), frame_0 + 0x58) | word(rdram(), frame_0 + 0x5C), 0u) << "the submission's time";

    // The step adds 99 to the frames in flight, giving 101. The two finished frames below bring
    // that down to 99, still not under the limit of 2, so the submission is refused.
    EXPECT_EQ(console.call(func_8000F740), 2u + 99);
    console.call(func_8000F704);
    console.call(func_8000F704);
    EXPECT_EQ(console.call_on_console_thread(func_8000F66C, {frame_1}), 0u);
}

struct OverflowCase {
    const char* name;
    uint32_t scene_end; // offset in the record where the scene leaves the head
    bool stops;
};

void PrintTo(const OverflowCase& test, std::ostream* out) { *out << test.name; }

class Overflow : public Frames, public testing::WithParamInterface<OverflowCase> {};

// After the scene come the foreground walk's eleven commands, full sync and
// end: 104 bytes.
// A list whose end reaches the reply message stops the game with a red band
// painted again and again.
TEST_P(Overflow, AListReachingTheReplyMessageStopsTheGame) {
    const OverflowCase& test = GetParam();
    scene().overflow_head = frame_0 + test.scene_end;
    // supervise_build blocks until it is woken, so it runs on a thread of its own while the test
    // watches for the outcome.
    std::thread supervisor([&] { console.call_on_console_thread(supervise_build); });
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    auto band_painted = [&] {
        // Looks at the first pixel of the first buffer and the last pixel of the band in the
        // second, so both buffers must be painted. A line has 512 pixels, and 30 * 512 - 1 is
        // 0x3BFF.
        return half(rdram(), 0x80380000) == 0xF800 && half(rdram(), 0x803C0000 + 2 * 0x3BFF) == 0xF800;
    };
    // Waits for whichever outcome comes first; the deadline keeps a builder that does neither from
    // hanging the test.
    while (!scene().builder_returned && !band_painted() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Sent whatever the outcome, even after the deadline, because join would otherwise wait
    // forever for a supervisor still asleep.
    divederirid::enqueue_external_message(static_cast<int32_t>(wake_queue), 1, false, true);
    supervisor.join();
    EXPECT_EQ(scene().builder_returned.load(), !test.stops);
    EXPECT_EQ(band_painted(), test.stops);
    EXPECT_EQ(half(rdram(), 0x80380000 + 2 * 0x3C00), 0u) << "only the top 30 lines";
}

// The limit itself already counts as overflow. With the 104 bytes that follow the scene, the first
// case ends at 0x5EE0 and returns, while the second ends at 0x5EE8, the first byte of the reply
// message, and stops.
INSTANTIATE_TEST_SUITE_P(Cases, Overflow,
                         testing::Values(OverflowCase{"ends_8_bytes_short", reply_offset - 104 - 8, false},
                                         OverflowCase{"ends_at_the_reply_message", reply_offset - 104, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
