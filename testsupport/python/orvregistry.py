"""The process registry entry of a stand-in program, written as the
programs write theirs: pid, close socket, start time (field 22 of
/proc/self/stat, which tells this process from a later one that takes its
pid) and the title in hex, in $XDG_RUNTIME_DIR/orvantium/ or the runtime
folder below /tmp, named by the FNV-1a hash (64 bits) of the title.

Scripts import it with the folder testsupport/python on sys.path."""
import os


def folder():
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    base = runtime if runtime.startswith("/") else "/tmp/orvantium-%d" % os.getuid()
    return os.path.join(base, "orvantium")


def start_time():
    with open("/proc/self/stat") as f:
        stat = f.read()
    return stat[stat.rindex(")") + 2:].split(" ")[19]


def entry_name(title):
    h = 1469598103934665603
    for c in title.encode("utf-8"):
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x.entry" % h


def register(title, socket=""):
    """Records this process under title; returns the entry's path."""
    os.makedirs(folder(), mode=0o700, exist_ok=True)
    path = os.path.join(folder(), entry_name(title))
    with open(path + ".tmp", "w") as f:
        f.write("pid=%d\nsocket=%s\nstarted=%s\ntitle=%s\n"
                % (os.getpid(), socket, start_time(), title.encode("utf-8").hex()))
    os.replace(path + ".tmp", path)
    return path
