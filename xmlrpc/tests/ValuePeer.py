"""Independent peer for the value round trips.

Reads every DIR/ours/NAME.xml (one value element written by the C++ side),
checks it against the value expected under NAME, writes the verdicts to
DIR/verdicts.txt and Python's own encoding of each expected value to
DIR/theirs/NAME.xml.
"""
import os
import sys
import xmlrpc.client
from xmlrpc.client import Binary, DateTime

EXPECTED = {
    "int": 7,
    "int_min": -2147483648,
    "true": True,
    "false": False,
    "double": 2.5,
    "double_negative": -1234.125,
    "string": "a<b>&'\"c",
    "string_empty": "",
    "string_spaces": "  two  ",
    "string_lines": "line1\nline2\ttab",
    "datetime": DateTime("20240315T10:20:30"),
    "base64": Binary(bytes(range(200))),
    "base64_empty": Binary(b""),
    "array": [1, "two", 3.5, [True, []], {"k": "v"}],
    "array_empty": [],
    "struct": {"b": 2, "a": "x", "x&y": "amp",
               "nested": {"list": [1, 2], "deep": {"z": False}}},
    "struct_empty": {},
}


def same(got, want):
    if isinstance(want, DateTime):
        return isinstance(got, DateTime) and got.value == want.value
    if isinstance(want, Binary):
        return isinstance(got, Binary) and got.data == want.data
    if type(got) is not type(want):
        return False
    if isinstance(want, list):
        return len(got) == len(want) and all(same(g, w) for g, w in zip(got, want))
    if isinstance(want, dict):
        return got.keys() == want.keys() and all(same(got[k], want[k]) for k in want)
    return got == want


def main(folder):
    verdicts = []
    os.makedirs(os.path.join(folder, "theirs"), exist_ok=True)
    for name, want in EXPECTED.items():
        path = os.path.join(folder, "ours", name + ".xml")
        try:
            with open(path, "rb") as f:
                value_xml = f.read().decode("ascii")
            doc = ("<?xml version='1.0'?>\n<methodResponse><params><param>"
                   + value_xml + "</param></params></methodResponse>")
            (got,), _ = xmlrpc.client.loads(doc)
            verdicts.append(("OK " if same(got, want) else "MISMATCH ") + name + " " + repr(got))
        except Exception as e:  # a verdict for every case, whatever fails
            verdicts.append("ERROR " + name + " " + repr(e))
        with open(os.path.join(folder, "theirs", name + ".xml"), "w") as f:
            f.write(xmlrpc.client.dumps((want,), methodresponse=True))
    with open(os.path.join(folder, "verdicts.txt"), "w") as f:
        f.write("\n".join(verdicts) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
