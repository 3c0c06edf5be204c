"""The site tables follow the sources and the registry, and the build stops on
any disagreement between them."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

SITEGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sitegen.py")


def fnv1a(name):
    """A name's key as the resumable macros compute it, written out here
    from the hash's definition."""
    key = 0x811C9DC5
    for byte in name.encode():
        key = ((key ^ byte) * 0x01000193) & 0xFFFFFFFF
    return key

GAME = """
extern "C" void func_80001000(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80001000, 0x80001000) {
        QUARN_CALL(load, func_80002000);   // QUARN_CALL(commented, out)
        QUARN_CALL(named, boot_main);
        QUARN_CALL_INDIRECT(handler, word(rdram, ctx->r4));
        QUARN_BLOCK(receive, osRecvMesg_dideve);
    }
}
extern "C" void boot_main(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(boot_main, 0x80001230) {
        QUARN_PARK(park, quarn_osStopThread);
    }
}
QUARN_NATIVE_SITE(func_802FBBE4, 0x802FBBE4, week);
"""

REGISTRY = """# comment
1    func_80001000  load
5    func_80001000  named
4    func_80001000  handler  0x80001040
1698 boot_main      park
9    func_80001000  receive
3    func_802FBBE4  week     0x802FBD80  0x802FD094
"""


