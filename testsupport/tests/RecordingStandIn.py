"""A stand-in on the kit: records "note" and answers "add"."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../python"))
import orvstandin  # noqa: E402

recorder = orvstandin.Recorder()
server = orvstandin.make_server()
server.register_function(recorder.method("note", result=1), "note")
server.register_function(recorder.method("add", answer=lambda a, b: a + b), "add")
orvstandin.serve(server, orvstandin.seconds_argument(1), recorder)
