"""How the check of includes reads a source and finds what it includes; what
it then refuses is tested on the small tree in layer_check_tree/."""

import os
import tempfile
import unittest

import layer_includes


class IncludesOfTest(unittest.TestCase):
    def test_reads_the_includes_the_compiler_reads(self):
        cases = [
            ('#include "a.hpp"\n', [(1, '"', "a.hpp")]),
            ("  #  include <b/c.hpp> // why\n", [(1, "<", "b/c.hpp")]),
            ('// #include "no.hpp"\n', []),
            ('/* one\n#include "no.hpp"\n*/\n#include "yes.hpp"\n', [(4, '"', "yes.hpp")]),
            ('auto t = R"x(\n#include "no.hpp"\n)x";\n#include "yes.hpp"\n', [(4, '"', "yes.hpp")]),
            ('auto t = u8R"(\n#include "no.hpp"\n)";\n', []),
            ("char q = '\"';\n#include <yes.hpp>\n", [(2, "<", "yes.hpp")]),
            ("int n = 1'000'000;\n#include <yes.hpp>\n", [(2, "<", "yes.hpp")]),
            ("#error don't\n#include <yes.hpp>\n", [(2, "<", "yes.hpp")]),
            ("#include_next <no.hpp>\n#define X \"#include <no.hpp>\"\n", []),
            ('#include /* the shell */ "a.hpp"\n', [(1, '"', "a.hpp")]),
            ("# /* one */ include /* two\n */ <b.hpp>\n", [(2, "<", "b.hpp")]),
            ("#include \\\n  <c.hpp>\n", [(2, "<", "c.hpp")]),
            ('#define SHELL "a.hpp"\n#include SHELL\n', [(2, "", "SHELL")]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(layer_includes.includes_of(text), expected)


class SearchTest(unittest.TestCase):
    def test_a_quoted_name_is_found_beside_its_file_first_an_angled_one_on_the_path(self):
        with tempfile.TemporaryDirectory() as top:
            for name in ("src/names.hpp", "include/names.hpp", "quoted/only.hpp", "system/sys.hpp"):
                os.makedirs(os.path.dirname(os.path.join(top, name)), exist_ok=True)
                open(os.path.join(top, name), "w").close()
            arguments = ["c++", "-iquote", "quoted", "-Iinclude", "-isystem", os.path.join(top, "system"),
                         "-include", "forced.hpp", "-o", "x.o", "-c", "src/a.cpp"]
            quoted, angled, forced = layer_includes.search_folders(arguments, top)
            self.assertEqual(quoted, tuple(os.path.join(top, d) for d in ("quoted", "include", "system")))
            self.assertEqual(angled, tuple(os.path.join(top, d) for d in ("include", "system")))
            self.assertEqual(forced, [os.path.join(top, "forced.hpp")])

            check = layer_includes.Check(None)
            source = os.path.join(top, "src", "a.cpp")
            found = {
                ('"', "names.hpp"): "src/names.hpp",
                ("<", "names.hpp"): "include/names.hpp",
                ('"', "only.hpp"): "quoted/only.hpp",
                ("<", "only.hpp"): None,
                ("<", "sys.hpp"): "system/sys.hpp",
                ('"', "../include/names.hpp"): "include/names.hpp",
                ("<", "../src/names.hpp"): "src/names.hpp",
            }
            for (kind, name), expected in found.items():
                with self.subTest(kind=kind, name=name):
                    reached = check.resolve(kind, name, source, quoted, angled)
                    self.assertEqual(reached, expected and os.path.join(top, expected))


if __name__ == "__main__":
    unittest.main()
