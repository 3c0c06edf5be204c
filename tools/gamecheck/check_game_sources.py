#!/usr/bin/env python3
"""Checks game sources for what would break save states or thread teardown.

  check_game_sources.py --parser PARSER --database compile_commands.json
      --source-root TREE --build-root BUILD --work FOLDER
      ROOT... [--test-games ROOT...] [--product ROOT...] [--depfile FILE --stamp FILE]

The check reads each game source as the compiler does: the parser (the
worker in extract/, on libclang) parses the build's own commands for them
and reports what each function calls or names and whether a recording
macro makes the call, the constants with their values, the function lists
and section bounds and the includes as the preprocessor resolved them, so
that no spelling of a call, a name or an include escapes the rules
(docs/resumable-game-code.md). The facts are cached by the content of what
each parse read and the file each of its includes found (fact_cache.py), so
that a build parses only what changed.

Test scaffolding below a root (a folder named "tests" or "fuzz" beside a
section's src/) is skipped, as the site registry skips it: what it holds is
on the host's terms, and the test games that keep registries of their own
are checked by naming them after --test-games, for what save states and
thread teardown need (the first four rules below). Whatever a section
compiles is game code, whatever its folder is called, and a section library
that compiles a file of scaffolding fails the check.

Fails on:
- `catch (...)`: destroyed console threads unwind by exception, and a
  catch-all would stop that unwinding inside game code;
- `noexcept`: the same unwinding through a noexcept function ends the process;
- a mutable variable at namespace scope: game state lives in console RAM,
  which is all a save state restores;
- a call of a runtime function that can hand the processor to another
  thread made without QUARN_BLOCK (or QUARN_PARK), so that a snapshot finds
  the thread's way back to it. A function whose whole body is that one call
  is an adapter handed to the macro and passes;

and in the game sections also on:
- a bare stack offset: a number as the offset of a frame word, added to the
  stack pointer, or as a frame's size. A reader checks a frame's layout in
  one place only when every slot has a name (stack arguments are named by
  the argument they carry);
- a frame word read or written by its address through the memory accessors,
  and a second helper for a frame word or an argument (a function whose one
  statement hands its own offset on to frame_word, incoming_argument or
  outgoing_argument): every function reads its frame one way;
- a private header named game_code.hpp, which hides the shared helpers'
  header: each section's prelude is named for its section;
- a console address declared twice, or given a second name, however it is
  spelled (address_names.py);
- a call of a function that can block or halt its thread made without a
  recorded call site, by name, pointer or console address
  (blocking_calls.py);
- a function list outside its section's bounds, out of order, with an
  address twice, an entry whose size is not positive or at an address that
  is not its function's, and a function a header declares twice
  (function_lists.py);
- a resumable helper, no console function, whose made-up address is not its
  section's (resumable_helpers.py);
- a header of a section that does not lie below the including one, through
  any chain of includes, and a file of a layer the game does not stand on,
  however its path is written (section_includes.py);

and in the product's sources after --product, tests included, on a console
address that a declaration holds or forms from numbers, or one that gives a
game's word a second name, and on code that reaches a word the game
names by its number: the game's names headers name every word
(product_names.py, named_words.py). The product's own code, outside its
tests/ and fuzz/ folders, holds no console address in any spelling, named
or not: only the game's names stand for one there. The product's files are
its sources and headers and whatever its compiles include
(product_files.py).

On success, the depfile names the stamp and every file of the tree the
check read, whatever its name (an included .inl or .ipp), so that the
build runs the check again once any of them changes.
"""

import argparse
import os
import re
import sys

from blocking_calls import Program
from address_names import game_declarations, game_names, twice_declared
from facts import Facts
from function_lists import double_declarations, function_list_problems
from gather import Gatherer
from parser_pool import worker_count
from product_files import is_own_code, product_files
from product_names import GameNames, product_problems
from resumable_helpers import helper_address_problems
from section_includes import Tree, upward_includes
from units import is_scaffolding_folder
from fact_cache import cache_folder

# The rules the test games are held to: what save states and thread
# teardown need.
TEST_GAME_RULES = ("catch_all", "noexcept", "mutable")
SHARED_PRELUDE = "game_code.hpp"
SHARED_SECTION = "code"


