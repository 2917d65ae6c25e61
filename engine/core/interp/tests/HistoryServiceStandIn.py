"""A stand-in for the history service on 127.0.0.1, on the kit's terms
(orvstandin): every "opendb" and "writehist" is recorded, "takecalls"
hands the records over.

Usage: HistoryServiceStandIn.py [FAILED_OPENS [SECONDS]]. "opendb" answers
with a fault for its first FAILED_OPENS calls.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../../testsupport/python"))
import orvstandin  # noqa: E402
from xmlrpc.client import Fault  # noqa: E402

failed_opens = [int(sys.argv[1]) if len(sys.argv) > 1 else 0]


def open_answer(*params):
    if failed_opens[0] > 0:
        failed_opens[0] -= 1
        raise Fault(1, "Datenbank nicht bereit")
    return 1


recorder = orvstandin.Recorder()
server = orvstandin.make_server(allow_none=False)
server.register_function(recorder.method("opendb", answer=open_answer), "opendb")
server.register_function(recorder.method("writehist", result=1), "writehist")
orvstandin.serve(server, orvstandin.seconds_argument(2), recorder)
