"""A central on 127.0.0.1 that records the datapoint writes it gets, on the
kit's terms (orvstandin): every "setValue" is recorded, "takecalls" hands
the records over.

Usage: DatapointCentralStandIn.py [SECONDS] (default 120).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../../testsupport/python"))
import orvstandin  # noqa: E402

recorder = orvstandin.Recorder()
server = orvstandin.make_server()
server.register_function(recorder.method("setValue"), "setValue")
orvstandin.serve(server, orvstandin.seconds_argument(1), recorder)
