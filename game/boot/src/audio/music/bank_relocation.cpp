// Songs, effect banks and pointer banks arrive from the ROM with offsets
// from their own start; the first use relocates each in place, once. Before
// anything changes the image is checked: every table it names, and every
// record, sequence and stream those lead to, must lie in the bank area.
#include "music.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// The two lists below name three tables and four single pointers, seven offsets, and seven is also
// the number of words relocate_song moves in one run. A pointer word added to that run must join
// one of the lists too, or it would be relocated without having been checked.
constexpr uint32_t song_pointer_words = 7; // track table through master track
// Each of these leads to a table with one word per track, so both the table and its entries are
// checked and relocated. The offsets in song_pointers are followed only one step.
constexpr uint32_t song_tables[] = {song::track_table, song::volume_streams, song::bend_streams};
constexpr uint32_t song_pointers[] = {song::envelopes, song::drums, song::wave_map, song::master_track};
constexpr uint32_t bank_tables = 3; // base notes, pitches, wave tables
constexpr uint32_t loop_record_size = 0x0C;
constexpr uint32_t adpcm_loop_record_size = 0x2C; // with the decoder state
constexpr uint32_t book_header_size = 8;
constexpr uint32_t book_bytes_per_row = 16; // per order and predictor
constexpr uint32_t middle_note = 48;

// A table of `count` entries of `size` bytes at `address`.
bool table_in_area(uint32_t address, uint64_t count, uint32_t size) {
    // The product is taken in 64 bits and compared before it is narrowed. A count of 0x40000001
    // with size 4 gives 0x100000004, which cut to 32 bits would look like a table of 4 bytes.
    const uint64_t bytes = count * size;
    return bytes <= bank_area_end && in_bank_area(address, static_cast<uint32_t>(bytes));
}

// Where an image's pointer word leads: `base` is added to offsets of an
// image not yet relocated, 0 for one that is.
uint32_t target(uint32_t value, uint32_t base) { return value + base; }

// A table of `count` words each 0 or leading into the bank area.
bool entries_in_area(uint8_t* rdram, uint32_t table, uint32_t count, uint32_t base) {
    // This reads the table itself, so the caller must have established that all `count` words lie
    // in the area; song_layout_sound does so with table_in_area just before.
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t value = word(rdram, table + 4 * i);
        if (value != 0 && !in_bank_area(target(value, base), 1))
            return false;
    }
    return true;
}

// `base` is the header's own address for a song still holding offsets and 0 for a relocated one,
// so the same walk serves both. Nothing is written here, which leaves a refused song exactly as it
// was.
bool song_layout_sound(uint8_t* rdram, uint32_t header, uint32_t base) {
    if (!in_bank_area(header, song::size))
        return false;
    const uint32_t tracks = word(rdram, header + song::tracks);
    for (const uint32_t offset : song_tables) {
        const uint32_t table = word(rdram, header + offset);
        // A missing table is acceptable only in a song without tracks, since relocate_song later
        // walks `tracks` entries of each table.
        if (table == 0) {
            if (tracks != 0)
                return false;
            continue;
        }
        if (!table_in_area(target(table, base), tracks, 4) ||
            !entries_in_area(rdram, target(table, base), tracks, base))
            return false;
    }
    for (const uint32_t offset : song_pointers) {
        const uint32_t value = word(rdram, header + offset);
        // Only the first byte of what these words lead to is checked, as no length for it is read
        // here. A 0 means the item is absent and stays valid.
        if (value != 0 && !in_bank_area(target(value, base), 1))
            return false;
    }
    return true;
}

// A WaveTable record and the loop and codebook the synthesizer reads
// through it; `base` is added to their offsets while the record is not yet
// relocated.
bool wave_record_sound(uint8_t* rdram, uint32_t record, uint32_t base) {
    if (!in_bank_area(record, wave_record_size))
        return false;
    // The record carries its own relocated flag, so its words are read as offsets or as addresses
    // according to that flag and not to the state of the bank naming it.
    const uint32_t offsets = byte(rdram, record + wave_relocated) == 0 ? base : 0;
    const bool adpcm = byte(rdram, record + wavetable::type) == wavetable::type_adpcm;
    const uint32_t loop = word(rdram, record + wavetable::loop);
    // An ADPCM loop record is longer, 0x2C bytes against 0x0C, because the decoder state follows
    // the loop itself.
    if (loop != 0 && !in_bank_area(target(loop, offsets), adpcm ? adpcm_loop_record_size : loop_record_size))
        return false;
    if (!adpcm)
        return true;
    const uint32_t book = target(word(rdram, record + wavetable::book), offsets);
    // The header must be in the area before order and predictors are read from it.
    if (!in_bank_area(book, book_header_size))
        return false;
    // An order of 2 with 4 predictors gives 8 rows, so 128 bytes after the 8-byte header. Both
    // factors come from the image, hence the 64-bit product; the bound on rows in the return keeps
    // the later multiplication by 16 from wrapping as well.
    const uint64_t rows =
        static_cast<uint64_t>(word(rdram, book + codebook::order)) * word(rdram, book + codebook::predictors);
    return rows <= bank_area_end && table_in_area(book + book_header_size, rows, book_bytes_per_row);
}

