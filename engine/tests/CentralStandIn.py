"""A stand-in central for the engine's tests, on the kit's terms
(orvstandin).

Usage: CentralStandIn.py [SECONDS]. Listens on a loopback address of its own
(127.x.y.z, so the fixed ports 2000, 2001, 2010 and 3456 of the central do
not clash with other tests) and prints "PORT <control port> <address>".

The central's ports record every call (the kit's record with the port that
took it; each also as a JSON line to the file $CENTRAL_LOG when it is set), keep the callbacks registered by "init" and answer "ping" with a
"PONG" event to the callback registered on that port. The control port
(127.0.0.1) drives it:
  takecalls()                   the recorded calls, emptied
  registered()                  {port: [callback, id]}
  send(port, events, multi)     events [[address, key, value], ...] to the
                                callback of the port, one call each or as one
                                "system.multicall"; the number of events
                                delivered, -1 when the port has no callback
  reboot(seconds)               forget every callback and refuse every call
                                (connections closed unanswered) for a while
  hang(port, on)                accept calls on the port and never answer
  page(on)                      answer every call with an HTML page, as a
                                central that is still booting
  devices(kind)                 what "listDevices" answers: "fixture" (two
                                devices), "big" (a list of about 300000
                                characters), "fault", "import" (the import's
                                devices, see IMPORT_NAMES), "bench" (1000
                                devices of 8 channels, about 6 MB of text)
                                "growing" (each answer longer than the
                                one before) or "padded:N" (the import's
                                devices, the first padded with N bytes)
  fault(method, on)             answer the method with an XML-RPC fault
  paramset(method, address, key, value)
                                what "getParamset" / "getParamsetDescription"
                                answer for [address, key]; a fault for
                                pairs not set
  names(text)                   what the script interface answers
  script(mode)                  "ok", "refuse" (connections closed
                                unanswered) or "auth:<user>:<password>"
                                (401 without that HTTP Basic log-on)
  scripts()                     the bodies received, each [body,
                                authorization header], emptied
  bench_name_list()             the names of the "bench" devices as the
                                script's answer; its length
  usage(answer)                 what "reportValueUsage" answers: "true"
                                (the default), "false" or "fault"
  on_call(method, port, events) after each call of the method the events
                                [[address, key, value], ...] go to the
                                callback of the port, one a second (a
                                script; an empty list removes it)

The script interface listens on port 8181 of the same address: POST
"/Test.exe" with a script in the body.

The service port 3456 answers "readserialno" with ["<address>-SN"].
"""
import os
import random
import sys
import threading
import time
import xmlrpc.client

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../testsupport/python"))
import orvstandin  # noqa: E402

CENTRAL_PORTS = (2000, 2001, 2010)
SERVICE_PORT = 3456
SCRIPT_PORT = 8181

lock = threading.Lock()
recorder = orvstandin.Recorder(os.environ.get("CENTRAL_LOG"))
callbacks = {}
refuse_until = 0.0
hanging = set()
html_page = False
device_kind = "fixture"
faulting = set()
stopping = threading.Event()
paramsets = {}
name_text = ""
script_mode = "ok"
script_bodies = []
growing = [0]
usage_answer = "true"
event_scripts = {}


def channel(address, parent, parent_type, index, direction):
    return {"ADDRESS": address, "AES_ACTIVE": 0, "DIRECTION": direction, "FLAGS": 1, "INDEX": index,
            "LINK_SOURCE_ROLES": "", "LINK_TARGET_ROLES": "SWITCH", "PARAMSETS": ["LINK", "MASTER", "VALUES"],
            "PARENT": parent, "PARENT_TYPE": parent_type, "TYPE": "SWITCH" if index else "MAINTENANCE",
            "VERSION": 1}


def device(address, type_, channels, direction=2):
    children = [f"{address}:{i}" for i in range(channels + 1)]
    records = [{"ADDRESS": address, "CHILDREN": children, "FIRMWARE": "1.4", "FLAGS": 1, "INTERFACE": "KEQ0970393",
                "PARAMSETS": ["MASTER"], "PARENT": "", "RF_ADDRESS": 1234567, "ROAMING": 0, "RX_MODE": 1,
                "TYPE": type_, "UPDATABLE": 1, "VERSION": 10}]
    records += [channel(c, address, type_, i, direction if i else 0) for i, c in enumerate(children)]
    return records


# The import's devices: a switch, the central's virtual keys, its HmIP
# receiver, an energy meter, a display, a type known only by its device-type
# file, an unknown type, a switch known by a shorter type name and one whose
# address begins with a digit.
def import_devices():
    out = device("KEQ0000001", "HM-LC-Sw1-FM", 1)
    out += device("BidCoS-RF", "HM-RCV-50", 2)
    out += device("001F58A9A12345", "HmIP-RCV-50", 1)
    out += device("MEQ0000003", "HM-ES-TX-WM", 1, 1)
    out += device("LEQ0000004", "HM-PB-4Dis-WM", 16, 1)
    out += device("3014F711A0001", "HmIP-SWDO-I", 1, 1)
    out += device("XEQ0000009", "HM-Unbekannt-X", 2)
    out += device("KEQ0000005", "HM-LC-Sw1-FM-2", 1)
    out += device("1EQ0000006", "HM-LC-Sw2-FM", 2)
    return out


