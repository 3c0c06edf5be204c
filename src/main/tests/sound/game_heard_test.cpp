// The whole game heard, on the program's own start path with its audio
// output dumped to its file through SDL's dummy driver: from power-on
// through the start-up pages and the attract loop, the menus' title song
// (saved and resumed in its middle), the versus screen's change to the
// match song, the match's start, its kickoff and its first plays, a run
// that is tackled and a run for a touchdown. The dump is read back and
// checked against the test cartridge's songs and effects as the music
// player's rules make them: each note at its pitch, in its order and at its
// time, the songs changing where the game changes them and silent where it
// stops them, each effect where the game starts it, nothing clipped.
#include "heard_checks.hpp"
#include "heard_run.hpp"
#include "player_channels.hpp"

#include "../match/against_the_computer.hpp"
#include "../match/console_view.hpp"
#include "../match/flow.hpp"
#include "../match/match_script.hpp"
#include "../match/save_and_resume.hpp"

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using namespace match_test;
using namespace sound_test;

// Output samples of a number of a song's notes.
int64_t notes_of(const sound::Song& song, double count) {
    const double frames =
        static_cast<double>(song.note_ticks) * tick_units / static_cast<double>(tempo_units(song.tempo));
    return static_cast<int64_t>(count * frames * frame_samples);
}

constexpr int64_t one_second = sound::output_rate;

// The versus screen's layout word and its value there.
constexpr uint16_t versus_layout = 2;

// What the steps saw of the songs: where they began and stopped.
struct SongsSeen {
    int64_t title_began = 0;
    uint32_t versus_song = 0;
    int64_t versus_began = 0;
    uint32_t final_song = 0;
    int64_t kickoff_over = 0;
    int64_t music_stopped = 0;
};

// A stretch of the run, and whether the run keeps to the output device's
// pace while the game makes its way through its steps, so that its music
// keeps to its frames. The other stretches the game runs through as fast as
// the host lets it, with its sound falling behind.
struct Part {
    std::vector<Step> steps;
    bool listened;
};

std::vector<Part> menus_parts(const std::shared_ptr<SongsSeen>& seen) {
    std::vector<Step> menus = front_end();
    // The last step goes on to the match: here it is the versus screen's.
    menus.pop_back();
    return {
        {start_up(), false},
        {{{"a start press in the attract loop opens the menus, which start the title song",
           [seen](uint8_t* rdram) {
               seen->title_began = synth_time(rdram);
               return song_handle(rdram, sound::title_song) != 0;
           },
           tap(button_start), 600},
          // The run asks for the save state half way through the melody's
          // fifth note and resumes it from its file (HeardRun).
          {"the title song plays on through a save state taken and resumed in its middle",
           [seen](uint8_t* rdram) {
               return states_resumed() == 1 && synth_time(rdram) >= seen->title_began + notes_of(sound::title_song, 12);
           },
           {},
           1200}},
         true},
        {std::move(menus), false},
        {{{"the team select ends in the versus screen",
           [](uint8_t* rdram) { return half_at(rdram, main_segment::select_kind) == versus_layout; }, keep_confirming,
           6000}},
         false},
        {{{"the versus screen starts the match song",
           [seen](uint8_t* rdram) {
               seen->versus_song = song_handle(rdram, sound::match_song);
               seen->versus_began = synth_time(rdram);
               return seen->versus_song != 0;
           }},
          {"the match song plays a bar",
           [seen](uint8_t* rdram) {
               return synth_time(rdram) >= seen->versus_began + notes_of(sound::match_song, 4);
           }}},
         true},
        {{{"the versus screen ends and starts the match song again",
           [seen](uint8_t* rdram) {
               seen->final_song = song_handle(rdram, sound::match_song);
               return seen->final_song > seen->versus_song;
           },
           {},
           6000}},
         false},
    };
}

std::string anything(const MatchState&, const MatchState&) { return {}; }

