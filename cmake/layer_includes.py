"""The layer table's judgement of every file an object's compile reads.

The configuration judges the include folders each library names
(VelmorLayers.cmake); a header is also reached by a path written relative to
the including file, or through a folder with ".." after it. This check
follows each compiled source's includes as the compiler finds them, from the
source's own flags in the compile database: a quoted name in the including
file's folder first, then in the -iquote, -I and -isystem folders, an angled
one in the last two. Each file so reached is judged by the file that
includes it: a source as a part of its library, a header as a part of the
folder that holds it. A file outside the source and build trees (a system
header) is not followed. Includes under every preprocessor condition count:
a header that one platform's build reads is reached by the tree either way.

  layer_includes.py --table FILE --database FILE --stamp FILE --depfile FILE

The table (written by velmor_check_layers()) has one record a line, its
fields separated by tabs:
  root <folder>  build <folder>
  layer <name> <0 or 1: peers> <layer it may use>...
  folder <table folder> <layer>
  component <folder of a component's list>
  target <name> <layer> <folder>
  known <folder of a component> <folder of a component it may include>
Folders are relative to the root ("." the root itself). On success the stamp
is touched and the depfile names every file the check read; otherwise each
include against the table is printed with its file and line.
"""

import argparse
import functools
import json
import os
import re
import shlex
import sys

TESTS = "tests"

# What the compiler skips (comments, string and character literals, numbers
# whose digit separators look like quotes) and what it reads: an include at
# the start of a line, whose parts comments or continued lines may part
# (`#include /* why */ "a.hpp"`), naming its file or a macro that does, and
# an object-like macro's definition as a file's name or another macro.
_GAP = r'(?:[ \t]|\\\n|/\*.*?\*/)*'
_TOKENS = re.compile(
    r'(?P<include>^[ \t]*#' + _GAP + r'include(?=[\s"</])' + _GAP +
    r'(?P<spelling>"[^"\n]*"|<[^>\n]*>|[A-Za-z_]\w*))'
    r'|(?P<define>^[ \t]*#' + _GAP + r'define[ \t]+(?P<macro>[A-Za-z_]\w*)[ \t]+'
    r'(?P<value>"[^"\n]*"|<[^>\n]*>|[A-Za-z_]\w*)[ \t]*(?://[^\n]*)?$)'
    r"|//[^\n]*"
    r"|/\*.*?(?:\*/|\Z)"
    r'|(?<!\w)(?:u8|[uUL])?R"(?P<delimiter>[^()\\ \t\n"]{0,16})\(.*?\)(?P=delimiter)"'
    r"|\.?\b\d(?:[eEpP][+-]|[\w.'])*"
    r'|"(?:\\.|[^"\\\n])*"'
    r"|'(?:\\.|[^'\\\n])*'",
    re.MULTILINE | re.DOTALL,
)


def _spelled(spelling):
    """('"' or '<', the name) of a quoted or angled name, ("", the macro) of
    a macro's."""
    if spelling[0] in "\"<":
        return spelling[0], spelling[1:-1]
    return "", spelling


def includes_of(text):
    """Each include of a source's text: (line, '"' or '<', the name), or
    (line, "", the macro) where a macro names the file."""
    return read_directives(text)[0]


def read_directives(text):
    """(the includes of a source's text as includes_of gives them, {macro:
    ('"' or '<' or "", what its definition names)})."""
    found, macros = [], {}
    for match in _TOKENS.finditer(text):
        if match.group("include"):
            line = text.count("\n", 0, match.start("spelling")) + 1
            found.append((line,) + _spelled(match.group("spelling")))
        elif match.group("define"):
            macros.setdefault(match.group("macro"), set()).add(_spelled(match.group("value")))
    return found, macros


