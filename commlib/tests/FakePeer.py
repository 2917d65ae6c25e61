"""A fake engine, central or gateway for the library's exports.

Usage: FakePeer.py [SECONDS]. Prints "PORT n" and serves on 127.0.0.1.
Every call is recorded; "fake.calls" hands the records over as
[method, [params...]] and forgets them. "fake.answer" (method, value)
sets the answer of a method, "fake.fault" (method, code, text) makes it
answer a fault. Unscripted methods answer the int 0.
"""
import sys
import threading
from xmlrpc.client import Fault
from xmlrpc.server import SimpleXMLRPCServer


class Peer:
    def __init__(self):
        self.calls = []
        self.answers = {}

    def _dispatch(self, method, params):
        if method == "fake.calls":
            calls, self.calls = self.calls, []
            return calls
        if method == "fake.answer":
            self.answers[params[0]] = ("value", params[1])
            return 1
        if method == "fake.fault":
            self.answers[params[0]] = ("fault", params[1], params[2])
            return 1
        self.calls.append([method, list(params)])
        answer = self.answers.get(method, ("value", 0))
        if answer[0] == "fault":
            raise Fault(answer[1], answer[2])
        return answer[1]


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 300.0
    server = SimpleXMLRPCServer(("127.0.0.1", 0), logRequests=False, allow_none=True)
    server.register_instance(Peer())
    print(f"PORT {server.server_address[1]}", flush=True)
    timer = threading.Timer(seconds, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever(poll_interval=0.1)


if __name__ == "__main__":
    main()
