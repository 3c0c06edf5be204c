"""A small game tree for the check's tests, checked as the build checks the
real one: its sections' headers and sources in a temporary folder, the
tree's own shared headers (the helpers, the recording macros, the console
OS), site numbers from the site registry's own generator, a compile
database, and the check run with the build's parser.

The resident pieces every case leans on: the main segment's process_sleep
(which parks), a frame wait that receives a message, a function that only
computes, their function list and section, and the boot segment's address
of process_sleep with the routine caller that calls by address.
"""

import contextlib
import io
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from check_game_sources import main  # noqa: E402
from units import is_scaffolding  # noqa: E402

SOURCE_ROOT = os.environ.get("VELMOR_SOURCE_ROOT", os.path.realpath(os.path.join(HERE, "..", "..")))
PARSER = os.environ.get("VELMOR_GAMECHECK_PARSER", "")
# The tree's own headers below the game; the game's shared helpers are copied
# into the fixture's game, whose code they are.
SHARED_INCLUDES = ["divederirid/include", "resumable/include", "libdideve/include"]
SHARED_HELPERS = "game/code/include/game_code.hpp"
OVERLAYS = ("ovl_a", "ovl_b", "ovl_c")

RESIDENT = {
    "boot/include/boot/names.hpp":
        "#pragma once\n#include <cstdint>\nnamespace boot {\n"
        "inline constexpr uint32_t process_sleep_routine = 0x80273CCC;\n"
        "inline constexpr uint32_t main_segment_code = 0x80248F00;\n}\n",
    "boot/include/boot/routines.hpp":
        "#pragma once\n#include <game_code.hpp>\n#include <dideve/overlays.hpp>\nnamespace boot {\n"
        "inline void call_routine(uint8_t* rdram, dideve_context* ctx, uint32_t address) {\n"
        "    get_function(static_cast<int32_t>(address))(rdram, ctx);\n}\n}\n",
    "main/include/main_segment/names.hpp":
        "#pragma once\n#include <boot/names.hpp>\nnamespace main_segment {\nusing boot::process_sleep_routine;\n"
        "inline constexpr uint32_t match_record = 0x802EA420;\n}\n",
    "main/include/main_segment/functions.hpp":
        "#pragma once\n#include <game_code.hpp>\nextern \"C\" {\nGAME_FUNCTION(process_sleep);\n"
        "GAME_FUNCTION(func_8025C924);\nGAME_FUNCTION(func_80250000);\n}\n"
        "namespace main_segment {\ngame_code::Section section();\n}\n",
    "main/src/main_code.hpp":
        "#pragma once\n#include <main_segment/functions.hpp>\n#include <main_segment/names.hpp>\n"
        "#include <boot/names.hpp>\n#include <boot/routines.hpp>\n#include <resumable/resumable.hpp>\n"
        "#include <divederirid/message_queues.hpp>\n"
        "void quarn_osStopThread(uint8_t* rdram, dideve_context* ctx);\n"
        "namespace main_segment {\nusing namespace game_code;\n}\n",
    "main/src/process.cpp":
        "#include \"main_code.hpp\"\n"
        "extern \"C\" void process_sleep(uint8_t* rdram, dideve_context* ctx) {\n"
        "    QUARN_RESUMABLE(process_sleep, 0x80273CCC) { QUARN_PARK(stop, quarn_osStopThread); }\n}\n"
        "extern \"C\" void func_8025C924(uint8_t* rdram, dideve_context* ctx) {\n"
        "    QUARN_RESUMABLE(func_8025C924, 0x8025C924) { QUARN_BLOCK(wait, osRecvMesg_dideve); }\n}\n"
        "extern \"C\" void func_80250000(uint8_t*, dideve_context* ctx) { game_code::set_result(ctx, 0); }\n",
    "main/src/function_list.cpp":
        "#include \"main_code.hpp\"\nnamespace {\n"
        "constexpr game_code::SectionFunction functions[] = {\n    {0x80250000, func_80250000},\n"
        "    {0x8025C924, func_8025C924},\n    {0x80273CCC, process_sleep},\n};\n}\n"
        "game_code::Section main_segment::section() { return {0x1000, boot::main_segment_code, 0x40000, "
        "functions}; }\n",
    "ovl_a/include/ovl_a/functions.hpp": "#pragma once\n#include <game_code.hpp>\nextern \"C\" {\n"
                                         "GAME_FUNCTION(ovl_a_func_80300000);\n}\n",
    "ovl_a/include/ovl_a/names.hpp": "#pragma once\n#include <cstdint>\nnamespace ovl_a {\n"
                                     "inline constexpr uint32_t play_clock = 0x80330000;\n}\n",
    "ovl_b/include/ovl_b/functions.hpp": "#pragma once\n#include <game_code.hpp>\n",
    "ovl_b/src/ovl_b_code.hpp": "#pragma once\n#include <ovl_b/functions.hpp>\n#include <main_segment/names.hpp>\n"
                                "#include <main_segment/functions.hpp>\n#include <resumable/resumable.hpp>\n"
                                "namespace ovl_b {\nusing namespace game_code;\n}\n",
}


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def _flags(game, section):
    """A section's include folders in the build's order: its own, then what
    its links hand on. The main segment's library hands the overlays'
    folders on, before the boot segment's, to every section that links it."""
    sections = [section] if section != "code" else []
    if section not in ("code", "boot"):
        sections += ["main", *OVERLAYS]
    sections += ["boot"] if section != "code" else []
    folders = [os.path.join(game, name, "include") for name in dict.fromkeys(sections)]
    folders += [os.path.join(game, "code/include")] + [os.path.join(SOURCE_ROOT, folder) for folder in SHARED_INCLUDES]
    return ["-std=c++20"] + [f"-I{folder}" for folder in folders]


