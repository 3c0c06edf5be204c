#!/usr/bin/env python3
"""Call-site tables of the game code.

Scans game sources for the resumable-code macros (resumable/include/resumable/
resumable.hpp), matches every recorded call against the site registry and
writes the tables the save states use (ss_site_vrams, ss_site_func,
ss_site_labels, ss_site_count, ss_build_tag) and the site numbers the
macros link against (resumable::site_number, by each site's key pair).

  sitegen.py generate --registry R --source C ROOT...
  sitegen.py assign --registry R --reserved F ROOT...

`generate` fails on a duplicate, a site the registry lacks ("missing") or a
registry row no source has any more ("stale"). `assign` gives every missing
site the lowest number that is neither taken nor reserved for a call whose
number is fixed, and appends its row to the registry.
"""

import argparse
import hashlib
import os
import re
import sys

# The check of the game's rules and this generator read one set of files:
# what the libraries compile, test scaffolding left out.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gamecheck"))
from units import is_scaffolding_folder  # noqa: E402

SOURCE_SUFFIXES = (".cpp", ".cc", ".hpp", ".h", ".inc")
# Synthetic call-instruction addresses lie outside the console's code
# segment, so they never collide with a real one.
SYNTHETIC_CALL_BASE = 0xC0000000

RESUMABLE = re.compile(r"\bQUARN_RESUMABLE\(\s*(\w+)\s*,\s*(0[xX][0-9A-Fa-f]+|\d+)\s*\)")
SITE = re.compile(r"\bQUARN_(CALL_INDIRECT|CALL|BLOCK|PARK)\(\s*(\w+)\s*,\s*([^,)]*)")
NATIVE = re.compile(r"\bQUARN_NATIVE_SITE\(\s*(\w+)\s*,\s*(0[xX][0-9A-Fa-f]+|\d+)\s*,\s*(\w+)\s*\)")
ADDRESS_NAME = re.compile(r"func_([0-9A-Fa-f]{8})$")
KINDS = {"CALL": "call", "CALL_INDIRECT": "indirect", "BLOCK": "block", "PARK": "park"}


class Failure(Exception):
    pass


def strip_comments(text):
    """Blanks out comments, literals and preprocessor lines (the macros'
    own definitions), keeping line numbers."""
    def blank(match):
        return re.sub(r"[^\n]", " ", match.group(0))
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    text = pattern.sub(blank, text)
    return re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", blank, text, flags=re.M)


def name_key(name):
    """A name's key, as <resumable/site_keys.hpp> computes it: 32-bit FNV-1a."""
    key = 0x811C9DC5
    for byte in name.encode():
        key = ((key ^ byte) * 0x01000193) & 0xFFFFFFFF
    return key


def source_files(roots):
    for root in roots:
        if os.path.isfile(root):
            yield root
            continue
        for directory, subdirectories, files in os.walk(root):
            # Tests keep games of their own with their own registries.
            subdirectories[:] = sorted(name for name in subdirectories
                                       if not is_scaffolding_folder(os.path.join(directory, name), root))
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(directory, name)


class Function:
    def __init__(self, symbol, vram, where):
        self.symbol = symbol
        self.vram = vram
        self.where = where
        self.resumable = False
        self.sites = []  # (label, kind, callee symbol, where)


def section_of(symbol):
    """The section a function's name gives: the part before "func_" (empty for the main segment)."""
    return symbol.split("func_", 1)[0] if "func_" in symbol else ""