// Expects a bank that still holds offsets, since `bank` is added to every table word and record.
// relocate_pointer_bank tests the flag first for that reason.
bool pointer_bank_sound(uint8_t* rdram, uint32_t bank) {
    if (!in_bank_area(bank, ptr_bank::size))
        return false;
    const uint32_t waves = word(rdram, bank + ptr_bank::waves);
    // Bytes per wave in each table, in the order the table words stand in the bank: one byte for a
    // base note, a word for a pitch, a word for a wave table offset.
    const uint32_t sizes[bank_tables] = {1, 4, 4};
    for (uint32_t t = 0; t < bank_tables; ++t) {
        const uint32_t table = word(rdram, bank + ptr_bank::base_notes + 4 * t);
        // With no waves an absent table passes; with waves it fails, because the relocation loop
        // indexes all three tables.
        if (table == 0 ? waves != 0 : !table_in_area(bank + table, waves, sizes[t]))
            return false;
    }
    const uint32_t wave_tables = word(rdram, bank + ptr_bank::wave_tables);
    for (uint32_t k = 0; k < waves; ++k) {
        const uint32_t record = word(rdram, bank + wave_tables + 4 * k);
        if (record != 0 && !wave_record_sound(rdram, bank + record, bank))
            return false;
    }
    return true;
}

// Treats the bank as not yet relocated. The offset at which the entries start doubles as the size
// of the fixed header, which must lie in the area before the count is read.
bool effect_bank_sound(uint8_t* rdram, uint32_t bank) {
    if (!in_bank_area(bank, fx_bank::entries))
        return false;
    const uint32_t count = word(rdram, bank + fx_bank::relocated_entries);
    if (!table_in_area(bank + fx_bank::entries, count, fx_bank::entry_size) ||
        !in_bank_area(bank + word(rdram, bank + fx_bank::wave_map), 1))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!in_bank_area(bank + word(rdram, bank + fx_bank::entries + fx_bank::entry_size * i), 1))
            return false;
    }
    return true;
}

// A pitch in semitones: the fine-tune scaled, and the base note from 48.
void relocate_pitch(uint8_t* rdram, uint32_t pitch, uint8_t base_note) {
    // The fine-tune is the signed first byte of the word that the result overwrites. A second pass
    // would take a byte of the float for a fine-tune, so each pitch may be converted only once.
    const auto fine_tune = static_cast<float>(static_cast<int8_t>(byte(rdram, pitch)));
    float semitones = static_cast<float>(read_double(rdram, fine_tune_scale) * fine_tune);
    // The difference is wrapped to a signed byte: a base note of 60 gives 12, and 36 gives 244,
    // which reads as -12.
    semitones += static_cast<float>(static_cast<int8_t>(static_cast<uint8_t>(base_note - middle_note)));
    write_float(rdram, pitch, semitones);
}

void relocate_wave_record(uint8_t* rdram, uint32_t record, uint32_t bank, uint32_t wave_bank) {
    // Several table entries may name the same record; without this flag its offsets would be moved
    // once per entry.
    if (byte(rdram, record + wave_relocated) != 0)
        return;
    const uint32_t samples = word(rdram, record + wavetable::data);
    // Sample offsets count from the wave bank, unlike the loop and codebook, which count from the
    // pointer bank. A top byte equal to absolute_sample_top marks an address that is already final
    // and is left alone.
    if ((samples >> 24) != absolute_sample_top)
        word(rdram, record + wavetable::data) = samples + wave_bank;
    byte(rdram, record + wave_relocated) = 1;
    if (word(rdram, record + wavetable::loop) != 0)
        word(rdram, record + wavetable::loop) += bank;
    if (byte(rdram, record + wavetable::type) == wavetable::type_adpcm)
        word(rdram, record + wavetable::book) += bank;
}

} // namespace

// Words of 0 stay 0, so an absent item can still be recognised after relocation.
void music::add_base(uint8_t* rdram, uint32_t table, uint32_t base, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (word(rdram, table + 4 * i) != 0)
            word(rdram, table + 4 * i) += base;
    }
}

