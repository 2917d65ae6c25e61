#!/usr/bin/python3
"""A stand-in FHZ 2000 unit: a TCP client of the FHZ 2000 program's device
port that signs on with its serial number.

  FakeFhz2000Unit.py SERIAL PORT_FILE [SECONDS]

Waits (up to SECONDS, 600 when not given) for PORT_FILE to hold the port
of the program's device port, connects from 127.0.0.1, sends
"SiFHZ2000,SERIAL", prints "SIGNED ON" on the program's "ok" and "RX <text>"
for every other text it receives (the minute's "ti" telegrams left out).
Connects again when the program closes the connection. With FHZ_PLAY naming
a FIFO, every line written into it is sent to the program as it stands (an
"fs..." radio telegram) and printed as "TX <line>".
"""
import os
import socket
import sys
import threading
import time

serial, port_file = sys.argv[1], sys.argv[2]
end = time.monotonic() + (float(sys.argv[3]) if len(sys.argv) > 3 else 600)
lock = threading.Lock()
connection = None


def port():
    while time.monotonic() < end:
        try:
            with open(port_file) as f:
                text = f.read().strip()
            if text:
                return int(text)
        except (FileNotFoundError, ValueError):
            pass
        time.sleep(0.1)
    sys.exit(1)


def play(fifo):
    while True:
        with open(fifo) as lines:
            for line in lines:
                line = line.strip()
                if not line:
                    continue
                with lock:
                    if connection is not None:
                        connection.sendall(line.encode() + b"\r\n")
                print("TX", line, flush=True)


if os.environ.get("FHZ_PLAY"):
    threading.Thread(target=play, args=(os.environ["FHZ_PLAY"],), daemon=True).start()

print("READY", flush=True)
while time.monotonic() < end:
    try:
        c = socket.create_connection(("127.0.0.1", port()), timeout=2)
    except OSError:
        time.sleep(0.2)
        continue
    c.settimeout(None)
    with lock:
        connection = c
        c.sendall(b"SiFHZ2000," + serial.encode() + b"\r\n")
    pending = b""
    while True:
        try:
            data = c.recv(256)
        except OSError:
            data = b""
        if not data:
            break
        pending += data
        # The program ends each text with its NUL byte.
        while b"\0" in pending:
            text, pending = pending.split(b"\0", 1)
            text = text.decode("latin-1")
            if text == "ok":
                print("SIGNED ON", flush=True)
            elif not text.startswith("ti"):
                print("RX", text, flush=True)
    with lock:
        connection = None
    c.close()
    time.sleep(0.2)
