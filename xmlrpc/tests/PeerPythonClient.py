"""Python's ServerProxy and MultiCall against our test server.

Usage: PeerPythonClient.py PORT. Prints one line per check and exits 0 when
all hold, 1 at the first that does not.
"""
import sys
import xmlrpc.client
from xmlrpc.client import Binary, DateTime, Fault, MultiCall, ServerProxy


def check(name, got, expected):
    if got != expected:
        print(f"FAIL {name}: got {got!r}, expected {expected!r}")
        sys.exit(1)
    print(f"ok {name}")


def check_fault(name, call, code, text):
    try:
        result = call()
    except Fault as fault:
        check(name, (fault.faultCode, fault.faultString), (code, text))
        return
    print(f"FAIL {name}: no fault, got {result!r}")
    sys.exit(1)


def main():
    url = f"http://127.0.0.1:{sys.argv[1]}/RPC2"
    proxy = ServerProxy(url)

    values = {
        "int": 42,
        "negative int": -2147483648,
        "true": True,
        "false": False,
        "double": 2.5,
        "negative double": -0.125,
        "string": "Wohnzimmer <Licht> & 'Tür' \"an\"",
        "empty string": "",
        "blanks": "  ",
        "umlauts": "äöüß",
        "dateTime": DateTime("20240301T12:34:56"),
        "base64": Binary(bytes(range(256)) + b"\x00" * 55),
        "empty base64": Binary(b""),
        "array": [1, "zwei", 3.5, False],
        "empty array": [],
        "struct": {"b": 2, "a": "x\ny", "z": {"inner": [1, {"deep": True}]}},
        "empty struct": {},
        "array of structs": [{"name": "Licht", "value": 1}, {"name": "Rollo", "value": 0.5}],
    }
    for name, value in values.items():
        check(f"echo {name}", proxy.echo(value), value)
    check("echo several", proxy.echo(1, "a", True), [1, "a", True])
    check("sum of ints", proxy.sum(1, 2, 3), 6)
    check("sum with double", proxy.sum(1, 2.5), 3.5)
    check("invalid result is the empty string", proxy.nothing(), "")
    check("slow", proxy.slow(50), 50)

    check_fault("fault default", lambda: proxy.fail(), 42, "Absichtlicher Fehler")
    check_fault("fault given", lambda: proxy.fail(7, "Sieben & <acht>"), 7, "Sieben & <acht>")
    check_fault("fault from sum", lambda: proxy.sum(1, "x"), 3, "sum: parameter 2 is not a number")
    check_fault("other exception", lambda: proxy.crash(), -1, "kaputt")
    check_fault("unknown method", lambda: proxy.gibtsnicht(), -1, "gibtsnicht: unknown method name")

    names = proxy.system.listMethods()
    check("listMethods", names,
          ["crash", "echo", "fail", "nothing", "slow", "sum", "system.listMethods",
           "system.methodHelp", "system.multicall"])
    check("methodHelp", proxy.system.methodHelp("echo"), "Answers with its parameters")
    check("methodHelp empty", proxy.system.methodHelp("sum"), "")
    check_fault("methodHelp unknown", lambda: proxy.system.methodHelp("nix"), -1,
                "system.methodHelp: Unknown method name")
    check_fault("methodHelp int", lambda: proxy.system.methodHelp(5), -1,
                "system.methodHelp: Invalid argument type")

    multi = MultiCall(proxy)
    multi.echo("eins")
    multi.fail(9, "neun")
    multi.sum(2, 3)
    multi.gibtsnicht()
    results = multi()
    check("multicall entry 0", results[0], "eins")
    check_fault("multicall entry 1", lambda: results[1], 9, "neun")
    check("multicall entry 2", results[2], 5)
    check_fault("multicall entry 3", lambda: results[3], -1, "gibtsnicht: unknown method name")

    check_fault("multicall without array", lambda: proxy.system.multicall(5), -1,
                "system.multicall: Invalid argument (expected an array)")
    print("ALL OK")


if __name__ == "__main__":
    main()