class Table:
    def __init__(self, path):
        self.layers = {}
        self.folders = {}
        self.components = set()
        self.targets = {}
        self.known = set()
        with open(path, encoding="utf-8") as f:
            for record in f.read().splitlines():
                fields = record.split("\t")
                kind, values = fields[0], fields[1:]
                if kind == "root":
                    self.root = values[0]
                elif kind == "build":
                    self.build = values[0]
                elif kind == "layer":
                    self.layers[values[0]] = (values[1] == "1", set(values[2:]))
                elif kind == "folder":
                    self.folders[values[0]] = values[1]
                elif kind == "component":
                    self.components.add(values[0])
                elif kind == "target":
                    self.targets[values[0]] = (values[1], values[2])
                elif kind == "known":
                    self.known.add((values[0], values[1]))

    @staticmethod
    def _below(path, top):
        relative = os.path.relpath(path, top)
        if relative == ".." or relative.startswith(".." + os.sep):
            return None
        return relative.replace(os.sep, "/")

    def place(self, path):
        """Where a file lies relative to the root (a file of the build tree
        at its place in the source tree), or None outside both."""
        for top in (self.build, self.root):
            relative = self._below(path, top)
            if relative is not None:
                return relative
        return None

    def in_sources(self, path):
        """Whether a path lies in the source tree, outside the build tree."""
        return self._below(path, self.build) is None and self._below(path, self.root) is not None

    def shown(self, path):
        relative = os.path.relpath(path, self.root)
        if relative.startswith(".."):
            relative = os.path.relpath(path, self.build)
        return relative.replace(os.sep, "/")

    @staticmethod
    def _within(relative, folder):
        return folder == "." or relative == folder or relative.startswith(folder + "/")

    def _nearest(self, relative, folders):
        best = None
        for folder in folders:
            if self._within(relative, folder) and (best is None or len(folder) > len(best)):
                best = folder
        return best

    @functools.lru_cache(maxsize=None)
    def component_of(self, relative):
        """The nearest folder around a file that defines libraries, else the
        table's folder that holds it."""
        folder = os.path.dirname(relative) or "."
        return self._nearest(folder, self.components) or self._nearest(folder, self.folders)

    @functools.lru_cache(maxsize=None)
    def layer_of(self, relative):
        if TESTS in relative.split("/")[:-1]:
            return TESTS
        folder = self._nearest(os.path.dirname(relative) or ".", self.folders)
        return self.folders.get(folder, "")

    def allows(self, layer, component, used_layer, used_component):
        if layer == TESTS:
            return True
        if used_layer == TESTS:
            return False
        # One component's parts, whichever folder defines its libraries in
        # this configuration (the Windows bodies' list in a folder below).
        if used_layer == layer and (self._within(component, used_component) or self._within(used_component, component)):
            return True
        if (component, used_component) in self.known:
            return True
        peers, links = self.layers.get(layer, (False, set()))
        return used_layer in links or (used_layer == layer and peers)


def search_folders(arguments, directory):
    """The quoted and angled search folders and the forced includes of one
    compile."""
    folders = {"-iquote": [], "-I": [], "-isystem": [], "-idirafter": []}
    forced = []
    index = 1
    while index < len(arguments):
        argument = arguments[index]
        index += 1
        for option in ("-iquote", "-isystem", "-idirafter", "-I", "-include", "-imacros"):
            if not argument.startswith(option):
                continue
            value = argument[len(option):]
            if not value:
                if index >= len(arguments):
                    break
                value = arguments[index]
                index += 1
            value = os.path.normpath(os.path.join(directory, value))
            if option in ("-include", "-imacros"):
                forced.append(value)
            else:
                folders[option].append(value)
            break
    angled = folders["-I"] + folders["-isystem"] + folders["-idirafter"]
    return tuple(folders["-iquote"] + angled), tuple(angled), forced


