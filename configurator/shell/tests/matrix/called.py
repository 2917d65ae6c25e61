"""Whether a stand-in's call log (one JSON line per call: method, the typed
parameters, the port) holds the call: exit 0 when it does.

Usage: called.py [--after N] LOG PORT METHOD PARAM...   only lines after the
first N count; a parameter given as "*" takes
any value; a number matches a number of the same value, "true" and
"false" a boolean, any other text a text.
"""
import json
import sys


def same(want, typed):
    kind, value = typed
    if want == "*":
        return True
    if kind == "boolean":
        return want == ("true" if value else "false")
    if kind in ("int", "i4", "double"):
        try:
            return float(want) == float(value)
        except ValueError:
            return False
    return want == str(value)


def main():
    args = sys.argv[1:]
    after = 0
    if args[0] == "--after":
        after, args = int(args[1]), args[2:]
    log, port, method, params = args[0], int(args[1]), args[2], args[3:]
    try:
        lines = open(log).read().splitlines()[after:]
    except FileNotFoundError:
        return 1
    for line in lines:
        entry = json.loads(line)
        if entry[0] != method or (len(entry) > 2 and entry[2] != port) or len(entry[1]) < len(params):
            continue
        if all(same(w, t) for w, t in zip(params, entry[1])):
            return 0
    return 1


sys.exit(main())
