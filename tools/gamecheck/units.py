"""The translation units the check parses, as the build compiles them.

The build's compile database (compile_commands.json) gives each game
source's command; the check keeps what decides how the compiler reads the
code (include folders, macros, the language standard) and leaves out what
only shapes the object (optimisation, debug information, warnings, the
target), so that every configuration of the tree (the default build, the
sanitizer builds, the Windows cross build) parses a source the same way and
shares one set of cached facts.

The units of one target share their flags; each such group is parsed on a
precompiled header of its section's prelude, the headers nearly every one
of its sources includes, so that a source's own parse reads only its own
code. A source that a section's library and a test program both compile is
parsed by the library's command, as the game has it.
"""

import json
import os
import re
import shlex

# The prelude each section's sources include (docs/resumable-game-code.md).
PRELUDES = {
    "boot": "boot/src/boot_code.hpp",
    "main": "main/src/main_code.hpp",
    "ovl_a": "ovl_a/src/ovl_a_code.hpp",
    "ovl_b": "ovl_b/src/ovl_b_code.hpp",
    "ovl_c": "ovl_c/src/ovl_c_code.hpp",
    "stadiums": "stadiums/src/stadiums_code.hpp",
}
# What every game source reads besides its prelude: the recording macros.
SHARED_HEADERS = ("resumable/resumable.hpp",)
SOURCE_SUFFIXES = (".cpp", ".cc")
HEADER_SUFFIXES = (".hpp", ".h", ".inc")
KEPT_WITH_VALUE = ("-I", "-D", "-U", "-isystem", "-iquote", "-include")


class Unit:
    def __init__(self, path, flags, root, section):
        self.path = path        # the source, a real path
        self.flags = flags      # the flags the parse keeps
        self.root = root        # the checked folder it lies in
        self.section = section  # the folder below the root ("" for a test game)


def split_command(command):
    """A command line's words: the build's commands quote nothing, which a
    plain split reads at once."""
    if any(mark in command for mark in "\"'\\"):
        return shlex.split(command)
    return command.split()


def is_precompiled(header):
    """A precompiled header the build made (CMake's cmake_pch.hxx): the
    compiler reads its binary form beside it, which the parser cannot, and
    the code it serves (GoogleTest, standard headers) needs no check."""
    return os.path.basename(header) == "cmake_pch.hxx"


def parse_flags(command, source):
    """The flags of a compile command that decide how the code reads."""
    arguments = split_command(command)[1:]
    kept = []
    index = 0
    while index < len(arguments):
        argument = arguments[index]
        index += 1
        if argument == "-Xclang":
            # Passed to clang's front end as they are: the precompiled
            # header's own (-include-pch, -include of its header).
            index += 1
        elif argument == "-include" and arguments[index:index + 1] and is_precompiled(arguments[index]):
            index += 1
        elif argument in KEPT_WITH_VALUE and index < len(arguments):
            kept += [argument, arguments[index]]
            index += 1
        elif argument.startswith(KEPT_WITH_VALUE) or argument.startswith("-std="):
            kept.append(argument)
        elif argument in ("-o", "-MF", "-MT", "-MQ", "-x"):
            index += 1
    return [flag for flag in kept if flag != source]


def is_below(path, folder):
    return path.startswith(folder.rstrip(os.sep) + os.sep)


# Folders of test scaffolding: tests, and the fuzz targets' harnesses. A
# library compiles its src/ and publishes its include/, so that a folder of
# those names below them is code like any other (a section's src/tests/ is
# compiled into the section).
SCAFFOLDING = ("tests", "fuzz")
CODE_FOLDERS = ("src", "include")


def is_scaffolding_folder(folder, root):
    """Whether a folder below `root` is test scaffolding or lies in it: the
    first folder on its way down named for code or for tests decides."""
    for name in os.path.relpath(folder, root).split(os.sep):
        if name in CODE_FOLDERS:
            return False
        if name in SCAFFOLDING:
            return True
    return False


def is_scaffolding(path, root):
    """Whether a file below `root` lies in test scaffolding."""
    return is_scaffolding_folder(os.path.dirname(path), root)


def section_of(path, root):
    relative = os.path.relpath(path, root).split(os.sep)
    return relative[0] if len(relative) > 1 else ""


def object_target(command):
    """The target whose object a compile command writes (CMake puts it in
    <folder>/CMakeFiles/<target>.dir/), or None."""
    words = split_command(command)
    if "-o" not in words[:-1]:
        return None
    found = re.search(r"(?:^|/)CMakeFiles/([^/]+)\.dir/", words[words.index("-o") + 1])
    return found.group(1) if found else None


def section_library(section):
    """The library a game section's sources are compiled into."""
    return f"game_{section}"


class Units:
    def __init__(self):
        self.units = []      # sorted by path
        self.misplaced = []  # (path, library): files a section's library compiles that are no game code


def compile_units(database, game_roots, test_games):
    """The units of the game's sources (scaffolding left out) and of the test
    games, each once: a file that other targets compile too by its section
    library's command. Beside them the files a section's library compiles
    from test scaffolding or from outside the game, which the check does not
    read as game code."""
    with open(database, encoding="utf-8") as f:
        entries = json.load(f)
    libraries = {section_library(name) for root in game_roots for name in os.listdir(root)
                 if os.path.isdir(os.path.join(root, name))}
    units, found = {}, Units()
    for entry in entries:
        path = os.path.realpath(os.path.join(entry.get("directory", ""), entry["file"]))
        if not path.endswith(SOURCE_SUFFIXES):
            continue
        command = entry.get("command") or shlex.join(entry.get("arguments", []))
        target = object_target(command)
        root = next((root for root in test_games if is_below(path, root)), None)
        if root is not None:
            units.setdefault(path, Unit(path, parse_flags(command, entry["file"]), root, ""))
            continue
        root = next((root for root in game_roots if is_below(path, root)), None)
        if root is None or is_scaffolding(path, root):
            if target in libraries:
                found.misplaced.append((path, target))
            continue
        section = section_of(path, root)
        if path not in units or target == section_library(section):
            units[path] = Unit(path, parse_flags(command, entry["file"]), root, section)
    found.units = sorted(units.values(), key=lambda unit: unit.path)
    return found


def precompiled_header_text(unit):
    """What the precompiled header of a unit's group includes."""
    lines = []
    prelude = PRELUDES.get(unit.section)
    if prelude and os.path.isfile(os.path.join(unit.root, prelude)):
        lines.append(f'#include "{os.path.join(unit.root, prelude)}"')
    lines += [f"#include <{header}>" for header in SHARED_HEADERS]
    return "\n".join(lines) + "\n"
