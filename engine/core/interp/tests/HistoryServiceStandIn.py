"""A stand-in for the history service on 127.0.0.1.

Usage: HistoryServiceStandIn.py [FAILED_OPENS [SECONDS]]. Prints "PORT n".
"opendb" answers with a fault for its first FAILED_OPENS calls; every call
of "opendb" and "writehist" is recorded with its parameters' types, and
"takecalls" hands the record over and empties it.
"""
import sys
import threading
from xmlrpc.client import Fault
from xmlrpc.server import SimpleXMLRPCServer

calls = []
failed_opens = int(sys.argv[1]) if len(sys.argv) > 1 else 0


def record(method, params):
    calls.append([method] + [[type(p).__name__, p] for p in params])


def opendb(*params):
    global failed_opens
    record("opendb", params)
    if failed_opens > 0:
        failed_opens -= 1
        raise Fault(1, "Datenbank nicht bereit")
    return 1


def writehist(*params):
    record("writehist", params)
    return 1


def takecalls():
    global calls
    taken, calls = calls, []
    return taken


def main():
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 120.0
    server = SimpleXMLRPCServer(("127.0.0.1", 0), logRequests=False, allow_none=False)
    for f in (opendb, writehist, takecalls):
        server.register_function(f)
    print(f"PORT {server.server_address[1]}", flush=True)
    timer = threading.Timer(seconds, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever(poll_interval=0.1)


if __name__ == "__main__":
    main()