def bench_devices():
    out = []
    for i in range(1000):
        out += device("BEQ%07d" % i, "HM-MOD-Re-8", 7)
    return out


def bench_names():
    lines = []
    for i in range(1000):
        a = "BEQ%07d" % i
        lines.append(f";@{a}=Modul {i};")
        lines += [f";&{a}:{c}=Kanal {i} {c};" for c in range(8)]
    return "\n".join(lines) + "\n"


def proxy(url):
    return xmlrpc.client.ServerProxy(url.replace("xmlrpc://", "http://", 1) + "/RPC2", allow_none=False)


class Handler(orvstandin.QuietHandler):
    def do_POST(self):
        port = self.server.server_address[1]
        if port in hanging:
            stopping.wait(600)
            return
        if html_page:
            body = b"<html><body>Bitte warten, die Zentrale startet.</body></html>"
            length = int(self.headers.get("content-length", "0"))
            self.rfile.read(length)
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_POST()


class Server(orvstandin.ThreadingServer):
    allow_reuse_address = True

    def verify_request(self, request, client_address):
        return time.monotonic() >= refuse_until


def central_methods(server, port):
    def init(*params):
        url = params[0] if params else ""
        ident = params[1] if len(params) > 1 else ""
        with lock:
            if ident:
                callbacks[port] = [url, ident]
            elif port in callbacks and callbacks[port][0] == url:
                del callbacks[port]
        return ""

    def ping(*params):
        with lock:
            target = callbacks.get(port)
        if target:
            caller = params[0] if params else ""
            threading.Thread(target=deliver, args=(target, [["CENTRAL", "PONG", caller]], False), daemon=True).start()
        return True

    def list_devices(*params):
        if device_kind == "import":
            return import_devices()
        if device_kind == "bench":
            return bench_devices()
        if device_kind.startswith("padded:"):
            records = import_devices()
            records[0] = dict(records[0], PADDING="x" * int(device_kind[7:]))
            return records
        if device_kind == "growing":
            with lock:
                growing[0] += 1
                n = growing[0]
            return [{"ADDRESS": "GROW%06d" % i, "TYPE": "HM-LC-Sw1-FM", "PADDING": "x" * 60} for i in range(9000 * n)]
        if device_kind == "big":
            return [{"ADDRESS": "BIG%06d" % i, "TYPE": "HM-LC-Sw1-FM", "PADDING": "x" * 60} for i in range(3000)]
        return [
            {"ADDRESS": "KEQ0000001", "TYPE": "HM-LC-Sw1-FM", "VERSION": 1},
            {"ADDRESS": "KEQ0000001:1", "TYPE": "SWITCH", "PARENT": "KEQ0000001"},
        ]

    server.register_function(faultable("init", recorder.method("init", answer=init, port=port), port), "init")
    server.register_function(recorder.method("ping", answer=ping, port=port), "ping")
    server.register_function(
        faultable("listDevices", recorder.method("listDevices", answer=list_devices, port=port), port), "listDevices")
    for method in ("getParamset", "getParamsetDescription"):
        server.register_function(recorder.method(method, answer=paramset_answer(method), port=port), method)
    for name in ("setValue", "getValue", "putParamset"):
        server.register_function(recorder.method(name, result=True, port=port), name)
    server.register_function(
        scripted("reportValueUsage", recorder.method("reportValueUsage", answer=report_value_usage, port=port)),
        "reportValueUsage")
    server.register_multicall_functions()


def report_value_usage(*params):
    if usage_answer == "fault":
        raise xmlrpc.client.Fault(-1, "reportValueUsage gestoert")
    return usage_answer == "true"


def scripted(name, method):
    """The method; afterwards the events scripted for it go out."""

    def call(*params):
        try:
            return method(*params)
        finally:
            with lock:
                script = event_scripts.get(name)
                target = callbacks.get(script[0]) if script else None
            if target:
                threading.Thread(target=deliver_later, args=(target, script[1]), daemon=True).start()

    return call


def deliver_later(target, events):
    for e in events:
        time.sleep(1.0)
        deliver(target, [e], False)


def paramset_answer(method):
    def answer(*params):
        key = (method, str(params[0]) if params else "", str(params[1]) if len(params) > 1 else "")
        with lock:
            if key not in paramsets:
                raise xmlrpc.client.Fault(-3, "unknown parameter set")
            return paramsets[key]

    return answer


