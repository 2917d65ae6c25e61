"""A stand-in of the FHZ programs for the actuator dialog's tests, on the
kit's terms (orvstandin).

Usage: FhzProgramStandIn.py [SECONDS]. Serves XML-RPC on 127.0.0.1 at the
FHZ 2000 program's port 12000 and the FHZ 1xxx program's port 12001,
recording "setValue" with the port that took it, and announces its control
port (with "takecalls") as "PORT n".
"""
import os
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../../testsupport/python"))
import orvstandin  # noqa: E402


def main():
    seconds = orvstandin.seconds_argument(1, 120.0)
    recorder = orvstandin.Recorder()
    for port in (12000, 12001):
        server = orvstandin.make_server("127.0.0.1", port, kind=orvstandin.ThreadingServer)
        server.register_function(recorder.method("setValue", result=[1], port=port), "setValue")
        threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
    control = orvstandin.make_server()
    orvstandin.serve(control, seconds, recorder)


if __name__ == "__main__":
    main()
