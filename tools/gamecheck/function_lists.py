"""The sections' function lists and declarations.

A function list (an array of `game_code::SectionFunction`) registers each
function at its console address; the runtime gives each one the bytes up to
the next entry, the last up to its section's end. A list out of order, or
with an address twice, gives an entry a size that wraps below zero, and the
section lookup hands that size on (to the mod hooks' regeneration among
others). So every list lies in the bounds of the section that registers it
(the `game_code::Section` that names it), is ascending and unique, gives
every entry bytes of its own, and lists each function at the address its
name and its resumable body give it. The compiler evaluates each entry's
address, so that no spelling of one goes unchecked.

A section header that declares a function twice hides which declaration
the function list and its callers mean; each is declared once.
"""

import collections

from facts import NAMED_FOR_ADDRESS


def function_list_problems(facts):
    """Yields (path, line, message) for each list without bounds, entry
    outside them, out of order, listed twice, without bytes of its own or
    at an address that is not its function's."""
    bounds = {section.listed: section for section in facts.bounds if section.listed}
    for listing in sorted(facts.lists.values(), key=lambda listing: (listing.path, listing.line)):
        if not facts.is_game(listing.path):
            continue
        section = bounds.get(listing.usr)
        if section is None or section.ram is None or section.size is None:
            yield listing.path, listing.line, (
                f"the function list {listing.name} is registered by no game_code::Section whose bounds the "
                "compiler can evaluate: each list is checked against its section")
            start = end = None
        else:
            start, end = section.ram, section.ram + section.size
        entries = []
        for entry in listing.entries:
            if entry.vram is None:
                yield listing.path, entry.line, (
                    f"the address of {entry.function_name or 'this entry'} is no constant the compiler can "
                    "evaluate")
            else:
                entries.append(entry)
        yield from _entry_problems(facts, listing.path, entries, start, end)


def _entry_problems(facts, path, entries, start, end):
    seen = {}
    for index, entry in enumerate(entries):
        vram, name = entry.vram, entry.function_name
        if vram in seen:
            yield path, entry.line, f"0x{vram:08X} is listed twice: {name} here, {seen[vram]} before"
        seen.setdefault(vram, name)
        if index > 0 and vram < entries[index - 1].vram:
            yield path, entry.line, (f"the function list is not ascending: 0x{vram:08X} after "
                                     f"0x{entries[index - 1].vram:08X}")
        following = entries[index + 1].vram if index + 1 < len(entries) else end
        if following is not None and following <= vram:
            yield path, entry.line, (f"{name} at 0x{vram:08X} gets no bytes of its own "
                                     f"(size 0x{(following - vram) & 0xFFFFFFFF:08X})")
        if start is not None and vram < start:
            yield path, entry.line, f"{name} at 0x{vram:08X} lies before its section at 0x{start:08X}"
        if end is not None and vram >= end:
            yield path, entry.line, f"{name} at 0x{vram:08X} lies past its section's end at 0x{end:08X}"
        named = NAMED_FOR_ADDRESS.search(name or "")
        if named and int(named.group(1), 16) != vram:
            yield path, entry.line, f"{name} is listed at 0x{vram:08X}: its name gives 0x{int(named.group(1), 16):08X}"
        elif entry.function in facts.sites and facts.sites[entry.function] != vram:
            yield path, entry.line, (f"{name} is listed at 0x{vram:08X}: its resumable body gives "
                                     f"0x{facts.sites[entry.function]:08X}")


def double_declarations(facts):
    """Yields (path, line, message) for each function a header declares
    twice."""
    seen = collections.defaultdict(list)
    for usr, name, path, line in facts.declarations:
        if path.endswith((".hpp", ".h")) and facts.is_game(path):
            seen[(path, usr)].append((line, name))
    for (path, _), lines in sorted(seen.items()):
        lines.sort()
        for line, name in lines[1:]:
            yield path, line, f"{name} is declared twice, first on line {lines[0][0]}"
