/*
 * Loads assembled MIPS pieces from ELF fixtures, translates them to host code and runs single
 * routines by label on simulated console RAM. A test constructs the object, calls translate(),
 * registers with at() the game routines its pieces call, and then calls run(). Calls that leave a
 * piece go through shims into reach(), which looks in the pieces first and then among the
 * registered routines. The shims find the object through one static pointer, so only one may be
 * alive at a time.
 */
#include "translated_pieces.hpp"

#include <velmor_test/elf_context.hpp>
#include <velmor_test/mips_elf.hpp>

#include <D64Edorid/live_generator.hpp>

#include <gtest/gtest.h>

#include <ostream>

namespace export_test {
namespace {

// Every address outside the pieces counts as the game's, so that the
// pieces may call any of its routines.
constexpr velmor_test::GameSection game_ram[] = {
    {0, dideve::memory::console_base, dideve::memory::console_memory_size}};
// The generator's inputs keep a pointer to this value, so it must have static storage. The signed
// type makes 0x80000000 and up sign-extend as console addresses do.
const int32_t game_ram_address = static_cast<int32_t>(game_ram[0].vram);

TranslatedPieces* running = nullptr;

// The translated code reaches other code through shims that carry the
// address they stand for.
void reached(uint8_t* rdram, dideve_context* ctx, std::size_t address);
// Kept for the whole run, one per address, because translated code holds bare entry pointers into
// these objects.
std::map<uint32_t, std::unique_ptr<D64Edorid::ShimFunction>>& shims() {
    static std::map<uint32_t, std::unique_ptr<D64Edorid::ShimFunction>> made;
    return made;
}
dideve_func_t* shim_for(uint32_t address) {
    std::unique_ptr<D64Edorid::ShimFunction>& shim = shims()[address];
    if (!shim)
        shim = std::make_unique<D64Edorid::ShimFunction>(reached, address);
    return shim->entry;
}

} // namespace

// The ELF file must stay declared before the context, which is built from it: members are
// initialised in order of declaration.
struct TranslatedPieces::Piece {
    explicit Piece(const std::string& name)
        : elf(std::string(MIPS_FIXTURES "/") + name + ".elf"), context(velmor_test::context_from_elf(elf, game_ram)) {
        context.treat_reference_sections_as_relocatable = true;
        for (const D64Edorid::Section& section : context.sections)
            section_addresses.push_back(static_cast<int32_t>(section.ram_addr));
    }

    velmor_test::MipsElf elf;
    D64Edorid::Context context;
    std::vector<int32_t> section_addresses;
    D64Edorid::LiveGeneratorInputs inputs;
    D64Edorid::LiveGeneratorOutput output;
};

namespace {
void reached(uint8_t* rdram, dideve_context* ctx, std::size_t address) {
    running->reach(static_cast<uint32_t>(address), rdram, ctx);
}
} // namespace

TranslatedPieces::TranslatedPieces(const std::vector<std::string>& pieces) {
    for (const std::string& name : pieces) {
        auto piece = std::make_unique<Piece>(name);
        // Points into the piece's own vector, which must not grow after this.
        piece->inputs.section_addresses = piece->section_addresses.data();
        piece->inputs.reference_section_addresses = &game_ram_address;
        piece->inputs.switch_error = [](const char*, uint32_t, uint32_t) { ADD_FAILURE() << "switch error"; };
        piece->inputs.get_function = shim_for;
        const velmor_test::ElfSection* text = piece->elf.section(".text");
        // The bytes go into RAM as well, so that labels for data inside .text can be read and
        // written there.
        ram_.write_bytes(text->address, text->bytes);
        pieces_.push_back(std::move(piece));
    }
    running = this;
}

TranslatedPieces::~TranslatedPieces() { running = nullptr; }

bool TranslatedPieces::translate() {
    bool walked = true;
    for (const std::unique_ptr<Piece>& piece : pieces_) {
        D64Edorid::LiveGenerator generator(piece->context.functions.size(), piece->inputs);
        std::ostream discarded(nullptr);
        // The translation stands to the left of the && so that it runs for every function, even
        // after one has failed.
        for (std::size_t index = 0; index < piece->context.functions.size(); ++index)
            walked =
                D64Edorid::dideveile_function_live(generator, piece->context, index, discarded, {}, true) && walked;
        piece->output = generator.finish();
        for (std::size_t k = 0; k < piece->output.num_reference_symbol_jumps(); ++k) {
            const D64Edorid::ReferenceJumpDetails details = piece->output.get_reference_symbol_jump_details(k);
            piece->output.set_reference_symbol_jump(k,
                                                    shim_for(game_ram[details.section].vram + details.section_offset));
        }
        // Code is made executable only if every step so far succeeded, and after its outgoing
        // jumps were set.
        walked = walked && piece->output.succeeded && piece->output.make_executable();
    }
    return walked;
}

void TranslatedPieces::at(uint32_t address, Routine routine) { game_[address] = std::move(routine); }

// A piece's own function wins over a routine registered at the same address. An unexpected address
// fails the test and returns with the registers unchanged.
void TranslatedPieces::reach(uint32_t address, uint8_t* rdram, dideve_context* ctx) {
    for (const std::unique_ptr<Piece>& piece : pieces_) {
        const auto found = piece->context.functions_by_vram.find(address);
        if (found != piece->context.functions_by_vram.end()) {
            piece->output.functions[found->second.front()](rdram, ctx);
            return;
        }
    }
    const auto routine = game_.find(address);
    if (routine == game_.end()) {
        ADD_FAILURE() << std::hex << "a call of 0x" << address << ", which the test did not expect";
        return;
    }
    routine->second(rdram, ctx);
}

// Sets the stack pointer itself, so a value the test put in r29 is lost. It relies on the
// generator's functions having the same indexes as the context's.
void TranslatedPieces::run(const std::string& label, dideve_context& ctx) {
    ctx.r29 = reg(stack_top);
    for (const std::unique_ptr<Piece>& piece : pieces_) {
        for (std::size_t i = 0; i < piece->context.functions.size(); ++i) {
            if (piece->context.functions[i].name == label) {
                piece->output.functions[i](ram_.rdram(), &ctx);
                return;
            }
        }
    }
    ADD_FAILURE() << "no routine " << label;
}

uint32_t TranslatedPieces::address_of(const std::string& label) const {
    for (const std::unique_ptr<Piece>& piece : pieces_) {
        if (const std::optional<velmor_test::ElfSymbol> symbol = piece->elf.symbol(label))
            return symbol->value;
    }
    ADD_FAILURE() << "no label " << label;
    return 0;
}

} // namespace export_test
