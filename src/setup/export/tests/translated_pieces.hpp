// Pieces of the cartridge's console code translated with the live translator
// and run together on one crafted console RAM: a call or jump from one piece
// into another reaches the other's translated routine, and one into the
// game reaches the routine the test put at that address, which sees the
// caller's registers.
#pragma once

#include <velmor_test/console_ram.hpp>

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace export_test {

inline constexpr uint32_t stack_top = dideve::memory::console_base + 0x300000;

class TranslatedPieces {
public:
    using Routine = std::function<void(uint8_t* rdram, dideve_context* ctx)>;

    // The pieces by their fixture names; their code and data are placed in
    // the RAM where the cartridge puts them.
    explicit TranslatedPieces(const std::vector<std::string>& pieces);
    ~TranslatedPieces();
    TranslatedPieces(const TranslatedPieces&) = delete;
    TranslatedPieces& operator=(const TranslatedPieces&) = delete;

    // False when the translator refuses a function.
    bool translate();
    // The game's routine at the address. A call that reaches an address with
    // none fails the test.
    void at(uint32_t address, Routine routine);
    // Runs a routine of a piece by its label with sp at `stack_top`.
    void run(const std::string& label, dideve_context& ctx);

    uint32_t address_of(const std::string& label) const;
    velmor_test::ConsoleRam& ram() { return ram_; }

    // Where the translated code's calls and jumps out of a piece arrive.
    void reach(uint32_t address, uint8_t* rdram, dideve_context* ctx);

    struct Piece;

private:
    std::vector<std::unique_ptr<Piece>> pieces_;
    std::map<uint32_t, Routine> game_;
    velmor_test::ConsoleRam ram_;
};

// A value as a 64-bit register holds it.
inline uint64_t reg(int64_t value) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value))); }

} // namespace export_test
