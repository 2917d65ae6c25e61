"""Drives one attack against a running engine on 127.0.0.1 for a bounded
time while a well-behaved client calls it once a second; a call that fails
or takes longer than the bound (seconds, default 1) is a failure. Prints one
line of figures: calls, failures, slowest answer, resident memory before,
peak, after, descriptors before and after."""
import resource
import socket
import sys
import threading
import time
import xmlrpc.client

port, pid, attack, seconds = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], float(sys.argv[4])
bound = float(sys.argv[5]) if len(sys.argv) > 5 else 1.0
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 8192), hard))


def rss_mb():
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def fds():
    import os
    return len(os.listdir("/proc/%d/fd" % pid))


stop = threading.Event()
figures = {"calls": 0, "failures": 0, "slowest": 0.0, "peak": 0.0}


class Transport(xmlrpc.client.Transport):
    def make_connection(self, host):
        conn = super().make_connection(host)
        conn.timeout = bound
        return conn


def probe():
    proxy = xmlrpc.client.ServerProxy("http://127.0.0.1:%d/RPC2" % port, transport=Transport())
    while not stop.is_set():
        begun = time.monotonic()
        try:
            ok = proxy.comtaskrunner(99, "") == [100]
        except Exception:
            ok = False
        took = time.monotonic() - begun
        figures["calls"] += 1
        figures["slowest"] = max(figures["slowest"], took)
        if not ok or took > bound:
            figures["failures"] += 1
        stop.wait(max(0.0, 1.0 - took))


def connect(timeout=2.0):
    s = socket.socket()
    s.settimeout(timeout)
    s.connect(("127.0.0.1", port))
    return s


def slow_clients():
    clients = []
    for _ in range(500):
        try:
            clients.append(connect())
        except OSError:
            pass
    text = b"POST /RPC2 HTTP/1.1\r\nX-Slow: " + b"s" * 10000
    k = 0
    while not stop.is_set():
        for c in list(clients):
            try:
                c.send(text[k % len(text):k % len(text) + 1])
            except OSError:
                clients.remove(c)
                try:
                    clients.append(connect())
                except OSError:
                    pass
        k += 1
        stop.wait(0.5)
    for c in clients:
        c.close()


def descriptor_exhaustion():
    clients = []
    while not stop.is_set():
        try:
            clients.append(connect(0.5))
        except OSError:
            pass
        if len(clients) > 400:
            clients.pop(0).close()
    for c in clients:
        c.close()


def large_bodies():
    length = 16 * 1024 * 1024
    head = b"<?xml version='1.0'?><methodCall><methodName>x</methodName><params><param><value>"
    tail = b"</value></param></params></methodCall>"
    chunk = b"A" * 65536

    def one():
        while not stop.is_set():
            try:
                s = connect(5.0)
                s.sendall(b"POST /RPC2 HTTP/1.1\r\nContent-length: %d\r\n\r\n" % length + head)
                left = length - len(head) - len(tail)
                while left > 0 and not stop.is_set():
                    n = min(left, len(chunk))
                    s.sendall(chunk[:n])
                    left -= n
                s.sendall(tail)
                s.recv(4096)
                s.close()
            except OSError:
                pass

    workers = [threading.Thread(target=one) for _ in range(40)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()


def burst():
    while not stop.is_set():
        clients = []
        for i in range(2000):
            try:
                s = socket.socket()
                s.setblocking(False)
                s.connect_ex(("127.0.0.1", port))
                clients.append(s)
            except OSError:
                pass
        time.sleep(0.2)
        for i, s in enumerate(clients):
            try:
                if i % 2:
                    s.send(b"POST /RPC2 HTTP/1.1\r\n")
            except OSError:
                pass
            s.close()
        stop.wait(1.0)


attacks = {"slow": slow_clients, "fds": descriptor_exhaustion, "bodies": large_bodies, "burst": burst}
before_rss, before_fds = rss_mb(), fds()
prober = threading.Thread(target=probe)
attacker = threading.Thread(target=attacks[attack])
prober.start()
attacker.start()
end = time.monotonic() + seconds
while time.monotonic() < end:
    figures["peak"] = max(figures["peak"], rss_mb())
    time.sleep(0.1)
stop.set()
attacker.join()
prober.join()
# Once the attack is over, memory and descriptors come back.
after_rss, after_fds = rss_mb(), fds()
settle = time.monotonic() + 20
while time.monotonic() < settle and (after_rss > before_rss + 20 or after_fds > before_fds + 5):
    time.sleep(0.2)
    after_rss, after_fds = rss_mb(), fds()
print("calls=%d failures=%d slowest=%.3f rss_before=%.1f rss_peak=%.1f rss_after=%.1f fds_before=%d fds_after=%d"
      % (figures["calls"], figures["failures"], figures["slowest"], before_rss, figures["peak"], after_rss,
         before_fds, after_fds))
