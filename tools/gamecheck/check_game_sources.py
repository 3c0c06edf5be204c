#!/usr/bin/env python3
"""Checks game sources for what would break save states or thread teardown.

  check_game_sources.py ROOT... [--test-games ROOT...] [--product ROOT...]

Folders named "tests" below a root are skipped, as the site registry skips
them: what they hold is test scaffolding on the host's terms, and the test
games that keep registries of their own are checked by naming them after
--test-games, for what save states and thread teardown need (the first four
rules below).

Fails on:
- `catch (...)`: destroyed console threads unwind by exception, and a
  catch-all would stop that unwinding inside game code;
- `noexcept`: the same unwinding through a noexcept function ends the process;
- a mutable variable at namespace scope: game state lives in console RAM,
  which is all a save state restores;
- a direct call of a runtime function that can block or hand the processor
  to another thread: such a call is made through QUARN_BLOCK (or QUARN_PARK)
  so that a snapshot finds the thread's way back to it. A function whose
  whole body is that one call is an adapter handed to the macro and passes;
- a bare stack offset: a number as the offset of a frame word, added to the
  stack pointer, or as a frame's size or scratch offset. A reader checks a
  frame's layout in one place only when every slot has a name (stack
  arguments are named by the argument they carry);
- a private header named game_code.hpp, which hides the shared helpers'
  header: each section's prelude is named for its section;
- another name for the frame accessor (a function that only hands its
  offset on to `frame_word`): every function reads its frame one way;
- a console address declared twice, or given a second name (a constant at
  namespace scope that only names another address's constant): each word of
  console RAM has one name, which a section that shares it takes by `using`.
  The boot and main segments (and the helpers beside them) are resident and
  share one set of names; each overlay has its own set beside them, since the
  overlays share their console addresses;

and in the game sections also on:
- a call of a function that can block or halt its thread made without a
  recorded call site (blocking_calls.py);
- a function list out of order, with an address twice or with an entry
  whose size is not positive, and a function a header declares twice
  (function_lists.py);
- a resumable helper, no console function, whose made-up address is not its
  section's (resumable_helpers.py);
- a header of a section that does not lie below the including one: the boot
  segment includes none of the main segment's, an overlay none of another
  overlay's (section_includes.py);

and in the product's sources after --product, tests included, on a console
address that a constant declares, or a constant that gives a game's word a
second name: the game's names headers name every word (product_names.py).
"""

import collections
import os
import re
import sys

from blocking_calls import HANDOVER_CALLS, Program
from function_lists import double_declarations, function_list_problems
from product_names import product_address_problems, product_files
from resumable_helpers import helper_address_problems
from section_includes import upward_includes
from source_text import CLASS_KEYS, section_files, strip

SKIPPED_HEADS = ("using", "typedef", "template", "static_assert", "namespace", "friend")


LITERAL = r"(?:0[xX][0-9A-Fa-f]+|\d+)[uU]?"
BARE_STACK_OFFSETS = [
    re.compile(r"\bframe_word\s*\([^,()]*,[^,()]*,\s*" + LITERAL + r"\s*\)"),
    re.compile(r"\br29\b\)?\s*[-+]\s*" + LITERAL + r"(?![\w.])"),
    re.compile(r"\b(?:open|close)_frame\s*\([^,()]*,\s*" + LITERAL + r"\s*\)"),
    re.compile(r"\bScratchFrame\s+\w+\s*\(\s*ctx\s*,\s*" + LITERAL + r"(?![\w.])"),
    re.compile(r"\bframe\.at\s*\(\s*" + LITERAL + r"(?![\w.])"),
]
# A function that only hands its offset on to the frame accessor: a second
# name for frame_word.
FRAME_ALIAS = re.compile(r"\b(\w+)\s*\(\s*uint8_t\s*\*\s*(\w+)\s*,\s*dideve_context\s*\*\s*(\w+)\s*,\s*uint32_t\s+(\w+)\s*\)"
                         r"\s*\{\s*return\s+frame_word\s*\(\s*\2\s*,\s*\3\s*,\s*\4\s*\)\s*;\s*\}")
# A named constant whose value is an address of console RAM.
ADDRESS_DECLARATION = re.compile(
    r"\b(?:constexpr|const)\s+[\w:]+\s+(\w+)\s*=\s*0[xX](80[0-7][0-9A-Fa-f]{5})[uU]?\s*;")
