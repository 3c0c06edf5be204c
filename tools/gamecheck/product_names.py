"""Console addresses in product code.

The game's names headers are the one map of console RAM: product code that
reads or hooks a word of the game takes the word's name from them (the
header-only `game_names` target) instead of declaring the address again, so
that a word has one name wherever it is used. A test buffer at a free place
of RAM is written as an offset from the RAM's base, which names no word.

The product's sources are read as the compiler's lexer reads them; a
declaration is a constant (at any scope, tests included), an enumerator, an
object-like macro or a function's return value. One whose tokens hold a
console address declares it; one whose value, with the game's names and the
file's own constants resolved, is an address the game names gives that word
a second name. Only files that mention a console address in some spelling,
the RAM's base or a name of the game are lexed.
"""

import os
import re

from units import HEADER_SUFFIXES, SOURCE_SUFFIXES
from token_values import TYPE_WORDS, literal_value, token_value

NUMBER = re.compile(r"(?<![\w.'])(?:0[xX][0-9A-Fa-f']+|0[bB][01']+|\d[\d']*)[uUlLzZ]*")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
CONSOLE_RAM = (0x80000000, 0x80800000)
RAM_BASE = {"console_base": 0x80000000, "dideve::memory::console_base": 0x80000000}
DECLARATION_STARTS = {";", "{", "}", ":", None}
STORAGE_WORDS = {"static", "inline", "extern", "thread_local", "[[maybe_unused]]"}


def product_files(roots):
    """Every source below the roots, tests included: a test that declares
    an address gives the word a second name as much as a source does."""
    for root in roots:
        for directory, subdirectories, files in os.walk(root):
            subdirectories.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
                    yield os.path.join(directory, name)


def is_console_address(value):
    return value is not None and CONSOLE_RAM[0] <= value & 0xFFFFFFFF < CONSOLE_RAM[1] and value >= 0


def may_name_console_words(text, names):
    """Whether a file's text may declare a console address: it holds one in
    some spelling, the RAM's base or a name of the game."""
    if "console_base" in text:
        return True
    if any(is_console_address(literal_value(m.group(0))) for m in NUMBER.finditer(text)):
        return True
    return not names.isdisjoint(IDENTIFIER.findall(text))


def _split_top(tokens, separator=","):
    parts, depth, current = [], 0, []
    for token in tokens:
        if token in ("(", "[", "{"):
            depth += 1
        elif token in (")", "]", "}"):
            depth -= 1
        if token == separator and depth == 0:
            parts.append(current)
            current = []
        else:
            current.append(token)
    parts.append(current)
    return parts


def _statement(tokens, start):
    """The tokens from start to the `;` that ends the statement at depth 0."""
    depth, end = 0, start
    while end < len(tokens):
        text = tokens[end][1]
        if text in ("(", "[", "{"):
            depth += 1
        elif text in (")", "]", "}"):
            if depth == 0:
                break
            depth -= 1
        elif text == ";" and depth == 0:
            break
        end += 1
    return tokens[start:end], end


def declarations(tokens):
    """Yields (line, name, [initialiser spellings, one list per value],
    initialiser tokens) for each declaration of the lexed file: tokens are
    (kind, spelling, line)."""
    index = 0
    while index < len(tokens):
        kind, text, line = tokens[index]
        before = tokens[index - 1][1] if index else None
        if text == "#" and index + 2 < len(tokens) and tokens[index + 1][1] == "define" and \
                tokens[index + 1][2] == line:
            name_token = tokens[index + 2]
            body = [t for t in tokens[index + 3:] if t[2] == line]
            function_like = body and body[0][1] == "("
            if not function_like:
                yield line, name_token[1], [[t[1] for t in body]], body
            index += 3 + len(body)
            continue
        if text == "return" and _returns_alone(tokens, index):
            statement, end = _statement(tokens, index + 1)
            yield line, "a return value", [[t[1] for t in statement]], statement
            index = end
            continue
        if text == "enum":
            brace = index
            while brace < len(tokens) and tokens[brace][1] not in ("{", ";"):
                brace += 1
            if brace < len(tokens) and tokens[brace][1] == "{":
                body, end = _statement(tokens, brace + 1)
                for part in _split_top([t for t in body]):
                    names = [t for t in part if t[0] == "i"]
                    if "=" in [t[1] for t in part] and names:
                        equal = [t[1] for t in part].index("=")
                        yield part[0][2], names[0][1], [[t[1] for t in part[equal + 1:]]], part[equal + 1:]
                index = end
                continue
        if text in ("constexpr", "const") and (before in DECLARATION_STARTS or before in STORAGE_WORDS):
            statement, end = _statement(tokens, index)
            if _is_integer_constant(statement):
                yield from _constant_declarators(statement)
                index = end
                continue
        index += 1


