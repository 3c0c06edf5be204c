"""The parses' facts, kept by what the parse read and how it found it.

A parse's facts depend on its source, its flags, the parser, the folders
it reports on, every file the parse read and which file each include
named: a header that newly wins an include's search (one that now lies in
a folder searched before the one the include found) changes the parse as
much as an edit does. An entry is found by the first four; it holds the
files read with their digests and each include's name with the file it
found, and it serves only while each file still has that digest and each
name still finds that file. A parse made on a precompiled header rests on
the header's entry as well. Paths below the source tree and the build
folder are kept relative to them, so that every build folder of a clone,
and every clone on the machine, shares the entries: a clean build parses
only what changed since any build last parsed it. The cache lies outside
the build folders (VELMOR_GAMECHECK_CACHE, else the user's cache folder)
and is trimmed to its most recently used entries.
"""

import hashlib
import json
import os
import tempfile
import time
import zlib

LIMIT_BYTES = 512 * 1024 * 1024
SOURCE_MARK = "@source@"
BUILD_MARK = "@build@"
# The compiler's own headers: the same on every build of the machine.
SYSTEM_PREFIX = "/usr/"


def cache_folder():
    chosen = os.environ.get("VELMOR_GAMECHECK_CACHE")
    if chosen:
        return chosen
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "velmor", "gamecheck")


