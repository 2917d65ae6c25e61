#!/usr/bin/python3
# A scripted HTTP(S) peer for the GET client's tests. Listens on 127.0.0.1,
# prints "PORT n", takes one connection, prints "REQUEST <hex>" with the
# bytes up to the end of the request header, then answers by mode:
#   length   Content-Length answer in small pieces, connection kept open
#   chunked  chunked answer in small pieces, connection kept open
#   close    no length, the body, then the connection is closed
#   raw      no TLS whatever the options: prints "RAW <hex>" of what came
# The answer body is the file given with --body. With --cert/--key the
# connection is TLS; a failed handshake prints "TLSFAIL".
import argparse
import socket
import ssl
import sys
import time

parser = argparse.ArgumentParser()
parser.add_argument("--mode", default="length")
parser.add_argument("--body")
parser.add_argument("--cert")
parser.add_argument("--key")
args = parser.parse_args()

listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(4)
print("PORT", listener.getsockname()[1], flush=True)
# Bounds against a client that never comes or stalls, wide enough for a
# loaded machine (three peers and their clients start at once in a test).
listener.settimeout(60)
conn, _ = listener.accept()
conn.settimeout(30)

if args.mode == "raw":
    data = b""
    try:
        while True:
            part = conn.recv(65536)
            if not part:
                break
            data += part
            if len(data) > 4 and args.cert is None:
                time.sleep(0.5)
                conn.close()
                break
    except (socket.timeout, OSError):
        pass
    print("RAW", data.hex(), flush=True)
    sys.exit(0)

if args.cert:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    try:
        conn = context.wrap_socket(conn, server_side=True)
    except (ssl.SSLError, OSError) as error:
        print("TLSFAIL", error, flush=True)
        sys.exit(0)

request = b""
try:
    while b"\r\n\r\n" not in request:
        part = conn.recv(4096)
        if not part:
            break
        request += part
except (socket.timeout, ssl.SSLError, OSError):
    pass
print("REQUEST", request.hex(), flush=True)
if not request:
    sys.exit(0)

body = open(args.body, "rb").read() if args.body else b""
def pieces(data, size=7000):
    for i in range(0, len(data), size):
        yield data[i:i + size]

if args.mode == "length":
    conn.sendall(b"HTTP/1.1 2")  # a first read of a few bytes only
    time.sleep(0.05)
    conn.sendall(b"00 OK\r\nContent-Type: text/plain\r\nContent-Length: %d\r\n\r\n" % len(body))
    for piece in pieces(body):
        time.sleep(0.01)
        conn.sendall(piece)
    time.sleep(8)  # keeps the connection open: the client must not wait for it
elif args.mode == "chunked":
    conn.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
    for piece in pieces(body):
        time.sleep(0.01)
        conn.sendall(b"%x;ext=1\r\n" % len(piece) + piece + b"\r\n")
    conn.sendall(b"0\r\nX-Trailer: 1\r\n\r\n")
    time.sleep(8)
else:
    conn.sendall(b"HTTP/1.0 200 OK\r\n\r\n")
    for piece in pieces(body):
        time.sleep(0.01)
        conn.sendall(piece)
    if args.cert:
        try:
            conn.unwrap()
        except (ssl.SSLError, OSError):
            pass
conn.close()
