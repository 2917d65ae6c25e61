"""Steps the visualisation-client stand-ins of the engine's tests share:
a failed step, waiting for the engine's execution and for a push."""
import queue
import sys
import time


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_engine(engine, seconds=15):
    """Until comtaskrunner 200 answers 1 (the execution runs)."""
    until = time.time() + seconds
    while True:
        try:
            if engine.comtaskrunner(200)[0] == 1:
                return
        except OSError:
            pass
        if time.time() > until:
            fail("engine not running")
        time.sleep(0.1)


def wait_push(pushes, index, text, seconds=10):
    """Until the push (index, text) is taken from the queue pushes."""
    until = time.time() + seconds
    seen = []
    while time.time() < until:
        try:
            got = pushes.get(timeout=0.2)
        except queue.Empty:
            continue
        seen.append(got)
        if got == (index, text):
            return
    fail("no push %r among %r" % ((index, text), seen))
