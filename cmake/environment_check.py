#!/usr/bin/env python3
"""Fails unless docs/environment.md lists every environment variable that the
program or its tests read, and lists no variable that nothing reads.

  environment_check.py ROOT

A C or C++ source of the tree reads a variable when it names it
- as the argument of a call that reads the environment (getenv, SDL_getenv,
  _wgetenv, GetEnvironmentVariable and their kin);
- in capitals, as an argument of a function of the tree that hands its
  parameter to such a call (a helper such as `environment("HOME")`), or in
  the list a loop hands one by one to either;
- at all, when the name is one of the product's own ("QUARN_..." or
  "VELMOR_..."): tests set them for the program, and helpers that read them
  take them from constants.
The page names a variable in the first column of one of its tables, as
`NAME`. Build folders are not searched.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp", ".inc")
READERS = r"(?:std::)?(?:getenv|secure_getenv|SDL_getenv|_wgetenv|GetEnvironmentVariable[AW]?)"
DIRECT = re.compile(READERS + r"\s*\(\s*L?\"([A-Za-z_][A-Za-z0-9_]*)\"")
OWN = re.compile(r"\"((?:QUARN|VELMOR)_[A-Z0-9_]+)\"")
# A call that reads the variable its argument names: getenv(name).
PASSED_ON = re.compile(READERS + r"\s*\(\s*(?:[\w:]+\()?\s*([A-Za-z_]\w*)\b")
# A function header that takes that parameter as text.
def header(parameter):
    return re.compile(r"\b([A-Za-z_]\w*)\s*\([^(){};]*\b(?:char|wchar_t)\s*\*\s*" + re.escape(parameter) +
                      r"\s*[,)][^{;]*\{")



# A loop over a list of names: for (const char* name : {"HOME", ...}).
NAME_LOOP = re.compile(r"\bfor\s*\(\s*(?:const\s+)?(?:char|wchar_t)\s*\*\s*([A-Za-z_]\w*)\s*:\s*\{([^{}]*)\}\s*\)")
# A name among other arguments: written as environment variables are, in
# capitals.
LITERAL = re.compile(r"L?\"([A-Z_][A-Z0-9_]*)\"")
# How far after the loop's head the body hands the name on.
LOOP_BODY = 300
PAGE_ROW = re.compile(r"^\|\s*`([A-Za-z_][A-Za-z0-9_]*)`\s*\|", re.MULTILINE)


def sources(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if not (f.startswith("build") or f.startswith(".")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    yield os.path.relpath(path, root), source.read()


def helpers(text):
    """The names of the functions of `text` that hand a parameter on to a
    call that reads the environment."""
    found = set()
    for call in PASSED_ON.finditer(text):
        headers = list(header(call.group(1)).finditer(text[: call.start()]))
        if headers:
            found.add(headers[-1].group(1))
    return found - {"if", "while", "for", "switch", "return"}


def variables_read(files):
    """{variable: sorted paths} of the sources (path, text) that read it."""
    files = list(files)
    wrappers = set()
    for _, text in files:
        wrappers |= helpers(text)
    # The arguments of a call of such a helper, up to its closing parenthesis.
    wrapped = re.compile(r"\b(?:" + "|".join(sorted(wrappers)) + r")\s*\(([^;()]*)\)") if wrappers else None
    callers = READERS if not wrappers else r"(?:" + READERS + "|" + "|".join(sorted(wrappers)) + ")"
    read = {}
    for path, text in files:
        names = set(DIRECT.findall(text)) | set(OWN.findall(text))
        if wrapped is not None:
            for arguments in wrapped.findall(text):
                names |= set(LITERAL.findall(arguments))
        for loop in NAME_LOOP.finditer(text):
            body = text[loop.end(): loop.end() + LOOP_BODY]
            if re.search(r"\b" + callers + r"\s*\([^;]*\b" + re.escape(loop.group(1)) + r"\b", body):
                names |= set(LITERAL.findall(loop.group(2)))
        for name in names:
            read.setdefault(name, set()).add(path)
    return {name: sorted(paths) for name, paths in read.items()}


def problems(read, page):
    listed = set(PAGE_ROW.findall(page))
    found = [f"{name} (read in {paths[0]}) is not listed in docs/environment.md"
             for name, paths in sorted(read.items()) if name not in listed]
    found += [f"docs/environment.md lists {name}, which no source reads" for name in sorted(listed - set(read))]
    return found


def main(arguments):
    root = arguments[1]
    with open(os.path.join(root, "docs", "environment.md"), encoding="utf-8") as page:
        found = problems(variables_read(sources(root)), page.read())
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