# A constant at namespace scope whose value is another constant's name.
CONSTANT_ALIAS = re.compile(r"^(?:inline\s+)?(?:constexpr|const)\s+[\w:]+\s+(\w+)\s*=\s*(?:\w+::)*(\w+)\s*;",
                            re.MULTILINE)
RESIDENT_SECTIONS = ("boot", "main", "code")
# The helpers every section shares, in their own folder of the game.
SHARED_PRELUDE = "game_code.hpp"
SHARED_SECTION = "code"


def is_mutable_variable(statement):
    """Whether a namespace-scope statement ending in ';' declares a mutable variable."""
    words = re.findall(r"[A-Za-z_]\w*", statement)
    if not words or words[0] in SKIPPED_HEADS:
        return False
    if words[0] in CLASS_KEYS or (words[0] == "extern" and len(words) > 1 and words[1] in CLASS_KEYS):
        # A type definition declares a variable only when a declarator follows it.
        tail = statement[statement.rfind("}") + 1:] if "}" in statement else ""
        if not re.search(r"[A-Za-z_]", tail):
            return False
        statement = tail
    head = re.split(r"[={]", statement, maxsplit=1)[0]
    if "(" in head:
        return False  # a function declaration (or a macro)
    tokens = re.findall(r"[A-Za-z_]\w*|\*", head)
    if "constexpr" in tokens:
        return False
    if "*" in tokens:
        return "const" not in tokens[len(tokens) - 1 - tokens[::-1].index("*"):]
    return "const" not in tokens


def enclosing_body(code, position):
    """The text between the braces around position, or None at top level."""
    depth = 0
    start = position
    while start > 0:
        start -= 1
        if code[start] == "}":
            depth += 1
        elif code[start] == "{":
            if depth == 0:
                break
            depth -= 1
    else:
        return None
    depth = 0
    for end in range(position, len(code)):
        if code[end] == "{":
            depth += 1
        elif code[end] == "}":
            if depth == 0:
                return code[start + 1:end]
            depth -= 1
    return None


def unrecorded_handover_calls(code):
    """Positions of direct calls that can hand the processor on."""
    names = "|".join(HANDOVER_CALLS)
    for m in re.finditer(r"\b(?:" + names + r")\s*\(\s*rdram\b[^;]*;", code):
        body = enclosing_body(code, m.start())
        if body is not None and body.strip() == m.group(0).strip():
            continue  # an adapter: its one call is what the macro records
        yield m.start()


def check_text(text, layout=True):
    """Yields (line, message) for each rule the text breaks; `layout` adds the
    rule of named stack slots."""
    return check_code(strip(text), layout)


def check_code(code, layout=True):
    """check_text of code already stripped."""

    def line_of(position):
        return code.count("\n", 0, position) + 1

    for m in re.finditer(r"\bcatch\s*\(\s*\.\.\.\s*\)", code):
        yield line_of(m.start()), "catch (...) would swallow the unwinding of a destroyed thread"
    for m in re.finditer(r"\bnoexcept\b", code):
        yield line_of(m.start()), "noexcept would end the process when a destroyed thread unwinds"
    for position in unrecorded_handover_calls(code):
        yield line_of(position), "a call that can hand the processor on is made without QUARN_BLOCK"
    for pattern in BARE_STACK_OFFSETS if layout else ():
        for m in pattern.finditer(code):
            yield line_of(m.start()), "bare stack offset: name the frame slot, or the argument it carries"
    for m in FRAME_ALIAS.finditer(code) if layout else ():
        yield line_of(m.start()), f"{m.group(1)} is another name for frame_word: call frame_word itself"

    # Walk the braces: namespace and extern "C" blocks keep namespace scope.
    stack = []  # for each open brace: (kind, ends statement when closed)
    blocks = 0  # the open braces that are no namespace's
    statement_start = 0
    for m in re.finditer(r"[{};]", code):
        position, char = m.start(), m.group(0)
        at_namespace_scope = blocks == 0
        if char == "{":
            if not at_namespace_scope:
                stack.append(("block", False))
                blocks += 1
                continue
            head = code[statement_start:position]
            if re.search(r"\b(namespace\b[^;{}]*|extern\s*)$", head.strip()):
                stack.append(("namespace", False))
                statement_start = position + 1
                continue
            words = re.findall(r"[A-Za-z_]\w*", head)
            continues = "=" in head or "(" not in head or (words and words[0] in CLASS_KEYS)
            stack.append(("block", not continues))
            blocks += 1
        elif char == "}":
            if not stack:
                continue
            kind, ends_statement = stack.pop()
            if kind != "namespace":
                blocks -= 1
            if kind == "namespace" or (ends_statement and blocks == 0):
                statement_start = position + 1
        elif at_namespace_scope:
            statement = code[statement_start:position]
            if is_mutable_variable(statement):
                words = re.search(r"\S", statement)
                yield line_of(statement_start + (words.start() if words else 0)), \
                    "mutable namespace-scope variable: game state belongs in console RAM"
            statement_start = position + 1


