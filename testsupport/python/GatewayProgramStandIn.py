"""The light gateways' program for the tests: the XML-RPC server the engine
writes Hue (port 15112) and Lightify (15114) lights through. Records every
call (its port too) as one JSON line to LOGFILE and answers 1.

Usage: GatewayProgramStandIn.py LOGFILE PORT [SECONDS]; prints "PORT n".
"""
import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orvstandin  # noqa: E402

log_path, port = sys.argv[1], int(sys.argv[2])
seconds = orvstandin.seconds_argument(3, 600.0)
recorder = orvstandin.Recorder(log_path)
server = orvstandin.make_server("127.0.0.1", port, kind=orvstandin.ThreadingServer)
for method in ("setValue", "getValue", "init", "command"):
    server.register_function(recorder.method(method, result=1, port=port), method)
threading.Timer(seconds, server.shutdown).start()
orvstandin.announce(server)
server.serve_forever(poll_interval=0.05)
