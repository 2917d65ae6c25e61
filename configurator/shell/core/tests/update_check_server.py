#!/usr/bin/python3
"""Stand-in update server of the update check's tests.

update_check_server.py LOG STATUS BODY: answers every GET on 127.0.0.1 (a
free port, printed as the first line) with STATUS and BODY, and writes each
request line to LOG.
"""
import http.server
import sys

log, status, body = sys.argv[1], int(sys.argv[2]), sys.argv[3].encode("latin-1")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(log, "a") as f:
            f.write(self.requestline + "\n")
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