def scan(roots):
    functions = {}
    errors = []
    for path in source_files(roots):
        with open(path, encoding="utf-8") as f:
            text = strip_comments(f.read())
        events = []
        for m in RESUMABLE.finditer(text):
            events.append((m.start(), "function", m))
        for m in SITE.finditer(text):
            events.append((m.start(), "site", m))
        for m in NATIVE.finditer(text):
            events.append((m.start(), "native", m))
        events.sort(key=lambda e: e[0])
        current = None
        for position, what, m in events:
            where = f"{path}:{text.count(chr(10), 0, position) + 1}"
            if what == "function":
                symbol, vram = m.group(1), int(m.group(2), 0)
                current = functions.setdefault(symbol, Function(symbol, vram, where))
                if current.resumable:
                    errors.append(f"{where}: duplicate: {symbol} is already resumable at {current.where}")
                    current = None
                    continue
                if current.vram != vram:
                    errors.append(f"{where}: {symbol} is at {vram:08X} here and {current.vram:08X} at {current.where}")
                current.resumable = True
                current.where = where
            elif what == "native":
                symbol, vram, label = m.group(1), int(m.group(2), 0), m.group(3)
                function = functions.setdefault(symbol, Function(symbol, vram, where))
                if function.vram != vram:
                    errors.append(f"{where}: {symbol} is at {vram:08X} here and {function.vram:08X} at {function.where}")
                function.sites.append((label, "native", None, where))
            else:
                if current is None:
                    errors.append(f"{where}: site {m.group(2)} lies outside a QUARN_RESUMABLE function")
                    continue
                kind = KINDS[m.group(1)]
                callee = m.group(3).strip() if kind == "call" else None
                current.sites.append((m.group(2), kind, callee, where))
    # Overlays share the console's address space, so one address may hold a
    # function of each overlay; within a section it names one function.
    by_vram = {}
    for function in functions.values():
        other = by_vram.setdefault((section_of(function.symbol), function.vram), function)
        if other is not function:
            errors.append(f"{function.where}: duplicate: {function.symbol} and {other.symbol} share address {function.vram:08X}")
        seen = {}
        keys = {}
        for label, kind, _, where in function.sites:
            if label in seen:
                errors.append(f"{where}: duplicate: {function.symbol}.{label} is already a site at {seen[label]}")
            seen.setdefault(label, where)
            if kind == "native":
                continue
            key = name_key(label)
            other = keys.setdefault(key, label)
            if key == 0 or other != label:
                errors.append(f"{where}: the label {label} of {function.symbol} has the key {key:08X}, "
                              f"which {'the normal entry' if key == 0 else 'its label ' + other} has: choose another")
    return functions, errors


class Row:
    def __init__(self, site, function, label, call, callee, line):
        self.site = site
        self.function = function
        self.label = label
        self.call = call
        self.callee = callee
        self.line = line


def parse_address(text, line):
    if text == "-":
        return None
    try:
        return int(text, 0)
    except ValueError:
        raise Failure(f"line {line}: '{text}' is not an address")