// False when the song leads outside the bank area; a relocated song is only
// checked.
bool music::relocate_song(uint8_t* rdram, uint32_t song) {
    if (!in_bank_area(song, song::size))
        return false;
    if (word(rdram, song + song::relocated) != 0)
        return song_layout_sound(rdram, song, 0);
    if (!song_layout_sound(rdram, song, song))
        return false;
    word(rdram, song + song::relocated) = 1;
    // This has to come before the loop over song_tables: only now do the table words hold
    // addresses through which the entries can be reached.
    add_base(rdram, song + song::track_table, song, song_pointer_words);
    const uint32_t tracks = word(rdram, song + song::tracks);
    for (const uint32_t table : song_tables)
        add_base(rdram, word(rdram, song + table), song, tracks);
    return true;
}

// The sign test reads bit 31 of the flags word, the mark of a relocated bank.
bool music::pointer_bank_ready(uint8_t* rdram, uint32_t bank) {
    return bank != 0 && in_bank_area(bank, ptr_bank::size) &&
           static_cast<int32_t>(word(rdram, bank + ptr_bank::flags)) < 0;
}

// A refused bank is left untouched and nothing is reported, so callers find out through
// pointer_bank_ready. A bank already relocated returns early, which keeps the bases from being
// added twice.
void music::relocate_pointer_bank(uint8_t* rdram, dideve_context* ctx, uint32_t bank, uint32_t wave_bank) {
    if (!in_bank_area(bank, ptr_bank::size) || static_cast<int32_t>(word(rdram, bank + ptr_bank::flags)) < 0 ||
        !pointer_bank_sound(rdram, bank))
        return;
    word(rdram, bank + ptr_bank::flags) |= ptr_bank::relocated_bit;
    // The three table words become addresses first; the reads of wave tables, pitches and base
    // notes below rely on it.
    add_base(rdram, bank + ptr_bank::base_notes, bank, bank_tables);
    const uint32_t waves = word(rdram, bank + ptr_bank::waves);
    const uint32_t wave_tables = word(rdram, bank + ptr_bank::wave_tables);
    add_base(rdram, wave_tables, bank, waves);
    for (uint32_t k = 0; k < waves; ++k) {
        relocate_pitch(rdram, word(rdram, bank + ptr_bank::pitches) + 4 * k,
                       byte(rdram, word(rdram, bank + ptr_bank::base_notes) + k));
        const uint32_t record = word(rdram, wave_tables + 4 * k);
        if (record != 0)
            relocate_wave_record(rdram, record, bank, wave_bank);
    }
    // Writes the changed words from the data cache to RAM, where hardware that reads memory
    // directly can see them.
    osWritebackDCacheAll_dideve(rdram, ctx);
}

// Does not look at the relocated flag itself; set_up_effect_bank tests it beforehand, as a second
// run would add `bank` again.
bool music::relocate_effect_bank(uint8_t* rdram, uint32_t bank) {
    if (!effect_bank_sound(rdram, bank))
        return false;
    word(rdram, bank + fx_bank::flags) = 1;
    word(rdram, bank + fx_bank::pointer_bank) = 0;
    word(rdram, bank + fx_bank::wave_map) += bank;
    for (uint32_t i = 0; i < word(rdram, bank + fx_bank::relocated_entries); ++i)
        word(rdram, bank + fx_bank::entries + fx_bank::entry_size * i + fx_bank::entry_sequence) += bank;
    return true;
}

// Gives 0 for a bank outside the area, one not yet relocated, or a number at or past the entry
// count, so callers must test the result before reading through it.
uint32_t music::effect_entry(uint8_t* rdram, uint32_t bank, uint32_t effect) {
    if (!in_bank_area(bank, fx_bank::entries) || (word(rdram, bank + fx_bank::flags) & 1) == 0 ||
        effect >= word(rdram, bank + fx_bank::relocated_entries))
        return 0;
    const uint32_t entry = bank + fx_bank::entries + fx_bank::entry_size * effect;
    return in_bank_area(entry, fx_bank::entry_size) ? entry : 0;
}

// a0 pointer bank, a1 wave bank.
extern "C" void func_80008E0C(uint8_t* rdram, dideve_context* ctx) {
    relocate_pointer_bank(rdram, ctx, low(ctx->r4), low(ctx->r5));
}

// a0 table, a1 base, a2 number of words.
extern "C" void func_80009340(uint8_t* rdram, dideve_context* ctx) {
    add_base(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
}
