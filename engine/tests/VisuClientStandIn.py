#!/usr/bin/python3
"""A visualisation client against a running engine: its callback server
(the kit's, orvstandin) takes the pushes ("setvisuval"), the client signs
on, logs on with the nonce and sends values. Exits 0 when every step
answered as expected. An optional fifth argument is another password,
whose log-on must be refused."""
import hmac
import os
import queue
import sys
import threading
import xmlrpc.client

from visuclient_steps import fail, wait_engine, wait_push

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../testsupport/python"))
import orvstandin  # noqa: E402

engine_port, user, password, obj = int(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
other_password = sys.argv[5] if len(sys.argv) > 5 else None
pushes = queue.Queue()


def setvisuval(index, text):
    pushes.put((index, text))
    return ""


server = orvstandin.make_server()
server.register_function(setvisuval)
threading.Thread(target=server.serve_forever, daemon=True).start()
own_port = server.server_address[1]
engine = xmlrpc.client.ServerProxy("http://127.0.0.1:%d/RPC2" % engine_port)


def com(code, request=None):
    params = [code] if request is None else [code, request]
    return engine.comtaskrunner(*params)[0]


wait_engine(engine)

answer = com(1001, "127.0.0.1;%d" % own_port)
slot, _, rest = answer.partition(";")
if slot != "0":
    fail("sign-on: " + answer)
if "@USR:1#User=%s;;" % user not in rest or password in rest:
    fail("user list: " + answer)
nonce = rest.split("@NONCE:")[1]
if len(nonce) != 32 or nonce.lower() != nonce:
    fail("nonce: " + nonce)
source = int(slot) + 11

if engine.setobjvalidx(source, obj, "5")[0] != -3:
    fail("input before log-on was not refused")


def response_for(secret):
    return hmac.new(secret.encode("latin-1"), nonce.encode("latin-1"), "md5").hexdigest()


wrong = response_for(other_password) if other_password is not None else "0" * 32
if com(1003, "%s;%s;%s" % (slot, user, wrong)) != "0":
    fail("a wrong response was taken")
response = response_for(password)
if com(1003, "%s;%s;%s" % (slot, user, response)) != "1":
    fail("log-on refused")
if com(1003, "%s;%s;%s" % (slot, user, response)) != "0":
    fail("a spent nonce was taken again")
if engine.setobjvalidx(source, obj, "42")[0] != 1:
    fail("input after log-on refused")
wait_push(pushes, obj, "D42")
if com(1300, "%s;127.0.0.1" % slot) != 1:
    fail("slot check")
print("READY", flush=True)
# The caller stops the execution; the end reaches the client.
wait_push(pushes, -2, "IE", 20)
print("OK")