# A names header's constant written as a console address: how the
# cartridge's assembler looks the game's names up (src/setup/cart_code),
# from the headers' text.
ADDRESS_DECLARATION = re.compile(
    r"\b(?:constexpr|const)\s+[\w:]+\s+(\w+)\s*=\s*0[xX](80[0-7][0-9A-Fa-f]{5})[uU]?\s*;")


def address_declarations(code):
    """Yields (line, name, address) for each console address that stripped
    code (source_text.strip) declares as a literal."""
    for m in ADDRESS_DECLARATION.finditer(code):
        yield code.count("\n", 0, m.start()) + 1, m.group(1), int(m.group(2), 16)


def arguments_of(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--parser", required=True)
    parser.add_argument("--database", required=True)
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--build-root", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--cache", default=None)
    parser.add_argument("roots", nargs="*")
    parser.add_argument("--test-games", nargs="*", default=[])
    parser.add_argument("--product", nargs="*", default=[])
    parser.add_argument("--depfile", default=None)
    parser.add_argument("--stamp", default=None)
    return parser.parse_args(argv)


def own_rules(facts):
    """The rules one declaration shows alone, as the parser found them."""
    for path, line, rule, message in facts.problems:
        if facts.is_game(path) or (facts.is_test_game(path) and rule in TEST_GAME_RULES):
            yield path, line, message


def private_preludes(roots):
    for root in roots:
        for directory, subdirectories, files in os.walk(root):
            subdirectories[:] = [name for name in subdirectories
                                 if not is_scaffolding_folder(os.path.join(directory, name), root)]
            section = os.path.relpath(directory, root).split(os.sep)[0]
            if SHARED_PRELUDE in files and section != SHARED_SECTION:
                yield os.path.join(directory, SHARED_PRELUDE), 1, (
                    f"a private {SHARED_PRELUDE} hides the shared one: name the prelude for its section")


def main(argv):
    options = arguments_of(argv)
    real = [os.path.realpath(root) for root in options.roots]
    test_games = [os.path.realpath(root) for root in options.test_games]
    gatherer = Gatherer(options.parser, options.database, real, test_games, options.source_root, options.build_root,
                        options.work, options.cache or cache_folder())
    product = product_files(options.product, options.database)
    gathered = gatherer.gather(worker_count(), product)
    facts = Facts([parse for root, parse in gathered.facts if root in real], real)
    declarations = game_declarations(facts)
    problems = list(gathered.problems)
    problems += [(path, 1, f"{library} compiles it, but it is no game code the check reads (it lies outside "
                  "game/ or in a tests/ or fuzz/ folder beside src/): keep a section's sources in its src/")
                 for path, library in gatherer.misplaced]
    problems += own_rules(facts)
    # Each test game is a program of its own, held to the rules of thread
    # teardown and of the calls that hand the processor on.
    for game in test_games:
        own = Facts([parse for root, parse in gathered.facts if root == game], [], [game])
        problems += own_rules(own)
        problems += Program(own).unrecorded_calls()
    problems += private_preludes(real)
    problems += twice_declared(declarations)
    problems += Program(facts).unrecorded_calls()
    problems += function_list_problems(facts)
    problems += double_declarations(facts)
    problems += helper_address_problems(facts)
    problems += upward_includes(facts, Tree(options.source_root, options.build_root))
    names = GameNames(game_names(declarations))
    for path, tokens in sorted(gathered.tokens.items()):
        problems += product_problems(path, tokens, names, is_own_code(path, options.product))
    for path, line, message in sorted(set(problems)):
        print(f"{path}:{line}: {message}")
    if problems:
        return 1
    if options.depfile:
        read = {path for _, parse in gathered.facts for path in parse["deps"]} | set(product)
        write_depfile(options.depfile, options.stamp, read, options.source_root, options.build_root)
    return 0


def write_depfile(depfile, stamp, read, source_root, build_root):
    """Names the files of the tree the check read (not the build folder's,
    which the build makes, nor the system's) as what the stamp depends on."""
    source_root, build_root = (os.path.realpath(root) + os.sep for root in (source_root, build_root))
    kept = sorted(path for path in read if path.startswith(source_root) and not path.startswith(build_root))
    with open(depfile, "w", encoding="utf-8") as f:
        f.write(stamp.replace(" ", "\\ ") + ":")
        for path in kept:
            f.write(" \\\n  " + path.replace(" ", "\\ "))
        f.write("\n")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
