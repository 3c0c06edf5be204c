"""Workers of the check's parser (tools/gamecheck/extract), each parsing one
unit at a time, fed from one queue."""

import os
import queue
import subprocess
import threading

UNIT_SEPARATOR = "\x1f"


def worker_count():
    """As many workers as the cores the build may use, at most four: the
    build runs the check beside its compiles (VELMOR_GAMECHECK_JOBS sets
    another number)."""
    chosen = os.environ.get("VELMOR_GAMECHECK_JOBS")
    if chosen:
        return max(1, int(chosen))
    return max(1, min(4, len(os.sched_getaffinity(0))))


class Job:
    def __init__(self, kind, out, pch, path, flags, done):
        self.kind, self.out, self.pch, self.path, self.flags = kind, out, pch, path, flags
        self.done = done  # called with the worker's answer once the job ran

    def line(self):
        return "\t".join([self.kind, self.out, self.pch or "-", self.path, UNIT_SEPARATOR.join(self.flags)]) + "\n"


class ParserPool:
    """Worker processes that run the jobs handed to `run` side by side."""

    def __init__(self, parser, roots, workers):
        self.parser, self.roots, self.workers = parser, roots, workers
        self.processes = []

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for process in self.processes:
            process.stdin.close()
            process.wait()
            process.stdout.close()

    def _started(self):
        while len(self.processes) < self.workers:
            process = subprocess.Popen([self.parser], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                       bufsize=1)
            process.stdin.write("\t".join(["roots"] + self.roots) + "\n")
            self.processes.append(process)
        return self.processes

    def run(self, jobs):
        """Runs the jobs, calling each one's `done` as it ends."""
        if not jobs:
            return
        pending = queue.Queue()
        for job in jobs:
            pending.put(job)
        lock = threading.Lock()
        failures = []

        def work(process):
            while not failures:
                try:
                    job = pending.get_nowait()
                except queue.Empty:
                    return
                process.stdin.write(job.line())
                process.stdin.flush()
                answer = process.stdout.readline().strip() or "failed the parser stopped"
                with lock:
                    try:
                        job.done(answer)
                    except Exception as failure:  # the check fails with it, not with facts left out
                        failures.append(failure)

        threads = [threading.Thread(target=work, args=(process,)) for process in self._started()[:len(jobs)]]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        if failures:
            raise failures[0]
