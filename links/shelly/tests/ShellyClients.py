#!/usr/bin/python3
"""paho-mqtt against the broker at 127.0.0.1:PORT, one case a run:

  publish QOS VALUE   MQTT 3.1.1, the relay of shelly1-AB12CD set to VALUE
                      at QOS, waiting for the handshake's end
  unsubscribe         subscribe, then unsubscribe, waiting for UNSUBACK
  v5                  an MQTT 5 client (properties on its CONNECT and on
                      its PUBLISH): the broker's CONNACK, and that the
                      client's network thread lives on

Each case prints one line that the test reads."""
import sys
import threading

import paho.mqtt.client as mqtt
from paho.mqtt.packettypes import PacketTypes
from paho.mqtt.properties import Properties

port = int(sys.argv[1])
case = sys.argv[2]
TOPIC = "shellies/shelly1-AB12CD/relay/0"


def client(protocol=mqtt.MQTTv311, name="paho-case"):
    try:
        return mqtt.Client(mqtt.CallbackAPIVersion.VERSION1, client_id=name, protocol=protocol)
    except AttributeError:
        return mqtt.Client(client_id=name, protocol=protocol)


def connected_client(protocol=mqtt.MQTTv311, **connect_args):
    c = client(protocol)
    done = threading.Event()
    result = {}

    def on_connect(cl, userdata, flags, rc, *rest):
        result["rc"] = rc
        done.set()

    def on_disconnect(cl, userdata, rc, *rest):
        result.setdefault("rc", "closed")
        done.set()

    c.on_connect = on_connect
    c.on_disconnect = on_disconnect
    c.connect("127.0.0.1", port, keepalive=30, **connect_args)
    c.loop_start()
    done.wait(5)
    return c, result


if case == "publish":
    qos, value = int(sys.argv[3]), sys.argv[4]
    c, result = connected_client()
    info = c.publish(TOPIC, value, qos=qos)
    info.wait_for_publish(5)
    print("PUBLISHED rc=%s qos=%d done=%s" % (result.get("rc"), qos, info.is_published()), flush=True)
    c.disconnect()
    c.loop_stop()
elif case == "unsubscribe":
    c, result = connected_client()
    acked = threading.Event()
    c.on_subscribe = lambda *a: c.unsubscribe("shellies/#")
    c.on_unsubscribe = lambda *a: acked.set()
    c.subscribe("shellies/#", qos=0)
    print("UNSUBSCRIBED rc=%s acked=%s" % (result.get("rc"), acked.wait(5)), flush=True)
    c.disconnect()
    c.loop_stop()
elif case == "v5":
    props = Properties(PacketTypes.CONNECT)
    props.SessionExpiryInterval = 60
    c, result = connected_client(mqtt.MQTTv5, properties=props)
    publish_props = Properties(PacketTypes.PUBLISH)
    publish_props.MessageExpiryInterval = 30
    publish_props.ContentType = "text/plain"
    c.publish(TOPIC, "on", qos=0, properties=publish_props)
    alive = c._thread is not None and c._thread.is_alive()
    c.disconnect()
    c.loop_stop()
    print("V5 rc=%s thread=%s" % (str(result.get("rc")), alive), flush=True)
else:
    sys.exit("unknown case " + case)
