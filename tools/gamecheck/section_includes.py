"""The headers a game section sees.

The sections stack like the libraries they are built into: the shared
helpers (code), the boot segment, the main segment, then the overlays (the
match, the front end, the tournament screens and the stadiums) side by side.
A section sees the headers of its own and of the sections below it, through
any chain of includes, the tree's own headers outside the game among them:
the boot segment reaches the main segment it loads through console
addresses, and an overlay reaches another only through the resident
segments' words or an address, since only one of them is loaded at a time.
The main segment also sees the overlays' function declarations
(functions.hpp): it calls their routines, whose code the program links
beside it; a main header that an overlay includes therefore may not carry
them. Of the rest of the tree, game code includes only the layers its own
layer stands on (the console OS, the runtime, the resumable core and the
shared helpers): a header of the product, the tests or any other layer is
refused however its path is written.

The includes are the preprocessor's, as the compiler resolved them: a
quoted or relative path, a comment inside the directive or a header between
changes nothing, and an include is judged by the file it found. A chain
that leaves a section is reported at the include of the section's own file
where it leaves.

Which section lies below which, whose declarations the main segment sees,
which folder belongs to which layer and which layers a layer stands on are
read from the layer table of the build (cmake/VelmorLayers.cmake), so that
the build and this check hold one order.
"""

import os
import re

DECLARATIONS = "functions.hpp"
LAYER_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "VelmorLayers.cmake")
# The helpers every section shares: their layer lies below the sections'.
SHARED = "code"
# The layer of what only tests use, wherever its folder lies.
TESTS_LAYER = "tests"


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


class Layers:
    """The table's layers: the folders of each (relative to the top of the
    tree, "." the top itself) and the layers each may use."""

    def __init__(self, text):
        code = re.sub(r"#[^\n]*", "", text)
        variables = {name: value.split() for name, value in re.findall(r"\bset\(\s*(\w+)([^)]*)\)", code)}

        def expanded(words):
            return [word for item in words for word in
                    (variables.get(item[2:-1], []) if re.fullmatch(r"\$\{\w+\}", item) else [item])]

        self.folders, self.uses = {}, {}
        for name, body in re.findall(r"\bvelmor_layer\(\s*(\w+)([^)]*)\)", code):
            lists, current = {"FOLDERS": [], "LINKS": []}, None
            words = expanded(body.split())
            for word in words:
                if word in lists:
                    current = word
                elif word != "PEERS" and current:
                    lists[current].append(word)
            for folder in lists["FOLDERS"]:
                self.folders[folder] = name
            self.uses[name] = set(lists["LINKS"]) | ({name} if "PEERS" in words else set())
        if not self.folders:
            raise ValueError("the layer table defines no layer")

    def layer_of(self, relative):
        """The layer of a file, by its path from the top of the tree."""
        folder = os.path.dirname(relative)
        if re.search(r"(^|/)tests(/|$)", folder):
            return TESTS_LAYER
        best = max((name for name in self.folders if name == "." or folder == name or folder.startswith(name + "/")),
                   key=len, default=None)
        return self.folders.get(best)

    def may_use(self, layer, used):
        return used in self.uses.get(layer, ())


with open(LAYER_TABLE, encoding="utf-8") as table:
    _TEXT = table.read()
BELOW, SEES_DECLARATIONS = section_order(_TEXT)
LAYERS = Layers(_TEXT)


class Tree:
    """Where the tree's files lie: the top of the source tree and the build
    folder, whose files stand at the same place in the source tree."""

    def __init__(self, source_root, build_root):
        self.source = os.path.realpath(source_root)
        self.build = os.path.realpath(build_root)

    def relative(self, path):
        """A file's path from the top of the tree, or None outside it."""
        for top in (self.build, self.source):  # the build folder may lie inside the tree
            if path.startswith(top + os.sep):
                return os.path.relpath(path, top)
        return None


def _may_see(facts, section, path):
    seen = facts.section(path)
    if seen is None or seen == section or seen in BELOW.get(section, {seen}):
        return True
    return seen in SEES_DECLARATIONS.get(section, ()) and os.path.basename(path) == DECLARATIONS


def upward_includes(facts, tree):
    """Yields (path, line, message) for each include through which a game
    file sees a header of a section that does not lie below its own, or a
    file of a layer its own does not stand on."""
    edges = {}
    for source, line, included, *_ in facts.includes:
        edges.setdefault(source, []).append((line, included))

    def shown(path):
        root = facts.root_of(path)
        return os.path.relpath(path, root) if root else tree.relative(path) or path

    def refusal(section, includer, path):
        """Why `section` may not see `path`, which `includer` includes, or None."""
        if facts.is_game(path):
            if _may_see(facts, section, path):
                return None
            return (f"{shown(path)} is a header of {facts.section(path)}, which does not lie below {section}",
                    "take the word from a lower section's names, or call the function by its address")
        relative, own = tree.relative(path), tree.relative(includer)
        if not facts.is_game(includer) or relative is None or own is None:
            return None  # a file outside the game answers for its own includes to the layer table
        layer, own_layer = LAYERS.layer_of(relative), LAYERS.layer_of(own)
        if layer == own_layer or LAYERS.may_use(own_layer, layer):
            return None
        return (f"{relative} is a file of the layer {layer}, on which {own_layer} does not stand",
                "game code includes only the layers below its own (cmake/VelmorLayers.cmake); the product reaches "
                "the game, not the game the product")

    def first_refused(section, source, start):
        """A file `start` brings in that `section` may not see, with why and
        the chain that leads there, or None."""
        chains, visited = [(source, start, [start])], {start}
        while chains:
            includer, path, chain = chains.pop(0)
            why = refusal(section, includer, path)
            if why:
                return why, chain
            if tree.relative(path) is None and not facts.root_of(path):
                continue  # the compiler's own headers
            for _, included in edges.get(path, ()):
                if included and included not in visited:
                    visited.add(included)
                    chains.append((path, included, chain + [included]))
        return None

    found = {}
    for source in sorted(edges):
        section = facts.section(source)
        if section not in BELOW:
            continue
        for line, included in sorted(edges[source]):
            if not included or facts.section(included) == section:
                continue  # a file of the section's own answers for its includes
            if (section, included) not in found:
                found[(section, included)] = first_refused(section, source, included)
            if found[(section, included)] is None:
                continue
            (why, advice), chain = found[(section, included)]
            through = "" if len(chain) == 1 else " through " + " -> ".join(shown(path) for path in chain[:-1])
            yield source, line, f"{why}{through}: {advice}"
