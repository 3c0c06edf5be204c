"""The sections' function lists and declarations.

A function list (`SectionFunction` entries in a section's function_list
source) registers each function at its console address; the runtime gives
each one the bytes up to the next entry, the last up to the section's end.
A list out of order, or with an address twice, gives an entry a size that
wraps below zero, and the section lookup hands that size on (to the mod
hooks' regeneration among others). So each list is ascending and unique and
every entry's size is positive.

A section header that declares a function twice hides which declaration
the function list and its callers mean; each is declared once.
"""

import collections
import os
import re

from source_text import line_of

LIST = re.compile(r"\bSectionFunction\s+(\w+)\s*\[\s*\]\s*=\s*\{(.*?)\}\s*;", re.S)
ENTRY = re.compile(r"\{\s*([\w:]+)\s*,\s*(\w+)\s*\}")
# The section a list lies in: {rom, ram, size, list}.
BOUNDS = re.compile(r"\{\s*([\w:]+)\s*,\s*([\w:]+)\s*,\s*([\w:]+)\s*,\s*(\w+)\s*\}")
CONSTANT = re.compile(r"\bconstexpr\s+[\w:]+\s+(\w+)\s*=\s*([\w:]+)\s*;")
DECLARATION = re.compile(r"\b[A-Z][A-Z_]*_FUNCTION\s*\(\s*(\w+)\s*\)")


NAMESPACE_SECTIONS = {"main_segment": "main"}


def constants(texts):
    """{(section, name): value text} of the scalar constants of the sources,
    by their unqualified names; a name given twice in a section keeps its
    first value."""
    found = {}
    for section, _, code in texts:
        for m in CONSTANT.finditer(code):
            found.setdefault((section, m.group(1)), m.group(2))
    return found


def value_of(text, section, known, depth=0):
    """The number a constant expression (a literal or a constant's name,
    qualified by its section's namespace or not) stands for, or None."""
    *qualifier, name = text.split("::")
    if re.fullmatch(r"0[xX][0-9A-Fa-f]+[uU]?|\d+[uU]?", name):
        return int(name.rstrip("uU"), 0)
    if qualifier:
        section = NAMESPACE_SECTIONS.get(qualifier[-1], qualifier[-1])
    if depth > 8 or (section, name) not in known:
        return None
    return value_of(known[(section, name)], section, known, depth + 1)


def function_list_problems(texts):
    """texts: [(section, path, stripped code)] of one tree. Yields (path,
    line, message) for each list out of order, address listed twice or entry
    without a positive size. A list's section is the tuple that names it, or
    its section's `section_ram` and `section_size`."""
    known = constants(texts)
    for section, path, code in texts:
        if not os.path.basename(path).startswith("function_list"):
            continue
        bounds = {m.group(4): (m.group(2), m.group(3)) for m in BOUNDS.finditer(code)}
        for listing in LIST.finditer(code):
            ram, size = bounds.get(listing.group(1), ("section_ram", "section_size"))
            start, length = value_of(ram, section, known), value_of(size, section, known)
            end = start + length if start is not None and length is not None else None
            entries = []
            for m in ENTRY.finditer(listing.group(2)):
                vram = value_of(m.group(1), section, known)
                if vram is not None:
                    entries.append((vram, m.group(2), listing.start(2) + m.start()))
            yield from entry_problems(path, code, entries, start, end)


def entry_problems(path, code, entries, start, end):
    seen = {}
    for index, (vram, name, position) in enumerate(entries):
        line = line_of(code, position)
        if vram in seen:
            yield path, line, f"0x{vram:08X} is listed twice: {name} here, {seen[vram]} before"
        seen.setdefault(vram, name)
        if index > 0 and vram < entries[index - 1][0]:
            yield path, line, (f"the function list is not ascending: 0x{vram:08X} after "
                               f"0x{entries[index - 1][0]:08X}")
        following = entries[index + 1][0] if index + 1 < len(entries) else end
        if following is not None and following <= vram:
            yield path, line, (f"{name} at 0x{vram:08X} gets no bytes of its own "
                               f"(size 0x{(following - vram) & 0xFFFFFFFF:08X})")
        if start is not None and vram < start:
            yield path, line, f"{name} at 0x{vram:08X} lies before its section at 0x{start:08X}"


def double_declarations(texts):
    """Yields (path, line, message) for each function a header declares
    twice."""
    for _, path, code in texts:
        if not path.endswith((".hpp", ".h")):
            continue
        seen = collections.defaultdict(list)
        for m in DECLARATION.finditer(code):
            seen[m.group(1)].append(m.start())
        for name, positions in seen.items():
            for position in positions[1:]:
                yield (path, line_of(code, position),
                       f"{name} is declared twice, first on line {line_of(code, positions[0])}")
