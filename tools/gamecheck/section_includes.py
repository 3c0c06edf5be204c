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
"""

import re

# The folder of each section's headers below include/.
HEADER_FOLDERS = {"boot": "boot", "main_segment": "main", "ovl_a": "ovl_a", "ovl_b": "ovl_b", "ovl_c": "ovl_c",
                  "stadiums": "stadiums"}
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
        if section == "main" and included in OVERLAYS and m.group(2) == DECLARATIONS:
            continue
        line = text.count("\n", 0, m.start()) + 1
        yield path, line, (f"<{m.group(1)}/{m.group(2)}> is a header of {included}, which does not lie below "
                           f"{section}: take the word from a lower section's names, or call the function by its "
                           "address")
