"""A stand-in Philips Hue bridge (TCP port 80) or Osram Lightify gateway
(TCP port 4000) for the hardware window's tests.

Usage: LightGatewayStandIn.py hue|lightify REPLYFILE [SECONDS]. Listens on a
loopback address of its own (127.x.y.z) on the gateway's fixed port and
prints "PORT <port> <address>". Every connection's received bytes are
appended, hex-encoded, as one line to REPLYFILE + ".log" once the peer has
sent its request. The reply is the bytes of REPLYFILE as it is when the
request arrives (read anew for every connection); an empty or missing file
means no reply: the connection stays open and silent until the peer
closes it.
"""
import os
import random
import socket
import sys
import threading
import time

PORTS = {"hue": 80, "lightify": 4000}


def handle(conn, reply_file, kind):
    conn.settimeout(5.0)
    received = b""
    try:
        while True:
            chunk = conn.recv(65536)
            if not chunk:
                break
            received += chunk
            done = (kind == "lightify" and len(received) >= 9) or (kind == "hue" and b"\r\n\r\n" in received and (
                received.startswith(b"GET") or received.endswith(b"}\r\n")))
            if done:
                break
    except OSError:
        pass
    with open(reply_file + ".log", "a") as log:
        log.write(received.hex() + "\n")
    try:
        with open(reply_file, "rb") as f:
            reply = f.read()
    except OSError:
        reply = b""
    try:
        if reply:
            conn.sendall(reply)
            time.sleep(0.2)
        else:
            conn.settimeout(10.0)
            while conn.recv(1024):
                pass
    except OSError:
        pass
    conn.close()


def main():
    kind, reply_file = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 120.0
    server = None
    for _ in range(50):
        address = f"127.{random.randint(1, 254)}.{random.randint(0, 255)}.{random.randint(1, 254)}"
        server = socket.socket()
        server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            server.bind((address, PORTS[kind]))
            break
        except OSError:
            server.close()
            server = None
    if server is None:
        raise SystemExit("no free loopback address")
    server.listen(8)
    print("PORT %d %s" % (PORTS[kind], address), flush=True)
    threading.Timer(seconds, lambda: os._exit(0)).start()
    while True:
        conn, _ = server.accept()
        threading.Thread(target=handle, args=(conn, reply_file, kind), daemon=True).start()


if __name__ == "__main__":
    main()
