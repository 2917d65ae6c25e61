#!/usr/bin/python3
# A program stand-in placed under the name of the program it replaces: it
# appends its arguments (one line, joined by "|") to <name>.log beside
# itself. As Panorel it then registers under its title and appends each
# request on its socket to the log; it ends after 30 s or on "CLOSE".
import os
import socket
import sys

here = os.path.dirname(os.path.abspath(sys.argv[0]))
name = os.path.basename(sys.argv[0])
log = os.path.join(here, name + ".log")


def record(line):
    with open(log, "a", encoding="latin-1") as f:
        f.write(line + "\n")


record("|".join(sys.argv[1:]))
if name != "Panorel":
    sys.exit(0)

runtime = os.environ.get("XDG_RUNTIME_DIR") or "/tmp/orvantium-%d" % os.getuid()
folder = os.path.join(runtime, "orvantium")
os.makedirs(folder, mode=0o700, exist_ok=True)
path = os.path.join(folder, "standin-%d.sock" % os.getpid())
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(4)
server.settimeout(30)
entry = os.path.join(folder, "Panorel".encode().hex())
# The start time (field 22 of /proc/self/stat) tells this process from a
# later one that takes its pid.
with open("/proc/self/stat") as f:
    stat = f.read()
started = stat[stat.rindex(")") + 2:].split(" ")[19]
with open(entry + ".tmp", "w") as f:
    f.write("pid=%d\nsocket=%s\nstarted=%s\n" % (os.getpid(), path, started))
os.rename(entry + ".tmp", entry)
try:
    while True:
        peer, _ = server.accept()
        request = peer.recv(64).decode().strip()
        peer.close()
        record(request)
        if request == "CLOSE":
            break
except socket.timeout:
    pass
os.unlink(path)
