/*
 * Decodes a byte stream of literal runs and back-references into console RAM, one state at a time.
 * The caller sets up the block with start and then calls run; when that asks for input, the caller
 * puts new bytes at the start of the same buffer, calls refilled with their number and runs again.
 * Whatever must last between runs lives in the block, so a Machine is only a view of it and is
 * rebuilt on each run. After each match copy, two spare bits of an earlier input byte tell how
 * many literals follow and so which state comes next.
 */
#include "lzo_state.hpp"

#include "../boot_code.hpp"

namespace boot::lzo {

namespace {

enum State : uint32_t {
    first_byte,
    next_instruction,
    literals,
    after_literals,
    after_literals_distance,
    match_instruction,
    short_match_distance,
    long_match_first,
    long_match_second,
    far_match_first,
    far_match_second,
    zero_run,
    copy_match,
    trailing,
    trailing_literals,
    trailing_instruction,
    trailing_match_distance,
};

// The end of 8 MB of RAM in the console's cached address range, which starts at 0x80000000.
constexpr uint32_t console_end = 0x80800000;

class Machine {
public:
    Machine(uint8_t* rdram, uint32_t block) : rdram_(rdram), block_(block) {}

    uint32_t& at(uint32_t field) { return word(rdram_, block_ + field); }

    // Takes the next input byte; false when the buffer must be refilled first.
    bool take(uint32_t& value) {
        if (at(read_position) == at(read_end))
            return false;
        value = byte(rdram_, at(read_position));
        at(read_position) += 1;
        return true;
    }

    bool put(uint32_t value) {
        if (at(write_position) >= at(output_limit))
            return false;
        byte(rdram_, at(write_position)) = static_cast<uint8_t>(value);
        at(write_position) += 1;
        return true;
    }

    // The byte two before the read position, from the saved pair right
    // after a refill.
    uint32_t two_before() {
        // With the position at the buffer's start, both earlier bytes belong to the previous fill;
        // one byte further on, only the wanted one does, and it was that fill's last.
        const uint32_t position = at(read_position);
        if (position == at(buffer_start))
            return at(saved_p2);
        if (position == at(buffer_start) + 1)
            return at(saved_p1);
        return byte(rdram_, position - 2);
    }

    // A match whose source is not already-written output is damage.
    bool begin_copy(uint32_t from, uint32_t length) {
        if (from < at(output_start) || from >= at(write_position))
            return false;
        at(source) = from;
        at(count) = length;
        at(state) = copy_match;
        return true;
    }

    // A length field of 0 continues in zero bytes worth 255 each.
    void begin_run(uint32_t base, State then) {
        at(run_base) = base;
        at(count) = 0;
        at(after_run) = then;
        at(state) = zero_run;
    }

    // A new instruction below 16 is a literal run.
    void dispatch(uint32_t t) {
        at(instruction) = t;
        if (t >= 16) {
            at(state) = match_instruction;
        } else if (t == 0) {
            begin_run(15, literals);
        } else {
            // Literal runs here are at least 4 long: t of 1 gives 4 and 15 gives 18, and the
            // extended form starts at 19.
            at(count) = t + 3;
            at(state) = literals;
        }
    }

