#!/usr/bin/python3
# Reads lines "key-hex message-hex" and prints "md5-of-message hmac-md5" per
# line, from Python's hashlib and hmac.
import hashlib
import hmac
import sys

with open(sys.argv[1]) as cases:
    for line in cases:
        key_hex, message_hex = (line.rstrip("\n").split(" ") + [""])[:2]
        key, message = bytes.fromhex(key_hex), bytes.fromhex(message_hex)
        print(hashlib.md5(message).hexdigest(), hmac.new(key, message, hashlib.md5).hexdigest())
