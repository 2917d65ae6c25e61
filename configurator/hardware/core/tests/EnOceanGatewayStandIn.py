"""A stand-in EnOcean gateway for the hardware window's tests, on the kit's
terms (orvstandin).

Usage: EnOceanGatewayStandIn.py [SECONDS]. Serves XML-RPC on a loopback
address of its own (127.x.y.z, a free port) and prints
"PORT <control port> <address>:<gateway port>". The gateway records
"command" [word] (answering 1 for "ALIVE", else 0) and "setconfig"
[receiver, mode], keeping the receiver. The control port (127.0.0.1):
  takecalls()                        the recorded calls, emptied
  send(device, kind, type, value, n) an "enoevent" [gateway, device, kind,
                                     type, value, n] to the receiver; true
                                     when it was delivered
"""
import os
import random
import sys
import threading
import xmlrpc.client

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../../testsupport/python"))
import orvstandin  # noqa: E402

recorder = orvstandin.Recorder()
receiver = {"url": ""}


def open_gateway():
    for _ in range(50):
        address = f"127.{random.randint(1, 254)}.{random.randint(0, 255)}.{random.randint(1, 254)}"
        try:
            return orvstandin.make_server(address, 0, kind=orvstandin.ThreadingServer)
        except OSError:
            continue
    raise SystemExit("no free loopback address")


def main():
    seconds = orvstandin.seconds_argument(1, 120.0)
    gateway = open_gateway()

    def setconfig(url, mode):
        receiver["url"] = url
        return 0

    gateway.register_function(
        recorder.method("command", answer=lambda word, *rest: 1 if word == "ALIVE" else 0), "command")
    gateway.register_function(recorder.method("setconfig", answer=setconfig), "setconfig")
    threading.Thread(target=gateway.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()

    control = orvstandin.make_server()

    def send(device, kind, type_, value, number):
        try:
            proxy = xmlrpc.client.ServerProxy("http://" + receiver["url"] + "/RPC2")
            proxy.enoevent("ENO", device, kind, type_, value, number)
            return True
        except (OSError, xmlrpc.client.Error) as error:
            print(f"delivery failed: {error}", file=sys.stderr, flush=True)
            return False

    recorder.register(control)
    control.register_function(send, "send")
    host, port = gateway.server_address
    orvstandin.announce(control, f"{host}:{port}")
    timer = threading.Timer(seconds, control.shutdown)
    timer.daemon = True
    timer.start()
    control.serve_forever(poll_interval=0.05)


if __name__ == "__main__":
    main()
