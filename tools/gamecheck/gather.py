"""Gathers the facts of every game source, parsing only what the cache does
not hold.

Each group of units (one target's flags) is parsed on a precompiled header
of its prelude; the header's own facts stand for the files it holds. A unit
whose parse on the header fails is parsed again without it, so that a
header a source never meant to include cannot change what it reads. Game
headers that no source includes are parsed alone, so that every file is
checked.
"""

import hashlib
import json
import os

from fact_cache import FactCache
from parser_pool import Job, ParserPool
from units import HEADER_SUFFIXES, compile_units, is_scaffolding_folder, precompiled_header_text, section_of


class Gathered:
    def __init__(self):
        self.facts = []     # (root of the unit, facts) of each parse
        self.problems = []  # (path, line, message) of the parses that failed
        self.tokens = {}    # the lexed product files


def _read_json(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class Gatherer:
    def __init__(self, parser, database, game_roots, test_games, source_root, build_root, work, cache_folder):
        self.parser = parser
        found = compile_units(database, game_roots, test_games)
        self.units, self.misplaced = found.units, found.misplaced
        self.game_roots, self.test_games = game_roots, test_games
        self.work = work
        os.makedirs(work, exist_ok=True)
        with open(parser, "rb") as f:
            tool = hashlib.sha1(f.read()).hexdigest()
        self.cache = FactCache(cache_folder, source_root, build_root, tool, game_roots + test_games)
        self.result = Gathered()
        self.outputs = 0

    def _output(self):
        self.outputs += 1
        return os.path.join(self.work, f"facts_{self.outputs}.json")

    def _take(self, answer, out, key, path, flags, rests_on=(), keyed=()):
        """Keeps a finished job's facts, cached unless they hold an error;
        None when the job failed."""
        if not answer.startswith("ok"):
            self.result.problems.append((path, 1, f"the game-code check could not parse it: {answer[7:]}"))
            return None
        text = _read_json(out)
        os.remove(out)
        facts = json.loads(text)
        if not facts["errors"]:
            self.cache.store(key, text, self.cache.record(facts["deps"], facts["includes"], flags, rests_on, keyed))
        return facts

    def _precompiled_headers(self, pool, groups, needed):
        """Keeps the facts of every group's precompiled header and builds the
        header itself for the groups in `needed`, which have units to parse;
        returns {group: (pch path, the key and version of its facts)}."""
        made, jobs = {}, []
        for group, root in groups.items():
            name = hashlib.sha1(repr(group).encode()).hexdigest()[:16]
            header = os.path.join(self.work, f"prelude_{name}.hpp")
            if not os.path.isfile(header) or _read_json(header) != group[1]:
                with open(header, "w", encoding="utf-8") as f:
                    f.write(group[1])
            pch, stamp = header[:-4] + ".pch", header[:-4] + ".read.json"
            flags = list(group[0])
            key = self.cache.key("pch", header, flags, text=group[1])
            cached = self.cache.lookup(key)
            if cached is not None:
                self._add(root, cached)
                if group not in needed:
                    continue
                # The header built before serves while what it read and
                # found is as it was.
                if os.path.isfile(pch) and os.path.isfile(stamp) and \
                        self.cache.holds(json.loads(_read_json(stamp))):
                    made[group] = (pch, (key, self.cache.version(key)))
                    continue
            elif group not in needed:
                needed.add(group)  # its facts are wanted all the same
            out = self._output()

            def done(answer, header=header, pch=pch, stamp=stamp, key=key, out=out, group=group, flags=flags,
                     root=root, cached=cached):
                facts = self._take(answer, out, key, header, flags, keyed=(header,))
                if facts is None or facts["errors"]:
                    return  # the group's units are parsed without it
                if cached is None:
                    self._add(root, facts)
                with open(stamp, "w", encoding="utf-8") as f:
                    json.dump(self.cache.record(facts["deps"], facts["includes"], flags), f)
                made[group] = (pch, (key, self.cache.version(key)))

            jobs.append(Job("pch", out, pch, header, flags, done))
        pool.run(jobs)
        return made

    def _unit_jobs(self, units, made, retry):
        jobs = []
        for unit, key, group in units:
            pch, pch_key = made.get(group, (None, None))
            out = self._output()

            def done(answer, unit=unit, key=key, pch=pch, pch_key=pch_key, out=out):
                facts = self._take(answer, out, key, unit.path, unit.flags, [pch_key] if pch else [])
                if facts is None:
                    return
                if facts["errors"] and pch:
                    retry.append((unit, key))
                    return
                self._keep_unit_facts(unit, facts)

            jobs.append(Job("facts", out, pch, unit.path, unit.flags, done))
        return jobs

    def _add(self, root, facts):
        self.result.facts.append((root, facts))

    def _keep_unit_facts(self, unit, facts):
        self._add(unit.root, facts)
        for path, line, message in facts["errors"][:1]:
            self.result.problems.append((path or unit.path, line,
                                         f"the game-code check could not parse {unit.path}: {message}"))

    def _headers_alone(self, seen):
        """The game headers no parse read, each with a unit of its section
        to take the flags from."""
        flags_of = {}
        for unit in self.units:
            flags_of.setdefault((unit.root, unit.section), unit.flags)
        for root in self.game_roots:
            for directory, subdirectories, files in os.walk(root):
                subdirectories[:] = sorted(name for name in subdirectories
                                           if not is_scaffolding_folder(os.path.join(directory, name), root))
                for name in sorted(files):
                    path = os.path.realpath(os.path.join(directory, name))
                    if not name.endswith(HEADER_SUFFIXES) or path in seen:
                        continue
                    flags = flags_of.get((root, section_of(path, root)))
                    if flags is not None:
                        yield root, path, flags

    def _lexed(self, pool, paths):
        """{path: tokens} of product files, lexed alone."""
        found, jobs = {}, []
        for path in paths:
            key = self.cache.key("lex", path, [])
            tokens = self.cache.lookup(key)
            if tokens is not None:
                found[path] = tokens
                continue
            out = self._output()

            def done(answer, path=path, key=key, out=out):
                if not answer.startswith("ok"):
                    self.result.problems.append((path, 1, f"the game-code check could not read it: {answer[7:]}"))
                    return
                text = _read_json(out)
                os.remove(out)
                self.cache.store(key, text, self.cache.record([path], [], []))
                found[path] = json.loads(text)

            # Read as C++ whatever the file's name (an .ipp, an .inl).
            jobs.append(Job("lex", out, None, path, ["-x", "c++", "-std=c++20"], done))
        pool.run(jobs)
        return found

    def gather(self, workers, product=()):
        """The facts of every unit, and the tokens of the product's files."""
        groups, needed, missing = {}, set(), []
        for unit in self.units:
            group = (tuple(unit.flags), precompiled_header_text(unit), unit.root)
            groups[group] = unit.root
            key = self.cache.key("facts", unit.path, unit.flags, group[1])
            facts = self.cache.lookup(key)
            if facts is not None:
                self._add(unit.root, facts)
                continue
            needed.add(group)
            missing.append((unit, key, group))
        with ParserPool(self.parser, self.game_roots + self.test_games, workers) as pool:
            made = self._precompiled_headers(pool, groups, needed)
            retry = []
            pool.run(self._unit_jobs(missing, made, retry))
            pool.run(self._unit_jobs([(unit, key, None) for unit, key in retry], {}, []))
            seen = {path for _, facts in self.result.facts for path in facts["deps"]}
            alone = []
            for root, path, flags in self._headers_alone(seen):
                key = self.cache.key("header", path, flags)
                facts = self.cache.lookup(key)
                if facts is not None:
                    self._add(root, facts)
                    continue

                out = self._output()

                def done(answer, path=path, key=key, out=out, root=root, flags=flags):
                    facts = self._take(answer, out, key, path, flags)
                    if facts is not None:
                        self._add(root, facts)
                        for file, line, message in facts["errors"][:1]:
                            self.result.problems.append(
                                (file or path, line, f"the game-code check could not parse {path}: {message}"))

                alone.append(Job("facts", out, None, path, ["-x", "c++-header"] + flags, done))
            pool.run(alone)
            self.result.tokens = self._lexed(pool, product)
        self.cache.trim()
        return self.result
