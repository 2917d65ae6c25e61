"""Recording XML-RPC stand-ins for the tests.

A stand-in serves on 127.0.0.1, port 0 (the system picks a free port), and
prints "PORT n" as the first line of its output. The calls it records are
kept as one record each, [method, [[type, value], ...]] (and the port that
took the call, for a stand-in with several servers), with the XML-RPC
type names of the parameters: "int", "boolean", "double", "string",
"dateTime.iso8601", "base64", "array", "struct" and "nil". The method
"takecalls" hands the records over and forgets them; a stand-in whose test
reads a file instead writes each record as one JSON line to it.

Scripts import it with the folder testsupport/python on sys.path.
"""
import json
import sys
import threading
import xmlrpc.client
from socketserver import ThreadingMixIn
from xmlrpc.server import SimpleXMLRPCRequestHandler, SimpleXMLRPCServer

TAKE_CALLS = "takecalls"


def xmlrpc_type(value):
    """The XML-RPC type name of a value as xmlrpc.client decodes it."""
    if value is None:
        return "nil"
    if isinstance(value, bool):
        return "boolean"
    if isinstance(value, int):
        return "int"
    if isinstance(value, float):
        return "double"
    if isinstance(value, str):
        return "string"
    if isinstance(value, (list, tuple)):
        return "array"
    if isinstance(value, dict):
        return "struct"
    if isinstance(value, xmlrpc.client.DateTime):
        return "dateTime.iso8601"
    if isinstance(value, (xmlrpc.client.Binary, bytes, bytearray)):
        return "base64"
    return type(value).__name__


def typed(params):
    return [[xmlrpc_type(p), p] for p in params]


class Recorder:
    """The recorded calls, shared between the server's threads."""

    def __init__(self, log_path=None):
        self.lock = threading.Lock()
        self.calls = []
        self.log_path = log_path

    def record(self, method, params, port=None):
        entry = [method, typed(params)] + ([port] if port is not None else [])
        with self.lock:
            self.calls.append(entry)
            if self.log_path:
                with open(self.log_path, "a") as f:
                    f.write(json.dumps(entry, default=str) + "\n")

    def take(self):
        with self.lock:
            taken, self.calls = self.calls, []
        return taken

    def method(self, name, answer=None, result="", port=None):
        """A method that records its call, then answers answer(*params)
        or, without answer, result."""

        def call(*params):
            self.record(name, params, port)
            return answer(*params) if answer else result

        return call

    def register(self, server):
        server.register_function(self.take, TAKE_CALLS)


class QuietHandler(SimpleXMLRPCRequestHandler):
    rpc_paths = ("/", "/RPC2")

    def log_message(self, *args):
        pass


class ThreadingServer(ThreadingMixIn, SimpleXMLRPCServer):
    daemon_threads = True


def make_server(address="127.0.0.1", port=0, handler=QuietHandler, allow_none=True, kind=SimpleXMLRPCServer):
    """An XML-RPC server of class kind bound to address (a free port by
    default)."""
    return kind((address, port), requestHandler=handler, logRequests=False, allow_none=allow_none)


def announce(server, extra=""):
    """The first line: "PORT n" (and extra, when given)."""
    line = "PORT %d" % server.server_address[1]
    print(line + (" " + extra if extra else ""), flush=True)


def serve(server, seconds=120.0, recorder=None):
    """Announces the port and serves until seconds have passed (so that a
    stand-in whose test died leaves nothing behind) or shutdown()."""
    if recorder is not None:
        recorder.register(server)
    announce(server)
    timer = threading.Timer(seconds, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever(poll_interval=0.05)


def seconds_argument(index, default=120.0):
    """The run time from sys.argv[index], or default."""
    return float(sys.argv[index]) if len(sys.argv) > index else default
