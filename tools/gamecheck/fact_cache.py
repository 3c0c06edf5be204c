"""The parses' facts, kept by the content of what was read.

A parse's facts depend on its source, its flags, the parser and every file
the parse read. An entry is found by the first three; it holds the files
read with their digests, and it serves only while each still has that
digest. Paths below the source tree and the build folder are kept relative
to them, so that every build folder of a clone, and every clone on the
machine, shares the entries: a clean build parses only what changed since
any build last parsed it. The cache lies outside the build folders
(VELMOR_GAMECHECK_CACHE, else the user's cache folder) and is trimmed to its
most recently used entries.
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


class FactCache:
    def __init__(self, folder, source_root, build_root, tool_digest):
        self.folder = folder
        # The build folder may lie inside the source tree: its mark goes first.
        self.marks = [(os.path.realpath(build_root) + os.sep, BUILD_MARK),
                      (os.path.realpath(source_root) + os.sep, SOURCE_MARK)]
        self.tool = tool_digest
        self.digests = Digests()
        os.makedirs(os.path.join(folder, "entries"), exist_ok=True)

    def relative(self, text):
        for prefix, mark in self.marks:
            text = text.replace(prefix, mark)
        return text

    def absolute(self, text):
        for prefix, mark in self.marks:
            text = text.replace(mark, prefix)
        return text

    def key(self, kind, path, flags, extra=""):
        parts = [self.tool, kind, self.relative(path), self.digests.of(path), self.relative("\x1f".join(flags)), extra]
        return hashlib.sha1("\n".join(parts).encode()).hexdigest()

    def _path(self, key):
        return os.path.join(self.folder, "entries", key[:2], key)

    def lookup(self, key):
        """The facts of an entry whose files are all as they were, or None."""
        try:
            with open(self._path(key), "rb") as f:
                stored = json.loads(zlib.decompress(f.read()))
        except (OSError, ValueError, zlib.error):
            return None
        for path, digest in stored["read"].items():
            if self.digests.of(self.absolute(path)) != digest:
                return None
        os.utime(self._path(key))
        return json.loads(self.absolute(stored["facts"]))

    def store(self, key, facts_text, read_files):
        read = {self.relative(path): self.digests.of(path) for path in read_files
                if not path.startswith("/usr/")}
        blob = zlib.compress(json.dumps({"read": read, "facts": self.relative(facts_text)}).encode(), 1)
        path = self._path(key)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        handle, partial = tempfile.mkstemp(dir=os.path.dirname(path))
        with os.fdopen(handle, "wb") as f:
            f.write(blob)
        os.replace(partial, path)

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
