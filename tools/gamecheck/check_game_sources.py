#!/usr/bin/env python3
"""Checks game sources for what would break save states or thread teardown.

  check_game_sources.py ROOT...

Folders named "tests" below a root are skipped, as the site registry skips
them: what they hold is test scaffolding on the host's terms, and the test
games that keep registries of their own are checked by naming them as roots.

Fails on:
- `catch (...)`: destroyed console threads unwind by exception, and a
  catch-all would stop that unwinding inside game code;
- `noexcept`: the same unwinding through a noexcept function ends the process;
- a mutable variable at namespace scope: game state lives in console RAM,
  which is all a save state restores;
- a direct call of a runtime function that can block or hand the processor
  to another thread: such a call is made through QUARN_BLOCK (or QUARN_PARK)
  so that a snapshot finds the thread's way back to it. A function whose
  whole body is that one call is an adapter handed to the macro and passes.
"""

import os
import re
import sys

SUFFIXES = (".cpp", ".cc", ".hpp", ".h", ".inc")
CLASS_KEYS = ("struct", "class", "union", "enum")
SKIPPED_HEADS = ("using", "typedef", "template", "static_assert", "namespace", "friend")
HANDOVER_CALLS = ("osRecvMesg_dideve", "osSendMesg_dideve", "osJamMesg_dideve", "osStartThread_dideve",
                  "osSetThreadPri_dideve", "osYieldThread_dideve", "quarn_osStartThread", "quarn_osSetThreadPri",
                  "quarn_osYieldThread", "pause_self", "yield_self", "yield_self_1ms", "process_sleep")


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def strip(text):
    """Blanks comments, literals and preprocessor lines, keeping line numbers."""
    text = re.sub(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                  blank, text, flags=re.S)
    return re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", blank, text, flags=re.M)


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


def check_text(text):
    """Yields (line, message) for each rule the text breaks."""
    code = strip(text)

    def line_of(position):
        return code.count("\n", 0, position) + 1

    for m in re.finditer(r"\bcatch\s*\(\s*\.\.\.\s*\)", code):
        yield line_of(m.start()), "catch (...) would swallow the unwinding of a destroyed thread"
    for m in re.finditer(r"\bnoexcept\b", code):
        yield line_of(m.start()), "noexcept would end the process when a destroyed thread unwinds"
    for position in unrecorded_handover_calls(code):
        yield line_of(position), "a call that can hand the processor on is made without QUARN_BLOCK"

    # Walk the braces: namespace and extern "C" blocks keep namespace scope.
    stack = []  # for each open brace: (kind, ends statement when closed)
    statement_start = 0
    for position, char in enumerate(code):
        at_namespace_scope = all(kind == "namespace" for kind, _ in stack)
        if char == "{":
            head = code[statement_start:position]
            if at_namespace_scope and re.search(r"\b(namespace\b[^;{}]*|extern\s*)$", head.strip()):
                stack.append(("namespace", False))
                statement_start = position + 1
            elif at_namespace_scope:
                words = re.findall(r"[A-Za-z_]\w*", head)
                continues = "=" in head or "(" not in head or (words and words[0] in CLASS_KEYS)
                stack.append(("block", not continues))
            else:
                stack.append(("block", False))
        elif char == "}":
            if not stack:
                continue
            kind, ends_statement = stack.pop()
            if kind == "namespace" or (ends_statement and all(k == "namespace" for k, _ in stack)):
                statement_start = position + 1
        elif char == ";" and at_namespace_scope:
            statement = code[statement_start:position]
            if is_mutable_variable(statement):
                words = re.search(r"\S", statement)
                yield line_of(statement_start + (words.start() if words else 0)), \
                    "mutable namespace-scope variable: game state belongs in console RAM"
            statement_start = position + 1


def source_files(roots):
    for root in roots:
        if os.path.isfile(root):
            yield root
            continue
        for directory, subdirectories, files in os.walk(root):
            subdirectories[:] = sorted(name for name in subdirectories if name != "tests")
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield os.path.join(directory, name)


def main(roots):
    failures = 0
    for path in source_files(roots):
        with open(path, encoding="utf-8") as f:
            for line, message in check_text(f.read()):
                print(f"{path}:{line}: {message}")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
