// Writes the source text of a linked MIPS fixture module, as the
// source-text generator makes it, for the tests to compile as C: a declaration of
// every function, the functions, the sections' addresses and a table of the
// functions by address. Function
// names get the prefix "source_"; calls into the game section at
// 0x80100000 go to "source_game_" and the called offset.
//
// Usage: write_source_text_module <module.elf> <output.c>
#include <D64Edorid/c_generator.hpp>

#include <velmor_test/elf_context.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <module.elf> <output.c>\n", argv[0]);
        return 2;
    }
    constexpr velmor_test::GameSection game_section{0x1000, 0x80100000, 0x1000};
    D64Edorid::Context context =
        velmor_test::context_from_elf(velmor_test::MipsElf(argv[1]), std::span(&game_section, 1));
    context.treat_reference_sections_as_relocatable = true;
    for (D64Edorid::Function& function : context.functions) {
        function.name = "source_" + function.name;
    }
    // Each call into the game names the game function it reaches.
    for (D64Edorid::Section& section : context.sections) {
        for (D64Edorid::Reloc& reloc : section.relocs) {
            if (!reloc.reference_symbol) {
                continue;
            }
            reloc.symbol_index = static_cast<uint32_t>(context.reference_symbols.size());
            char name[32];
            std::snprintf(name, sizeof(name), "source_game_%x", reloc.target_section_offset);
            context.reference_symbols.push_back({name, reloc.target_section, reloc.target_section_offset, true});
        }
    }

    std::ostringstream text;
    text << "// Written by write_source_text_module from " << argv[1] << ".\n#include \"generated_code.h\"\n\n";
    for (const D64Edorid::Function& function : context.functions) {
        text << "DIDEVE_FUNC void " << function.name << "(uint8_t* rdram, dideve_context* ctx);\n";
    }
    text << "\n";
    for (std::size_t i = 0; i < context.functions.size(); i++) {
        if (!D64Edorid::dideveile_function(context, i, text, {}, true)) {
            std::fprintf(stderr, "%s could not be written\n", context.functions[i].name.c_str());
            return 1;
        }
        text << "\n";
    }
    text << "const int32_t source_section_addresses[] = {";
    for (const D64Edorid::Section& section : context.sections) {
        text << "(int32_t)" << section.ram_addr << "u, ";
    }
    text << "};\n";
    text << "const SourceFunction source_functions[] = {\n";
    for (const D64Edorid::Function& function : context.functions) {
        char address[16];
        std::snprintf(address, sizeof(address), "0x%08X", function.vram);
        text << "    {" << address << ", \"" << function.name.substr(7) << "\", " << function.name << "},\n";
    }
    text << "};\nconst size_t source_function_count = " << context.functions.size() << ";\n";
    std::ofstream(argv[2]) << text.str();
    return 0;
}
