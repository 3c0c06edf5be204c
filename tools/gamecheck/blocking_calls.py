"""Which game functions can block their thread, and the calls of them that
are not recorded.

A function can block when its body makes a QUARN_BLOCK or QUARN_PARK call,
names a runtime function that hands the processor on (the one-line adapters
handed to QUARN_BLOCK are such functions, `halt_for_good` among them, so a
function that stops its thread for good blocks too), or calls a function
that can block, recorded or not. A save state taken while the thread waits
there resumes through the recorded calls only, so each call of such a
function is made with QUARN_CALL: a `call_with`, a plain call, a pointer to
it handed elsewhere or kept in a constant leaves the call-site stack short.

The compiler resolves every name: a call through parentheses, a macro, a
constant pointer or another spelling of the arguments names the same
function, and a call of a virtual function calls each of its overrides. A call by console address names the functions at that address
when the address is a constant: through `get_function`, through the
recorded QUARN_CALL_INDIRECT, or through a function that hands its own
parameter on to one of them (the boot segment's `call_routine`). Addresses
read from console RAM are not known here and make no function block.
"""

import collections

from facts import RECORDING_MACROS

HANDOVER_CALLS = ("osRecvMesg_dideve", "osSendMesg_dideve", "osJamMesg_dideve", "osStartThread_dideve",
                  "osSetThreadPri_dideve", "osYieldThread_dideve", "quarn_osStartThread", "quarn_osSetThreadPri",
                  "quarn_osYieldThread", "pause_self", "yield_self", "yield_self_1ms", "process_sleep")
BLOCKING_MACROS = ("QUARN_BLOCK", "QUARN_PARK")
# The calls by console address that the runtime and the site stack make,
# by the argument that carries the address.
DISPATCHERS = {"get_function": 0, "resumable::call_indirect": 2}


def dispatching_arguments(facts):
    """{(callee usr or qualified name, argument index)} of the calls that call
    the function at the address the argument holds."""
    found = {(name, argument) for name, argument in DISPATCHERS.items()}
    changed = True
    while changed:
        changed = False
        for forward in facts.forwards:
            reaches = (forward.callee, forward.argument) in found or \
                (forward.callee_name, forward.argument) in found
            if reaches and (forward.owner, forward.parameter) not in found and forward.owner:
                found.add((forward.owner, forward.parameter))
                changed = True
    return found


class Program:
    """The game's functions and the calls between them, as the compiler
    resolved them."""

    def __init__(self, facts):
        self.facts = facts
        dispatching = dispatching_arguments(facts)
        at = collections.defaultdict(set)
        for usr, addresses in facts.addresses_of().items():
            for address in addresses:
                at[address].add(usr)
        self.dispatches = [call for call in facts.calls
                           if (call.callee, call.argument) in dispatching
                           or (call.callee_name, call.argument) in dispatching]
        self.targets = {id(call): at.get(call.value, set()) for call in self.dispatches}
        self.blocking = self._blocking()

    def _blocking(self):
        callers = collections.defaultdict(set)
        blocking = set()
        for reference in self.facts.references:
            if reference.name in HANDOVER_CALLS or reference.macro in BLOCKING_MACROS:
                blocking.add(reference.owner)
            if reference.target != reference.owner:
                callers[reference.target].add(reference.owner)
        for call in self.dispatches:
            for target in self.targets[id(call)]:
                callers[target].add(call.owner)
        # A call of a virtual function may run any of its overrides.
        for function in self.facts.functions.values():
            for base in function.overrides:
                callers[function.usr].add(base)
        pending = list(blocking)
        while pending:
            callee = pending.pop()
            for caller in callers[callee]:
                if caller not in blocking:
                    blocking.add(caller)
                    pending.append(caller)
        blocking.discard("")
        return blocking

    def can_block(self, usr):
        return usr in self.blocking

    def _owner_name(self, owner):
        function = self.facts.functions.get(owner)
        return function.name if function else "a namespace-scope constant"

    def unrecorded_calls(self):
        """Yields (path, line, message) for each call or mention of a
        function that can block made outside a recording macro."""
        for reference in self.facts.references:
            if reference.macro in RECORDING_MACROS or reference.target == reference.owner:
                continue
            owner = self.facts.functions.get(reference.owner)
            if reference.name in HANDOVER_CALLS:
                if owner is not None and owner.adapter_of == reference.target:
                    continue  # an adapter: its one call is what the macro records
                yield reference.path, reference.line, (
                    f"{reference.name} can hand the processor on: {self._owner_name(reference.owner)} makes the "
                    "call without QUARN_BLOCK")
            elif self.can_block(reference.target) and not self.facts.is_test_game(reference.path):
                yield reference.path, reference.line, (
                    f"{reference.name} can block or halt its thread: {self._owner_name(reference.owner)} calls it "
                    "without QUARN_CALL, so a save state taken in that wait resumes with a short call-site stack")
        for call in self.dispatches:
            if call.macro in RECORDING_MACROS or self.facts.is_test_game(call.path):
                continue
            blocking = sorted(self.facts.functions[usr].name for usr in self.targets[id(call)]
                              if self.can_block(usr) and usr in self.facts.functions)
            if blocking:
                yield call.path, call.line, (
                    f"0x{call.value:08X} is {', '.join(blocking)}, which can block or halt its thread: "
                    f"{self._owner_name(call.owner)} calls it by its address through {call.callee_name} without "
                    "QUARN_CALL_INDIRECT, so a save state taken in that wait resumes with a short call-site stack")