def address_declarations(code):
    """Yields (line, name, address) for each console address stripped code
    names."""
    for m in ADDRESS_DECLARATION.finditer(code):
        yield code.count("\n", 0, m.start()) + 1, m.group(1), int(m.group(2), 16)


def twice_declared(declarations):
    """declarations: {(root, section): [(path, line, name, address)]}. Yields
    (path, line, message) for each declaration of an address declared before
    in the resident sections of its root or, for another section, in that
    section itself."""

    def repeats(known, found):
        seen = dict(known)
        for path, line, name, address in sorted(found):
            if address in seen:
                first = seen[address]
                yield path, line, (f"address 0x{address:08X} declared twice: {name} here, "
                                   f"{first[2]} at {first[0]}:{first[1]}")
                continue
            seen[address] = (path, line, name)

    resident = collections.defaultdict(list)
    for (root, section), found in declarations.items():
        if section in RESIDENT_SECTIONS:
            resident[root].extend(found)
    for found in resident.values():
        yield from repeats({}, found)
    for (root, section), found in sorted(declarations.items()):
        if section in RESIDENT_SECTIONS:
            continue
        known = {}
        for path, line, name, address in sorted(resident[root]):
            known.setdefault(address, (path, line, name))
        yield from repeats(known, found)


def second_names(texts, declarations):
    """Yields (path, line, message) for each constant of texts ((path, code))
    that gives an address named in declarations a second name."""
    named = {name for found in declarations.values() for _, _, name, _ in found}
    for path, code in texts:
        for m in CONSTANT_ALIAS.finditer(code):
            if m.group(2) in named and m.group(1) != m.group(2):
                yield path, code.count("\n", 0, m.start()) + 1, (
                    f"{m.group(1)} is a second name of {m.group(2)}: an address has one name")


def split_arguments(arguments):
    """The game's roots, then the roots after each option."""
    groups = {"": []}
    current = groups[""]
    for argument in arguments:
        if argument.startswith("--"):
            current = groups.setdefault(argument, [])
        else:
            current.append(argument)
    return groups[""], groups.get("--test-games", []), groups.get("--product", [])


def main(arguments):
    roots, test_games, product = split_arguments(arguments)
    problems = []
    declarations = collections.defaultdict(list)
    game_texts = []
    for root, section, path in section_files(roots + test_games):
        game = root in roots
        with open(path, encoding="utf-8") as f:
            text = f.read()
        code = strip(text)
        problems.extend((path, line, message) for line, message in check_code(code, layout=game))
        if not game:
            continue
        if os.path.basename(path) == SHARED_PRELUDE and section != SHARED_SECTION:
            problems.append((path, 1, f"a private {SHARED_PRELUDE} hides the shared one: name the prelude for its section"))
        game_texts.append((section, path, code))
        problems.extend(upward_includes(section, path, text))
        for line, name, address in address_declarations(code):
            declarations[(root, section)].append((path, line, name, address))
    problems.extend(twice_declared(declarations))
    problems.extend(second_names(((path, code) for _, path, code in game_texts), declarations))
    problems.extend(Program((path, code) for _, path, code in game_texts).unrecorded_calls())
    problems.extend(function_list_problems(game_texts))
    problems.extend(double_declarations(game_texts))
    problems.extend(helper_address_problems(game_texts))
    product_texts = []
    for path in product_files(product):
        with open(path, encoding="utf-8") as f:
            product_texts.append((path, strip(f.read())))
    problems.extend(product_address_problems(product_texts))
    problems.extend(second_names(product_texts, declarations))
    for path, line, message in problems:
        print(f"{path}:{line}: {message}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