def _object(game, path, libraries):
    """Where the build would write a source's object: in its section
    library's folder (or the one `libraries` names), or a test program's."""
    relative = os.path.relpath(path, game)
    section = relative.split(os.sep)[0]
    target = libraries.get(relative) or (f"game_{section}_tests" if is_scaffolding(path, game) else f"game_{section}")
    return os.path.join(game, section, "CMakeFiles", f"{target}.dir", relative + ".o")


def run_check(files, product=None, replace_resident=None, cache=None, libraries=None):
    """Checks a tree of the resident pieces and `files` (paths below game/),
    and `product` (paths below the tree's top) as its product, with the
    check's cache in `cache` (else one of its own) and the sources that
    `libraries` names ({path below game/: target}) compiled into those
    targets; returns (exit code, [(path below the tree's top, line,
    message)])."""
    if not PARSER:
        raise unittest_skip()
    with tempfile.TemporaryDirectory() as top:
        top = os.path.realpath(top)
        game = os.path.join(top, "game")
        with open(os.path.join(SOURCE_ROOT, SHARED_HELPERS), encoding="utf-8") as f:
            resident = {"code/include/game_code.hpp": f.read()}
        resident.update(RESIDENT)
        resident.update(replace_resident or {})
        write(game, resident)
        write(game, files)
        write(top, product or {})
        generated = os.path.join(top, "build", "sites")
        registry = os.path.join(top, "call_sites.tsv")
        open(registry, "w").close()
        sitegen = os.path.join(SOURCE_ROOT, "tools", "sitegen", "sitegen.py")
        reserved = os.path.join(SOURCE_ROOT, "tools", "sitegen", "reserved_sites.txt")
        subprocess.run([sys.executable, sitegen, "assign", "--registry", registry, "--reserved", reserved, game],
                       check=True, capture_output=True)
        subprocess.run([sys.executable, sitegen, "generate", "--registry", registry, "--source",
                        os.path.join(generated, "sites.cpp"), game], check=True, capture_output=True)
        database = []
        for directory, _, names in os.walk(game):
            for name in names:
                if name.endswith(".cpp"):
                    path = os.path.join(directory, name)
                    section = os.path.relpath(path, game).split(os.sep)[0]
                    flags = _flags(game, section)
                    database.append({"directory": top, "file": path, "command": " ".join(
                        ["c++"] + flags + ["-o", _object(game, path, libraries or {}), "-c", path])})
        for path in sorted(product or {}):
            if path.endswith(".cpp"):
                database.append({"directory": top, "file": os.path.join(top, path), "command": " ".join(
                    ["c++", "-std=c++20", "-o", os.path.join(top, "build", path + ".o"), "-c", path])})
        with open(os.path.join(top, "build", "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(database, f)
        arguments = ["--parser", PARSER, "--database", os.path.join(top, "build", "compile_commands.json"),
                     "--source-root", top, "--build-root", os.path.join(top, "build"),
                     "--work", os.path.join(top, "build", "work"), "--cache", cache or os.path.join(top, "cache"), game]
        if product:
            arguments += ["--product", os.path.join(top, "src"), os.path.join(top, "dideveui")]
        with contextlib.redirect_stdout(io.StringIO()) as out:
            code = main(arguments)
        found = []
        for row in out.getvalue().splitlines():
            path, line, message = row.split(":", 2)
            found.append((os.path.relpath(path, top), int(line), message.strip()))
        return code, found


def unittest_skip():
    import unittest
    return unittest.SkipTest("VELMOR_GAMECHECK_PARSER names no parser: the build's test sets it")
