#!/usr/bin/env python3
"""Writes a C++ source that names every SPIR-V opcode of the core grammar.

Usage: generate_opnames.py GRAMMAR_JSON OUTPUT_CPP

Messages about a module name its opcodes as the grammar spells them
("OpIAdd"); an opcode the grammar does not know is "Unknown". Where the
grammar lists aliases for one opcode (vendor and promoted names), the first
listed name wins, which is the promoted one.
"""
import json
import sys


def main():
    grammar_path, output_path = sys.argv[1], sys.argv[2]
    with open(grammar_path, encoding="utf-8") as grammar_file:
        grammar = json.load(grammar_file)

    names = {}
    for instruction in grammar["instructions"]:
        names.setdefault(instruction["opcode"], instruction["opname"])

    lines = [
        "// Generated from the SPIR-V core grammar; do not edit.",
        "#include <spirv_opnames/spirv_opnames.hpp>",
        "",
        "namespace spirv_opnames {",
        "",
        "const char* SpvOpToString(uint32_t opcode) {",
        "  switch (opcode) {",
    ]
    for opcode in sorted(names):
        lines.append(f'  case {opcode}: return "{names[opcode]}";')
    lines += [
        '  default: return "Unknown";',
        "  }",
        "}",
        "",
        "}  // namespace spirv_opnames",
        "",
    ]
    with open(output_path, "w", encoding="utf-8") as output_file:
        output_file.write("\n".join(lines))


if __name__ == "__main__":
    main()
