"""The addresses of resumable helpers.

A part of a console function written as a helper of its own, which makes
recorded calls, needs a function address for the site table, but it is no
console function: no console call reaches it and no function list holds it.
It takes an address outside console memory, 0xC10 followed by its section's
digit (0 for the resident segments, A, B and C for the overlays, D for the
stadiums), so that its sites are told apart from every console function's
and from another section's helpers. Product hooks keep addresses of their
own outside this range.
"""

CONSOLE_MEMORY = (0x80000000, 0x80800000)
SECTION_DIGITS = {"boot": 0x0, "main": 0x0, "code": 0x0, "ovl_a": 0xA, "ovl_b": 0xB, "ovl_c": 0xC, "stadiums": 0xD}
HELPER_BASE = 0xC1000000


def helper_address_problems(facts):
    """Yields (path, line, message) for each resumable function outside
    console memory whose address is not its section's helper address, or
    that a function list holds."""
    listed = {entry.function for listing in facts.lists.values() for entry in listing.entries}
    for call in facts.calls:
        if call.callee_name != "resumable::site_entry" or call.argument != 2 or not facts.is_game(call.path):
            continue
        address = call.value
        if CONSOLE_MEMORY[0] <= address < CONSOLE_MEMORY[1]:
            continue
        function = facts.functions.get(call.owner)
        symbol = function.name if function else "a resumable body"
        prefix = HELPER_BASE | SECTION_DIGITS.get(facts.section(call.path), 0xF) << 16
        if address & 0xFFFF0000 != prefix:
            yield call.path, call.line, (
                f"{symbol} is no console function: its address 0x{address:08X} lies outside "
                f"0x{prefix:08X}-0x{prefix | 0xFFFF:08X}, the helper addresses of its section")
        if call.owner in listed:
            yield call.path, call.line, f"{symbol} has a helper's address but a function list holds it"
