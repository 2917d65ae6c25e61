#!/usr/bin/python3
"""Talks to the broker at 127.0.0.1:PORT twice: as a paho-mqtt client
(connect, subscribe, QoS 1 publish that waits for its PUBACK) and over a raw
socket, printing the exact answer bytes in hex."""
import socket
import sys
import threading

import paho.mqtt.client as mqtt

port = int(sys.argv[1])

# paho: the handshakes must succeed.
done = threading.Event()
result = {}


def on_connect(client, userdata, flags, rc, *rest):
    result["rc"] = rc
    client.subscribe("shellies/#", qos=0)


def on_subscribe(client, userdata, mid, granted, *rest):
    result["granted"] = list(granted)
    done.set()


try:
    client = mqtt.Client(mqtt.CallbackAPIVersion.VERSION1, client_id="shelly1-PAHO")
except AttributeError:
    client = mqtt.Client(client_id="shelly1-PAHO")
client.on_connect = on_connect
client.on_subscribe = on_subscribe
client.connect("127.0.0.1", port, keepalive=60)
client.loop_start()
done.wait(5)
info = client.publish("shellies/shelly1-PAHO/relay/0", "on", qos=1)
info.wait_for_publish(5)
print("PAHO rc=%s granted=%s acked=%s" % (result.get("rc"), result.get("granted"), info.is_published()), flush=True)
client.disconnect()
client.loop_stop()


# Raw bytes of each answer.
def exchange(sock, data, n):
    sock.sendall(data)
    got = b""
    sock.settimeout(3)
    while len(got) < n:
        chunk = sock.recv(n - len(got))
        if not chunk:
            break
        got += chunk
    return got.hex()


s = socket.create_connection(("127.0.0.1", port), source_address=("127.0.0.7", 0))
connect = b"\x10\x12\x00\x04MQTT\x04\x02\x00\x3c\x00\x06raw-01"
print("CONNACK", exchange(s, connect, 4), flush=True)
print("SUBACK", exchange(s, b"\x82\x0f\x00\x01\x00\x0ashellies/#\x00", 5), flush=True)
print("PINGRESP", exchange(s, b"\xc0\x00", 2), flush=True)
s.close()
