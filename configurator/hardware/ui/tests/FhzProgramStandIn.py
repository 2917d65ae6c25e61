"""A stand-in of the FHZ programs' XML-RPC face, on the kit's terms
(orvstandin).

Usage: FhzProgramStandIn.py [SECONDS] [--ignore-end] [--ifcount N]
       [--fhtcode N] [--serial N] [--register TITLE]

Serves XML-RPC on 127.0.0.1 at the FHZ 2000 program's port 12000 and the
FHZ 1xxx program's port 12001, recording "setValue", "getValue" and
"command" with the port that took them, and announces its control port
(with "takecalls") as "PORT n". "command" answers IFCOUNT with N (default
0) and ENDPGM with 1, then ends the stand-in, unless --ignore-end is given
(which also ignores SIGTERM, so that only SIGKILL ends it). "getValue"
answers [1, N] for FHTCODE and SERIALNO. --register records the stand-in in
the process registry under TITLE, as a console program does.
"""
import os
import signal
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../../testsupport/python"))
import orvregistry  # noqa: E402
import orvstandin  # noqa: E402


def option(name, default=None):
    if name in sys.argv:
        return sys.argv[sys.argv.index(name) + 1]
    return default


def main():
    seconds = orvstandin.seconds_argument(1, 120.0) if len(sys.argv) > 1 and not sys.argv[1].startswith("--") \
        else 120.0
    ignore_end = "--ignore-end" in sys.argv
    ifcount = int(option("--ifcount", "0"))
    values = {"FHTCODE": int(option("--fhtcode", "0")), "SERIALNO": int(option("--serial", "0"))}
    title = option("--register")
    entry = orvregistry.register(title) if title else None
    if ignore_end:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
    recorder = orvstandin.Recorder()
    control = orvstandin.make_server()

    def end():
        if entry and os.path.exists(entry):
            os.unlink(entry)
        os._exit(0)

    def command(word, *rest):
        if word == "IFCOUNT":
            return ifcount
        if word == "ENDPGM" and not ignore_end:
            threading.Timer(0.05, end).start()
        return 1

    def get_value(address, key):
        return [1, values[key]] if key in values else [0, 0]

    for port in (12000, 12001):
        server = orvstandin.make_server("127.0.0.1", port, kind=orvstandin.ThreadingServer)
        server.register_function(recorder.method("setValue", result=[1], port=port), "setValue")
        server.register_function(recorder.method("getValue", answer=get_value, port=port), "getValue")
        server.register_function(recorder.method("command", answer=command, port=port), "command")
        threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
    orvstandin.serve(control, seconds, recorder)
    end()


if __name__ == "__main__":
    main()
