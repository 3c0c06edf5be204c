"""The environment page's check finds every way a source reads a variable,
and fails on a variable the page leaves out or one nothing reads."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from environment_check import problems, variables_read  # noqa: E402

PAGE = "| Name | Read by | What it does |\n|---|---|---|\n| `HOME` | x | y |\n| `QUARN_LEAN` | x | y |\n"


def read(text, path="src/a/a.cpp"):
    return sorted(variables_read([(path, text)]))


class VariablesRead(unittest.TestCase):
    def test_every_way_of_reading_a_variable(self):
        for text, names in [
            ('const char* v = std::getenv("HOME");', ["HOME"]),
            ('SDL_getenv("DISPLAY"); _wgetenv(L"LOCALAPPDATA");', ["DISPLAY", "LOCALAPPDATA"]),
            ('GetEnvironmentVariableW(L"PATH", value, 256);', ["PATH"]),
            ('constexpr char name[] = "QUARN_PROBE"; // the product\'s own, read through a constant', ["QUARN_PROBE"]),
            ('bool on(const char* name) { return getenv(name) != nullptr; }\nbool a = on("SOME_SWITCH");',
             ["SOME_SWITCH"]),
            ('void swap(std::string& s, const char* name, int n) { use(std::getenv(name)); }\n'
             'void f(std::string& s) { swap(s, "USERNAME", 2); }', ["USERNAME"]),
            ('void f() {\n    for (const char* name : {"USER", "LOGNAME"})\n        use(std::getenv(name));\n}',
             ["LOGNAME", "USER"]),
            ('const char* text = "HOME is where the getenv is"; label("DISPLAY");', []),
        ]:
            with self.subTest(text=text):
                self.assertEqual(read(text), names)

    def test_a_helper_of_one_file_is_one_for_every_file(self):
        found = variables_read([
            ("src/a/helper.cpp", "std::optional<fs::path> environment_path(const char* name) { "
                                 "return from(std::getenv(name)); }"),
            ("src/b/user.cpp", 'const auto local = environment_path("LOCALAPPDATA");'),
        ])
        self.assertEqual(found, {"LOCALAPPDATA": ["src/b/user.cpp"]})


class Page(unittest.TestCase):
    def test_the_page_lists_every_variable_read_and_no_other(self):
        self.assertEqual(problems({"HOME": ["a.cpp"], "QUARN_LEAN": ["b.cpp"]}, PAGE), [])
        self.assertEqual(problems({"HOME": ["a.cpp"], "QUARN_LEAN": ["b.cpp"], "QUARN_NEW": ["src/c/c.cpp"]}, PAGE),
                         ["QUARN_NEW (read in src/c/c.cpp) is not listed in docs/environment.md"])
        self.assertEqual(problems({"HOME": ["a.cpp"]}, PAGE),
                         ["docs/environment.md lists QUARN_LEAN, which no source reads"])


if __name__ == "__main__":
    unittest.main()
