#!/usr/bin/python3
"""Stand-in update server for the updaters' tests.

update_server.py ROOT LOG: serves the files below ROOT on 127.0.0.1 (a free
port, printed as the first line), answers GET and HEAD, ignores the query,
and logs "METHOD path?query|user agent|accept" per request to LOG. A file
with a sibling "<name>.short" is announced in full but sent only in half.
"""
import http.server
import os
import sys
import urllib.parse

root, log = sys.argv[1], sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def answer(self, body_wanted):
        with open(log, "a") as f:
            f.write("%s %s|%s|%s\n" % (self.command, self.path, self.headers.get("User-Agent", ""),
                                       self.headers.get("Accept", "")))
        path = urllib.parse.urlsplit(self.path).path
        local = os.path.join(root, path.lstrip("/"))
        if not os.path.isfile(local):
            self.send_error(404)
            return
        data = open(local, "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body_wanted:
            if os.path.exists(local + ".short"):
                data = data[: len(data) // 2]
            self.wfile.write(data)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
