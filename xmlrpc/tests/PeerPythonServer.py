"""Python's SimpleXMLRPCServer as a peer for our client, on the kit's terms
(orvstandin).

Usage: PeerPythonServer.py [SECONDS]. Prints "PORT n" and serves on
127.0.0.1 (HTTP/1.0: the connection closes after each answer) until killed
or until SECONDS (default 300) have passed.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../testsupport/python"))
import orvstandin  # noqa: E402
from xmlrpc.client import Fault  # noqa: E402


def echo(*params):
    return params[0] if len(params) == 1 else list(params)


def fail(code=7, text="Sieben"):
    raise Fault(code, text)


def main():
    server = orvstandin.make_server(allow_none=False)
    server.register_function(echo, "echo")
    server.register_function(fail, "fail")
    server.register_introspection_functions()
    server.register_multicall_functions()
    orvstandin.serve(server, orvstandin.seconds_argument(1, 300.0))


if __name__ == "__main__":
    main()
