#!/usr/bin/python3
"""The HTTP that real clients send, against an XML-RPC server at
127.0.0.1:PORT: curl with a chunked body, with "Expect: 100-continue", a
GET and a HEAD; raw sockets with a POST without a length, with requests
sent ahead in one write, and with header fields as clients may write them
(no blank after the colon, a field name inside another value) or as no
client may (two lengths, a length and chunked, a length of 0 or -1).

Usage: HttpVariants.py PORT. The call is system.listMethods; an answer is
any methodResponse (a fault too). Prints one line per case; exits 0 when
all hold."""
import socket
import subprocess
import sys
import time

PORT = int(sys.argv[1])
URL = "http://127.0.0.1:%d/RPC2" % PORT
CALL = (b"<?xml version=\"1.0\"?><methodCall><methodName>system.listMethods</methodName>"
        b"<params></params></methodCall>")
failed = []


def check(name, ok, detail=""):
    print(("ok " if ok else "FAIL ") + name + ("" if ok else ": " + detail), flush=True)
    if not ok:
        failed.append(name)


def curl(*args, data=None):
    started = time.monotonic()
    run = subprocess.run(["curl", "-s", "--max-time", "10", *args, URL], input=data, capture_output=True)
    return run, time.monotonic() - started


def answers(data):
    """The bodies of the answers in data, in order."""
    out = []
    while data:
        head, sep, rest = data.partition(b"\r\n\r\n")
        if not sep:
            break
        length = 0
        for line in head.split(b"\r\n"):
            if line.lower().startswith(b"content-length:"):
                length = int(line.split(b":", 1)[1])
        out.append((head.split(b"\r\n")[0], rest[:length]))
        data = rest[length:]
    return out


def read_until_closed(s):
    data = b""
    s.settimeout(5)
    try:
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            data += chunk
    except (socket.timeout, ConnectionResetError):
        pass
    return data


# A chunked body, as curl sends a body of unknown length.
run, _ = curl("-H", "Transfer-Encoding: chunked", "-H", "Content-Type: text/xml", "--data-binary", "@-",
              data=CALL)
check("chunked body", b"</methodResponse>" in run.stdout, repr(run.stdout[:200]))

# "Expect: 100-continue": answered at once, not after curl's own wait.
run, took = curl("-v", "--expect100-timeout", "8", "-H", "Expect: 100-continue", "-H",
                 "Content-Type: text/xml", "--data-binary", "@-", data=CALL)
check("100 Continue", b"< HTTP/1.1 100 Continue" in run.stderr and b"</methodResponse>" in run.stdout
      and took < 4, "%.1f s, %r" % (took, run.stderr[-300:]))

# GET and HEAD: refused at once.
run, took = curl("-o", "/dev/null", "-w", "%{http_code}")
check("GET", run.stdout == b"405" and took < 4, "%r after %.1f s" % (run.stdout, took))
run, took = curl("-I")
check("HEAD", run.stdout.startswith(b"HTTP/1.1 405 ") and took < 4, "%r after %.1f s" % (run.stdout, took))

# A POST without a length: 411 and closed.
s = socket.create_connection(("127.0.0.1", PORT), timeout=10)
s.sendall(b"POST /RPC2 HTTP/1.1\r\nHost: x\r\n\r\n")
data = read_until_closed(s)
check("POST without a length", data.startswith(b"HTTP/1.1 411 ") and b"Connection: close" in data, repr(data))
s.close()

# Requests sent ahead in one write, a chunked one among them: every one
# answered, in order.
plain = b"POST /RPC2 HTTP/1.1\r\nContent-length: %d\r\n\r\n%s" % (len(CALL), CALL)
chunked = (b"POST /RPC2 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n%x\r\n%s\r\n0\r\n\r\n" % (len(CALL), CALL))
last = b"POST /RPC2 HTTP/1.1\r\nConnection: close\r\nContent-length: %d\r\n\r\n%s" % (len(CALL), CALL)
s = socket.create_connection(("127.0.0.1", PORT), timeout=10)
s.sendall(plain + chunked + plain + last)
got = answers(read_until_closed(s))
check("pipelined", len(got) == 4 and all(b"200 OK" in line and b"</methodResponse>" in body for line, body in got),
      repr(got)[:300])
s.close()

# Header fields as clients may write them: each call answered whole, once,
# as the plain call is, on a connection that stays open.
head = b"POST /RPC2 HTTP/1.1\r\n"
s = socket.create_connection(("127.0.0.1", PORT), timeout=10)
s.sendall(last)
reference = answers(read_until_closed(s))[0][1]
s.close()
for name, fields in [
        ("no blank after the colon", b"Content-Length:%d" % len(CALL)),
        ("a length inside another value", b"Content-length: %d\r\nUser-Agent: probe/Content-length: 9" % len(CALL)),
        ("chunked inside another value", b"X-Note: see Transfer-Encoding: chunked\r\ncontent-length: %d" % len(CALL)),
]:
    s = socket.create_connection(("127.0.0.1", PORT), timeout=10)
    s.sendall(head + fields + b"\r\n\r\n" + CALL + plain)
    s.settimeout(3)
    data = b""
    try:
        while data.count(b"</methodResponse>") < 2:
            chunk = s.recv(65536)
            if not chunk:
                break
            data += chunk
    except socket.timeout:
        pass
    got = answers(data)
    check(name, len(got) == 2 and all(b"200 OK" in line and body == reference for line, body in got),
          repr(data)[:300])
    s.close()

# Framing that no client may send: 400, "Connection: close", closed.
for name, fields in [
        ("two lengths", b"Content-length: %d\r\nContent-length: 9" % len(CALL)),
        ("a length and chunked", b"Content-length: %d\r\nTransfer-Encoding: chunked" % len(CALL)),
        ("length 0", b"Content-length: 0"),
        ("length -1", b"Content-length: -1"),
]:
    s = socket.create_connection(("127.0.0.1", PORT), timeout=10)
    s.sendall(head + fields + b"\r\n\r\n" + CALL)
    data = read_until_closed(s)
    check(name, data.startswith(b"HTTP/1.1 400 ") and b"Connection: close" in data, repr(data))
    s.close()

sys.exit(1 if failed else 0)
