"""Python's SimpleXMLRPCServer as a peer for our client.

Usage: PeerPythonServer.py [SECONDS]. Prints "PORT n" and serves on
127.0.0.1 (HTTP/1.0: the connection closes after each answer) until killed
or until SECONDS (default 300) have passed.
"""
import sys
import threading
from xmlrpc.client import Fault
from xmlrpc.server import SimpleXMLRPCServer


def echo(*params):
    return params[0] if len(params) == 1 else list(params)


def fail(code=7, text="Sieben"):
    raise Fault(code, text)


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 300.0
    server = SimpleXMLRPCServer(("127.0.0.1", 0), logRequests=False)
    server.register_function(echo, "echo")
    server.register_function(fail, "fail")
    server.register_introspection_functions()
    server.register_multicall_functions()
    print(f"PORT {server.server_address[1]}", flush=True)
    timer = threading.Timer(seconds, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever(poll_interval=0.1)


if __name__ == "__main__":
    main()
