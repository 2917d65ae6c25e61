#!/usr/bin/python3
"""A stand-in engine on the kit's terms (orvstandin): records every "event"
and "shellyevt" call, "takecalls" hands the records over.

Usage: EngineStandIn.py [SECONDS]. "setdelay" [ms] slows every following
event call down.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../testsupport/python"))
import orvstandin  # noqa: E402

recorder = orvstandin.Recorder()
delay = [0.0]


def slowed(*params):
    if delay[0]:
        time.sleep(delay[0])
    return ""


def setdelay(ms):
    delay[0] = ms / 1000.0
    return 1


server = orvstandin.make_server()
server.register_function(recorder.method("event", answer=slowed), "event")
server.register_function(recorder.method("shellyevt", answer=slowed), "shellyevt")
server.register_function(setdelay, "setdelay")
orvstandin.serve(server, orvstandin.seconds_argument(1, 600.0), recorder)
