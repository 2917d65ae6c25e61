"""An FHZ 2000 unit on the LAN: connects to the FHZ 2000 program's unit
port, signs on under its name and prints "READY" once the program has
answered "ok"; then keeps the connection until the program closes it or
the seconds have passed.

Usage: FhzLanUnit.py PORT NAME [SECONDS]
"""
import socket
import sys
import time

port, name = int(sys.argv[1]), sys.argv[2]
seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60.0
deadline = time.monotonic() + seconds
while True:
    try:
        unit = socket.create_connection(("127.0.0.1", port), timeout=1.0)
        break
    except OSError:
        if time.monotonic() > deadline:
            sys.exit(1)
        time.sleep(0.05)
unit.sendall(("SiFHZ2000,%s\r\n" % name).encode())
received = b""
unit.settimeout(0.2)
while time.monotonic() < deadline:
    try:
        chunk = unit.recv(256)
    except socket.timeout:
        continue
    if not chunk:
        break
    received += chunk
    if b"ok\0" in received:
        print("READY", flush=True)
        received = b""
