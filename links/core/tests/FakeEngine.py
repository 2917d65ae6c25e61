#!/usr/bin/python3
"""A stand-in engine: records every "event" and "shellyevt" call with the
types of its parameters. Prints "PORT n" once it listens on 127.0.0.1.

Methods for the tests: "recorded" answers the calls so far as lists of
"type:value" texts and empties the list; "setdelay" [ms] slows every
following event call down.
"""
import sys
import threading
import time
from xmlrpc.server import SimpleXMLRPCServer, SimpleXMLRPCRequestHandler


class Quiet(SimpleXMLRPCRequestHandler):
    def log_message(self, *args):
        pass


calls = []
lock = threading.Lock()
delay = [0.0]


def typed(value):
    if isinstance(value, bool):
        return "bool:%s" % value
    if isinstance(value, int):
        return "int:%d" % value
    if isinstance(value, float):
        return "double:%r" % value
    if isinstance(value, str):
        return "string:%s" % value
    return "%s:%r" % (type(value).__name__, value)


def recorder(name):
    def method(*params):
        if delay[0]:
            time.sleep(delay[0])
        with lock:
            calls.append([name] + [typed(p) for p in params])
        return ""
    return method


def recorded():
    with lock:
        out = list(calls)
        calls.clear()
    return out


def setdelay(ms):
    delay[0] = ms / 1000.0
    return 1


port = int(sys.argv[1]) if len(sys.argv) > 1 else 0
server = SimpleXMLRPCServer(("127.0.0.1", port), requestHandler=Quiet, logRequests=False, allow_none=True)
server.register_function(recorder("event"), "event")
server.register_function(recorder("shellyevt"), "shellyevt")
server.register_function(recorded, "recorded")
server.register_function(setdelay, "setdelay")
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
