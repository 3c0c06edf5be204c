"""The facts of every parse, merged: a header that many sources include
reports its declarations once."""

import collections
import os
import re

from units import is_scaffolding, section_of

RECORDING_MACROS = ("QUARN_CALL", "QUARN_CALL_INDIRECT", "QUARN_BLOCK", "QUARN_PARK")
NAMED_FOR_ADDRESS = re.compile(r"(?:^|_)func_([0-9A-Fa-f]{8})$")

Function = collections.namedtuple("Function", "usr name qualified path line local adapter_of overrides")
Reference = collections.namedtuple("Reference", "owner target name path line macro")
Call = collections.namedtuple("Call", "owner callee callee_name argument value path line macro")
Forward = collections.namedtuple("Forward", "owner callee callee_name argument parameter")
Constant = collections.namedtuple("Constant", "kind name qualified path line value alias")
Macro = collections.namedtuple("Macro", "name path line tokens")
# A variable template, with the tokens of its declaration after its
# parameters.
Template = collections.namedtuple("Template", "name qualified path line tokens")
Entry = collections.namedtuple("Entry", "line vram function function_name")
FunctionList = collections.namedtuple("FunctionList", "usr name path line entries")
Bounds = collections.namedtuple("Bounds", "path line rom ram size listed")


def _rows(parses, field, make):
    seen = set()
    for facts in parses:
        for row in facts[field]:
            key = repr(row)
            if key not in seen:
                seen.add(key)
                yield make(row)


class Facts:
    def __init__(self, parses, game_roots, test_games=()):
        self.game_roots = [root.rstrip(os.sep) for root in game_roots]
        self.test_games = [root.rstrip(os.sep) for root in test_games]
        self.includes = sorted(set(_rows(parses, "includes", tuple)))
        self.functions = {}
        for row in _rows(parses, "functions", lambda r: Function(*r[:5], bool(r[5]), r[6], tuple(r[7]))):
            self.functions.setdefault(row.usr, row)
        self.declarations = sorted(set(_rows(parses, "declarations", tuple)))
        self.references = list(_rows(parses, "references", lambda r: Reference(*r)))
        self.calls = list(_rows(parses, "calls", lambda r: Call(*r)))
        self.forwards = list(_rows(parses, "forwards", lambda r: Forward(*r)))
        self.sites = {owner: address for owner, address in _rows(parses, "sites", tuple)}
        self.constants = list(_rows(parses, "constants", lambda r: Constant(*r)))
        self.macros = list(_rows(parses, "macros", lambda r: Macro(r[0], r[1], r[2], tuple(r[3]))))
        self.templates = list(_rows(parses, "templates", lambda r: Template(*r[:4], tuple(r[4]))))
        self.lists = {}
        for row in _rows(parses, "lists", lambda r: FunctionList(*r[:4], [Entry(*e) for e in r[4]])):
            self.lists.setdefault(row.usr, row)
        self.bounds = list(_rows(parses, "sections", lambda r: Bounds(*r)))
        self.problems = sorted(set(_rows(parses, "problems", tuple)))

    def root_of(self, path):
        for root in self.game_roots + self.test_games:
            if path.startswith(root + os.sep):
                return root
        return None

    def is_game(self, path):
        root = self.root_of(path)
        return root in self.game_roots and not is_scaffolding(path, root)

    def is_test_game(self, path):
        return self.root_of(path) in self.test_games

    def section(self, path):
        """The section a game file belongs to, or None."""
        return section_of(path, self.root_of(path)) if self.is_game(path) else None

    def addresses_of(self):
        """{function usr: console addresses}: its function list entries, its
        resumable address and the address its name gives."""
        found = collections.defaultdict(set)
        for listing in self.lists.values():
            for entry in listing.entries:
                if entry.vram is not None and entry.function:
                    found[entry.function].add(entry.vram)
        for owner, address in self.sites.items():
            found[owner].add(address)
        for function in self.functions.values():
            named = NAMED_FOR_ADDRESS.search(function.name)
            if named:
                found[function.usr].add(int(named.group(1), 16))
        return found
