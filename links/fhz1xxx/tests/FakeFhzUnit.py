#!/usr/bin/python3
"""A stand-in FHZ 1300 unit on a serial line (one end of a socat pty pair).

Answers register reads (serial number 0x12345678 for register 4) and status
polls (firmware 0x7B, FHT code 0x5A), prints "RX <hex>" for every telegram
it receives and, once the program has sent unit command 0x96, sends the
telegrams given as hex arguments, one every 50 ms. With FHZ_PLAY naming a
FIFO, every hex line written into it is sent as a telegram too.
"""
import os
import sys
import threading
import time

fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
to_send = [bytes.fromhex(h) for h in sys.argv[2:]]


lock = threading.Lock()


def write(data):
    with lock:
        os.write(fd, data)


def send(body):
    write(bytes([0x81, len(body)]) + body)


def play(fifo):
    while True:
        with open(fifo) as lines:
            for line in lines:
                if line.strip():
                    write(bytes.fromhex(line.strip()))
                    print("TX", line.strip(), flush=True)


if os.environ.get("FHZ_PLAY"):
    threading.Thread(target=play, args=(os.environ["FHZ_PLAY"],), daemon=True).start()


def read_exact(n):
    data = b""
    while len(data) < n:
        chunk = os.read(fd, n - len(data))
        if not chunk:
            sys.exit(0)
        data += chunk
    return data


print("READY", flush=True)
while True:
    b = read_exact(1)
    if b[0] != 0x81:
        continue
    length = read_exact(1)[0]
    body = read_exact(length)
    print("RX", (bytes([0x81, length]) + body).hex(), flush=True)
    if body[:2] == b"\xc9\x2c" and body[4:5] == b"\x1f":  # status poll
        send(bytes([0xC9, 0x00, 0x02, 0x01, 0x1F, 0x64, 0x7B, 0x00, 0x00, 0x5A, 0x00]))
    elif body[0] == 0x04 and body[2:5] == b"\xc9\x01\x84":  # register read
        reg = body[6]
        serial = b"\x12\x34\x56\x78" if reg == 4 else b"\x00\x00\x00\x00"
        send(bytes([0xC9, 0x00, 0x02, 0x01, 0x84, reg, body[7]]) + serial)
    elif body[0] == 0x04 and body[2:5] == b"\xc9\x01\x96":
        for t in to_send:
            time.sleep(0.05)
            write(t)
