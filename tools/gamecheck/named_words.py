"""Words of the game that product code reaches without their names.

A console address the game's names headers name is written by that name
wherever product code uses it, not only where it declares something: in a
call's argument, in pointer arithmetic on the RAM, in a table's
initialiser. Its number in any spelling (a literal, a product of numbers,
an offset from the RAM's base or from a local copy of it, a function of the
file that adds its argument) gives the word a second spelling that no
reader or search connects to its name. An expression that reads one of the
game's names (an offset from a record's name) uses the name; the RAM's base
itself is the RAM's own name, and an address no name gives (a free place a
test plants a record at) has no name to take.
"""

from token_values import TYPE_WORDS, literal_value

BINARY_OPERATORS = {"+", "-", "*", "/", "%", "|", "^", "&", "<<", ">>"}
UNARY_OPERATORS = {"-", "+", "~"}
CASTS = ("static_cast", "reinterpret_cast")
MEMBER_ACCESS = {".", "->"}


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


def unnamed_words(path, tokens, resolve, by_value, base, skipped_lines):
    """Yields (path, line, message) for each place of a product file's code
    that reaches an address the game names without the name: `resolve` is
    the file's Resolver, `by_value` the game's first name of each address,
    `base` the RAM's base; lines in `skipped_lines` (declarations already
    judged, preprocessor directives) are left out."""
    for index, (kind, text, line) in enumerate(tokens):
        if line in skipped_lines or not _starts_expression(tokens, index, resolve):
            continue
        found = None
        literal = literal_value(text) if kind == "l" else None
        if literal is not None and literal & 0xFFFFFFFF in by_value and literal & 0xFFFFFFFF != base:
            found = literal & 0xFFFFFFFF
        for end in reversed(_expression_ends(tokens, index)):
            value = resolve.value([t[1] for t in tokens[index:end]])
            if value is None:
                continue
            word = value & 0xFFFFFFFF
            if value >= 0 and not resolve.used and word in by_value and word != base:
                found = word
            break
        if found is not None:
            yield path, line, (f"0x{found:08X} is {by_value[found]}: write the word's name from the game's "
                               "names headers, not its number")