// The match's opening: its kickoff returned out of bounds, a run that the
// defence's human tackles (the carrier stands), and a run for a touchdown.
// The run keeps to the device's pace from the match's start, while the
// side line's crowd has its say and through the tackled run, and from the
// touchdown on; elsewhere the game races ahead of its sound, so that
// effects the game starts far apart may sound at once.
std::vector<Part> match_parts(const std::shared_ptr<SongsSeen>& seen) {
    MatchScript opening;
    opening.kickoff("the opening kickoff", run_out_of_bounds(0.0f), anything);
    const size_t kickoff_end = opening.steps().size();
    opening.menus("the first down's play menus open");
    opening.call("the receiving side calls a run and the ball is snapped", 0, 0);
    const size_t snapped = opening.steps().size();
    opening.play("the carrier is tackled", against_the_computer([](uint8_t*, long) { return Pads{}; }), anything);
    const size_t tackled = opening.steps().size();
    opening.menus("the second down's play menus open");
    opening.call("a run is called and the ball is snapped", 0, 0);
    opening.play("its quarterback runs it in for a touchdown", run_to_end_zone(), anything);
    const std::vector<Step> steps = opening.steps();
    const auto slice = [&steps](size_t from, size_t to) {
        return std::vector<Step>(steps.begin() + static_cast<std::ptrdiff_t>(from),
                                 steps.begin() + static_cast<std::ptrdiff_t>(to));
    };
    return {
        {{{"the match opens: its song again, and the crowd",
           [seen](uint8_t* rdram) {
               return runs(rdram, play_process_entry) && song_handle(rdram, sound::match_song) > seen->final_song;
           }}},
         true},
        {slice(0, kickoff_end), false},
        {{{"the crowd at the side line has had its say",
           [seen](uint8_t* rdram) {
               if (seen->kickoff_over == 0)
                   seen->kickoff_over = synth_time(rdram);
               return synth_time(rdram) >= seen->kickoff_over + one_second;
           }}},
         true},
        {slice(kickoff_end, snapped), false},
        {slice(snapped, tackled), true},
        {slice(tackled, steps.size()), false},
        {{{"the touchdown stops the music",
           [seen](uint8_t* rdram) {
               seen->music_stopped = synth_time(rdram);
               return song_handle(rdram, sound::match_song) == 0;
           }},
          // The last buffers reach the dump a moment after the run has
          // made them.
          {"the music stays silent",
           [seen](uint8_t* rdram) { return synth_time(rdram) >= seen->music_stopped + one_second + one_second / 4; }}},
         true},
    };
}

std::vector<const Started*> starts_of(const Heard& heard, const sound::Song& song) {
    std::vector<const Started*> starts;
    for (const Started& started : heard.started)
        if (started.song == &song)
            starts.push_back(&started);
    return starts;
}

int notes_in(const SongHeard& song, size_t segment) { return segment < song.notes.size() ? song.notes[segment] : 0; }

void require(bool held, const std::string& what, Findings& findings) {
    if (!held)
        findings.differences.push_back(what);
}

