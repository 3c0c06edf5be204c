#include "list_check.hpp"

#include <divederirid/context.hpp>

#include <array>
#include <bitset>
#include <cstdio>
#include <optional>
#include <vector>

namespace match_test {
namespace {

// Far beyond what one of the game's frames runs (a few thousand commands);
// the microcode's own return stack is shallower than the bound here.
constexpr uint32_t most_commands = 1u << 18;
constexpr size_t deepest_calls = 18;
constexpr uint32_t physical_mask = 0x1FFFFFFF;

// The renderer's extended commands: a no-op signed "RTd" switches them on
// with an opcode of the list's choosing, or calls and branches; of the
// commands, those the program's drawing sends, with the commands each
// takes up. Another one is a command this check cannot step over.
constexpr uint32_t extension_signature = 0x525464;
enum Hook : uint32_t { switch_on = 1, switch_off = 2, hook_call = 3, hook_branch = 4 };
struct Extended {
    uint32_t number, commands;
};
constexpr Extended extended_commands[] = {{5, 2}, {6, 2}, {12, 2}, {13, 1}, {51, 1}};

std::string at(const char* what, uint32_t address) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s at %08X", what, address);
    return text;
}

class Walk {
public:
    Walk(uint8_t* rdram, uint32_t microcode) : rdram_(rdram), microcode_(microcode & physical_mask) {}

    std::string run(uint32_t list) {
        uint32_t pc = list & physical_mask;
        for (uint32_t count = 0; count < most_commands; ++count) {
            if (pc + 8 > dideve::memory::console_memory_size)
                return at("a command outside console RAM", pc);
            const uint32_t w0 = word(pc), w1 = word(pc + 4);
            const uint32_t here = pc;
            pc += 8;
            const uint32_t op = w0 >> 24;
            if (op == 0x00 && (w0 & 0xFFFFFF) == extension_signature) {
                if (!hook(w1, pc))
                    return at("a call deeper than the microcode's return stack", here);
            } else if (extension_ && op == *extension_) {
                const uint32_t taken = commands_taken(w0 & 0xFFFFFF);
                if (taken == 0)
                    return at("an extended command this check does not know", here);
                pc += 8 * (taken - 1);
            } else if (op == 0xDF) {
                if (returns_.empty())
                    return {};
                pc = returns_.back();
                returns_.pop_back();
            } else if (op == 0xDE) {
                if ((w0 >> 16 & 0xFF) != 0)
                    pc = segmented(w1);
                else if (!call(pc, w1))
                    return at("a call deeper than the microcode's return stack", here);
            } else if (op == 0xDB && (w0 >> 16 & 0xFF) == 6) {
                segments_[(w0 & 0xFFFF) / 4 % segments_.size()] = w1 & physical_mask;
            } else if (op == 0xDD) {
                // Another microcode reads other commands: only its lists'
                // ends and calls are walked until the first comes back.
                drawing_ = (w1 & physical_mask) == microcode_;
                loaded_.reset();
            } else if (drawing_) {
                std::string fault = draw(op, w0, w1, here);
                if (!fault.empty()) {
                    char command[32];
                    std::snprintf(command, sizeof(command), " (%08X %08X)", w0, w1);
                    return fault + command;
                }
            }
        }
        return at("a list that does not end, last", pc);
    }

private:
    uint32_t word(uint32_t physical) const {
        return dideve::memory::word(rdram_, dideve::memory::console_base + physical);
    }
    uint32_t segmented(uint32_t address) const {
        return (segments_[address >> 24 & 0xF] + (address & 0xFFFFFF)) & physical_mask;
    }

    // The signed no-op: the extended commands on or off, or a call or a
    // branch; false when a call finds the return stack full.
    bool hook(uint32_t w1, uint32_t& pc) {
        const uint32_t value = w1 & 0x0FFFFFFF;
        switch (w1 >> 28) {
        case switch_on:
            extension_ = value & 0xFF;
            return true;
        case switch_off:
            extension_.reset();
            return true;
        case hook_call:
            return call(pc, value);
        case hook_branch:
            pc = segmented(value);
            return true;
        default:
            return true;
        }
    }

    // The commands an extended command takes up, 0 for one the walk does
    // not know.
    static uint32_t commands_taken(uint32_t number) {
        for (const Extended& command : extended_commands)
            if (command.number == number)
                return command.commands;
        return 0;
    }

    // Goes on in the list at `address`, back at `pc` at its end; false when
    // the return stack is full.
    bool call(uint32_t& pc, uint32_t address) {
        if (returns_.size() == deepest_calls)
            return false;
        returns_.push_back(pc);
        pc = segmented(address);
        return true;
    }

    bool uses_unloaded(uint32_t indices) const {
        for (const uint32_t shift : {16u, 8u, 0u})
            if (!loaded_[(indices >> shift & 0xFF) / 2])
                return true;
        return false;
    }

    std::string draw(uint32_t op, uint32_t w0, uint32_t w1, uint32_t here) {
        switch (op) {
        case 0x01: { // vertices: the count, and the slot after the last
            const uint32_t count = w0 >> 12 & 0xFF, end = w0 >> 1 & 0x7F;
            if (count > end)
                return at("a vertex load before the first slot", here);
            for (uint32_t slot = end - count; slot < end; ++slot)
                loaded_.set(slot);
            return {};
        }
        case 0x02: // one vertex changed
            return loaded_[(w0 & 0xFFFF) / 2] ? std::string() : at("a change of a vertex slot not loaded", here);
        case 0x05:
            return uses_unloaded(w0) ? at("a triangle on a vertex slot not loaded", here) : std::string();
        case 0x06:
        case 0x07:
            return uses_unloaded(w0) || uses_unloaded(w1) ? at("a triangle on a vertex slot not loaded", here)
                                                          : std::string();
        default:
            return {};
        }
    }

    uint8_t* rdram_;
    uint32_t microcode_;
    std::array<uint32_t, 16> segments_{};
    std::vector<uint32_t> returns_;
    std::bitset<128> loaded_;
    bool drawing_ = true;
    std::optional<uint32_t> extension_;
};

} // namespace

std::string list_fault(uint8_t* rdram, uint32_t list, uint32_t microcode) { return Walk(rdram, microcode).run(list); }

} // namespace match_test
