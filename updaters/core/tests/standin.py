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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../testsupport/python"))
import orvregistry  # noqa: E402

title = sys.argv[1]
if len(sys.argv) > 2 and sys.argv[2] == "ignore-term":
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
orvregistry.register(title)
while True:
    time.sleep(1)
