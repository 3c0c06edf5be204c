"""Console addresses that product code writes without a name.

A console address the game's names headers name is written by that name
wherever product code uses it, not only where it declares something: in a
call's argument, in pointer arithmetic on the RAM, in a table's
initialiser. Its number in any spelling (a literal, a product of numbers,
an offset from the RAM's base or from a local copy of it, a function of the
file that adds its argument) gives the word a second spelling that no
reader or search connects to its name. An expression that reads one of the
game's names (an offset from a record's name) uses the name, and the RAM's
base itself is the RAM's own name.

The product's own code (not its tests) holds no console address at all:
every word it touches is one of the game's, named in its section's names
header, so a number there that no name gives is a word still to be named.
A test plants records at free places of RAM that no name gives, and hands
them, or values it tests, to calls as numbers.
"""

from token_values import TYPE_WORDS, literal_value

BINARY_OPERATORS = {"+", "-", "*", "/", "%", "|", "^", "&", "<<", ">>"}
UNARY_OPERATORS = {"-", "+", "~"}
CASTS = ("static_cast", "reinterpret_cast")
MEMBER_ACCESS = {".", "->"}
CONSOLE_RAM = (0x80000000, 0x80800000)


def is_console_address(value):
    """Whether a value is an address of console RAM (a sign-extended one too)."""
    return value is not None and value >= 0 and CONSOLE_RAM[0] <= value & 0xFFFFFFFF < CONSOLE_RAM[1]


def _closing(tokens, start, opening, closing):
    """The index after the bracket that closes the one at `start`, or None."""
    depth = 0
    for index in range(start, len(tokens)):
        text = tokens[index][1]
        if text == opening:
            depth += 1
        elif text == closing:
            depth -= 1
            if depth == 0:
                return index + 1
    return None


def _qualified_end(tokens, index):
    """The index after a name `a::b::c` that starts at `index`."""
    if tokens[index][1] == "::":
        index += 1
    while index < len(tokens) and tokens[index][0] == "i":
        if index + 2 < len(tokens) and tokens[index + 1][1] == "::":
            index += 2
        else:
            return index + 1
    return None


def _operand_end(tokens, start):
    """The index after the operand that starts at `start`, or None where none
    does: a literal, a name (a call of it with its arguments), a cast, a
    parenthesised expression, each after any unary operators."""
    while start < len(tokens) and tokens[start][1] in UNARY_OPERATORS:
        start += 1
    if start >= len(tokens):
        return None
    kind, text, _ = tokens[start]
    if kind == "l":
        return start + 1 if literal_value(text) is not None else None
    if text == "(":
        return _closing(tokens, start, "(", ")")
    if text in CASTS and start + 1 < len(tokens) and tokens[start + 1][1] == "<":
        after = _closing(tokens, start + 1, "<", ">")
        return _closing(tokens, after, "(", ")") if after and after < len(tokens) else None
    if text in TYPE_WORDS:
        return None
    if kind == "i" or text == "::":
        end = _qualified_end(tokens, start)
        if end is not None and end < len(tokens) and tokens[end][1] == "(":
            return _closing(tokens, end, "(", ")")
        return end
    return None


def _expression_ends(tokens, start):
    """The ends of the ever longer expressions `a`, `a op b`, ... that
    start at `start`."""
    ends = []
    end = _operand_end(tokens, start)
    while end is not None:
        ends.append(end)
        if end >= len(tokens) or tokens[end][1] not in BINARY_OPERATORS:
            break
        end = _operand_end(tokens, end + 1)
    return ends


def _starts_expression(tokens, index, resolve):
    """Whether a word of the game could be reached from the token: a
    literal, or a name the file's code resolves (the RAM's base, a local
    copy of it, one of the file's functions), at the start of a name."""
    kind, text, _ = tokens[index]
    before = tokens[index - 1][1] if index else None
    if before in MEMBER_ACCESS or before == "::":
        return False
    if kind == "l":
        return literal_value(text) is not None
    if kind != "i" and text != "::":
        return False
    end = _qualified_end(tokens, index)
    if end is None:
        return False
    name = "".join(t[1] for t in tokens[index:end])
    return resolve.knows(name)


def naming(word, by_value, base, own_code):
    """What a console address written without a name is written as: the
    RAM's base by its name, a word of the game by the name its names header
    gives it, another in the product's own code by a name still to be given
    there, and a test's free place as an offset from the RAM's base."""
    if word == base:
        return "the RAM's base: write dideve::memory::console_base"
    if word in by_value:
        return f"it is {by_value[word]}: write that name from the game's names headers"
    if own_code:
        return "no name gives it: name the word in its section's names header and write that name"
    return "a free place: write it as an offset from dideve::memory::console_base"


def unnamed_words(path, tokens, resolve, by_value, base, skipped_lines, own_code):
    """Yields (path, line, message) for each place of a product file's code
    that writes a console address without a name of the game's: `resolve`
    is the file's Resolver, `by_value` the game's first name of each
    address, `base` the RAM's base; lines in `skipped_lines` (declarations
    already judged, preprocessor directives) are left out. In the product's
    own code (`own_code`) every console address is one; in a test only an
    address the game names, the RAM's base aside."""

    def refused(word, read_base):
        if own_code:
            return not (word == base and read_base)
        return word in by_value and word != base

    for index, (kind, text, line) in enumerate(tokens):
        if line in skipped_lines or not _starts_expression(tokens, index, resolve):
            continue
        found = None
        literal = literal_value(text) if kind == "l" else None
        if is_console_address(literal) and refused(literal & 0xFFFFFFFF, False):
            found = literal & 0xFFFFFFFF
        for end in reversed(_expression_ends(tokens, index)):
            value = resolve.value([t[1] for t in tokens[index:end]])
            if value is None:
                continue
            if is_console_address(value) and not resolve.used and refused(value & 0xFFFFFFFF, resolve.base_used):
                found = value & 0xFFFFFFFF
            break
        if found is not None:
            yield path, line, (f"console address 0x{found:08X} in product code: "
                               f"{naming(found, by_value, base, own_code)}")
