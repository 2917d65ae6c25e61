#!/usr/bin/python3
"""Stand-in for the central unit's add-on control service, the engine and
the heating time control, all on one port of 127.0.0.1 (the kit's "PORT n"
line first).

CentralServiceStandIn.py LOG SCRIPT [SECONDS [PORT...]]: SCRIPT is a JSON object with "states"
(the answers of getpgmstate in turn, the last repeating), "scripts"
(execscript answers by command, default 0), "centraltype", "version",
"serial", "running" (the engine's !VERSION); with "engine" (a start state)
the state follows the calls instead: setpgmstate 110 gives 2, 300 and
"killall Taskrunner" give 8, startprocess gives 1. Each call is logged to
LOG as the kit's record, one JSON line. With PORTs it serves on each of
them instead (for a program that keeps the central's fixed ports), and
the "PORT n" line names the first.
"""
import json
import os
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../testsupport/python"))
import orvstandin  # noqa: E402

log_path, script = sys.argv[1], json.load(open(sys.argv[2]))
states = list(script.get("states", [8]))
engine = [script["engine"]] if "engine" in script else None
recorder = orvstandin.Recorder(log_path)


class Central:
    def _dispatch(self, method, params):
        recorder.record(method, params)
        if engine is not None:
            if method == "setpgmstate":
                engine[0] = 2 if params[0] == 110 else 8 if params[0] == 300 else engine[0]
            elif method == "startprocess":
                engine[0] = 1
            elif method == "execscript" and params[0].endswith("killall Taskrunner"):
                engine[0] = 8
            elif method == "getpgmstate":
                return engine[0]
        if method == "getpgmstate":
            return states.pop(0) if len(states) > 1 else states[0]
        if method == "execscript":
            return script.get("scripts", {}).get(params[0], 0)
        if method == "getcentraltype":
            return script.get("centraltype", "5")
        if method == "getversion":
            return script.get("version", "1.0")
        if method == "readserialno":
            return script.get("serial", "NEQ0000001") if params[0] == 0 else script.get("config", "1")
        if method == "rcvfile":
            if list(params[:2]) == [0, "N"] and script.get("refuse_start"):
                return -1
            return 0
        if method == "getvarbyname":
            return script.get("running", "Haus 1.0")
        return 0


servers = [orvstandin.make_server(port=int(p)) for p in sys.argv[4:]] or [orvstandin.make_server()]
central = Central()
for server in servers:
    server.register_instance(central)
for server in servers[1:]:
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
orvstandin.serve(servers[0], orvstandin.seconds_argument(3, 300.0), recorder)
