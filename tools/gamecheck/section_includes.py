"""The headers a game section includes.

The sections stack like the libraries they are built into: the shared
helpers (code), the boot segment, the main segment, then the overlays (the
match, the front end, the tournament screens and the stadiums) side by side.
A section includes the headers of its own and of the sections below it. The
boot segment reaches the main segment it loads through console addresses,
and an overlay reaches another only through the resident segments' words or
an address, since only one of them is loaded at a time. The main segment
also includes the overlays' function declarations (functions.hpp): it calls
their routines, whose code the program links beside it.

Which section lies below which, and whose declarations the main segment
sees, is read from the layer table of the build (cmake/VelmorLayers.cmake):
its links between sections and the include folders it lets a section name,
so that the build and this check hold one order.
"""

import os
import re

# The folder of each section's headers below include/.
HEADER_FOLDERS = {"boot": "boot", "main_segment": "main", "ovl_a": "ovl_a", "ovl_b": "ovl_b", "ovl_c": "ovl_c",
                  "stadiums": "stadiums"}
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
INCLUDE = re.compile(r"^[ \t]*#[ \t]*include[ \t]*<(\w+)/([\w/.]+)>", re.MULTILINE)


def upward_includes(section, path, text):
    """Yields (path, line, message) for each header of text (a file of
    `section`, not stripped) that the section may not include."""
    if section not in BELOW:
        return
    for m in INCLUDE.finditer(text):
        included = HEADER_FOLDERS.get(m.group(1))
        if included is None or included == section or included in BELOW[section]:
            continue
        if included in SEES_DECLARATIONS[section] and m.group(2) == DECLARATIONS:
            continue
        line = text.count("\n", 0, m.start()) + 1
        yield path, line, (f"<{m.group(1)}/{m.group(2)}> is a header of {included}, which does not lie below "
                           f"{section}: take the word from a lower section's names, or call the function by its "
                           "address")
