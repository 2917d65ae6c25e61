"""A fake central on 127.0.0.1 that records the datapoint writes it gets.

Usage: FakeCentral.py. Ends after two minutes. Prints "PORT n". Every "setValue" is recorded as
[address, datapoint, type name, value]; "takecalls" hands the record over
and empties it.
"""
import sys
import threading
from xmlrpc.server import SimpleXMLRPCServer

calls = []


def setValue(address, datapoint, value):
    calls.append([address, datapoint, type(value).__name__, value])
    return ""


def takecalls():
    global calls
    taken, calls = calls, []
    return taken


server = SimpleXMLRPCServer(("127.0.0.1", 0), logRequests=False, allow_none=True)
server.register_function(setValue)
server.register_function(takecalls)
print("PORT %d" % server.server_address[1], flush=True)
# Ends by itself, so that a test that dies leaves nothing behind.
timer = threading.Timer(120.0, server.shutdown)
timer.daemon = True
timer.start()
server.serve_forever(poll_interval=0.1)