def read_registry(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            fields = raw.split("#", 1)[0].split()
            if not fields:
                continue
            where = f"{path}:{number}"
            if not 3 <= len(fields) <= 5:
                raise Failure(f"{where}: expected: id function label [call] [callee]")
            try:
                site = int(fields[0], 0)
            except ValueError:
                raise Failure(f"{where}: '{fields[0]}' is not a site number")
            if site < 1:
                raise Failure(f"{where}: site numbers start at 1")
            call = parse_address(fields[3], where) if len(fields) > 3 else None
            callee = parse_address(fields[4], where) if len(fields) > 4 else None
            rows.append(Row(site, fields[1], fields[2], call, callee, where))
    return rows


def match(functions, rows, errors):
    """Pairs registry rows with source sites; returns {site: (row, function, kind, callee symbol)}."""
    by_key = {}
    by_site = {}
    for row in rows:
        key = (row.function, row.label)
        if key in by_key:
            errors.append(f"{row.line}: duplicate: {row.function}.{row.label} already has row {by_key[key].line}")
        by_key.setdefault(key, row)
        if row.site in by_site:
            errors.append(f"{row.line}: duplicate: site {row.site} is already given at {by_site[row.site].line}")
        by_site.setdefault(row.site, row)
    matched = {}
    used = set()
    for function in functions.values():
        for label, kind, callee, where in function.sites:
            row = by_key.get((function.symbol, label))
            if row is None:
                errors.append(f"{where}: missing: site {function.symbol}.{label} has no number in the registry "
                              "(run tools/sitegen/sitegen.py assign)")
                continue
            used.add(id(row))
            matched[row.site] = (row, function, kind, callee)
    for row in rows:
        if id(row) not in used:
            errors.append(f"{row.line}: stale: no source has site {row.function}.{row.label} any more")
    return matched


def callee_address(symbol, row, functions):
    if row.callee is not None:
        return row.callee
    if symbol is None:
        return 0
    named = ADDRESS_NAME.search(symbol)
    if named:
        return int(named.group(1), 16)
    if symbol in functions:
        return functions[symbol].vram
    return None


def build_tables(functions, matched, errors):
    count = max(matched, default=0)
    vrams = [(0, 0, 0)] * (count + 1)
    owners = [None] * (count + 1)
    labels = [0] * (count + 1)
    pairs = {}
    for site, (row, function, kind, callee) in sorted(matched.items()):
        call = row.call if row.call is not None else SYNTHETIC_CALL_BASE | (site << 2)
        target = callee_address(callee, row, functions) if kind in ("call", "native") else 0
        if target is None:
            errors.append(f"{row.line}: the callee {callee} of {row.function}.{row.label} has no known address; "
                          "give it in the row's callee column")
            target = 0
        pair = (function.vram, call)
        if pair in pairs:
            errors.append(f"{row.line}: duplicate: sites {pairs[pair]} and {site} have the same function and call address")
        pairs.setdefault(pair, site)
        vrams[site] = (function.vram, call, target)
        owners[site] = function.symbol
        labels[site] = name_key(row.label) if kind != "native" else 0
    # A site's code finds its number by its function's key and its label's.
    keyed = {}
    for site, (owner, label) in enumerate(zip(owners, labels)):
        if not label:
            continue
        other = keyed.setdefault(name_key(owner) << 32 | label, site)
        if other != site:
            errors.append(f"{matched[site][0].line}: {owner}.{matched[site][0].label} has the keys of "
                          f"{owners[other]}.{matched[other][0].label}: rename one of them")
    return count, vrams, owners, labels


def build_tag(vrams, owners):
    digest = hashlib.blake2b(digest_size=8)
    for site, (row, owner) in enumerate(zip(vrams, owners)):
        digest.update(f"{site} {row[0]:08X} {row[1]:08X} {row[2]:08X} {owner or '-'}\n".encode())
    return int.from_bytes(digest.digest(), "little")


def write_if_changed(path, text):
    """Leaves an unchanged file alone so that nothing that includes it rebuilds."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def source_text(count, vrams, owners, labels, tag):
    # The program links every section. A test program links the sections it
    # tests, and the sites of the others are null in its tables (weak
    # references), so that adding a section's sites does not make every
    # other section's tests link it.
    lines = ["// Generated by tools/sitegen/sitegen.py from the site registry; do not edit.",
             "#include <resumable/site_keys.hpp>", "#include <resumable/site_stack.hpp>", "", "#include <algorithm>",
             "#include <array>", "#include <utility>", "", 'extern "C" {', ""]
    for symbol in sorted({owner for owner in owners if owner}):
        lines.append(f"__attribute__((weak)) void {symbol}(uint8_t* rdram, dideve_context* ctx);")
    lines.append("")
    lines.append(f"extern const uint32_t ss_site_vrams[{count + 1}][3] = {{")
    for site, (function, call, callee) in enumerate(vrams):
        lines.append(f"    {{0x{function:08X}u, 0x{call:08X}u, 0x{callee:08X}u}}, // {site}")
    lines.append("};")
    lines.append(f"extern dideve_func_t* const ss_site_func[{count + 1}] = {{")
    for site, owner in enumerate(owners):
        lines.append(f"    {owner or 'nullptr'}, // {site}")
    lines.append("};")
    lines.append(f"extern const uint32_t ss_site_labels[{count + 1}] = {{")
    for site, label in enumerate(labels):
        lines.append(f"    0x{label:08X}u, // {site}")
    lines.append("};")
    lines.append(f"extern const uint32_t ss_site_count = {count}u;")
    lines.append(f"extern const uint64_t ss_build_tag = 0x{tag:016X}ull;")
    lines.append("")
    lines.append("}")
    # Each site's number by its key pair (its function's key, then its
    # label's), found once, when the site's instantiation is compiled.
    keyed = sorted(((name_key(owner) << 32 | label, site) for site, (owner, label) in enumerate(zip(owners, labels))
                    if owner and label))
    lines += ["", "namespace resumable {", "namespace {", "",
              f"constexpr std::array<std::pair<uint64_t, uint32_t>, {len(keyed)}> numbers_by_key{{{{"]
    lines += [f"    {{0x{key:016X}ull, {site}u}}," for key, site in keyed]
    lines += ["}};", "",
              "constexpr uint32_t number_of(uint64_t key) {",
              "    const auto found = std::lower_bound(numbers_by_key.begin(), numbers_by_key.end(), key,",
              "                                        [](const auto& entry, uint64_t wanted) { return entry.first < wanted; });",
              "    return found != numbers_by_key.end() && found->first == key ? found->second : 0;",
              "}", "", "} // namespace", "",
              "template <uint64_t key>", "uint32_t site_number() {",
              "    constexpr uint32_t number = number_of(key);",
              "    static_assert(number != 0);",
              "    return number;", "}", ""]
    lines += [f"template uint32_t site_number<0x{key:016X}ull>();" for key, _ in keyed]
    lines += ["", "} // namespace resumable"]
    return "\n".join(lines) + "\n"


def generate(arguments):
    functions, errors = scan(arguments.roots)
    rows = read_registry(arguments.registry)
    matched = match(functions, rows, errors)
    count, vrams, owners, labels = build_tables(functions, matched, errors)
    if errors:
        raise Failure("\n".join(errors))
    write_if_changed(arguments.source, source_text(count, vrams, owners, labels, build_tag(vrams, owners)))


def read_reserved(path):
    reserved = set()
    with open(path, encoding="utf-8") as f:
        for raw in f:
            for field in raw.split("#", 1)[0].split():
                first, _, last = field.partition("-")
                reserved.update(range(int(first, 0), int(last or first, 0) + 1))
    return reserved


def assign(arguments):
    functions, errors = scan(arguments.roots)
    if errors:
        raise Failure("\n".join(errors))
    rows = read_registry(arguments.registry)
    known = {(row.function, row.label) for row in rows}
    taken = {row.site for row in rows} | read_reserved(arguments.reserved)
    added = []
    site = 1
    for symbol in sorted(functions):
        for label, _, _, _ in functions[symbol].sites:
            if (symbol, label) in known:
                continue
            while site in taken:
                site += 1
            taken.add(site)
            added.append(f"{site}\t{symbol}\t{label}")
    if not added:
        return
    with open(arguments.registry, "a", encoding="utf-8") as f:
        f.write("\n".join(added) + "\n")
    print("\n".join(f"assigned {line}" for line in added))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    gen = commands.add_parser("generate")
    gen.add_argument("--registry", required=True)
    gen.add_argument("--source", required=True)
    gen.add_argument("roots", nargs="+")
    add = commands.add_parser("assign")
    add.add_argument("--registry", required=True)
    add.add_argument("--reserved", required=True)
    add.add_argument("roots", nargs="+")
    arguments = parser.parse_args()
    try:
        (generate if arguments.command == "generate" else assign)(arguments)
    except Failure as failure:
        print(f"sitegen: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
