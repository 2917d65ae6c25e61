"""A fake engine, central or gateway for the library's exports.

Usage: FakePeer.py [SECONDS]. Serves on the kit's terms (orvstandin):
every call is recorded, "takecalls" hands the records over. "fake.answer"
(method, value) sets the answer of a method, "fake.fault" (method, code,
text) makes it answer a fault. Unscripted methods answer the int 0.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../testsupport/python"))
import orvstandin  # noqa: E402
from xmlrpc.client import Fault  # noqa: E402


class Peer:
    def __init__(self, recorder):
        self.recorder = recorder
        self.answers = {}

    def _dispatch(self, method, params):
        if method == "fake.answer":
            self.answers[params[0]] = ("value", params[1])
            return 1
        if method == "fake.fault":
            self.answers[params[0]] = ("fault", params[1], params[2])
            return 1
        self.recorder.record(method, params)
        answer = self.answers.get(method, ("value", 0))
        if answer[0] == "fault":
            raise Fault(answer[1], answer[2])
        return answer[1]


if __name__ == "__main__":
    recorder = orvstandin.Recorder()
    server = orvstandin.make_server()
    server.register_instance(Peer(recorder))
    orvstandin.serve(server, orvstandin.seconds_argument(1, 300.0), recorder)
