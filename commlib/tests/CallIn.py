"""Calls a callback server as the engine or a central would.

Usage: CallIn.py PORT CALLS, CALLS a JSON list of [method, [params...]].
Prints one line per call: "OK" and the answer's repr, or "FAULT" and the
fault's text.
"""
import json
import sys
import xmlrpc.client


def main():
    port = int(sys.argv[1])
    proxy = xmlrpc.client.ServerProxy(f"http://127.0.0.1:{port}/RPC2")
    for method, params in json.loads(sys.argv[2]):
        try:
            answer = getattr(proxy, method)(*params)
            print("OK", repr(answer), flush=True)
        except xmlrpc.client.Fault as fault:
            print("FAULT", fault.faultString, flush=True)


if __name__ == "__main__":
    main()
