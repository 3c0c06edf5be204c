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
"""

import os

BELOW = {
    "code": set(),
    "boot": {"code"},
    "main": {"code", "boot"},
    "ovl_a": {"code", "boot", "main"},
    "ovl_b": {"code", "boot", "main"},
    "ovl_c": {"code", "boot", "main"},
    "stadiums": {"code", "boot", "main"},
}
OVERLAYS = ("ovl_a", "ovl_b", "ovl_c", "stadiums")
DECLARATIONS = "functions.hpp"


def _may_see(facts, section, path):
    seen = facts.section(path)
    if seen is None or seen == section or seen in BELOW.get(section, {seen}):
        return True
    return section == "main" and seen in OVERLAYS and os.path.basename(path) == DECLARATIONS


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
