"""A scripted engine for the visualisation client's tests.

Usage: FakeEngine.py [SECONDS]. Serves "comtaskrunner" and "setobjvalidx"
on the kit's terms (orvstandin): every call is recorded with its types,
"takecalls" hands the records over.

Scripting:
  fake.answer(code, [answers...])   answers of comtaskrunner code, one per
                                    call; the last one stays
  fake.setobj([results...])         results of setobjvalidx, the same way
  fake.silence(code, seconds)       the code (0: setobjvalidx) answers
                                    only after that many seconds
  fake.push(port, [[index, text]...]) calls "setvisuval" on the client's
                                    callback server at 127.0.0.1:port, one
                                    call a record; answers their results
Defaults: 1001 "0;3;Ansichten;17.12.2026 / 06:00:00;0", 1000 two views,
1002 "1", 1003 "1", 1010 and 1020 "", 1300 1, setobjvalidx 1.
"""
import os
import sys
import threading
import time
import xmlrpc.client

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../testsupport/python"))
import orvstandin  # noqa: E402

DEFAULTS = {
    1000: "(2);[Wohnzimmer;0;0;800;600;wz.bmp;16777215];[Keller;5;6;640;480;;12632256];",
    1001: "0;3;Ansichten;17.12.2026 / 06:00:00;0",
    1002: "1",
    1003: "1",
    1010: "",
    1020: "",
    1300: 1,
}


class Engine:
    def __init__(self, recorder):
        self.recorder = recorder
        self.lock = threading.Lock()
        self.answers = {}
        self.setobj = []
        self.silent = {}

    def _next(self, queue, default):
        with self.lock:
            if not queue:
                return default
            return queue.pop(0) if len(queue) > 1 else queue[0]

    def _dispatch(self, method, params):
        if method == "fake.answer":
            with self.lock:
                self.answers[int(params[0])] = list(params[1])
            return 1
        if method == "fake.setobj":
            with self.lock:
                self.setobj = list(params[0])
            return 1
        if method == "fake.silence":
            with self.lock:
                self.silent[int(params[0])] = float(params[1])
            return 1
        if method == "fake.push":
            client = xmlrpc.client.ServerProxy("http://127.0.0.1:%d/RPC2" % int(params[0]))
            return [client.setvisuval(int(index), text) for index, text in params[1]]
        self.recorder.record(method, params)
        if method == "comtaskrunner":
            code = int(params[0])
            self._wait(code)
            return self._next(self.answers.setdefault(code, []), DEFAULTS.get(code, ""))
        if method == "setobjvalidx":
            self._wait(0)
            return self._next(self.setobj, 1)
        raise Exception("unknown method " + method)

    def _wait(self, code):
        with self.lock:
            seconds = self.silent.get(code, 0)
        if seconds:
            time.sleep(seconds)


if __name__ == "__main__":
    recorder = orvstandin.Recorder()
    server = orvstandin.make_server(kind=orvstandin.ThreadingServer)
    server.register_instance(Engine(recorder))
    orvstandin.serve(server, orvstandin.seconds_argument(1, 300.0), recorder)
