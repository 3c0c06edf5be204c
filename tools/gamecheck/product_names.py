"""Console addresses in product code.

The game's names headers are the one map of console RAM: product code that
reads or hooks a word of the game takes the word's name from them (the
header-only `game_names` target) instead of declaring the address again, so
that a word has one name wherever it is used. A test buffer at a free place
of RAM is written as an offset from the RAM's base, which names no word.
"""

import os
import re

from source_text import SUFFIXES, line_of

# A constant's declaration, to its semicolon: a brace-initialised table
# takes its braces along.
CONSTANT = re.compile(r"(?<![\w.])(?:constexpr|const)\s+[\w:<>, *&]+?\s+\w+\s*(?:\[[^\]]*\])*\s*[={][^;]*;")
CONSOLE_ADDRESS = re.compile(r"\b0[xX](80[0-7][0-9A-Fa-f]{5})[uU]?\b")


def product_files(roots):
    """Every source below the roots, tests included: a test that declares
    an address gives the word a second name as much as a source does."""
    for root in roots:
        for directory, subdirectories, files in os.walk(root):
            subdirectories.sort()
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield os.path.join(directory, name)


def product_address_problems(texts):
    """texts: [(path, stripped code)] of product sources. Yields (path, line,
    message) for each console address a product constant declares."""
    for path, code in texts:
        for constant in CONSTANT.finditer(code):
            for address in CONSOLE_ADDRESS.finditer(constant.group(0)):
                yield path, line_of(code, constant.start() + address.start()), (
                    f"console address 0x{address.group(1).upper()} declared in product code: "
                    "take its name from the game's names headers")