def _returns_alone(tokens, index):
    """Whether a `return` is the whole body of a function without
    parameters: `() [const] { return ...; }`, a function's constant result."""
    before = [t[1] for t in tokens[max(0, index - 4):index]]
    if not before or before[-1] != "{":
        return False
    head = [text for text in before[:-1] if text not in ("const", "constexpr")]
    if head[-2:] != ["(", ")"]:
        return False
    statement, end = _statement(tokens, index + 1)
    if any(t[1] == "{" for t in statement):
        return False  # a lambda's body is no constant
    return end + 1 < len(tokens) and tokens[end + 1][1] == "}"


def _is_integer_constant(statement):
    """Whether a declaration's type is a word or a number (tables of records
    are the tests' cases, not names): type words up to a declarator's name."""
    for index, (kind, text, _) in enumerate(statement[1:], start=1):
        if text in TYPE_WORDS or text in ("::", "auto", "constexpr", "const", "static", "inline"):
            continue
        following = statement[index + 1][1] if index + 1 < len(statement) else ";"
        return kind == "i" and following in ("=", "{", "[", ",", ";")
    return False


def _constant_declarators(statement):
    spellings = [t[1] for t in statement]
    if "(" in spellings[:next((i for i, s in enumerate(spellings) if s in ("=", "{")), len(spellings))]:
        return  # a function's declaration, not a constant's
    for part in _split_top(statement):
        texts = [t[1] for t in part]
        for i, text in enumerate(texts):
            if text in ("=", "{") and i > 0:
                name = next((t[1] for t in reversed(part[:i]) if t[0] == "i"), "a constant")
                initialiser = part[i + 1:] if text == "=" else part[i + 1:-1]
                if initialiser and initialiser[0][1] == "{" and initialiser[-1][1] == "}":
                    initialiser = initialiser[1:-1]
                groups = [[t[1] for t in group] for group in _split_top(initialiser)]
                yield part[0][2], name, groups, initialiser
                break


def _using(tokens):
    """The names a file takes by `using` (name: qualified) and the namespaces
    it opens by `using namespace`."""
    names, namespaces = {}, []
    texts = [t[1] for t in tokens]
    for index, text in enumerate(texts):
        if text != "using":
            continue
        end = texts.index(";", index) if ";" in texts[index:] else len(texts)
        words = texts[index + 1:end]
        if words and words[0] == "namespace":
            namespaces.append("".join(words[1:]))
        elif "=" not in words and "::" in words:
            qualified = "".join(words).lstrip(":")
            names[qualified.split("::")[-1]] = qualified
    return names, namespaces


class GameNames:
    """The game's console addresses by their qualified names and by each
    qualified tail of them (`player::position` of
    `main_segment::player::position`)."""

    def __init__(self, by_name):
        self.by_name = by_name
        self.suffixes = {}
        for qualified, value in by_name.items():
            parts = qualified.split("::")
            for i in range(len(parts) - 1):
                self.suffixes.setdefault("::".join(parts[i:]), value)


class Resolver:
    """A product file's names as its code sees them: its own constants, the
    RAM's base, and the game's names by their namespaces."""

    def __init__(self, tokens, names):
        self.game = names.by_name
        self.suffixes = names.suffixes
        self.using, self.namespaces = _using(tokens)
        self.own = {}
        self.used = []  # the game's names the last evaluation read: (name, value)

    def __call__(self, name):
        name = name.lstrip(":")
        if name in self.own:
            return self.own[name]
        if name.split("::")[-1] == "console_base":
            return RAM_BASE["console_base"]
        found = self._game(name)
        if found is not None:
            self.used.append(found)
        return found[1] if found else None

    def _game(self, name):
        if "::" in name:
            value = self.game.get(name, self.suffixes.get(name))
            return (name, value) if value is not None else None
        if name in self.using:
            return self._game(self.using[name])
        for namespace in self.namespaces:
            value = self.game.get(f"{namespace}::{name}")
            if value is not None:
                return f"{namespace}::{name}", value
        return None


def product_problems(path, tokens, names):
    """Yields (path, line, message) for each console address a declaration
    of a product file holds, and for each declaration that gives a word of
    the game (GameNames) a second name."""
    resolve = Resolver(tokens, names)
    for line, name, groups, initialiser in declarations(tokens):
        literals = [(t[2], literal_value(t[1])) for t in initialiser if t[0] == "l"]
        addresses = [(at, value) for at, value in literals if is_console_address(value)]
        for at, value in addresses:
            yield path, at, (f"console address 0x{value & 0xFFFFFFFF:08X} declared in product code: take its name "
                             "from the game's names headers")
        values = []
        for group in groups:
            resolve.used = []
            value = token_value(group, resolve)
            values.append(value)
            # A name of the game whose address the declaration gives again,
            # however written (an alias, an offset of zero, a cast).
            again = [used for used in resolve.used if value is not None and used[1] == value & 0xFFFFFFFF]
            if not addresses and again and again[0][0].split("::")[-1] != name:
                yield path, line, (f"{name} is a second name of {again[0][0]} (0x{again[0][1]:08X}): an address "
                                   "has one name, take it from the game's names headers")
        if len(values) == 1 and values[0] is not None:
            resolve.own[name] = values[0]
