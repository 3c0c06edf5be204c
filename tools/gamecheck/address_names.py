"""One name for each console address.

A constant, an enumerator, a macro or a function's constant result whose
value, as the compiler evaluates it, is an address of console RAM declares
that address. The boot and main segments (and the helpers beside them) are
resident and share one set of names; each overlay has its own set beside
them, since the overlays share their console addresses. An address declared
twice in one set, however it is spelled (an alias of another constant, an
offset of zero, a cast, a digit separator, a brace initialiser), has two
names: a section that shares a word takes its name by `using`.
"""

import collections

from token_values import token_value

CONSOLE_RAM = (0x80000000, 0x80800000)
RESIDENT_SECTIONS = ("boot", "main", "code")
# Declarations no other code can name: a function's local constant, a word
# of a table.
UNNAMED_KINDS = ("local", "element")


def is_console_address(value):
    return value is not None and CONSOLE_RAM[0] <= value < CONSOLE_RAM[1]


def macro_constants(facts, constants):
    """The object-like macros whose replacement is a console address."""
    by_name = _known_values(constants)
    for macro in facts.macros:
        value = token_value(macro.tokens, by_name.get)
        if value is not None:
            value &= 0xFFFFFFFF
        if is_console_address(value) and facts.is_game(macro.path):
            yield macro.path, macro.line, macro.name, value


def _known_values(constants):
    by_name = {}
    for constant in constants:
        if constant.value is not None:
            by_name.setdefault(constant.qualified, constant.value)
            by_name.setdefault(constant.name, constant.value)
    return by_name


def template_constants(facts, constants):
    """The variable templates whose value is a console address, as the
    compiler would evaluate each instance: one that depends on its
    parameters is no constant here."""
    by_name = _known_values(constants)
    for template in facts.templates:
        tokens = list(template.tokens)
        if "concept" in tokens or not facts.is_game(template.path):
            continue
        if "=" in tokens:
            value = token_value(tokens[tokens.index("=") + 1:], by_name.get)
        elif "{" in tokens and tokens[-1] == "}":
            value = token_value(tokens[tokens.index("{") + 1:-1], by_name.get)
        else:
            continue
        if value is not None and is_console_address(value & 0xFFFFFFFF):
            yield template.path, template.line, template.name, value & 0xFFFFFFFF, template.qualified


def game_declarations(facts):
    """{(root, section): [(path, line, name, value, alias, qualified name,
    whether it is a table's word)]} of the game's console addresses; a
    function's local constant and a word of a table have no qualified name,
    since no other code can name them."""
    found = collections.defaultdict(list)
    game_constants = [constant for constant in facts.constants if facts.is_game(constant.path)]
    for constant in game_constants:
        if is_console_address(constant.value):
            found[(facts.root_of(constant.path), facts.section(constant.path))].append(
                (constant.path, constant.line, constant.name, constant.value, constant.alias,
                 None if constant.kind in UNNAMED_KINDS else constant.qualified, constant.kind == "element"))
    game_constants = [constant for constant in game_constants if constant.kind not in UNNAMED_KINDS]
    for path, line, name, value in macro_constants(facts, game_constants):
        found[(facts.root_of(path), facts.section(path))].append((path, line, name, value, "", name, False))
    for path, line, name, value, qualified in template_constants(facts, game_constants):
        found[(facts.root_of(path), facts.section(path))].append((path, line, name, value, "", qualified, False))
    return found


def twice_declared(declarations):
    """Yields (path, line, message) for each declaration of an address
    declared before in the resident sections of its root or, for another
    section, in that section itself. A table's word that spells an address
    a declaration gives is one too; a table orders words for an index, and
    two tables may list one word (the same display list in two skies)."""

    # A name other code can take comes first: the local or the table that
    # spells its address again is the second.
    def order(row):
        return (row[5] is None,) + row[:5]

    def repeats(known, found):
        seen = dict(known)
        for path, line, name, address, alias, _, in_table in sorted(found, key=order):
            if address in seen:
                first = seen[address]
                if alias:
                    yield path, line, f"{name} is a second name of {alias}: an address has one name"
                else:
                    yield path, line, (f"address 0x{address:08X} declared twice: {name} here, "
                                       f"{first[2]} at {first[0]}:{first[1]}")
                continue
            if not in_table:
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
        for path, line, name, address, _, _, in_table in sorted(resident[root], key=order):
            if not in_table:
                known.setdefault(address, (path, line, name))
        yield from repeats(known, found)


def game_names(declarations):
    """{qualified name: value} of the game's console addresses, for the
    product's check."""
    by_name = {}
    for found in declarations.values():
        for _, _, _, value, _, qualified, _ in sorted(found, key=lambda row: row[:5]):
            if qualified:
                by_name.setdefault(qualified, value)
    return by_name
