#!/usr/bin/python3
# A scripted SMTP peer for the mail client's tests. Listens on 127.0.0.1,
# prints "PORT n", serves --connections connections one after another and
# prints what it receives: "C <line>" per command line, "DATA <hex>" for a
# mail ("DATA-SUMMARY bytes lines lines-of-72-A" for a big one), "CRAM ok|bad", "DIGEST <json>" for the log-ins it checks itself,
# "CLOSED" after each connection. Replies can be replaced per step:
#   --reply GREETING=554 no --reply MAIL=550 no ...
# Steps: GREETING EHLO STARTTLS AUTH AUTH2 AUTH3 MAIL RCPT DATA END QUIT.
# --ehlo gives the EHLO reply lines, joined by "|".
import argparse
import base64
import hashlib
import hmac
import json
import socket

parser = argparse.ArgumentParser()
parser.add_argument("--ehlo", default="250-peer.test|250-AUTH CRAM-MD5|250 8BITMIME")
parser.add_argument("--reply", action="append", default=[])
parser.add_argument("--user", default="user")
parser.add_argument("--password", default="secret")
parser.add_argument("--connections", type=int, default=1)
parser.add_argument("--challenge", default='realm="peer.test",nonce="OA6MG9tEQGm2hh",qop="auth",'
                                          'charset=utf-8,algorithm=md5-sess')
args = parser.parse_args()
replies = dict(r.split("=", 1) for r in args.reply)


def md5(data):
    return hashlib.md5(data).digest()


def hexmd5(data):
    return hashlib.md5(data).hexdigest()


class Quit(Exception):
    pass


class Conn:
    def __init__(self, sock):
        self.sock = sock
        self.buffer = b""

    def line(self):
        while b"\r\n" not in self.buffer:
            part = self.sock.recv(65536)
            if not part:
                raise EOFError
            self.buffer += part
        line, self.buffer = self.buffer.split(b"\r\n", 1)
        return line

    def auth_line(self):
        # A QUIT instead of an authentication answer ends the exchange.
        line = self.line()
        if line.upper() == b"QUIT":
            print("C QUIT", flush=True)
            raise Quit
        return line

    def send(self, text):
        self.sock.sendall(text.encode() + b"\r\n")

    def reply(self, step, default):
        self.send(replies.get(step, default))
        return step not in replies or replies[step].startswith(default[:3])


def digest_check(conn, answer):
    fields = {}
    for item in answer.split(","):
        key, _, value = item.partition("=")
        fields[key] = value.strip('"')
    realm = fields.get("realm", "")
    a1 = md5(f"{args.user}:{realm}:{args.password}".encode()) + \
        f":{fields['nonce']}:{fields['cnonce']}".encode()
    ha2 = hexmd5(f"AUTHENTICATE:{fields['digest-uri']}".encode())
    expected = hexmd5(f"{hexmd5(a1)}:{fields['nonce']}:{fields['nc']}:{fields['cnonce']}:"
                      f"{fields['qop']}:{ha2}".encode())
    fields["ok"] = expected == fields.get("response") and fields.get("username") == args.user
    print("DIGEST", json.dumps(fields), flush=True)
    return fields["ok"], expected


def serve(conn):
    try:
        commands(conn)
    except Quit:
        conn.reply("QUIT", "221 bye")


def commands(conn):
    conn.reply("GREETING", "220 peer.test ESMTP")
    while True:
        line = conn.line()
        text = line.decode("latin-1")
        print("C", text, flush=True)
        verb = text.split(" ")[0].upper()
        if verb == "EHLO":
            if "EHLO" in replies:
                conn.send(replies["EHLO"])
            else:
                conn.send("\r\n".join(args.ehlo.split("|")))
        elif verb == "STARTTLS":
            conn.reply("STARTTLS", "220 go ahead")
        elif verb == "AUTH":
            mechanism = text.split(" ")[1].upper()
            if "AUTH" in replies:
                conn.send(replies["AUTH"])
            elif mechanism == "CRAM-MD5":
                challenge = b"<1896.697170952@peer.test>"
                conn.send("334 " + base64.b64encode(challenge).decode())
                answer = base64.b64decode(conn.auth_line()).decode("latin-1")
                user, _, digest = answer.partition(" ")
                good = hmac.new(args.password.encode("latin-1"), challenge, hashlib.md5).hexdigest()
                ok = user == args.user and digest == good
                print("CRAM", "ok" if ok else "bad", flush=True)
                conn.send(replies.get("AUTH3", "235 ok" if ok else "535 bad"))
            elif mechanism == "DIGEST-MD5":
                conn.send("334 " + base64.b64encode(args.challenge.encode()).decode())
                answer = base64.b64decode(conn.auth_line()).decode("latin-1")
                ok, expected = digest_check(conn, answer)
                if not ok:
                    conn.send("535 bad")
                    continue
                conn.send(replies.get("AUTH2", "334 " + base64.b64encode(b"rspauth=x").decode()))
                print("C", conn.auth_line().decode("latin-1"), flush=True)
                conn.send(replies.get("AUTH3", "235 ok"))
            elif mechanism == "LOGIN":
                conn.send("334 VXNlcm5hbWU6")
                user = base64.b64decode(conn.auth_line()).decode("latin-1")
                conn.send(replies.get("AUTH2", "334 UGFzc3dvcmQ6"))
                if "AUTH2" in replies:
                    continue
                password = base64.b64decode(conn.auth_line()).decode("latin-1")
                ok = user == args.user and password == args.password
                conn.send(replies.get("AUTH3", "235 ok" if ok else "535 bad"))
            elif mechanism == "PLAIN":
                parts = base64.b64decode(text.split(" ")[2]).split(b"\0")
                ok = parts == [args.user.encode(), args.user.encode(), args.password.encode()]
                conn.send("235 ok" if ok else "535 bad")
            else:
                conn.send("504 unknown")
        elif verb == "MAIL":
            conn.reply("MAIL", "250 ok")
        elif verb == "RCPT":
            conn.reply("RCPT", "250 ok")
        elif verb == "DATA":
            if not conn.reply("DATA", "354 go"):
                continue
            lines = []
            while True:
                line = conn.line()
                if line == b".":
                    break
                lines.append(line)
            data = b"".join(l + b"\r\n" for l in lines)  # as sent, dots still stuffed
            if len(data) < 256 * 1024:
                print("DATA", data.hex(), flush=True)
            else:  # too much for a pipe that nobody reads while the client waits
                zero_lines = sum(1 for line in lines if line == b"A" * 72)
                print("DATA-SUMMARY", len(data), len(lines), zero_lines, flush=True)
            conn.reply("END", "250 queued")
        elif verb == "QUIT":
            conn.reply("QUIT", "221 bye")
            return
        else:
            conn.send("500 what")


listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(4)
listener.settimeout(15)
print("PORT", listener.getsockname()[1], flush=True)
for _ in range(args.connections):
    try:
        sock, _ = listener.accept()
    except socket.timeout:
        print("NOCONNECTION", flush=True)
        break
    sock.settimeout(15)
    try:
        serve(Conn(sock))
    except (EOFError, OSError):
        pass
    sock.close()
    print("CLOSED", flush=True)
