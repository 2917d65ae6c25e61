"""Calls a running engine on 127.0.0.1 as a network peer does: each argument
after the port is one call, a JSON list of the method name and its
parameters; prints one JSON line per call with its answer (or "FAULT")."""
import json
import sys
import xmlrpc.client

proxy = xmlrpc.client.ServerProxy("http://127.0.0.1:%d/RPC2" % int(sys.argv[1]))
for call in sys.argv[2:]:
    method, *params = json.loads(call)
    try:
        answer = getattr(proxy, method)(*params)
    except xmlrpc.client.Fault:
        answer = "FAULT"
    print(json.dumps(answer), flush=True)