class Check:
    def __init__(self, table):
        self.table = table
        self.texts = {}
        self.macros = {}  # each macro's definitions in every file read: {name: {(kind, name)}}
        self.waiting = []  # includes through a macro no file read so far defined
        self.exists = {}
        self.expanded = set()
        self.faults = {}
        # The nearest folder that exists around each place searched in vain:
        # a header written there later may change what an include reaches.
        # (The build tree's folders change at every configuration, the
        # files it generates with it.)
        self.searched = set()

    def _is_file(self, path):
        known = self.exists.get(path)
        if known is None:
            known = self.exists[path] = os.path.isfile(path)
            if not known:
                folder = os.path.dirname(path)
                while folder != os.path.dirname(folder) and not os.path.isdir(folder):
                    folder = os.path.dirname(folder)
                self.searched.add(folder)
        return known

    def _includes(self, path):
        found = self.texts.get(path)
        if found is None:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    found, macros = read_directives(f.read())
            except OSError:
                found, macros = [], {}
            self.texts[path] = found
            for name, values in macros.items():
                self.macros.setdefault(name, set()).update(values)
        return found

    def _spellings(self, kind, name, depth=0):
        """The quoted and angled names an include's spelling stands for: a
        macro stands for every definition of it in the files read (under
        every condition, as includes are)."""
        if kind:
            return [(kind, name)]
        if depth > 8:
            return []
        return [found for value in sorted(self.macros.get(name, ())) for found in self._spellings(*value, depth + 1)]

    def reached(self, path, quoted, angled):
        """The real paths of the files one file's includes reach, through the
        macros of the files read so far."""
        found = []
        for _, kind, name in self._includes(path):
            for spelled_kind, spelled in self._spellings(kind, name):
                reached = self.resolve(spelled_kind, spelled, path, quoted, angled)
                if reached is not None:
                    found.append(os.path.realpath(reached))
        return found

    def _follow(self, path, layer, component, quoted, angled, pending):
        """Judges the includes of one file and queues what they reach."""
        for line, kind, name in self._includes(path):
            spellings = self._spellings(kind, name)
            if not spellings:
                self.waiting.append((path, line, name, layer, component, quoted, angled))
            self._reach(path, line, spellings, layer, component, quoted, angled, pending)

    def _reach(self, path, line, spellings, layer, component, quoted, angled, pending):
        for kind, name in spellings:
            reached = self.resolve(kind, name, path, quoted, angled)
            if reached is not None:
                self._judge(path, line, layer, component, reached)
                pending.append(reached)

    def resolve(self, kind, name, including, quoted, angled):
        """The file an include reaches, or None where no folder searched
        holds it (a header of the compiler's own folders)."""
        if os.path.isabs(name):
            return os.path.normpath(name) if self._is_file(name) else None
        folders = ((os.path.dirname(including),) + quoted) if kind == '"' else angled
        for folder in folders:
            candidate = os.path.normpath(os.path.join(folder, name))
            if self._is_file(candidate):
                return candidate
        return None

    def _judge(self, path, line, layer, component, reached):
        used = self.table.place(reached)
        if used is None:
            return
        used_layer = self.table.layer_of(used)
        used_component = self.table.component_of(used)
        if not self.table.allows(layer, component, used_layer, used_component):
            where = "%s:%d" % (self.table.shown(path), line)
            self.faults.setdefault(
                where, "%s (%s) includes %s (%s)" % (where, layer, self.table.shown(reached), used_layer or "no layer"))

    def source(self, path, target, quoted, angled, forced):
        """Follows one compiled source (of `target`) and what it reads."""
        layer, folder = self.table.targets.get(target, (None, None))
        if layer == TESTS:
            return
        relative = self.table.place(path)
        if relative is None:
            return
        if layer is None:
            layer, folder = self.table.layer_of(relative), self.table.component_of(relative)
        pending = []
        for header in forced:
            if self._is_file(header):
                pending.append(header)
        self._follow(path, layer, folder, quoted, angled, pending)
        self._expand(pending, quoted, angled)

    def _expand(self, pending, quoted, angled):
        while pending:
            header = pending.pop()
            key = (header, quoted, angled)
            if key in self.expanded:
                continue
            self.expanded.add(key)
            place = self.table.place(header)
            if place is None:
                continue
            self._follow(header, self.table.layer_of(place), self.table.component_of(place), quoted, angled, pending)

    def finish(self):
        """Follows the includes through macros that a file read later
        defined, until no more are found."""
        while True:
            waiting, self.waiting = self.waiting, []
            found = False
            for path, line, name, layer, component, quoted, angled in waiting:
                spellings = self._spellings("", name)
                if not spellings:
                    self.waiting.append((path, line, name, layer, component, quoted, angled))
                    continue
                found = True
                pending = []
                self._reach(path, line, spellings, layer, component, quoted, angled, pending)
                self._expand(pending, quoted, angled)
            if not found:
                return


_OBJECT_TARGET = re.compile(r"(?:^|/)CMakeFiles/([^/]+)\.dir/")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True)
    parser.add_argument("--database", required=True)
    parser.add_argument("--stamp", required=True)
    parser.add_argument("--depfile", required=True)
    options = parser.parse_args()

    table = Table(options.table)
    with open(options.database, encoding="utf-8") as f:
        database = json.load(f)
    check = Check(table)
    for entry in database:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        output = arguments[arguments.index("-o") + 1] if "-o" in arguments else ""
        target = _OBJECT_TARGET.search(output.replace(os.sep, "/"))
        quoted, angled, forced = search_folders(arguments, entry["directory"])
        check.source(path, target.group(1) if target else None, quoted, angled, forced)
    check.finish()

    if check.faults:
        print("Includes against the layers (cmake/VelmorLayers.cmake), each by the file it reaches:")
        for where in sorted(check.faults):
            print("  " + check.faults[where])
        print("A layer includes only the layers below it; a lower one reaches up through a callback or a table "
              "of functions.")
        return 1

    read = sorted(path for path in check.texts if table.place(path) is not None)
    read += sorted(folder for folder in check.searched if table.in_sources(os.path.join(folder, "x")))
    with open(options.depfile, "w", encoding="utf-8") as f:
        f.write(options.stamp.replace(" ", "\\ ") + ":")
        for path in read:
            f.write(" \\\n  " + path.replace(" ", "\\ "))
        f.write("\n")
    with open(options.stamp, "w", encoding="utf-8"):
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
