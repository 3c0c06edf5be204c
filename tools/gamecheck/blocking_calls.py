"""Which game functions can block their thread, and the calls of them that
are not recorded.

A function can block when its body makes a QUARN_BLOCK or QUARN_PARK call,
calls a runtime function that hands the processor on (the one-line adapters
handed to QUARN_BLOCK are such functions, `halt_for_good` among them, so a
function that stops its thread for good blocks too), or calls a function
that can block, recorded or not. A save state taken while the thread waits
there resumes through the recorded calls only, so each call of such a
function is made with QUARN_CALL: a `call_with`, a plain call or a pointer
to it handed elsewhere leaves the call-site stack short.

Calls through a console address (QUARN_CALL_INDIRECT) are recorded. One
through a named constant whose address is one known function's (the boot
segment calls the main segment it loads so) blocks where that function can;
the targets of the others, read from console RAM, are not known here and
make no function block.
"""

import collections
import re

from source_text import IDENTIFIER, definitions, line_of

HANDOVER_CALLS = ("osRecvMesg_dideve", "osSendMesg_dideve", "osJamMesg_dideve", "osStartThread_dideve",
                  "osSetThreadPri_dideve", "osYieldThread_dideve", "quarn_osStartThread", "quarn_osSetThreadPri",
                  "quarn_osYieldThread", "pause_self", "yield_self", "yield_self_1ms", "process_sleep")
BLOCKING_MACRO = re.compile(r"\bQUARN_(?:BLOCK|PARK)\s*\(")
HANDOVER = re.compile(r"\b(?:" + "|".join(HANDOVER_CALLS) + r")\s*\(")
# The names a recording macro takes: labels and callees, and the function's own.
RECORDED = re.compile(r"\bQUARN_(?:CALL|BLOCK|PARK)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)"
                      r"|\bQUARN_CALL_INDIRECT\s*\(\s*(\w+)\s*,"
                      r"|\bQUARN_RESUMABLE\s*\(\s*(\w+)\s*,"
                      r"|\bQUARN_NATIVE_SITE\s*\(\s*(\w+)\s*,[^,()]*,\s*(\w+)\s*\)")
# An indirect call through a named address, and the addresses names and
# functions have.
NAMED_INDIRECT = re.compile(r"\bQUARN_CALL_INDIRECT\s*\(\s*\w+\s*,\s*(?:\w+::)*(\w+)\s*\)")
ADDRESS_CONSTANT = re.compile(r"\b(?:constexpr|const)\s+[\w:]+\s+(\w+)\s*=\s*0[xX]([0-9A-Fa-f]{8})[uU]?\s*;")
RESUMABLE_ADDRESS = re.compile(r"\bQUARN_RESUMABLE\s*\(\s*\w+\s*,\s*0[xX]([0-9A-Fa-f]{8})[uU]?\s*\)")
NAMED_FOR_ADDRESS = re.compile(r"func_([0-9A-Fa-f]{8})$")


class Function:
    def __init__(self, definition, code):
        self.definition = definition
        self.code = code
        self.body = code[definition.start:definition.end]
        self.blocks = bool(BLOCKING_MACRO.search(self.body) or HANDOVER.search(self.body))
        self.references = []

    def find_references(self, names):
        """The identifiers of the body among `names`: (name, position in the
        file, whether a recording macro takes it)."""
        recorded = set()
        for m in RECORDED.finditer(self.body):
            recorded.update(m.start(group) for group in range(1, 7) if m.group(group))
        self.references = [(m.group(0), self.definition.start + m.start(), m.start() in recorded)
                           for m in IDENTIFIER.finditer(self.body) if m.group(0) in names]

    @property
    def name(self):
        return self.definition.name

    @property
    def path(self):
        return self.definition.path


class Program:
    """The functions of a set of files, each reference resolved as the
    compiler would: to a function of the same file that only it sees, else to
    those every file sees."""

    def __init__(self, sources):
        """sources: (path, code) with comments and literals stripped."""
        self.functions = []
        self.visible = collections.defaultdict(list)  # name -> functions every file sees
        self.own = collections.defaultdict(list)      # (path, name) -> functions only that file sees
        for path, code in sources:
            for definition in definitions(code, path):
                function = Function(definition, code)
                self.functions.append(function)
                if definition.local:
                    self.own[(path, definition.name)].append(function)
                else:
                    self.visible[definition.name].append(function)
        names = set(self.visible) | {name for _, name in self.own}
        for function in self.functions:
            function.find_references(names)
        self.address_callees = self._address_callees(sources)
        self.blocking = self._blocking()

    def _address_callees(self, sources):
        """For each function, the functions it calls through a named address
        that only one constant value and one function have."""
        constants = collections.defaultdict(set)
        for _, code in sources:
            for m in ADDRESS_CONSTANT.finditer(code):
                constants[m.group(1)].add(int(m.group(2), 16))
        at = collections.defaultdict(list)
        for function in self.functions:
            own = RESUMABLE_ADDRESS.search(function.body)
            named = NAMED_FOR_ADDRESS.search(function.name)
            for address in {int(m.group(1), 16) for m in (own, named) if m}:
                at[address].append(function)
        callees = {}
        for function in self.functions:
            found = []
            for m in NAMED_INDIRECT.finditer(function.body):
                addresses = constants.get(m.group(1), set())
                if len(addresses) == 1 and len(at[next(iter(addresses))]) == 1:
                    found.append(at[next(iter(addresses))][0])
            callees[id(function)] = found
        return callees

    def resolve(self, name, path):
        return self.own.get((path, name)) or self.visible.get(name, [])

    def _blocking(self):
        callers = collections.defaultdict(set)
        for caller in self.functions:
            for name, _, _ in caller.references:
                if name == caller.name:
                    continue
                for callee in self.resolve(name, caller.path):
                    callers[id(callee)].add(caller)
            for callee in self.address_callees[id(caller)]:
                callers[id(callee)].add(caller)
        blocking = {id(f) for f in self.functions if f.blocks}
        pending = [f for f in self.functions if f.blocks]
        while pending:
            callee = pending.pop()
            for caller in callers[id(callee)]:
                if id(caller) not in blocking:
                    blocking.add(id(caller))
                    pending.append(caller)
        return blocking

    def can_block(self, function):
        return id(function) in self.blocking

    def unrecorded_calls(self):
        """Yields (path, line, message) for each reference to a function that
        can block made outside a recording macro."""
        for caller in self.functions:
            for name, position, recorded in caller.references:
                if recorded or name == caller.name:
                    continue
                if any(self.can_block(callee) for callee in self.resolve(name, caller.path)):
                    yield (caller.path, line_of(caller.code, position),
                           f"{name} can block or halt its thread: {caller.name} calls it without QUARN_CALL, "
                           "so a save state taken in that wait resumes with a short call-site stack")
