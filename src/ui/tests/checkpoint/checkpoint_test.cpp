// Game checkpoints on crafted console RAM, in the order the match code calls
// the hooks: a play's top writes checkpoint.bin, the user's keep marks it, the
// next match between the same teams gets its words and clock back, and the
// game's versus screen and pause-menu question show and decide it. Damaged
// or foreign files count as no checkpoint.
#include "../settings/settings_environment.hpp"

#include <ui/checkpoint.hpp>

#include <dideveui/general_tab.hpp>
#include <resumable/site_stack.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using main_segment::game_mode;
using main_segment::game_phase;
using main_segment::human_slots;
using main_segment::period_index;
using main_segment::period_points;
using main_segment::periods_played_mask;
using main_segment::shared_line;
using main_segment::team_id;
using ovl_a::game_clock;

// The 98 words of a checkpoint, in the file's order.
std::vector<uint32_t> match_addresses() {
    // The counts add up to 98 words, or 392 bytes. After the 40-byte header they make the 432
    // bytes the tests expect, with word i of this list at offset 40 + 4 * i, so the order of the
    // ranges matters.
    const std::pair<uint32_t, uint32_t> ranges[] = {{period_index, 1},
                                                    {period_points, 14},
                                                    {main_segment::first_possession, 4},
                                                    {ovl_a::scrimmage_yard, 1},
                                                    {ovl_a::down, 2},
                                                    {ovl_a::play_kind, 1},
                                                    {ovl_a::team_hot, 2},
                                                    {ovl_a::default_lead_teammate, 1},
                                                    {main_segment::team_stats, 72}};
    std::vector<uint32_t> addresses;
    for (const auto& [address, count] : ranges)
        for (uint32_t i = 0; i < count; ++i)
            addresses.push_back(address + 4 * i);
    return addresses;
}

// Copies in the host's byte order, which gives the file's little-endian values on a little-endian
// host. There is no bounds check: the caller makes sure that four bytes follow `at`.
uint32_t le32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

fs::path file() { return settings_test::folder() / "checkpoint.bin"; }

