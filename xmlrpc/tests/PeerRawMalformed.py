"""Malformed requests on raw sockets against our test server.

Usage: PeerRawMalformed.py PORT. Each case must be closed by the server,
without an answer or after the HTTP status it names, and the server must go on answering a kept connection
and new ones. Prints one line per case; exits 0 when all hold.
"""
import socket
import sys

PORT = int(sys.argv[1])
CALL = (b"<?xml version=\"1.0\"?><methodCall><methodName>echo</methodName>"
        b"<params><param><value>ping</value></param></params></methodCall>")
GOOD = b"POST /RPC2 HTTP/1.1\r\nContent-length: %d\r\n\r\n%s" % (len(CALL), CALL)


def connect():
    s = socket.create_connection(("127.0.0.1", PORT), timeout=10)
    return s


def read_answer(s):
    data = b""
    while b"</methodResponse>" not in data:
        chunk = s.recv(65536)
        if not chunk:
            break
        data += chunk
    return data


def closed_after_answer(s, answer):
    """Closed by the server after the answer's first line (b"": none)."""
    data = b""
    try:
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            data += chunk
    except socket.timeout:
        return False
    except ConnectionResetError:
        pass
    return data.startswith(answer) if answer else data == b""


def fail(text):
    print("FAIL " + text)
    sys.exit(1)


def main():
    bystander = connect()
    bystander.sendall(GOOD)
    if b"<value>ping</value>" not in read_answer(bystander):
        fail("first call")

    cases = [
        ("no Content-length", b"POST /RPC2 HTTP/1.1\r\nHost: x\r\n\r\n" + CALL, False,
         b"HTTP/1.1 411 Length Required\r\n"),
        ("negative length", b"POST /RPC2 HTTP/1.1\r\nContent-length: -5\r\n\r\n" + CALL, False,
         b"HTTP/1.1 400 Bad Request\r\n"),
        ("header without end", b"POST /RPC2 HTTP/1.1\r\nContent-length: 10\r\n", True, b""),
        ("body larger than the bound", b"POST /RPC2 HTTP/1.1\r\nContent-length: 20000000\r\n\r\n<methodCall>", False, b""),
        ("closed mid-body", b"POST /RPC2 HTTP/1.1\r\nContent-length: 500\r\n\r\n<methodCall>", True, b""),
    ]
    for name, data, close_after, answer in cases:
        s = connect()
        s.sendall(data)
        if close_after:
            s.shutdown(socket.SHUT_WR)
        if not closed_after_answer(s, answer):
            fail(name + ": not closed, or not answered as " + repr(answer))
        s.close()
        bystander.sendall(GOOD)
        if b"<value>ping</value>" not in read_answer(bystander):
            fail(name + ": kept connection no longer served")
        fresh = connect()
        fresh.sendall(GOOD)
        if b"<value>ping</value>" not in read_answer(fresh):
            fail(name + ": new connection not served")
        fresh.close()
        print("ok " + name)
    print("ALL OK")


if __name__ == "__main__":
    main()
