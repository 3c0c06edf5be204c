#include "heard_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sound_test {
namespace {

// A few cents: the resampler's pitch is cut to 32768ths, the exponential
// is the game's polynomial.
constexpr double pitch_cents = 3;
// The songs' notes lie below the effects' tones.
constexpr double song_low = 300;
constexpr double song_high = 1250;
// An onset is where a tone first reaches half its level, measured over a
// window of a few milliseconds stepped along the dump.
constexpr size_t onset_window = 512;
constexpr size_t onset_hop = 32;
// Silence and presence, against the tone's own level.
constexpr double silent_share = 0.02;
constexpr double present_over_background = 10;

double cents(double heard, double wanted) { return 1200 * std::log2(heard / wanted); }

std::string format(const char* pattern, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

// The dump frames of a stretch of output time.
struct Stretch {
    size_t from;
    size_t count;
};

// A place in the dump and the output time it stands for: the times of the
// span heard whole around it lie at the converter's ratio from it.
class Placed {
public:
    Placed(const Heard& heard, HeardTimeline::Place place, int64_t time) : heard_(heard), place_(place), time_(time) {}
    double at(int64_t time) const { return place_.frame + heard_.timeline.frames(time - time_); }
    Stretch stretch(int64_t from, int64_t to) const {
        const auto first = static_cast<size_t>(std::lround(at(from)));
        return {first, static_cast<size_t>(std::lround(at(to))) - first};
    }

private:
    const Heard& heard_;
    HeardTimeline::Place place_;
    int64_t time_;
};

// Where the tone first reaches half of `level` and stays there for a
// window, searched from `from` to `to` (output times); negative when it
// never does. A voice stopped at once clicks, loud at every frequency for a
// moment.
double onset(const Heard& heard, const Placed& placed, int64_t from, int64_t to, double frequency, double level) {
    const auto loud = [&](size_t centre) {
        return centre >= onset_window / 2 && centre + onset_window / 2 <= heard.dump.frames() &&
               heard.dump.tone(centre - onset_window / 2, onset_window, frequency) >= level / 2;
    };
    const Stretch search = placed.stretch(from, to);
    for (size_t centre = search.from; centre < search.from + search.count; centre += onset_hop) {
        if (loud(centre) && loud(centre + onset_window / 2) && loud(centre + onset_window))
            return static_cast<double>(centre);
    }
    return -1;
}

struct Sounded {
    double frequency;
    double level;
    double onset;
};

// A note's pitch, its level at full volume and its onset; the note is
// searched for from a frame before its start.
Sounded measure(const Heard& heard, const Placed& placed, const Note& note, double low, double high) {
    const Stretch full = placed.stretch(note.start + 2 * frame_samples, note.release - frame_samples);
    Sounded sounded;
    sounded.frequency = heard.dump.loudest(full.from, full.count, low, high);
    sounded.level = heard.dump.tone(full.from, full.count, note.frequency);
    sounded.onset =
        onset(heard, placed, note.start - frame_samples, note.start + 2 * frame_samples, note.frequency, sounded.level);
    return sounded;
}

// The differences of a sounded note from what it must be.
void compare(const Heard& heard, const Placed& placed, const Note& note, const Sounded& sounded,
             const std::string& what, Findings& findings) {
    const double off = cents(sounded.frequency, note.frequency);
    if (std::fabs(off) > pitch_cents)
        findings.differences.push_back(format("%s sounds at %.2f Hz, not %.2f Hz (%+.1f cents)", what.c_str(),
                                              sounded.frequency, note.frequency, off));
    // The voice's volume ramps up from the note's start; its level is half
    // way up half a ramp later.
    const double expected = placed.at(note.start + volume_ramp / 2);
    const double early = sounded.onset - expected;
    if (sounded.onset < 0 || std::fabs(early) > heard.timeline.frames(frame_samples))
        findings.differences.push_back(format("%s begins %.1f ms from where the player's rules put it", what.c_str(),
                                              1000 * early / heard.dump.rate()));
}

} // namespace

SongHeard check_song(const Heard& heard, const Started& song, int64_t until, Findings& findings) {
    SongHeard result;
    const std::vector<Note> notes = song_notes(*song.song, song.first_frame, until);
    for (size_t k = 0; k < notes.size(); ++k) {
        const Note& note = notes[k];
        // The last note's silence is looked for only while the song was
        // seen playing: the next song may begin right after its stop.
        const int64_t gap_end =
            std::min(k + 1 < notes.size() ? notes[k + 1].start : note.silent + frame_samples, until);
        const auto place = heard.timeline.place(note.start, note.start - frame_samples, gap_end);
        if (!place)
            continue;
        const Placed placed(heard, *place, note.start);
        const Sounded sounded = measure(heard, placed, note, song_low, song_high);
        const std::string what = format("note %d of the song %s (handle %u)", note.index, song.song->name, song.handle);
        compare(heard, placed, note, sounded, what, findings);
        if (gap_end - note.silent >= frame_samples) {
            // A voice stopped at once somewhere else clicks in one half of
            // the gap; a note that still sounds fills both.
            const int64_t middle = (note.silent + gap_end) / 2;
            const Stretch first = placed.stretch(note.silent, middle);
            const Stretch second = placed.stretch(middle, gap_end);
            const double left = std::min(heard.dump.tone(first.from, first.count, note.frequency),
                                         heard.dump.tone(second.from, second.count, note.frequency));
            if (left > silent_share * sounded.level)
                findings.differences.push_back(format("%s still sounds after its fade: %.1f%% of its level",
                                                      what.c_str(), 100 * left / sounded.level));
        }
        if (result.notes.size() <= place->segment)
            result.notes.resize(place->segment + 1);
        ++result.notes[place->segment];
        result.level += sounded.level;
        ++findings.notes;
    }
    int heard_notes = 0;
    for (const int count : result.notes)
        heard_notes += count;
    if (heard_notes > 0)
        result.level /= heard_notes;
    return result;
}

bool check_effect(const Heard& heard, const Started& effect, Findings& findings) {
    const Note note = effect_note(*effect.effect, effect.first_frame);
    const auto place = heard.timeline.place(note.start, note.start - 6 * frame_samples, note.release);
    if (!place)
        return false;
    const Placed placed(heard, *place, note.start);
    const Sounded sounded = measure(heard, placed, note, note.frequency * 0.94, note.frequency * 1.06);
    const std::string what = format("effect %u (handle %u)", effect.effect->number, effect.handle);
    // The frames just before an effect may hold the click of a voice that
    // another start stopped in the same frame.
    const Stretch before = placed.stretch(note.start - 6 * frame_samples, note.start - 2 * frame_samples);
    const double background = heard.dump.tone(before.from, before.count, note.frequency);
    if (sounded.level < present_over_background * background)
        findings.differences.push_back(
            format("%s is not heard: %.2g against %.2g before it", what.c_str(), sounded.level, background));
    else
        compare(heard, placed, note, sounded, what, findings);
    ++findings.effects;
    return true;
}

bool check_silent(const Heard& heard, const sound::Song& song, int64_t from, int64_t to, double level,
                  Findings& findings) {
    const auto place = heard.timeline.place(from, from, to);
    if (!place)
        return false;
    const Placed placed(heard, *place, from);
    const Stretch span = placed.stretch(from, to);
    for (const int8_t pitch : song.melody) {
        const double frequency = sound::wave_frequency(song.wave) * std::exp2(pitch / 12.0);
        const double left = heard.dump.tone(span.from, span.count, frequency);
        if (left > silent_share * level)
            findings.differences.push_back(
                format("the song %s sounds at %.2f Hz after the game stopped it: %.1f%% of its level", song.name,
                       frequency, 100 * left / level));
    }
    return true;
}

} // namespace sound_test
