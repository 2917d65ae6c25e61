#!/usr/bin/env python3
"""Writes a scrambled text file: make_kvr.py KEY OFFSET OUT < plain lines (Windows-1252)."""
import sys

key, offset, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
lines = sys.stdin.buffer.read().split(b"\n")
if lines and lines[-1] == b"":
    lines.pop()
data = b"@KVR317 - x" + bytes([key + offset]) + b"y\r\n"
for line in lines:
    line = line.rstrip(b"\r")
    body = bytes(c ^ key if c >= 32 and (c ^ key) >= 32 else c for c in reversed(line))
    data += body + b"\r\n"
open(out, "wb").write(data)
