"""The product's files the check reads, whatever their names.

Every source and header below the product's folders (tests included: a
test that writes an address gives the word a second spelling as much as a
source does), and every file below them that a compile of the product
reaches by an include, as the compiler finds it from the compile's own
flags: a part of a source kept in a file of another name (`.ipp`, `.inl`)
is product code all the same.
"""

import json
import os
import shlex
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
import layer_includes  # noqa: E402

from units import HEADER_SUFFIXES, SOURCE_SUFFIXES, is_scaffolding  # noqa: E402


def _below(path, roots):
    return any(path.startswith(root.rstrip(os.sep) + os.sep) for root in roots)


def is_own_code(path, roots):
    """Whether a product file is the product's own code, not a test's: it
    lies in no `tests` or `fuzz` folder of its product folder."""
    root = next((root for root in map(os.path.realpath, roots) if _below(path, [root])), None)
    return root is not None and not is_scaffolding(path, root)


def product_files(roots, database=None):
    """The real paths of the product's files below `roots`, sorted, and with
    a compile database those its compiles reach below them."""
    roots = [os.path.realpath(root) for root in roots]
    found = set()
    for root in roots:
        for directory, _, files in os.walk(root):
            found.update(os.path.join(directory, name) for name in files
                         if name.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES))
    if database:
        with open(database, encoding="utf-8") as f:
            entries = json.load(f)
        check = layer_includes.Check(None)
        followed = set()
        for entry in entries:
            path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            if not _below(path, roots):
                continue
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            quoted, angled, _ = layer_includes.search_folders(arguments, entry["directory"])
            pending = [path]
            while pending:
                current = pending.pop()
                if (current, quoted, angled) in followed:
                    continue
                followed.add((current, quoted, angled))
                found.add(current)
                pending += [reached for reached in check.reached(current, quoted, angled) if _below(reached, roots)]
    return sorted(found)
