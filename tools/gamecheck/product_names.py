"""Console addresses in product code.

The game's names headers are the one map of console RAM: product code that
reads or hooks a word of the game takes the word's name from them (the
header-only `game_names` target) instead of declaring the address again, so
that a word has one name wherever it is used. A test buffer at a free place
of RAM is written as an offset from the RAM's base, which names no word.

The product's sources are read as the compiler's lexer reads them; a
declaration is a constant (at any scope, in a variable template, tests
included), an enumerator, an object-like macro or the return value of a
function whose body is that one statement. One whose tokens hold a console
address declares it, and so does one that forms a console address from
numbers alone (`0x40145FA6 * 2`). One whose value, with the game's names,
the RAM's base, the file's own constants and its own one-statement
functions resolved, is an address the game names gives that word a second
name: an alias, an offset of zero, a cast, an offset from the RAM's base
(`console_base + 0x2EA420`) or a function that adds one.

The product's own code (not its tests) holds no console address in any
spelling, whether a name of the game's gives it or not: every word it
touches is named in its section's names header. A test plants records at
free places, ones that no name gives: it declares one as an offset from the
RAM's base and may hand one to a call as a number.
"""

from named_words import is_console_address, naming, unnamed_words
from token_values import TYPE_WORDS, literal_value, token_value

RAM_BASE = {"console_base": 0x80000000, "dideve::memory::console_base": 0x80000000}
DECLARATION_STARTS = {";", "{", "}", ":", None}
STORAGE_WORDS = {"static", "inline", "extern", "thread_local"}
# What may stand between a function's parameters and its body.
FUNCTION_QUALIFIERS = {"const", "constexpr", "consteval", "noexcept", "override", "final", "->", "::", "*", "&"}
NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype"}
# How deep the file's own functions may call each other when evaluated.
CALL_DEPTH = 8


def _split_top(tokens, separator=","):
    """The tokens (spellings, or the lexer's (kind, spelling, line)) split at
    each separator outside brackets."""
    parts, depth, current = [], 0, []
    for token in tokens:
        text = token if isinstance(token, str) else token[1]
        if text in ("(", "[", "{"):
            depth += 1
        elif text in (")", "]", "}"):
            depth -= 1
        if text == separator and depth == 0:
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


def without_attributes(tokens):
    """The tokens with each attribute (`[[maybe_unused]]`, `[[nodiscard]]`)
    left out: two opening brackets begin one and nothing else, and what it
    says changes no value."""
    kept, index = [], 0
    while index < len(tokens):
        if tokens[index][1] == "[" and index + 1 < len(tokens) and tokens[index + 1][1] == "[":
            depth = 0
            while index < len(tokens):
                depth += {"[": 1, "]": -1}.get(tokens[index][1], 0)
                index += 1
                if depth == 0:
                    break
            continue
        kept.append(tokens[index])
        index += 1
    return kept


def _directive_lines(tokens):
    return {line for i, (_, text, line) in enumerate(tokens) if text == "#" and (i == 0 or tokens[i - 1][2] != line)}


def declarations(tokens):
    """Yields (line, name, [initialiser spellings, one list per value],
    initialiser tokens, the parameters of a function whose value it is) for
    each declaration of the lexed file: tokens are (kind, spelling, line)."""
    # The lines of preprocessor directives, after which a declaration starts.
    directives = _directive_lines(tokens)
    index = 0
    while index < len(tokens):
        kind, text, line = tokens[index]
        before = tokens[index - 1][1] if index and tokens[index - 1][2] not in directives else None
        if text == "#" and index + 2 < len(tokens) and tokens[index + 1][1] == "define" and \
                tokens[index + 1][2] == line:
            name_token = tokens[index + 2]
            body = [t for t in tokens[index + 3:] if t[2] == line]
            function_like = body and body[0][1] == "("
            if not function_like:
                yield line, name_token[1], [[t[1] for t in body]], body, ()
            index += 3 + len(body)
            continue
        if text == "return" and _returns_alone(tokens, index):
            statement, end = _statement(tokens, index + 1)
            yield line, "a return value", [[t[1] for t in statement]], statement, _function_head(tokens, index)[1]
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
                        yield part[0][2], names[0][1], [[t[1] for t in part[equal + 1:]]], part[equal + 1:], ()
                index = end
                continue
        if text in ("constexpr", "const") and (before in DECLARATION_STARTS or before in STORAGE_WORDS or
                                               _closes_template_head(tokens, index - 1)):
            statement, end = _statement(tokens, index)
            if _is_integer_constant(statement):
                yield from _constant_declarators(statement)
                index = end
                continue
        index += 1


