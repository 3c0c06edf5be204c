"""Reading sources as text: comments, literals and preprocessor lines
blanked out, line numbers kept. The check itself reads the compiler's parse;
the cartridge's name lookup (src/setup/cart_code/console_names.py) reads the
names headers' constants this way, without a parse."""

import re


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def strip(text):
    """Blanks comments, literals and preprocessor lines, keeping line numbers."""
    text = re.sub(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                  blank, text, flags=re.S)
    return re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", blank, text, flags=re.M)