// A missing file reads as an empty vector, so a size check fails instead of the read.
std::vector<uint8_t> read_file() {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const std::vector<uint8_t>& bytes) {
    std::ofstream out(file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void set_resume(bool on) { dideveui::config::get_general_config().update_option_value("experimental_resume", on); }

// A match being played: mode 1, team 5 against team 9, SEA against DEN in
// the second quarter with 7:30 left, 14-7, and every other word of the
// checkpoint a value of its own.
void play_match(velmor_test::ConsoleView& ram, uint32_t left = 5, uint32_t right = 9, uint32_t mode_value = 1) {
    // Distinct values, counted up from 0x1000, make a word restored to the wrong address show up.
    // The fill comes first because period_index and period_points are among these addresses and
    // get their real values below.
    uint32_t value = 0x1000;
    for (uint32_t address : match_addresses())
        ram.write_word(address, value++);
    ram.write_word(game_phase, 2);
    ram.write_word(game_mode, mode_value);
    ram.write_word(team_id, left);
    ram.write_word(team_id + 4, right);
    // Minutes from bit 16 and seconds from bit 8: 7:30 is 0x00071E00.
    ram.write_word(game_clock, 7u << 16 | 30u << 8);
    // Counted from 0, so 1 is the second quarter.
    ram.write_word(period_index, 1);
    // Seven periods for each side: 7 + 7 = 14 for the left, and a 7 in the second period of the
    // right.
    const uint32_t side_scores[14] = {7, 7, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0};
    ram.write_words(period_points, side_scores);
    ram.write_bytes(main_segment::match_team_names, std::vector<uint8_t>{'S', 'E', 'A'});
    ram.write_bytes(main_segment::match_team_names + main_segment::team_record_size,
                    std::vector<uint8_t>{'D', 'E', 'N'});
}

// Runs each test with the resume setting on and no checkpoint file at the start, and calls
// quarn_checkpoint_clear, the hook for the end of a match, on both sides of it. The tests share
// one file path, so a file left behind would be read by the next.
class Checkpoint : public testing::Test {
protected:
    void SetUp() override {
        set_resume(true);
        fs::remove(file());
        quarn_checkpoint_clear();
    }
    void TearDown() override {
        set_resume(false);
        quarn_checkpoint_clear();
        fs::remove(file());
    }

    // A checkpoint of the match in `ram`, kept as the user's choice.
    void keep_match(velmor_test::ConsoleView& source) {
        // The save writes an unkept checkpoint; setting the low byte of the word at offset 28 then
        // does what the user's yes does. A failed assertion here leaves only this helper, and the
        // test goes on.
        quarn_checkpoint_save(source.rdram());
        std::vector<uint8_t> bytes = read_file();
        ASSERT_EQ(bytes.size(), 432u);
        bytes[28] = 1;
        write_file(bytes);
    }

    velmor_test::ConsoleRam ram;
};

TEST_F(Checkpoint, PlayTopWritesTheMatchAndTheNextMatchPicksItUp) {
    play_match(ram);
    // SetUp removed the file, so there is nothing to hand over yet and the RAM keeps the words
    // play_match wrote.
    quarn_checkpoint_restore(ram.rdram());
    quarn_checkpoint_save(ram.rdram());
    const std::vector<uint8_t> bytes = read_file();
    ASSERT_EQ(bytes.size(), 432u);
    // The header: magic at 0, version at 4, mode at 12, the two teams at 16 and 20, the clock at
    // 24, the kept flag at 28 and two four-byte names from 32. The match words start at 40.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PCRQ");
    EXPECT_EQ(le32(bytes, 4), 2u);
    EXPECT_EQ(le32(bytes, 8), 2027u);
    EXPECT_EQ(le32(bytes, 12), 1u);
    EXPECT_EQ(le32(bytes, 16), 5u);
    EXPECT_EQ(le32(bytes, 20), 9u);
    EXPECT_EQ(le32(bytes, 24), 7u << 16 | 30u << 8);
    EXPECT_EQ(le32(bytes, 28), 0u) << "written during play: not kept";
    // The length is given because the expected text holds zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(std::string(bytes.begin() + 32, bytes.begin() + 40), std::string("SEA\0DEN\0", 8));
    const std::vector<uint32_t> addresses = match_addresses();
    for (size_t i = 0; i < addresses.size(); ++i)
        ASSERT_EQ(le32(bytes, 40 + 4 * i), ram.read_word(addresses[i])) << i;
    EXPECT_TRUE(fs::exists(file()));

    // The user keeps it; the next match between the same two teams starts.
    quarn::checkpoint_discard_on_quit();
    EXPECT_FALSE(fs::exists(file())) << "another resume path took over";
    // The discard above deleted the file, so it is written again, this time as kept.
    keep_match(ram);
    // Holds only what identifies the match and its players. The score, the period and the clock
    // can come from nowhere but the checkpoint.
    velmor_test::ConsoleRam next;
    next.write_word(game_phase, 2);
    next.write_word(game_mode, 1);
    next.write_word(team_id, 5);
    next.write_word(team_id + 4, 9);
    // Bits 0 and 2 are the ports with a player. The 0x100 in the words of ports 1 and 2 is there
    // to show which masks the restore touches and that it keeps the bits already set.
    next.write_word(human_slots, 0b0101);
    next.write_word(periods_played_mask + 4, 0x100);
    next.write_word(periods_played_mask + 8, 0x100);
    quarn_checkpoint_restore(next.rdram());
    for (uint32_t address : addresses)
        ASSERT_EQ(next.read_word(address), ram.read_word(address)) << std::hex << address;
    // The clock is not one of the 98 words; it comes from the header.
    EXPECT_EQ(next.read_word(game_clock), 7u << 16 | 30u << 8);
    EXPECT_EQ(next.read_word(ovl_a::screen_handshake), 2u);
    EXPECT_EQ(next.read_word(main_segment::help_panel_count), 0u);
    // Period 1 is the second quarter: the first is played for ports 0 and 2.
    EXPECT_EQ(next.read_word(periods_played_mask), 1u);
    // Port 1 has no player and keeps its 0x100, while port 2 gets bit 0 added to it, 0x101.
    EXPECT_EQ(next.read_word(periods_played_mask + 4), 0x100u);
    EXPECT_EQ(next.read_word(periods_played_mask + 8), 0x101u);
    EXPECT_FALSE(fs::exists(file())) << "a restore uses the checkpoint up";

    // The clock process, in its next pass, runs on from the restored time.
    dideve_context ctx{};
    // The register and the RAM get two different wrong times, so the checks below prove that the
    // hook replaces both with 7:30.
    ctx.r16 = 0x1234;
    next.write_word(game_clock, 0x00050000);
    quarn_checkpoint_clock(next.rdram(), &ctx);
    EXPECT_EQ(ctx.r16, uint64_t{7u << 16 | 30u << 8});
    EXPECT_EQ(next.read_word(game_clock), 7u << 16 | 30u << 8);
    // A marker again: the second call must leave the register alone, or the clock would jump back
    // to 7:30 on each pass.
    ctx.r16 = 0x1234;
    quarn_checkpoint_clock(next.rdram(), &ctx);
    EXPECT_EQ(ctx.r16, 0x1234u) << "handed over once";
}

// Changes one condition at a time against the first case, which meets them all: the kept flag, the
// game mode, or the left team.
TEST_F(Checkpoint, OnlyAKeptCheckpointOfTheSameModeAndTeamsIsRestored) {
    struct Case {
        const char* name;
        bool kept;
        uint32_t mode;
        uint32_t left;
        bool restored;
    };
    for (const Case& c : {Case{"kept, same match", true, 1, 5, true}, Case{"not kept", false, 1, 5, false},
                          Case{"another mode", true, 2, 5, false}, Case{"other teams", true, 1, 6, false}}) {
        play_match(ram);
        quarn_checkpoint_save(ram.rdram());
        std::vector<uint8_t> bytes = read_file();
        bytes[28] = c.kept ? 1 : 0;
        write_file(bytes);
        velmor_test::ConsoleRam next;
        // The running match has the team and mode of the case, while the file is always 5 against
        // 9 in mode 1.
        play_match(next, c.left, 9, c.mode);
        // play_match gives both matches the same words, so a restore would not show without this
        // marker. The first word of team_stats is the 27th of the list, and a restore turns 0xDEAD
        // into 0x101A.
        next.write_word(main_segment::team_stats, 0xDEAD);
        quarn_checkpoint_restore(next.rdram());
        EXPECT_EQ(next.read_word(main_segment::team_stats) != 0xDEAD, c.restored) << c.name;
        // The file goes only when it was used; a refused checkpoint stays on disk.
        EXPECT_EQ(!fs::exists(file()), c.restored) << c.name;
        fs::remove(file());
    }
}

TEST_F(Checkpoint, SecondOvertimeMarksFivePeriodsPlayed) {
    play_match(ram);
    // After play_match, which sets the period to 1, and before keep_match, which writes it to the
    // file.
    ram.write_word(period_index, 5);
    keep_match(ram);
    velmor_test::ConsoleRam next;
    play_match(next);
    // Only port 1 has a player, so its mask, one word further on, is the one to change.
    next.write_word(human_slots, 0b0010);
    quarn_checkpoint_restore(next.rdram());
    // Index 5 has the periods 0 to 4 before it: bits 0 to 4 set make 31.
    EXPECT_EQ(next.read_word(periods_played_mask + 4), 31u);
    EXPECT_EQ(next.read_word(periods_played_mask), 0u);
}

// A kept checkpoint is the user's choice, so neither the plays nor the end of a match between
// other teams may replace or remove it.
TEST_F(Checkpoint, KeptCheckpointOfAnotherMatchOutlivesThisMatch) {
    play_match(ram);
    keep_match(ram);
    const std::vector<uint8_t> kept = read_file();
    velmor_test::ConsoleRam other;
    play_match(other, 3, 4);
    quarn_checkpoint_save(other.rdram());
    EXPECT_EQ(read_file(), kept);
    quarn_checkpoint_clear();
    EXPECT_EQ(read_file(), kept) << "the end of the other match leaves it";
    // Asks who the kept checkpoint has against a team on a given side: 5 on side 0 gives 9, and 9
    // on side 1 gives 5. Team 9 on side 0 is the right team on the wrong side and gives -1.
    EXPECT_EQ(quarn::checkpoint_opponent(other.rdram(), 0, 5), 9);
    EXPECT_EQ(quarn::checkpoint_opponent(other.rdram(), 1, 9), 5);
    EXPECT_EQ(quarn::checkpoint_opponent(other.rdram(), 0, 9), -1);
    // The file's mode is 1, and the mode it is compared with is read from the RAM passed in.
    other.write_word(game_mode, 2);
    EXPECT_EQ(quarn::checkpoint_opponent(other.rdram(), 0, 5), -1) << "another game mode";

    // A play of the kept match itself replaces it with an unkept one.
    quarn_checkpoint_save(ram.rdram());
    EXPECT_EQ(le32(read_file(), 28), 0u);
}

TEST_F(Checkpoint, DamagedOrForeignFilesAreNoCheckpoint) {
    play_match(ram);
    quarn_checkpoint_save(ram.rdram());
    std::vector<uint8_t> good = read_file();
    // Marked as kept, so that the damage is the only reason left to refuse each file; an unkept
    // one would be refused anyway.
    good[28] = 1;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The whole header and none of the match words.
    std::vector<uint8_t> short_file(good.begin(), good.begin() + 40);
    std::vector<uint8_t> foreign = good;
    foreign[0] = 'X';
    std::vector<uint8_t> version_three = good;
    // The low byte of the version, which is 2 in a file the save writes.
    version_three[4] = 3;
    for (const Case& c :
         {Case{"short", short_file}, Case{"foreign magic", foreign}, Case{"version 3", version_three}}) {
        write_file(c.bytes);
        velmor_test::ConsoleRam next;
        play_match(next);
        next.write_word(main_segment::team_stats, 0xDEAD);
        quarn_checkpoint_restore(next.rdram());
        EXPECT_EQ(next.read_word(main_segment::team_stats), 0xDEADu) << c.name;
        EXPECT_EQ(quarn::checkpoint_opponent(next.rdram(), 0, 5), -1) << c.name;
    }
    // With the setting off nothing is read or written.
    write_file(good);
    set_resume(false);
    velmor_test::ConsoleRam next;
    // The same match as in the good, kept file, so with the setting on it would be restored and
    // the save would rewrite the file. The marker and the unchanged bytes rule out both.
    play_match(next);
    next.write_word(main_segment::team_stats, 0xDEAD);
    quarn_checkpoint_restore(next.rdram());
    quarn_checkpoint_save(next.rdram());
    EXPECT_EQ(next.read_word(main_segment::team_stats), 0xDEADu);
    EXPECT_EQ(read_file(), good);
}

// The game's text printer and yes/no screen as stand-ins that record what
// they were asked.
struct GameCalls {
    std::vector<std::string> calls;
    // The registers at entry to text_place, and to the question as well.
    dideve_context place{};
    dideve_context print{};
    std::string printed;
    std::string question;
    float fifth = 0;
    // What the question returns in r2: 1 for yes, 0 for no.
    uint32_t answer = 1;
    // The site stack's top entry and the registers while the question was open, from which a test
    // can rebuild a state saved at that moment.
    SiteEntry recorded{};
    dideve_context inside{};
};
GameCalls game;

void text_place(uint8_t*, dideve_context* ctx) {
    game.calls.push_back("place");
    game.place = *ctx;
    // Spoils an argument register, as a real routine may, so a hook that does not put the
    // registers back is caught.
    ctx->r4 = 0x99;
}

void text_print(uint8_t* rdram, dideve_context* ctx) {
    game.calls.push_back("print");
    game.print = *ctx;
    // Reads the text from console RAM through r4 before the lines below spoil other registers.
    game.printed = velmor_test::ConsoleView(rdram).read_string(static_cast<uint32_t>(ctx->r4));
    ctx->r2 = 0x55;
    ctx->r5 = 0x66;
}

void yes_no_screen(uint8_t* rdram, dideve_context* ctx) {
    SiteStack* stack = ss_current_stack();
    // The way in after a state was loaded: the thread is led back into the question, which clears
    // the flag and answers without asking or recording anew.
    if (stack->resuming != 0) {
        stack->resuming = 0;
        game.calls.push_back("question resumed");
        ctx->r2 = game.answer;
        return;
    }
    game.calls.push_back("question");
    velmor_test::ConsoleView view(rdram);
    // Takes all 24 bytes instead of reading up to a zero, so the test sees the terminator too.
    game.question = std::string(reinterpret_cast<const char*>(view.read_bytes(shared_line, 24).data()), 24);
    // In the MIPS calling convention the first four arguments travel in a0 to a3, and the fifth
    // lies on the stack at sp + 16. It is a float, so its bits are copied, not converted.
    uint32_t bits = view.read_word(static_cast<uint32_t>(ctx->r29) + 16);
    std::memcpy(&game.fifth, &bits, 4);
    game.place = *ctx;
    // The hook must have recorded its call site before it calls the question; with a depth of 0
    // this index would be out of range.
    game.recorded = stack->entries[stack->depth - 1];
    game.inside = *ctx;
    ctx->r2 = game.answer;
}

class CheckpointScreens : public Checkpoint {
protected:
    void SetUp() override {
        Checkpoint::SetUp();
        game = {};
        constexpr uint32_t base = dideve::memory::console_base + 0x264000;
        sections.add_section(0x100000, base, 0x20000,
                             {{main_segment::question_box_routine - base, yes_no_screen},
                              {main_segment::text_place_routine - base, text_place},
                              {main_segment::text_print_routine - base, text_print}});
        sections.install();
        sections.load(0x100000, base, 0x20000);
        // The registers are 64 bits wide and hold a 32-bit console address sign-extended.
        ctx.r29 = dideve::sign_extend(0x80200000u);
        ctx.r30 = 2;
        // A different value in each register, so a lost or swapped one shows.
        ctx.r2 = 11;
        ctx.r4 = 12;
        ctx.r5 = 13;
        ctx.r6 = 14;
        ctx.r7 = 15;
        ram.write_bytes(shared_line, std::vector<uint8_t>(24, 'q'));
    }

    velmor_test::SyntheticSections sections;
    dideve_context ctx{};
};

TEST_F(CheckpointScreens, VersusLineShowsTheKeptScoreAndPeriod) {
    struct Case {
        uint32_t period;
        uint32_t game_mode;
        const char* line;
        uint32_t y;
    };
    // The index counts from 0, so 1 is the second quarter and 5 an overtime. An index of 9 is
    // outside the periods and reads as the first quarter. In mode 2 the line stands at 96 instead
    // of 120.
    for (const Case& c : {Case{1, 1, "RESUMING  14-7  2ND QTR", 120}, Case{9, 1, "RESUMING  14-7  1ST QTR", 120},
                          Case{5, 2, "RESUMING  14-7  OVERTIME", 96}}) {
        game.calls.clear();
        fs::remove(file());
        play_match(ram, 5, 9, c.game_mode);
        ram.write_word(period_index, c.period);
        keep_match(ram);
        const dideve_context before = ctx;
        quarn_checkpoint_vs(ram.rdram(), &ctx);
        EXPECT_EQ(game.calls, (std::vector<std::string>{"place", "print"}));
        EXPECT_EQ(game.printed, std::string("\x1B%dj\x1B%dc") + c.line);
        EXPECT_EQ(game.place.r4, 256u);
        EXPECT_EQ(game.place.r5, c.y);
        // The bits of the float 1.5.
        EXPECT_EQ(game.place.r6, 0x3FC00000u);
        EXPECT_EQ(game.print.r4, dideve::sign_extend(main_segment::resume_line_text));
        EXPECT_EQ(game.print.r5, 10u);
        EXPECT_EQ(static_cast<int64_t>(game.print.r6), -256);
        EXPECT_EQ(std::memcmp(&ctx, &before, sizeof ctx), 0) << "v0, a0-a3 and the stack as before";
        EXPECT_TRUE(fs::exists(file())) << "the line leaves the checkpoint for the restore";
    }
    // Another pairing: no line.
    game.calls.clear();
    // The file still holds 5 against 9, so team 6 in RAM no longer matches it.
    ram.write_word(team_id, 6);
    quarn_checkpoint_vs(ram.rdram(), &ctx);
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(CheckpointScreens, PauseQuitAsksAndKeepsOrDrops) {
    struct Case {
        uint32_t answer;
        bool kept;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        game.calls.clear();
        game.answer = c.answer;
        // Each round starts the match over and saves again, since the quit before it ended that
        // match and may have dropped the file.
        play_match(ram);
        quarn_checkpoint_save(ram.rdram());
        quarn_checkpoint_pause_quit(ram.rdram(), &ctx);
        EXPECT_EQ(game.calls, std::vector<std::string>{"question"});
        // Two codes of four characters, 15 of text and the terminator fill the 24 bytes exactly.
        EXPECT_EQ(game.question, std::string("\x1B%dj\x1B%dcSAVE THIS GAME?\0", 24));
        EXPECT_EQ(game.place.r4, 4u);
        EXPECT_EQ(game.place.r5, 2u) << "a1 is the pause menu's s8";
        // The bits of the floats 384 in r6 and 172 in r7.
        EXPECT_EQ(game.place.r6, 0x43C00000u);
        EXPECT_EQ(game.place.r7, 0x432C0000u);
        EXPECT_EQ(game.fifth, 1.0f);
        // The question borrows the game's shared line for its text, so the 24 bytes that were
        // there have to be put back whatever the answer is.
        EXPECT_EQ(ram.read_bytes(shared_line, 24), std::vector<uint8_t>(24, 'q')) << "the game's text is back";
        EXPECT_EQ(ctx.r29, dideve::sign_extend(0x80200000u));
        // Yes leaves the file with its flag set; no deletes it.
        EXPECT_EQ(fs::exists(file()), c.kept);
        if (c.kept) {
            EXPECT_EQ(le32(read_file(), 28), 1u);
        }
        EXPECT_FALSE(quarn::checkpoint_quit_prompt()) << "the match is no longer in progress";
    }
    // No checkpoint on disk: no question.
    game.calls.clear();
    fs::remove(file());
    quarn_checkpoint_pause_quit(ram.rdram(), &ctx);
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(CheckpointScreens, StateSavedDuringTheQuestionResumesInIt) {
    play_match(ram);
    quarn_checkpoint_save(ram.rdram());
    // A first, whole pass through the question, run only to capture the call site and the
    // registers inside it.
    quarn_checkpoint_pause_quit(ram.rdram(), &ctx);
    ASSERT_EQ(game.recorded.target, main_segment::question_box_routine);
    // The state is loaded: console RAM as it was inside the question (the
    // question's text in place), the thread in the question.
    ram.write_bytes(shared_line, std::vector<uint8_t>(game.question.begin(), game.question.end()));
    // While the question is open, the hook keeps the game's 24 bytes in its own stack frame at sp
    // + 24, above the fifth argument. Without them here it would put back whatever the first pass
    // left.
    ram.write_bytes(static_cast<uint32_t>(game.inside.r29) + 24, std::vector<uint8_t>(24, 'q'));
    std::vector<uint8_t> unkept = read_file();
    // The first pass was answered with yes and set the flag; clearing it makes the last check
    // prove that the resumed answer sets it again.
    unkept[28] = 0;
    write_file(unkept);
    game.answer = 1;
    dideve_context resumed = game.inside;
    SiteStack& stack = *ss_current_stack();
    // The site stack as a load leaves it: one recorded call, with `resuming` set so that the hook
    // goes straight back into the question.
    stack = {.depth = 1, .cursor = 0, .resuming = 1, .overflow = 0, .entries = {game.recorded}};
    quarn_checkpoint_pause_quit(ram.rdram(), &resumed);
    EXPECT_EQ(game.calls.back(), "question resumed");
    // The hook takes its entry off the stack once the question returns.
    EXPECT_EQ(stack.depth, 0u);
    EXPECT_EQ(ram.read_bytes(shared_line, 24), std::vector<uint8_t>(24, 'q'));
    // The context started with the lowered stack pointer from inside the question, so the hook has
    // to release its frame on the resumed path too.
    EXPECT_EQ(resumed.r29, dideve::sign_extend(0x80200000u));
    EXPECT_EQ(le32(read_file(), 28), 1u);
}

} // namespace

namespace {

// A process killed at any moment while it writes checkpoints leaves the
// previous file or the next one, whole.
TEST_F(Checkpoint, KilledWriterLeavesAWholeFile) {
    velmor_test::ConsoleRam second;
    play_match(ram);
    play_match(second);
    // The two files differ near both ends, in the clock at offset 24 and in the last match word at
    // offset 428, so a mixture of them equals neither. The teams and the mode are the same and
    // neither file is kept, so each save replaces the other.
    second.write_word(game_clock, 2u << 16);
    second.write_word(main_segment::team_stats + 4 * 71, 0xABCDEF);
    quarn_checkpoint_save(second.rdram());
    const std::vector<uint8_t> second_file = read_file();
    quarn_checkpoint_save(ram.rdram());
    const std::vector<uint8_t> first_file = read_file();
    // If the files were equal, the rounds below could not tell a torn file from a whole one.
    ASSERT_NE(first_file, second_file);

    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the test; the
            // signal ends it.
            for (uint32_t i = 0;; ++i)
                quarn_checkpoint_save(i % 2 == 0 ? second.rdram() : ram.rdram());
        }
        // A random wait of up to 20 ms lets the kill land at a different point in each round. If
        // it comes before the first save, the file is still the previous one, which counts as
        // whole.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing writes while the file is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::vector<uint8_t> left = read_file();
        EXPECT_TRUE(left == first_file || left == second_file) << "round " << round << ": " << left.size() << " bytes";
    }
}

} // namespace
