"""Reading game sources as the checks see them: comments, literals and
preprocessor lines blanked out, the files of a tree by section, and the
function definitions of a file with their bodies."""

import os
import re

SUFFIXES = (".cpp", ".cc", ".hpp", ".h", ".inc")
CLASS_KEYS = ("struct", "class", "union", "enum")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def strip(text):
    """Blanks comments, literals and preprocessor lines, keeping line numbers."""
    text = re.sub(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                  blank, text, flags=re.S)
    return re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", blank, text, flags=re.M)


def line_of(code, position):
    return code.count("\n", 0, position) + 1


def section_files(roots):
    """Yields (root, section, path): the section is the folder below the root
    that holds the file ("" for a file directly in the root). Folders named
    "tests" below a root are skipped."""
    for root in roots:
        if os.path.isfile(root):
            yield root, "", root
            continue
        for directory, subdirectories, files in os.walk(root):
            subdirectories[:] = sorted(name for name in subdirectories if name != "tests")
            relative = os.path.relpath(directory, root)
            section = "" if relative == "." else relative.split(os.sep)[0]
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield root, section, os.path.join(directory, name)


def source_files(roots):
    for _, _, path in section_files(roots):
        yield path


class Definition:
    """A function defined in a file: its name, whether only its own file sees
    it (an anonymous namespace or `static` in a source file), and its body."""

    def __init__(self, name, path, local, start, end):
        self.name = name
        self.path = path
        self.local = local
        self.start = start  # the body's first character, after its brace
        self.end = end      # its closing brace


def function_name(head):
    """The name a definition's head declares, or None when the head opens no
    function body."""
    words = IDENTIFIER.findall(head)
    if not words or words[0] in CLASS_KEYS or words[0] == "namespace":
        return None
    opening = head.find("(")
    if opening < 0 or "=" in head[:opening]:
        return None
    name = re.search(r"(~?[A-Za-z_]\w*)\s*$", head[:opening])
    return name.group(1) if name else None


def definitions(code, path):
    """The function definitions of stripped code, methods of classes included."""
    header = path.endswith((".hpp", ".h", ".inc"))
    found = []
    scopes = []  # for each open brace: (kind, anonymous, definition or None)
    blocks = 0   # the open braces that are neither a namespace's nor a class's
    statement_start = 0
    for m in re.finditer(r"[{};]", code):
        position, char = m.start(), m.group(0)
        if char == "{":
            if blocks:
                scopes.append(("block", False, None))
                blocks += 1
                continue
            head = code[statement_start:position]
            statement_start = position + 1
            stripped = head.strip()
            if re.search(r"(\bnamespace\b[^;{}()]*|\bextern\s*)$", stripped):
                scopes.append(("namespace", re.search(r"\bnamespace\s*$", stripped) is not None, None))
                continue
            words = IDENTIFIER.findall(head)
            name = function_name(head)
            if name is None and words and (words[0] in CLASS_KEYS or words[0] == "template"):
                scopes.append(("class", False, None))
                continue
            blocks += 1
            if name is None:
                scopes.append(("block", False, None))
                continue
            anonymous = any(is_anonymous for _, is_anonymous, _ in scopes)
            local = not header and (anonymous or words[0] == "static")
            scopes.append(("function", False, Definition(name, path, local, position + 1, None)))
        elif char == "}":
            if not scopes:
                continue
            kind, _, definition = scopes.pop()
            if kind in ("block", "function"):
                blocks -= 1
            if definition is not None:
                definition.end = position
                found.append(definition)
            if not blocks:
                statement_start = position + 1
        elif not blocks:
            statement_start = position + 1
    return found