class Sitegen(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.root = self.directory.name
        self.write("game/boot.cpp", GAME)
        self.write("sites.tsv", REGISTRY)
        self.write("reserved.txt", "1-3 # fixed\n0x10\n")
        # Neither a test's own game nor the macros' definitions are sites.
        self.write("game/tests/own_game.cpp", "QUARN_RESUMABLE(func_80009000, 0x80009000) { QUARN_CALL(a, f); }")
        self.write("game/macros.hpp", "#define QUARN_CALL(label, callee) \\\n    callee(rdram, ctx)\n")

    def tearDown(self):
        self.directory.cleanup()

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def read(self, name):
        with open(os.path.join(self.root, name)) as f:
            return f.read()

    def run_tool(self, *arguments):
        return subprocess.run([sys.executable, SITEGEN, *arguments], capture_output=True, text=True)

    def generate(self):
        return self.run_tool("generate", "--registry", os.path.join(self.root, "sites.tsv"),
                             "--source", os.path.join(self.root, "out/call_sites.cpp"),
                             os.path.join(self.root, "game"))

    def rows(self):
        source = self.read("out/call_sites.cpp")
        return {int(n): (int(f, 16), int(c, 16), int(t, 16))
                for f, c, t, n in re.findall(r"\{0x(\w+)u, 0x(\w+)u, 0x(\w+)u\}, // (\d+)", source)}

    def test_tables_carry_every_site_at_its_number(self):
        result = self.generate()
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = self.rows()
        self.assertEqual(len(rows), 1699)
        self.assertEqual(rows[0], (0, 0, 0))
        self.assertEqual(rows[2], (0, 0, 0), "unused numbers stay empty")
        self.assertEqual(rows[1], (0x80001000, 0xC0000000 | (1 << 2), 0x80002000), "callee from the name")
        self.assertEqual(rows[5][2], 0x80001230, "callee from its resumable definition")
        self.assertEqual(rows[4], (0x80001000, 0x80001040, 0), "an indirect call names no callee")
        self.assertEqual(rows[9][2], 0, "a runtime call names no callee")
        self.assertEqual(rows[3], (0x802FBBE4, 0x802FBD80, 0x802FD094))
        self.assertEqual(rows[1698][0], 0x80001230)
        source = self.read("out/call_sites.cpp")
        self.assertIn("ss_site_count = 1698u", source)
        self.assertRegex(source, r"func_802FBBE4, // 3\n")
        self.assertRegex(source, r"boot_main, // 1698\n")
        labels = {int(n): int(k, 16) for k, n in re.findall(r"0x(\w{8})u, // (\d+)\n", source)}
        self.assertEqual(labels[1698], fnv1a("park"))
        self.assertEqual(labels[3], 0, "a native site has no case to resume at")
        self.assertEqual(labels[2], 0)
        numbers = {int(k, 16): int(n) for k, n in re.findall(r"\{0x(\w{16})ull, (\d+)u\}", source)}
        self.assertEqual(numbers, {fnv1a("func_80001000") << 32 | fnv1a(label): site
                                   for label, site in [("load", 1), ("handler", 4), ("named", 5), ("receive", 9)]}
                         | {fnv1a("boot_main") << 32 | fnv1a("park"): 1698})
        self.assertEqual(len(re.findall(r"template uint32_t site_number<0x\w{16}ull>\(\);", source)), 5)

    def test_build_tag_changes_with_the_tables_and_unchanged_output_is_left_alone(self):
        self.assertEqual(self.generate().returncode, 0)
        tag = re.search(r"ss_build_tag = (\w+)", self.read("out/call_sites.cpp")).group(1)
        source = os.path.join(self.root, "out/call_sites.cpp")
        os.utime(source, (0, 0))
        self.assertEqual(self.generate().returncode, 0)
        self.assertEqual(os.stat(source).st_mtime, 0)
        self.write("sites.tsv", REGISTRY.replace("0x80001040", "0x80001044"))
        self.assertEqual(self.generate().returncode, 0)
        self.assertNotEqual(re.search(r"ss_build_tag = (\w+)", self.read("out/call_sites.cpp")).group(1), tag)

    def test_disagreements_stop_the_build(self):
        cases = [
            ("duplicate number", GAME, REGISTRY.replace("9    func_80001000  receive", "5 func_80001000 receive"),
             "duplicate: site 5"),
            ("duplicate row", GAME, REGISTRY + "12 func_80001000 load\n", "duplicate: func_80001000.load"),
            ("duplicate label", GAME.replace("(handler,", "(load,"), REGISTRY, "duplicate: func_80001000.load"),
            ("duplicate function", GAME + GAME.split("extern")[1].join(["extern", ""]), REGISTRY,
             "duplicate: func_80001000 is already resumable"),
            ("duplicate call address", GAME, REGISTRY.replace("5    func_80001000  named",
                                                              "5 func_80001000 named 0x80001040"),
             "same function and call address"),
            ("missing", GAME.replace("QUARN_BLOCK(receive", "QUARN_BLOCK(wait"), REGISTRY,
             "missing: site func_80001000.wait"),
            ("stale", GAME, REGISTRY + "20 func_80001000 gone\n", "stale: no source has site func_80001000.gone"),
            ("site outside a function", "QUARN_CALL(loose, func_80001000);\n" + GAME, REGISTRY,
             "site loose lies outside"),
            ("unknown callee", GAME.replace("boot_main);", "helper);"), REGISTRY, "callee helper"),
            ("two functions at one address of a section", GAME.replace("0x80001230", "0x80001000"), REGISTRY,
             "share address 80001000"),
            # Two labels of one function with one key: "costarring" and
            # "liquid" are a known 32-bit FNV-1a pair.
            ("labels with one key", GAME.replace("(named,", "(costarring,").replace("(handler,", "(liquid,"),
             REGISTRY.replace(" named", " costarring").replace(" handler", " liquid"), "has the key"),
        ]
        for name, game, registry, message in cases:
            with self.subTest(name):
                self.write("game/boot.cpp", game)
                self.write("sites.tsv", registry)
                result = self.generate()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.root, "out/call_sites.cpp")))

    def test_scans_what_a_section_compiles_and_leaves_its_tests_scaffolding_out(self):
        site = "QUARN_RESUMABLE(ovl_b_func_80300000, 0x80300000) { QUARN_CALL(pause, func_80001000); }\n"
        for folder in ("ovl_b/tests", "ovl_b/fuzz"):
            self.write(f"game/{folder}/stand_in.cpp", site)
        self.assertEqual(self.generate().returncode, 0)
        for folder in ("ovl_b/src/tests", "ovl_b/src/fuzz"):
            with self.subTest(folder):
                self.write(f"game/{folder}/compiled.cpp", site)
                self.assertIn("missing: site ovl_b_func_80300000.pause", self.generate().stderr)
                os.remove(os.path.join(self.root, f"game/{folder}/compiled.cpp"))

    def test_overlays_may_each_have_a_function_at_one_address(self):
        overlays = """
QUARN_RESUMABLE(ovl_b_func_802EFE70, 0x802EFE70) { QUARN_CALL(draw, func_80001000); }
QUARN_RESUMABLE(ovl_c_func_802EFE70, 0x802EFE70) { QUARN_CALL(draw, func_80001000); }
"""
        self.write("game/overlays.cpp", overlays)
        self.write("sites.tsv", REGISTRY + "20 ovl_b_func_802EFE70 draw\n21 ovl_c_func_802EFE70 draw\n")
        result = self.generate()
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = self.rows()
        self.assertEqual(rows[20][0], 0x802EFE70)
        self.assertEqual(rows[21][0], 0x802EFE70)
        self.assertNotEqual(rows[20][1], rows[21][1], "each site keeps a call address of its own")

    def test_assign_numbers_new_sites_around_reserved_and_taken_ones(self):
        self.write("sites.tsv", "4 func_80001000 handler\n")
        result = self.run_tool("assign", "--registry", os.path.join(self.root, "sites.tsv"),
                               "--reserved", os.path.join(self.root, "reserved.txt"), os.path.join(self.root, "game"))
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = [line.split() for line in self.read("sites.tsv").splitlines()]
        self.assertEqual(rows, [["4", "func_80001000", "handler"],
                                ["5", "boot_main", "park"],
                                ["6", "func_80001000", "load"],
                                ["7", "func_80001000", "named"],
                                ["8", "func_80001000", "receive"],
                                ["9", "func_802FBBE4", "week"]])
        self.assertEqual(self.generate().returncode, 0)


if __name__ == "__main__":
    unittest.main()