class Digests:
    """Each file's digest, read once a run."""

    def __init__(self):
        self.known = {}

    def of(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as f:
                    self.known[path] = hashlib.sha1(f.read()).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def search_folders(flags):
    """(quoted, angled): the folders the preprocessor searches, in order,
    for an include in quotes (after the including file's own folder) and
    for one in angle brackets, as a unit's flags give them. The compiler's
    own folders follow them."""
    quoted, angled, system = [], [], []
    index = 0
    while index < len(flags):
        flag = flags[index]
        index += 1
        for option, folders in (("-iquote", quoted), ("-isystem", system), ("-I", angled)):
            if flag == option and index < len(flags):
                folders.append(flags[index])
                index += 1
                break
            if flag.startswith(option) and len(flag) > len(option):
                folders.append(flag[len(option):])
                break
    return quoted + angled + system, angled + system


class Lookups:
    """Which file each include's name finds, looked up once a run."""

    def __init__(self):
        self.known = {}

    def find(self, folders, name):
        """The real path of the first file the folders hold under the name,
        or "" when none does (the compiler's own folders answer then)."""
        key = (folders, name)
        if key not in self.known:
            self.known[key] = ""
            for folder in folders:
                candidate = os.path.join(folder, name)
                if os.path.isfile(candidate):
                    self.known[key] = os.path.realpath(candidate)
                    break
        return self.known[key]

    def rows(self, includes, flags):
        """The lookups a parse made, as [folder or "", name, angled, found]:
        the including file's folder for a quoted name, and "" as what it
        found where the compiler's own folders answered (a header of the
        compiler's, which a precompiled header may name by a path of its
        own). An include this search does not find as the compiler did (a
        name the compiler looked up another way) is left out."""
        quoted, angled = search_folders(flags)
        rows = set()
        for includer, _, found, name, is_angled in includes:
            if not found:
                continue
            folder = "" if is_angled else os.path.dirname(includer)
            here = self.find(tuple(angled) if is_angled else (folder, *quoted), name)
            if here == found or (not here and (found.startswith(SYSTEM_PREFIX) or not os.path.isfile(found))):
                rows.add((folder, name, is_angled, here))
        return {"quoted": quoted, "angled": angled, "rows": sorted(rows)}

    def hold(self, lookups):
        """Whether every name still finds the file it found."""
        quoted, angled = tuple(lookups["quoted"]), tuple(lookups["angled"])
        for folder, name, is_angled, found in lookups["rows"]:
            if self.find(angled if is_angled else (folder, *quoted), name) != found:
                return False
        return True


class FactCache:
    def __init__(self, folder, source_root, build_root, tool_digest, roots=()):
        self.folder = folder
        # The build folder may lie inside the source tree: its mark goes first.
        self.marks = [(os.path.realpath(build_root) + os.sep, BUILD_MARK),
                      (os.path.realpath(source_root) + os.sep, SOURCE_MARK)]
        # The folders the parser reports on decide what its facts hold.
        reported = "\n".join(self.relative(os.path.realpath(root) + os.sep) for root in roots)
        self.tool = hashlib.sha1(f"{tool_digest}\n{reported}".encode()).hexdigest()
        self.digests = Digests()
        self.lookups = Lookups()
        self.valid = {}  # key: the version of its entry while that holds, or None; once a run
        os.makedirs(os.path.join(folder, "entries"), exist_ok=True)

    def relative(self, text):
        for prefix, mark in self.marks:
            text = text.replace(prefix, mark)
        return text

    def absolute(self, text):
        for prefix, mark in self.marks:
            text = text.replace(mark, prefix)
        return text

    def key(self, kind, path, flags, extra="", text=None):
        """An entry's key; a file the check writes itself (a prelude that
        names the sources by their paths) is given by its `text`, taken
        relative to the tree like everything else."""
        content = self.digests.of(path) if text is None else hashlib.sha1(self.relative(text).encode()).hexdigest()
        parts = [self.tool, kind, self.relative(path), content, self.relative("\x1f".join(flags)), self.relative(extra)]
        return hashlib.sha1("\n".join(parts).encode()).hexdigest()

    def _path(self, key):
        return os.path.join(self.folder, "entries", key[:2], key)

    def record(self, read_files, includes, flags, rests_on=(), keyed=()):
        """What a parse's facts hold to: the digests of the files it read
        (the compiler's own headers and the files its key holds left out),
        its includes' lookups and the entries it rests on, each as (key,
        version)."""
        record = {"read": {path: self.digests.of(path) for path in read_files
                           if not path.startswith(SYSTEM_PREFIX) and path not in keyed},
                  "lookups": self.lookups.rows(includes, flags), "rests_on": [list(entry) for entry in rests_on]}
        record["version"] = hashlib.sha1(self.relative(json.dumps(record, sort_keys=True)).encode()).hexdigest()
        return record

    def holds(self, record):
        """Whether a record's files, lookups and entries are as they were."""
        return all(self.digests.of(path) == digest for path, digest in record["read"].items()) and \
            self.lookups.hold(record["lookups"]) and \
            all(self.version(key) == version for key, version in record["rests_on"])

    def version(self, key):
        """The version of the entry at `key` while it holds, or None: an
        entry that rests on it was made from that version."""
        if key not in self.valid:
            stored = self._load(key)
            self.valid[key] = stored["version"] if stored is not None and self.holds(stored) else None
        return self.valid[key]

    def _load(self, key):
        try:
            with open(self._path(key), "rb") as f:
                return json.loads(self.absolute(zlib.decompress(f.read()).decode()))
        except (OSError, ValueError, zlib.error):
            return None

    def lookup(self, key):
        """The facts of an entry that still holds, or None."""
        stored = self._load(key)
        if stored is None or not self.holds(stored):
            self.valid[key] = None
            return None
        self.valid[key] = stored["version"]
        os.utime(self._path(key))
        return json.loads(stored["facts"])

    def store(self, key, facts_text, record):
        stored = dict(record, facts=facts_text)
        blob = zlib.compress(self.relative(json.dumps(stored)).encode(), 1)
        path = self._path(key)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        handle, partial = tempfile.mkstemp(dir=os.path.dirname(path))
        with os.fdopen(handle, "wb") as f:
            f.write(blob)
        os.replace(partial, path)
        self.valid[key] = record["version"]

    def trim(self):
        """Removes the least recently used entries past the size limit."""
        entries = []
        for directory, _, files in os.walk(os.path.join(self.folder, "entries")):
            for name in files:
                path = os.path.join(directory, name)
                try:
                    status = os.stat(path)
                except OSError:
                    continue
                entries.append((status.st_mtime, status.st_size, path))
        total = sum(size for _, size, _ in entries)
        for _, size, path in sorted(entries):
            if total <= LIMIT_BYTES:
                break
            if time.time() - os.stat(path).st_mtime < 60:
                continue
            os.remove(path)
            total -= size