// The songs as the run must have heard them: the title song before the save
// and after the resume; at the versus screen the title song silent once the
// match song has begun; the match song started again at the versus screen's
// end and at the match's start, silent between; after the touchdown no
// song at all.
void judge_songs(const Heard& heard, const SongsSeen& seen, Findings& findings) {
    const std::vector<const Started*> titles = starts_of(heard, sound::title_song);
    const std::vector<const Started*> matches = starts_of(heard, sound::match_song);
    if (titles.size() < 2 || matches.size() < 3) {
        findings.differences.push_back("the title song's two starts or the match song's three were not seen");
        return;
    }
    const SongHeard title = check_song(heard, *titles.front(), titles.front()->last_seen, findings);
    require(notes_in(title, 0) >= 4 && notes_in(title, 1) >= 4,
            "the title song was not heard for four notes before the save and four after the resume", findings);
    const SongHeard before_versus = check_song(heard, *titles.back(), matches[0]->first_frame, findings);
    require(notes_in(before_versus, 1) >= 1, "the title song was not heard before the versus screen", findings);
    const int64_t versus = matches[0]->first_frame;
    require(check_silent(heard, sound::title_song, versus, versus + one_second, title.level, findings),
            "the title song's end at the versus screen was not heard", findings);

    SongHeard match[3];
    for (size_t k = 0; k < 3; ++k)
        match[k] = check_song(heard, *matches[k], matches[k]->last_seen, findings);
    require(notes_in(match[0], 1) >= 3 && notes_in(match[1], 1) >= 2 && notes_in(match[2], 1) >= 3,
            "the match song was not heard at the versus screen, at its end and through the kickoff", findings);
    // The match stops the song and waits until no voice plays it before it
    // starts it again: the frame before the new start is silent, but for the
    // stopped voice's click at its beginning.
    const int64_t again = matches[2]->first_frame;
    require(check_silent(heard, sound::match_song, event_time(again - frame_samples) + sub_frame, event_time(again),
                         match[2].level, findings),
            "the stop before the match song's start at the match was not heard", findings);
    require(check_silent(heard, sound::match_song, seen.music_stopped + frame_samples, seen.music_stopped + one_second,
                         match[2].level, findings),
            "the silence after the touchdown was not heard", findings);
}

// Whether another start of an effect of the same tone sounds while the
// effect begins: the player restarts a sounding voice a frame late, and
// the tone is there already.
bool overlapped(const Heard& heard, const Started& effect) {
    const Note note = effect_note(*effect.effect, effect.first_frame);
    for (const Started& other : heard.started) {
        if (&other == &effect || other.effect == nullptr || other.effect->wave != effect.effect->wave)
            continue;
        const Note sounded = effect_note(*other.effect, other.first_frame);
        if (sounded.start < note.release && sounded.release + 6 * frame_samples > note.start)
            return true;
    }
    return false;
}

// Every effect heard whole at its pitch and time; each of those the run
// meets at least once.
void judge_effects(const Heard& heard, Findings& findings) {
    std::set<uint32_t> heard_effects;
    for (const Started& started : heard.started)
        if (started.effect != nullptr && !overlapped(heard, started) && check_effect(heard, started, findings))
            heard_effects.insert(started.effect->number);
    for (const sound::Effect& effect :
         {sound::crowd, sound::cheer, sound::tackle, sound::snap, sound::ball_caught, sound::whistle})
        require(heard_effects.contains(effect.number), "effect " + std::to_string(effect.number) + " was not heard",
                findings);
    require(heard_effects.contains(sound::side_line_left.number) ||
                heard_effects.contains(sound::side_line_right.number),
            "the crowd at the side line was not heard", findings);
}

TEST(GameHeard, FromPowerOnToTheFirstTouchdownAsTheCartridgesSoundSays) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto seen = std::make_shared<SongsSeen>();
    std::vector<Step> steps;
    std::vector<bool> listened;
    std::vector<Part> parts = menus_parts(seen);
    for (Part& part : match_parts(seen))
        parts.push_back(std::move(part));
    for (Part& part : parts) {
        for (Step& step : part.steps) {
            steps.push_back(std::move(step));
            listened.push_back(part.listened);
        }
    }
    const auto dump = std::filesystem::temp_directory_path() / ("velmor-heard-" + std::to_string(::getpid()) + ".f32");
    HeardRun heard(
        dump, [listened](size_t step) { return step < listened.size() && listened[step]; },
        notes_of(sound::title_song, 4.5),
        [seen](const Heard& run) {
            Findings findings;
            judge_songs(run, *seen, findings);
            judge_effects(run, findings);
            return findings;
        });
    EXPECT_EXIT(run_steps("heard", std::move(steps), &heard, &heard.hearing()), testing::ExitedWithCode(0),
                "effects as the cartridge.s data says");
}

} // namespace