    Outcome run();

private:
    uint8_t* rdram_;
    uint32_t block_;
};

// Each state records where it stands before every take, so a missing byte
// leaves it ready to repeat that take after the refill.
Outcome Machine::run() {
    for (;;) {
        uint32_t value = 0;
        switch (at(state)) {
        case first_byte:
            if (!take(value))
                return Outcome::needs_input;
            // Values of 18 and up carry a literal count with 17 added: 21 means 4 literals. Lower
            // ones are ordinary instructions.
            if (value <= 17) {
                dispatch(value);
                break;
            }
            // The first literal run is copied without the refill test; it
            // must still lie inside the input buffer.
            for (uint32_t left = value - 17; left > 0; --left) {
                if (at(read_position) >= at(buffer_limit) || !put(byte(rdram_, at(read_position))))
                    return Outcome::damaged;
                at(read_position) += 1;
            }
            at(state) = after_literals;
            break;
        case next_instruction:
            if (!take(value))
                return Outcome::needs_input;
            dispatch(value);
            break;
        case zero_run:
            if (!take(value))
                return Outcome::needs_input;
            if (value == 0) {
                at(count) += 255;
                break;
            }
            // For a literal run coded 0, 0, 10 the first 0 is the instruction, the second adds
            // 255, and 10 ends the run: 255 + 15 + 10 = 280, and the 3 below makes 283 literals. A
            // match length goes to instruction instead, and 2 is added once its distance is known.
            at(count) += at(run_base) + value;
            if (at(after_run) == literals) {
                at(count) += 3;
            } else {
                at(instruction) = at(count);
            }
            at(state) = at(after_run);
            break;
        case literals:
        case trailing_literals:
            while (at(count) > 0) {
                // The count drops only after a byte is written, so a stop for input resumes with
                // exactly the bytes still owed.
                if (!take(value))
                    return Outcome::needs_input;
                if (!put(value))
                    return Outcome::damaged;
                at(count) -= 1;
            }
            at(state) = at(state) == literals ? after_literals : trailing_instruction;
            break;
        case after_literals:
            if (!take(value))
                return Outcome::needs_input;
            at(instruction) = value;
            // Right after a literal run, a value below 16 starts a 3-byte match and not another
            // literal run.
            at(state) = value >= 16 ? match_instruction : after_literals_distance;
            break;
        case after_literals_distance:
            if (!take(value))
                return Outcome::needs_input;
            if (!begin_copy(at(write_position) - 0x801 - (at(instruction) >> 2) - (value << 2), 3))
                return Outcome::damaged;
            break;
        case match_instruction: {
            const uint32_t t = at(instruction);
            if (t >= 64) {
                at(state) = short_match_distance;
            } else if (t >= 32) {
                at(instruction) = t & 31;
                at(state) = long_match_first;
                if ((t & 31) == 0)
                    begin_run(31, long_match_first);
            } else if (t >= 16) {
                // Bit 3 of t adds 0x4000 to the distance. The write position does not move before
                // far_match_second uses this value.
                at(distance_low) = at(write_position) - ((t & 8) << 11);
                at(instruction) = t & 7;
                at(state) = far_match_first;
                if ((t & 7) == 0)
                    begin_run(7, far_match_first);
            } else {
                at(state) = trailing_match_distance;
            }
            break;
        }
        case short_match_distance: {
            if (!take(value))
                return Outcome::needs_input;
            const uint32_t t = at(instruction);
            // For example, t = 76 and a value of 2 give a distance of 1 + 3 + 16 = 20 and a length
            // of 2 + 1 = 3.
            if (!begin_copy(at(write_position) - 1 - ((t >> 2) & 7) - (value << 3), (t >> 5) + 1))
                return Outcome::damaged;
            break;
        }
        case long_match_first:
        case far_match_first:
            if (!take(value))
                return Outcome::needs_input;
            // The first distance byte is parked in source. Its low two bits are no part of the
            // distance; they are the trailing literal count that two_before fetches later.
            at(source) = value;
            at(state) = at(state) == long_match_first ? long_match_second : far_match_second;
            break;
        case long_match_second:
            if (!take(value))
                return Outcome::needs_input;
            if (!begin_copy(at(write_position) - 1 - (at(source) >> 2) - (value << 6), at(instruction) + 2))
                return Outcome::damaged;
            break;
        case far_match_second: {
            if (!take(value))
                return Outcome::needs_input;
            const uint32_t from = at(distance_low) - (at(source) >> 2) - (value << 6);
            // A distance of zero before the fixed 0x4000 is added marks the end of the stream, so
            // this test must come before begin_copy.
            if (from == at(write_position))
                return Outcome::ended;
            if (!begin_copy(from - 0x4000, at(instruction) + 2))
                return Outcome::damaged;
            break;
        }
        case trailing_match_distance:
            if (!take(value))
                return Outcome::needs_input;
            // After trailing literals, a value below 16 means a 2-byte match, 1 to 1024 bytes
            // back.
            if (!begin_copy(at(write_position) - 1 - (at(instruction) >> 2) - (value << 2), 2))
                return Outcome::damaged;
            break;
        case copy_match:
            // Forward, byte by byte: an overlapping copy repeats bytes.
            while (at(count) > 0) {
                if (!put(byte(rdram_, at(source))))
                    return Outcome::damaged;
                at(source) += 1;
                at(count) -= 1;
            }
            at(state) = trailing;
            break;
        case trailing:
            // The copy takes no input, so the byte two back is still the one whose low two bits
            // give 0 to 3 literals: the instruction for a match with one distance byte, the first
            // distance byte for a match with two.
            at(count) = two_before() & 3;
            at(state) = at(count) == 0 ? next_instruction : trailing_literals;
            break;
        case trailing_instruction:
            if (!take(value))
                return Outcome::needs_input;
            at(instruction) = value;
            at(state) = match_instruction;
            break;
        default:
            return Outcome::damaged;
        }
    }
}

} // namespace

void start(uint8_t* rdram, uint32_t block, uint32_t input, uint32_t valid, uint32_t input_capacity, uint32_t output,
           uint32_t output_end) {
    for (uint32_t field = 0; field < block_size; field += 4)
        word(rdram, block + field) = 0;
    word(rdram, block + read_position) = input;
    word(rdram, block + read_end) = input + valid;
    word(rdram, block + buffer_start) = input;
    word(rdram, block + buffer_limit) = input + input_capacity;
    word(rdram, block + write_position) = output;
    word(rdram, block + output_start) = output;
    // An end below the output's start or beyond RAM falls back to the end of RAM: output
    // 0x80200000 with output_end 0x80100000 gets a limit of 0x80800000.
    word(rdram, block + output_limit) = output_end < console_end && output_end >= output ? output_end : console_end;
    word(rdram, block + state) = first_byte;
}

Outcome run(uint8_t* rdram, uint32_t block) {
    Machine machine(rdram, block);
    const Outcome outcome = machine.run();
    // The refill overwrites the buffer, and a match split across it may still need these two bytes
    // in two_before.
    if (outcome == Outcome::needs_input) {
        const uint32_t end = machine.at(read_end);
        machine.at(saved_p2) = byte(rdram, end - 2);
        machine.at(saved_p1) = byte(rdram, end - 1);
    }
    return outcome;
}

// Rewinds to the buffer's start, so the new bytes must be placed there and not appended after the
// old ones.
void refilled(uint8_t* rdram, uint32_t block, uint32_t count) {
    const uint32_t start_address = word(rdram, block + buffer_start);
    word(rdram, block + read_position) = start_address;
    word(rdram, block + read_end) = start_address + count;
}

uint32_t written(uint8_t* rdram, uint32_t block) {
    return word(rdram, block + write_position) - word(rdram, block + output_start);
}

} // namespace boot::lzo
