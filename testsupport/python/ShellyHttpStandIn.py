"""A Shelly device's HTTP side for the tests: serves 127.0.0.1 on a port
the system picks, prints "PORT n" first, and appends each request as one
line "METHOD PATH" to the log file. A relay request ("/relay/<n>?turn=on")
is answered as a Shelly answers it, with the relay's state.

Usage: ShellyHttpStandIn.py LOGFILE [SECONDS]
"""
import json
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

log_path = sys.argv[1]
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 600
lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        with lock, open(log_path, "a") as log:
            log.write("GET %s\n" % self.path)
        query = parse_qs(urlsplit(self.path).query)
        body = json.dumps({"ison": query.get("turn", ["off"])[0] == "on", "has_timer": False}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
threading.Timer(seconds, server.shutdown).start()
server.serve_forever()