class ScriptHandler(orvstandin.QuietHandler):
    """The central's script interface: records the body, answers the names."""

    def do_POST(self):
        length = int(self.headers.get("content-length", "0"))
        body = self.rfile.read(length)
        auth = self.headers.get("authorization", "")
        with lock:
            script_bodies.append([xmlrpc.client.Binary(body), auth])
            mode = script_mode
            text = name_text
        if self.path != "/Test.exe":
            self.send_error(404)
            return
        if mode.startswith("auth:"):
            import base64
            expected = "Basic " + base64.b64encode(mode[5:].encode("utf-8")).decode("ascii")
            if auth != expected:
                self.send_error(401)
                return
        reply = text.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)


class ScriptServer(orvstandin.ThreadingServer):
    allow_reuse_address = True

    def verify_request(self, request, client_address):
        return script_mode != "refuse"


def faultable(name, method, port):
    """The method, or a fault while fault(name, True) is set."""

    def call(*params):
        if name in faulting or (name == "listDevices" and device_kind == "fault"):
            recorder.record(name, params, port)
            raise xmlrpc.client.Fault(-1, name + " gestoert")
        return method(*params)

    return call


def service_methods(server, port):
    for name in ("rcvccudata", "setcentstate", "setinterface"):
        server.register_function(recorder.method(name, result=1, port=port), name)
    address = server.server_address[0]
    server.register_function(
        faultable("readserialno", recorder.method("readserialno", answer=lambda *p: [address + "-SN"], port=port),
                  port),
        "readserialno")


def deliver(target, events, multi):
    url, ident = target
    try:
        p = proxy(url)
        if multi:
            batch = [{"methodName": "event", "params": [ident] + list(e)} for e in events]
            p.system.multicall(batch)
        else:
            for e in events:
                p.event(ident, *e)
        return len(events)
    except (OSError, xmlrpc.client.Error) as error:
        print(f"delivery failed: {error}", file=sys.stderr, flush=True)
        return 0


def control_methods(server):
    def registered():
        with lock:
            return {str(k): v for k, v in callbacks.items()}

    def send(port, events, multi=False):
        with lock:
            target = callbacks.get(int(port))
        if not target:
            return -1
        return deliver(target, events, multi)

    def reboot(seconds):
        global refuse_until
        with lock:
            callbacks.clear()
        refuse_until = time.monotonic() + float(seconds)
        return True

    def hang(port, on):
        (hanging.add if on else hanging.discard)(int(port))
        return True

    def page(on):
        global html_page
        html_page = bool(on)
        return True

    def devices(kind):
        global device_kind
        device_kind = str(kind)
        return True

    def fault(method, on):
        (faulting.add if on else faulting.discard)(str(method))
        return True

    def paramset(method, address, key, value):
        with lock:
            paramsets[(str(method), str(address), str(key))] = value
        return True

    def names(text):
        global name_text
        name_text = str(text)
        return True

    def script(mode):
        global script_mode
        script_mode = str(mode)
        return True

    def scripts():
        with lock:
            taken = list(script_bodies)
            script_bodies.clear()
        return taken

    def bench_name_list():
        global name_text
        name_text = bench_names()
        return len(name_text)

    def usage(answer):
        global usage_answer
        usage_answer = str(answer)
        return True

    def on_call(method, port, events):
        with lock:
            if events:
                event_scripts[str(method)] = (int(port), [list(e) for e in events])
            else:
                event_scripts.pop(str(method), None)
        return True

    recorder.register(server)
    for f in (registered, send, reboot, hang, page, devices, fault, paramset, names, script, scripts,
              bench_name_list, usage, on_call):
        server.register_function(f)


def open_central():
    for _ in range(50):
        address = f"127.{random.randint(1, 254)}.{random.randint(0, 255)}.{random.randint(1, 254)}"
        servers = []
        try:
            for port in CENTRAL_PORTS + (SERVICE_PORT,):
                servers.append(orvstandin.make_server(address, port, Handler, allow_none=False, kind=Server))
            servers.append(orvstandin.make_server(address, SCRIPT_PORT, ScriptHandler, allow_none=False,
                                                  kind=ScriptServer))
        except OSError:
            for s in servers:
                s.server_close()
            continue
        return address, servers
    raise SystemExit("no free loopback address")


def main():
    seconds = orvstandin.seconds_argument(1, 300.0)
    address, servers = open_central()
    for s in servers:
        port = s.server_address[1]
        if port != SCRIPT_PORT:
            (service_methods if port == SERVICE_PORT else central_methods)(s, port)
        threading.Thread(target=s.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
    control = orvstandin.make_server(allow_none=False)
    control_methods(control)
    orvstandin.announce(control, address)
    timer = threading.Timer(seconds, control.shutdown)
    timer.daemon = True
    timer.start()
    control.serve_forever(poll_interval=0.05)
    stopping.set()


if __name__ == "__main__":
    main()
