#!/usr/bin/python3
# Peers of the engine's network jobs. Listens on 127.0.0.1 and prints
# "PORT n"; for every request "REQUEST <hex>" with the bytes of the request
# line and header (and body).
#   --mode web      http.server: answers every GET with the body given
#                   (--body text, or --size n bytes of "x"); with --cert
#                   and --key over TLS
#   --mode script   the central's script interface: answers a POST with
#                   "<xml><VARVAL>" --value "</VARVAL></xml>"
#   --mode silent   accepts and never answers
import argparse
import http.server
import socket
import ssl
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("--mode", default="web")
parser.add_argument("--body", default="")
parser.add_argument("--size", type=int, default=0)
parser.add_argument("--value", default="")
parser.add_argument("--cert")
parser.add_argument("--key")
args = parser.parse_args()

body = (b"x" * args.size) if args.size else args.body.encode("latin-1")


class Recording:
    """The request's lines as they came, for the REQUEST line."""

    def __init__(self, stream):
        self.stream = stream
        self.seen = b""

    def readline(self, *a):
        line = self.stream.readline(*a)
        self.seen += line
        return line

    def __getattr__(self, name):
        return getattr(self.stream, name)


class Web(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def setup(self):
        super().setup()
        self.rfile = Recording(self.rfile)

    def do_GET(self):
        print("REQUEST", self.rfile.seen.hex(), flush=True)
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *a):
        pass


def script():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("PORT", listener.getsockname()[1], flush=True)
    while True:
        conn, _ = listener.accept()
        conn.settimeout(5)
        data = b""
        try:
            while b"\r\n\r\n" not in data:
                part = conn.recv(65536)
                if not part:
                    break
                data += part
            head, _, rest = data.partition(b"\r\n\r\n")
            length = 0
            for line in head.split(b"\r\n"):
                if line.lower().startswith(b"content-length:"):
                    length = int(line.split(b":")[1])
            # The script ends with CR LF beyond the length the header names.
            while length and len(rest) < length + 2:
                part = conn.recv(65536)
                if not part:
                    break
                rest += part
            print("REQUEST", (head + b"\r\n\r\n" + rest).hex(), flush=True)
            if args.mode == "silent":
                time.sleep(30)
            answer = b"<xml><VARVAL>" + args.value.encode("latin-1") + b"</VARVAL></xml>"
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                         str(len(answer)).encode() + b"\r\n\r\n" + answer)
        except OSError:
            pass
        conn.close()


if args.mode in ("script", "silent"):
    script()
else:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Web)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    threading.Timer(60, server.shutdown).start()
    server.serve_forever()
