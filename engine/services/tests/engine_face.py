"""Talks to a running engine of the example house (with the views
Erdgeschoss and Keller) as an outside client would, and checks every answer.
Exits 1 with the differences, 0 when all answers are right; ends the engine
with command 300 either way."""
import sys
import time
import xmlrpc.client

port = int(sys.argv[1])
p = xmlrpc.client.ServerProxy("http://127.0.0.1:%d/RPC2" % port)
failures = []


def check(what, got, want):
    if got != want:
        failures.append("%s: got %r, want %r" % (what, got, want))


def fault(what, call):
    try:
        call()
        failures.append("%s: no fault" % what)
    except xmlrpc.client.Fault as f:
        if "type error" not in f.faultString:
            failures.append("%s: fault %r" % (what, f.faultString))


def value(name):
    return p.getvarbyname(0, name)[0]


def wait_for(what, probe, want, seconds=5.0):
    end = time.monotonic() + seconds
    got = probe()
    while got != want and time.monotonic() < end:
        time.sleep(0.05)
        got = probe()
    check(what, got, want)


# The server listens before the first execution run has begun.
wait_for("execution running", lambda: p.comtaskrunner(200, ""), [1])

methods = ["getvarvali", "setobjvalidx", "setobjvalname", "getobjidx", "createvarlist", "getvarbyidx",
           "setvarbyidx", "startmacroidx", "getvarbyname", "setvarbyname", "getvaridx", "gettimetable",
           "settimetable", "getcfgval", "appreq", "workfile", "newhdwmsg", "comtaskrunner", "event", "shellyevt",
           "listDevices", "newDevices", "deleteDevices", "updateDevices", "replaceDevices", "readdedDevices",
           "enoevent", "interfacestart", "datetimerequest", "NotifyAlert", "getinterfaces", "getcentraltype"]
listed = p.system.listMethods()
check("listMethods", sorted(listed), sorted(methods + ["system.listMethods", "system.methodHelp",
                                                       "system.multicall"]))
check("methodHelp appreq", p.system.methodHelp("appreq"), "")

# Command channel.
check("10", p.comtaskrunner(10, ""), ["3.90 - 210608"])
check("99", p.comtaskrunner(99, ""), [100])
check("200 running", p.comtaskrunner(200, ""), [1])
check("unknown code", p.comtaskrunner(4711, ""), [])
# The object count (the house has ten objects), then each whole view line.
views = "[Erdgeschoss;0;0;800;600;eg.jpg;0];[Keller;0;0;800;600;kg.jpg;0];"
check("1000", p.comtaskrunner(1000, ""), ["(10);" + views])
check("1300 inactive slot", p.comtaskrunner(1300, "2;127.0.0.1"), [3])
check("1300 slot outside", p.comtaskrunner(1300, "-1;x"), [4])

# Frame.
check("getobjidx int", p.getobjidx(5), "")
fault("getvarvali text", lambda: p.getvarvali("x"))
check("newDevices", p.newDevices("x"), "")
check("listDevices", p.listDevices(), [])

# Queries.
takte = p.getobjidx("TAKTE")[0]
check("getobjidx unknown", p.getobjidx("NIX"), [-1])
check("getvaridx short and full", p.getvaridx("TAKTE"), p.getvaridx("TAKTE.TAKTE"))
check("getvaridx unknown", p.getvaridx("NIX"), [-1])
check("getvarbyname list detail 3", p.getvarbyname(3, "FLURLICHT"), ["FLURLICHT=0[aus&an&]"])
check("getvarbyname list detail 0", p.getvarbyname(0, "FLURLICHT;NIX;BADHEIZUNG"),
      ["FLURLICHT=aus;BADHEIZUNG=21,5"])
check("!VERSION", p.getvarbyname(1, "!VERSION"), ["3;Beispielhaus;16.12.2026 / 22:00:00;0;4.1 / 210616"])
check("getvarbyname bad types", p.getvarbyname("0", "TAKTE"), [""])
idx = p.getvaridx("TAKTE")[0]
badheizung = p.getvaridx("BADHEIZUNG")[0]
check("getvarbyidx empty field ends", p.getvarbyidx(0, "%d;;%d" % (idx, badheizung)), ["%d=0" % idx])
check("getvarbyidx outside", p.getvarbyidx(0, "9999;-1"), [""])
check("getvarvali", p.getvarvali(p.getobjidx("BADHEIZUNG")[0]), ["21,5"])
check("getvarvali outside", p.getvarvali(-5), [""])
check("getcfgval HISTPATH", p.getcfgval("HISTPATH"), [""])
check("getcfgval other", p.getcfgval("X"), "")
check("createvarlist file outside", p.createvarlist("../liste.txt"), [0])

