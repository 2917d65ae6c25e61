#!/usr/bin/python3
"""A visualisation client whose callback server answers the engine's
pushes ("setvisuval") with chunked bodies, as some HTTP libraries do.
Mode "chunked": well-formed chunks; the client sets the object twice and
must get both pushes. Mode "broken": a damaged chunk size; the client sets
the object once and prints "PUSHED" after that push. Exits 0 when every
step answered as expected."""
import queue
import socketserver
import sys
import threading
import xmlrpc.client

from visuclient_steps import fail, wait_engine, wait_push

engine_port, obj, mode = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
pushes = queue.Queue()


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        while True:
            length = None
            line = self.rfile.readline()
            if not line:
                return
            while line not in (b"\r\n", b"\n", b""):
                name, _, value = line.decode("latin-1").partition(":")
                if name.strip().lower() == "content-length":
                    length = int(value.strip())
                line = self.rfile.readline()
            params, method = xmlrpc.client.loads(self.rfile.read(length or 0))
            if method == "setvisuval":
                pushes.put(tuple(params[:2]))
            body = xmlrpc.client.dumps(("",), methodresponse=True).encode()
            head = b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
            if mode == "broken":
                self.wfile.write(head + b"zz\r\n" + body + b"\r\n0\r\n\r\n")
                self.wfile.flush()
                return
            half = len(body) // 2
            chunks = b"%x\r\n%s\r\n%x\r\n%s\r\n0\r\n\r\n" % (half, body[:half], len(body) - half, body[half:])
            self.wfile.write(head + chunks)
            self.wfile.flush()


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


server = Server(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
engine = xmlrpc.client.ServerProxy("http://127.0.0.1:%d/RPC2" % engine_port)


wait_engine(engine)

slot, _, _ = engine.comtaskrunner(1001, "127.0.0.1;%d" % server.server_address[1])[0].partition(";")
if slot != "0":
    fail("sign-on: slot " + slot)
source = int(slot) + 11
if engine.setobjvalidx(source, obj, "42")[0] != 1:
    fail("input refused")
wait_push(pushes, obj, "D42")
if mode == "broken":
    print("PUSHED", flush=True)
    sys.exit(0)
if engine.setobjvalidx(source, obj, "43")[0] != 1:
    fail("second input refused")
wait_push(pushes, obj, "D43")
print("OK", flush=True)