def _closes_template_head(tokens, index):
    """Whether the token at `index` is the `>` that ends `template <...>`."""
    if index < 0 or tokens[index][1] != ">":
        return False
    depth = 0
    for back in range(index, -1, -1):
        text = tokens[back][1]
        depth += {">": 1, ">>": 2, "<": -1}.get(text, 0)
        if depth == 0:
            return back > 0 and tokens[back - 1][1] == "template"
        if text in (";", "{", "}"):
            return False
    return False


def _function_head(tokens, index):
    """(name, parameters) of the function whose body opens just before the
    token at `index`, or (None, ()) where no function's does (a lambda's,
    a statement's)."""
    close = index - 2
    if close < 0 or tokens[index - 1][1] != "{":
        return None, ()
    while close >= 0 and (tokens[close][1] in FUNCTION_QUALIFIERS or tokens[close][1] in TYPE_WORDS):
        close -= 1
    if close < 0 or tokens[close][1] != ")":
        return None, ()
    depth, open_ = 0, close
    while open_ >= 0:
        depth += {")": 1, "(": -1}.get(tokens[open_][1], 0)
        if depth == 0:
            break
        open_ -= 1
    if open_ < 1 or tokens[open_ - 1][0] != "i" or tokens[open_ - 1][1] in NOT_FUNCTIONS:
        return None, ()
    parameters = []
    for part in _split_top(tokens[open_ + 1:close]):
        texts = [t[1] for t in part]
        named = [t[1] for t in part[:texts.index("=") if "=" in texts else len(part)] if t[0] == "i"]
        if named:
            parameters.append(named[-1])
    return tokens[open_ - 1][1], tuple(parameters)


def _returns_alone(tokens, index):
    """Whether a `return` is the whole body of a function:
    `name(...) [const] { return ...; }`."""
    if _function_head(tokens, index)[0] is None:
        return False
    statement, end = _statement(tokens, index + 1)
    if any(t[1] == "{" for t in statement):
        return False  # a lambda's body is no constant
    return end + 1 < len(tokens) and tokens[end + 1][1] == "}"


def _word_array_end(statement, index):
    """The index after `std::array<word type, size>` where its `array`
    stands at `index`, else None."""
    if statement[index][1] != "array" or statement[index + 1:index + 2] == [] or statement[index + 1][1] != "<":
        return None
    for end in range(index + 2, len(statement)):
        kind, text, _ = statement[end]
        if text == ">":
            return end + 1
        if not (text in TYPE_WORDS or text in ("::", ",") or kind == "l"):
            return None
    return None


def _is_integer_constant(statement):
    """Whether a declaration's type is a word or a number, or a table of
    them (tables of records are the tests' cases, not names): type words up
    to a declarator's name."""
    index = 1
    while index < len(statement):
        kind, text, _ = statement[index]
        if text in TYPE_WORDS or text in ("::", "auto", "constexpr", "const", "static", "inline"):
            index += 1
            continue
        array_end = _word_array_end(statement, index)
        if array_end is not None:
            index = array_end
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
                yield part[0][2], name, groups, initialiser, ()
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
    `main_segment::player::position`), and the first name of each address."""

    def __init__(self, by_name):
        self.by_name = by_name
        self.suffixes = {}
        self.by_value = {}
        for qualified, value in sorted(by_name.items()):
            parts = qualified.split("::")
            for i in range(len(parts) - 1):
                self.suffixes.setdefault("::".join(parts[i:]), value)
            self.by_value.setdefault(value, qualified)


def own_functions(tokens):
    """{name: (parameters, the spellings of the value it returns)} of the
    file's functions whose body is one return statement."""
    found = {}
    for index, (_, text, _) in enumerate(tokens):
        if text == "return" and _returns_alone(tokens, index):
            name, parameters = _function_head(tokens, index)
            statement, _ = _statement(tokens, index + 1)
            found.setdefault(name, (parameters, [t[1] for t in statement]))
    return found