# Setting values.
check("setvarbyname", p.setvarbyname("TAKTE=5"), [1])
check("read back", value("TAKTE"), "TAKTE=5")
check("setvarbyname unknown second", p.setvarbyname("TAKTE=1;NIX=2;BADHEIZUNG=3"), [-2])
check("first applied", value("TAKTE"), "TAKTE=1")
check("third not applied", value("BADHEIZUNG"), "BADHEIZUNG=21,5")
check("setvarbyname no text", p.setvarbyname(3), [0])
check("setvarbyidx", p.setvarbyidx('%d="4"' % idx), [1])
check("setvarbyidx read back", value("TAKTE"), "TAKTE=4")
check("startmacroidx name", p.startmacroidx("MINUTENTAKT"), [0])
wait_for("macro by name ran", lambda: value("TAKTE"), "TAKTE=5")
check("startmacroidx index", p.startmacroidx(p.getobjidx("MINUTENTAKT")[0]), [1])
wait_for("macro by index ran", lambda: value("TAKTE"), "TAKTE=6")
check("startmacroidx outside", p.startmacroidx(100000), [-1])
check("startmacroidx unknown", p.startmacroidx("NIX"), [-1])
check("startmacroidx other type", p.startmacroidx(1.5), [0])

check("setobjvalidx slot 9", p.setobjvalidx(19, takte, "1"), [-9])
check("setobjvalidx slot not signed on", p.setobjvalidx(12, takte, "1"), [0])
check("setobjvalidx empty text", p.setobjvalidx(5, takte, ""), "")
check("setobjvalidx", p.setobjvalidx(5, takte, "42"), [1])
wait_for("setobjvalidx applied", lambda: value("TAKTE"), "TAKTE=42")
check("setobjvalidx index outside", p.setobjvalidx(5, -7, "1"), [1])
check("setobjvalname", p.setobjvalname(5, "TAKTE", "43", ""), [1])
wait_for("setobjvalname applied", lambda: value("TAKTE"), "TAKTE=43")
check("setobjvalname unknown", p.setobjvalname(5, "NIX", "1", ""), [-1])
check("setobjvalname empty text", p.setobjvalname(5, "TAKTE", "", ""), "")
check("setobjvalname key too long", p.setobjvalname(5, "TAKTE", "1", "K" * 49), [-1])
check("newhdwmsg", p.newhdwmsg(0, 5, takte, "X", 44), [1])
wait_for("newhdwmsg applied", lambda: value("TAKTE"), "TAKTE=44")
check("newhdwmsg without value", p.newhdwmsg(0, 5, takte, "X", [1]), [1])
check("newhdwmsg COMERR outside", p.newhdwmsg(0, 5, -3, "COMERR", 0), [1])
time.sleep(0.2)
check("no stale value", value("TAKTE"), "TAKTE=44")

# An app signs on, sets a value and signs off.
app = p.appreq(0, 1, "x")[0]
check("appreq sign-on", app.isdigit() and 2 <= int(app) <= 65534, True)
app = int(app) if app.isdigit() else 0
check("appreq unknown id", p.appreq(1, 8, ""), ["*ERROR ID"])
version = p.appreq(app, 4, "")[0]
check("appreq version", (version.startswith("3;Beispielhaus;"), version.endswith(";3.90")), (True, True))
check("appreq set", p.appreq(app, 64, "TAKTE=45"), ["1"])
wait_for("appreq set applied", lambda: value("TAKTE"), "TAKTE=45")
check("appreq unknown name", p.appreq(app, 64, "NIX=1"), ["*ERROR 1"])
check("appreq sign-off", p.appreq(app, 2, ""), ["0"])
check("appreq after sign-off", p.appreq(app, 31, ""), ["*ERROR ID"])

# Methods that this engine cannot serve answer as their callers expect (the
# time-table and interface methods have tests of their own).
check("NotifyAlert", p.NotifyAlert(3, 12, "Fenster", "offen"), [-100])
# The engine's files are its folder's; the log starts anew at its next line.
check("workfile outside", p.workfile("del", "../Act_File.$$$", ""), [-1])
check("workfile absolute", p.workfile("ren", "syslog.txt", "/tmp/syslog.txt"), [-1])
check("workfile del", p.workfile("del", "syslog.txt", ""), [0])
check("getcentraltype", p.getcentraltype(), ["1"])
check("event", p.event("71", "ABC:1", "STATE", True), "")

# Stop, state, start.
check("110", p.comtaskrunner(110, ""), ["OK"])
wait_for("200 stopped", lambda: p.comtaskrunner(200, ""), [2])
check("1000 stopped", p.comtaskrunner(1000, ""), ["*E"])
check("1001 stopped", p.comtaskrunner(1001, "h;1;V"), ["*E"])
check("10 stopped", p.comtaskrunner(10, ""), ["3.90 - 210608"])
check("100", p.comtaskrunner(100, ""), ["OK"])
wait_for("200 running again", lambda: p.comtaskrunner(200, ""), [1])
check("300", p.comtaskrunner(300, ""), ["OK"])

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
