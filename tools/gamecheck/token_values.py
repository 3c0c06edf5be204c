"""The value of a constant expression written as the lexer's tokens: for a
macro's replacement and for the product's declarations, which the check
reads as tokens. Literals in every spelling the language has (digit
separators, suffixes, octal, binary), the arithmetic and bit operators,
casts, names the caller resolves and calls of functions it knows."""

import re

INTEGER = re.compile(r"(0[xX][0-9A-Fa-f']+|0[bB][01']+|0[0-7']*|[1-9][0-9']*)([uUlLzZ]*)$")
TYPE_WORDS = {"uint8_t", "uint16_t", "uint32_t", "uint64_t", "int8_t", "int16_t", "int32_t", "int64_t",
              "unsigned", "signed", "int", "long", "short", "char", "size_t", "std", "const", "uintptr_t"}
BINARY = [("|",), ("^",), ("&",), ("<<", ">>"), ("+", "-"), ("*", "/", "%")]


class NotConstant(Exception):
    pass


def literal_value(text):
    """The value of an integer literal token, or None."""
    m = INTEGER.match(text)
    if not m:
        return None
    digits = m.group(1).replace("'", "")
    if digits.startswith(("0x", "0X")):
        return int(digits, 16)
    if digits.startswith(("0b", "0B")):
        return int(digits[2:], 2)
    if len(digits) > 1 and digits.startswith("0"):
        return int(digits, 8)
    return int(digits)


class Evaluator:
    def __init__(self, tokens, resolve, call):
        self.tokens = list(tokens)
        self.position = 0
        self.resolve = resolve  # qualified name -> value, or None
        self.call = call        # (qualified name, argument values) -> value, or None

    def peek(self, offset=0):
        index = self.position + offset
        return self.tokens[index] if index < len(self.tokens) else None

    def take(self, expected=None):
        token = self.peek()
        if token is None or (expected is not None and token != expected):
            raise NotConstant(token)
        self.position += 1
        return token

    def value(self):
        result = self.binary(0)
        if self.peek() is not None:
            raise NotConstant(self.peek())
        return result

    def binary(self, level):
        if level == len(BINARY):
            return self.unary()
        result = self.binary(level + 1)
        while self.peek() in BINARY[level]:
            operator = self.take()
            right = self.binary(level + 1)
            result = {"|": lambda: result | right, "^": lambda: result ^ right, "&": lambda: result & right,
                      "<<": lambda: result << right, ">>": lambda: result >> right, "+": lambda: result + right,
                      "-": lambda: result - right, "*": lambda: result * right,
                      "/": lambda: int(result / right) if right else 0, "%": lambda: result % right if right else 0,
                      }[operator]()
        return result

    def unary(self):
        token = self.peek()
        if token in ("-", "+", "~"):
            self.take()
            inner = self.unary()
            return {"-": -inner, "+": inner, "~": ~inner & 0xFFFFFFFF}[token]
        return self.primary()

    def skip_type(self):
        while self.peek() in TYPE_WORDS or self.peek() in ("::", "*"):
            self.take()

    def primary(self):
        token = self.take()
        if token in ("static_cast", "reinterpret_cast"):
            self.take("<")
            while self.peek() != ">":
                self.take()
            self.take(">")
            return self.parenthesised()
        if token == "(":
            if self.peek() in TYPE_WORDS:  # a C-style cast
                self.skip_type()
                self.take(")")
                return self.unary()
            inner = self.binary(0)
            self.take(")")
            return inner
        if token in TYPE_WORDS:  # a functional cast, T(x) or T{x}
            self.skip_type()
            if self.peek() == "{":
                self.take("{")
                inner = self.binary(0)
                self.take("}")
                return inner
            return self.parenthesised()
        value = literal_value(token)
        if value is not None:
            return value
        if re.match(r"[A-Za-z_]\w*$", token) or token == "::":
            name = token if token != "::" else ""
            while self.peek() == "::":
                self.take()
                name = (name + "::" if name else "") + self.take()
            if self.peek() == "(":
                resolved = self.call(name, self.arguments())
                if resolved is None:
                    raise NotConstant(name)
                return resolved
            resolved = self.resolve(name)
            if resolved is None:
                raise NotConstant(name)
            return resolved
        raise NotConstant(token)

    def arguments(self):
        self.take("(")
        values = []
        while self.peek() != ")":
            values.append(self.binary(0))
            if self.peek() != ")":
                self.take(",")
        self.take(")")
        return values

    def parenthesised(self):
        self.take("(")
        inner = self.binary(0)
        self.take(")")
        return inner


def token_value(tokens, resolve=lambda name: None, call=lambda name, arguments: None):
    """The value of the tokens, or None when they are no constant
    expression of known names and functions."""
    try:
        return Evaluator(tokens, resolve, call).value()
    except (NotConstant, OverflowError, ZeroDivisionError):
        return None
