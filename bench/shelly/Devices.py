#!/usr/bin/python3
"""DEVICES paho-mqtt clients, each from a loopback address of its own,
publish once a second for SECONDS to the broker at 127.0.0.1:PORT, spread
evenly over each second. Each payload carries its send time (CLOCK_MONOTONIC,
microseconds) as the relay value.

Usage: Devices.py PORT DEVICES SECONDS. Prints "SENT n" at the end."""
import sys
import threading
import time

import paho.mqtt.client as mqtt

port, devices, seconds = (int(a) for a in sys.argv[1:4])
connected = threading.Semaphore(0)


def make(i):
    try:
        c = mqtt.Client(mqtt.CallbackAPIVersion.VERSION1, client_id="dev-%d" % i)
    except AttributeError:
        c = mqtt.Client(client_id="dev-%d" % i)
    c.on_connect = lambda *a: connected.release()
    c.connect("127.0.0.1", port, keepalive=30, bind_address="127.0.1.%d" % (i + 1))
    c.loop_start()
    return c


clients = [make(i) for i in range(devices)]
for _ in clients:
    if not connected.acquire(timeout=10):
        sys.exit("not every device was accepted")
sent = 0
start = time.monotonic() + 0.5
for second in range(seconds):
    for i, c in enumerate(clients):
        delay = start + second + i / devices - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        c.publish("shellies/dev-%d/relay/" % i, "0%d" % (time.monotonic_ns() // 1000), qos=0)
        sent += 1
time.sleep(1)
for c in clients:
    c.disconnect()
    c.loop_stop()
print("SENT %d" % sent, flush=True)
