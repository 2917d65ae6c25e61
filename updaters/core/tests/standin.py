#!/usr/bin/python3
"""A console program of the system for the updaters' tests.

standin.py TITLE [ignore-term]: records itself in the process registry
under TITLE (as the programs do) and waits; SIGTERM ends it unless
"ignore-term" is given.
"""
import os
import signal
import sys
import time

title = sys.argv[1]
if len(sys.argv) > 2 and sys.argv[2] == "ignore-term":
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
folder = os.path.join(os.environ["XDG_RUNTIME_DIR"], "orvantium")
os.makedirs(folder, mode=0o700, exist_ok=True)
entry = os.path.join(folder, title.encode("latin-1").hex())
with open(entry + ".new", "w") as f:
    f.write("pid=%d\nsocket=\n" % os.getpid())
os.rename(entry + ".new", entry)
while True:
    time.sleep(1)