class Resolver:
    """A product file's names as its code sees them: its own constants and
    one-statement functions, the RAM's base, and the game's names by their
    namespaces. Each evaluation notes which of the game's names it read and
    whether it read the RAM's base."""

    def __init__(self, tokens, names):
        self.game = names.by_name
        self.suffixes = names.suffixes
        self.using, self.namespaces = _using(tokens)
        self.own = {}  # name: (value, the game's names it read, whether it read the RAM's base)
        self.functions = own_functions(tokens)
        self.depth = 0
        self.used = []  # the game's names the last evaluation read: (name, value)
        self.base_used = False

    def knows(self, name):
        """Whether a name of the file's code has a value here."""
        name = name.lstrip(":")
        last = name.split("::")[-1]
        return name in self.own or last == "console_base" or last in self.functions or self._game(name) is not None

    def note_variables(self, tokens):
        """Takes the value of each variable the file initialises with an
        offset from the RAM's base (`uint32_t base = console_base;`,
        `auto at{...}`), wherever it is, unless a constant of that name has
        one already: a literal in an initialiser is judged where it stands."""
        for index in range(1, len(tokens) - 1):
            kind, name, _ = tokens[index]
            if kind != "i" or tokens[index + 1][1] not in ("=", "{") or name in self.own:
                continue
            if tokens[index - 1][1] not in TYPE_WORDS and tokens[index - 1][1] != "auto":
                continue
            statement, _ = _statement(tokens, index + 2)
            value = self.value([t[1] for t in _split_top(statement)[0]])
            if value is not None and self.base_used:
                self.own[name] = (value, self.used, self.base_used)

    def value(self, tokens, parameters=()):
        """The value of tokens, a function's parameters taken as zero, or
        None."""
        self.used, self.base_used = [], False
        return token_value(tokens, lambda name: 0 if name in parameters else self(name), self.call)

    def call(self, name, arguments):
        found = self.functions.get(name.split("::")[-1])
        if found is None or len(found[0]) != len(arguments) or self.depth >= CALL_DEPTH:
            return None
        bound = dict(zip(found[0], arguments))
        self.depth += 1
        try:
            return token_value(found[1], lambda name: bound[name] if name in bound else self(name), self.call)
        finally:
            self.depth -= 1

    def __call__(self, name):
        name = name.lstrip(":")
        if name in self.own:
            value, used, base_used = self.own[name]
            self.used += used
            self.base_used |= base_used
            return value
        if name.split("::")[-1] == "console_base":
            self.base_used = True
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


def product_problems(path, tokens, names, own_code=False):
    """Yields (path, line, message) for each console address a declaration
    of a product file holds or forms from numbers, for each declaration
    that gives a word of the game (GameNames) a second name, and for each
    place of its code that reaches a word of the game by its number
    (named_words.py). In the product's own code (`own_code`: not its tests)
    every console address written without a name of the game's is one,
    whether a name gives it or not, in code as in declarations and in
    macros' bodies: only the RAM's base is written by a name of its own."""
    tokens = without_attributes(tokens)
    resolve = Resolver(tokens, names)
    judged = set()
    for found in _declaration_problems(path, tokens, names, resolve, own_code):
        judged.add(found[1])
        yield found
    resolve.note_variables(tokens)
    skipped = judged if own_code else judged | _directive_lines(tokens)
    yield from unnamed_words(path, tokens, resolve, names.by_value, RAM_BASE["console_base"], skipped, own_code)


def _unnamed(word, base_used, own_code):
    """Whether an address a declaration forms without a name of the game's
    is refused: in a test one formed from numbers (a free place is an
    offset from the RAM's base), in the product's own code any but the
    RAM's base itself."""
    base = RAM_BASE["console_base"]
    if own_code:
        return not (word == base and base_used)
    return not base_used and word != base


def _declaration_problems(path, tokens, names, resolve, own_code):
    for line, name, groups, initialiser, parameters in declarations(tokens):
        values = [resolve.value(group, parameters) for group in groups]
        if parameters and None in values:
            continue  # a function that computes from its parameters, not an address it forms from them
        literals = [(t[2], literal_value(t[1])) for t in initialiser if t[0] == "l"]
        addresses = [(at, value) for at, value in literals if is_console_address(value)]
        for at, value in addresses:
            word = value & 0xFFFFFFFF
            yield path, at, (f"console address 0x{word:08X} declared in product code: "
                             f"{naming(word, names.by_value, RAM_BASE['console_base'], own_code)}")
        for group in groups:
            value = resolve.value(group, parameters)
            if addresses or not is_console_address(value):
                continue
            word = value & 0xFFFFFFFF
            # A name of the game whose address the declaration gives again,
            # however written (an alias, an offset of zero, a cast), or the
            # address of a word of the game reached from the RAM's base (the
            # base itself is its own name). A function that adds its
            # parameters to a name forms an offset from it.
            again = [used for used in resolve.used if used[1] == word]
            if len(groups) > 1:
                again = []  # a table of the game's words names none of them: it lists them by their names
            if not resolve.used and resolve.base_used and word in names.by_value and word != RAM_BASE["console_base"]:
                again = [(names.by_value[word], word)]
            if parameters:
                again = []
            if again and again[0][0].split("::")[-1] != name:
                yield path, line, (f"{name} is a second name of {again[0][0]} (0x{again[0][1]:08X}): an address "
                                   "has one name, take it from the game's names headers")
            elif not resolve.used and _unnamed(word, resolve.base_used, own_code):
                spelling = "the RAM's base" if resolve.base_used else "numbers"
                yield path, line, (f"{name} forms console address 0x{word:08X} from {spelling} in product code: "
                                   f"{naming(word, names.by_value, RAM_BASE['console_base'], own_code)}")
        if len(values) == 1 and values[0] is not None:
            resolve.own[name] = (values[0], resolve.used, resolve.base_used)
