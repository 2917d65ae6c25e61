"""The process registry entry of a stand-in program, written as the
programs write theirs: pid, close socket and start time (field 22 of
/proc/self/stat, which tells this process from a later one that takes its
pid), in $XDG_RUNTIME_DIR/orvantium/ or the runtime folder below /tmp.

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


def register(title, socket=""):
    """Records this process under title; returns the entry's path."""
    os.makedirs(folder(), mode=0o700, exist_ok=True)
    path = os.path.join(folder(), title.encode("utf-8").hex())
    with open(path + ".tmp", "w") as f:
        f.write("pid=%d\nsocket=%s\nstarted=%s\n" % (os.getpid(), socket, start_time()))
    os.replace(path + ".tmp", path)
    return path
