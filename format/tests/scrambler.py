#!/usr/bin/python3
"""Independent scrambler for the system's scrambled text files.

  scrambler.py scramble KEY IN OUT    plain lines of IN -> scrambled file OUT
  scrambler.py descramble IN OUT      scrambled file IN -> plain lines of OUT

Lines end with LF on input; the scrambled file ends its lines with CR LF.
The header is "@KVR317 - " + filler + chr(KEY + 7) + filler.
"""
import sys

KEY_OFFSET = 7


def transform(data: bytes, key: int) -> bytes:
    return bytes(c ^ key if c >= 32 and (c ^ key) >= 32 else c for c in data)


def scramble(line: bytes, key: int) -> bytes:
    if key == 0:
        return line
    return transform(line[::-1], key)


def descramble(line: bytes, key: int) -> bytes:
    if key == 0:
        return line
    return transform(line, key)[::-1]


def split_lines(data: bytes):
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return [l[:-1] if l.endswith(b"\r") else l for l in lines]


def main(argv):
    if len(argv) == 5 and argv[1] == "scramble":
        key = int(argv[2])
        with open(argv[3], "rb") as f:
            lines = split_lines(f.read())
        out = bytearray(b"@KVR317 - " + bytes([ord("0"), (key + KEY_OFFSET) & 0xFF, ord("z")]) + b"\r\n")
        for line in lines:
            out += scramble(line, key) + b"\r\n"
        with open(argv[4], "wb") as f:
            f.write(out)
        return 0
    if len(argv) == 4 and argv[1] == "descramble":
        with open(argv[2], "rb") as f:
            lines = split_lines(f.read())
        if not lines or not lines[0].startswith(b"@KVR317"):
            sys.stderr.write("no header\n")
            return 1
        key = (lines[0][-2] - KEY_OFFSET) & 0xFF
        with open(argv[3], "wb") as f:
            for line in lines[1:]:
                f.write(descramble(line, key) + b"\n")
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
