"""The headers a game section sees.

The sections stack like the libraries they are built into: the shared
helpers (code), the boot segment, the main segment, then the overlays (the
match, the front end, the tournament screens and the stadiums) side by side.
A section sees the headers of its own and of the sections below it, through
any chain of includes: the boot segment reaches the main segment it loads
through console addresses, and an overlay reaches another only through the
resident segments' words or an address, since only one of them is loaded at
a time. The main segment also sees the overlays' function declarations
(functions.hpp): it calls their routines, whose code the program links
beside it; a main header that an overlay includes therefore may not carry
them.

The includes are the preprocessor's, as the compiler resolved them: a
quoted path, a comment inside the directive or a header between changes
nothing. A chain that leaves a section is reported at the include of the
section's own file where it leaves.

Which section lies below which, and whose declarations the main segment
sees, is read from the layer table of the build (cmake/VelmorLayers.cmake):
its links between sections and the include folders it lets a section name,
so that the build and this check hold one order.
"""

import os
import re

DECLARATIONS = "functions.hpp"
LAYER_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "VelmorLayers.cmake")
# The helpers every section shares: their layer lies below the sections'.
SHARED = "code"


def table_pairs(text, name):
    """The <a>:<b> pairs of the table's list `name`."""
    found = re.search(r"\bset\(\s*" + name + r"\b([^)]*)\)", text)
    if found is None:
        raise ValueError(f"the layer table has no list {name}")
    return [tuple(item.split(":", 1)) for item in found.group(1).split() if ":" in item]


def section_order(text):
    """(below, declarations): the sections below each section, and the
    sections whose function declarations each may see, from the layer
    table's text."""
    def section(name):
        return name.removeprefix("game_").removeprefix("game/")

    links = [(section(a), section(b)) for a, b in table_pairs(text, "VELMOR_KNOWN_LINKS")]
    sections = {name for pair in links for name in pair}
    below = {SHARED: set()}
    for name in sections:
        below[name] = {SHARED} | {b for a, b in links if a == name}
    declarations = {name: set() for name in below}
    for a, b in table_pairs(text, "VELMOR_KNOWN_INCLUDES"):
        if a.startswith("game_") and section(a) in sections:
            declarations[section(a)].add(section(b))
    return below, declarations


with open(LAYER_TABLE, encoding="utf-8") as table:
    BELOW, SEES_DECLARATIONS = section_order(table.read())


def _may_see(facts, section, path):
    seen = facts.section(path)
    if seen is None or seen == section or seen in BELOW.get(section, {seen}):
        return True
    return seen in SEES_DECLARATIONS.get(section, ()) and os.path.basename(path) == DECLARATIONS


def upward_includes(facts):
    """Yields (path, line, message) for each include through which a game
    file sees a header of a section that does not lie below its own."""
    edges = {}
    for source, line, included in facts.includes:
        edges.setdefault(source, []).append((line, included))

    def first_unseen(section, start):
        """A header `start` brings in that `section` may not see, with the
        chain that leads there, or None."""
        chains, visited = [(start, [start])], {start}
        while chains:
            path, chain = chains.pop(0)
            if not _may_see(facts, section, path):
                return path, chain
            for _, included in edges.get(path, ()):
                if included and included not in visited:
                    visited.add(included)
                    chains.append((included, chain + [included]))
        return None

    for source in sorted(edges):
        section = facts.section(source)
        if section not in BELOW:
            continue
        for line, included in sorted(edges[source]):
            if not included or facts.section(included) == section:
                continue  # a file of the section's own answers for its includes
            found = first_unseen(section, included)
            if found is None:
                continue
            header, chain = found
            through = "" if len(chain) == 1 else " through " + " -> ".join(
                os.path.relpath(path, facts.root_of(path) or "/") for path in chain[:-1])
            yield source, line, (
                f"{os.path.relpath(header, facts.root_of(header))} is a header of {facts.section(header)}, which "
                f"does not lie below {section}{through}: take the word from a lower section's names, or call the "
                "function by its address")
