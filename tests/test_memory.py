"""An allocation that fails raises MemoryError and leaves the handle as it was.
Run in a child process whose address space is capped."""

import subprocess
import sys
import textwrap

PRELUDE = textwrap.dedent(r'''
    import json, resource
    from korvel_zurado import Zurado

    def vm_bytes():
        with open("/proc/self/status") as f:
            for line in f:
                if line.startswith("VmSize:"):
                    return int(line.split()[1]) * 1024
''')

CHILD = PRELUDE + textwrap.dedent(r'''
    # Six windows of 16777216 values: 128 MiB each, distinct labels.
    big = {"features": [["price", "close"]] + [["indicator", "Sma", [16777216 - i]] for i in range(6)],
           "symbols": ["A"]}
    feed = json.dumps({"cmd": "feed", "symbol": "A", "candle": [1, 1, 2, 0.5, 1.5]})
    z = Zurado(json.dumps(big))  # validation builds one window at a time
    limit = vm_bytes() + 400 * 1024 * 1024
    resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    for _ in range(2):
        try:
            z.command(feed)
            print("fed")
        except MemoryError:
            print("MemoryError")
    print(z.command(json.dumps({"cmd": "vector", "symbol": "A"})))
    print(z.command(json.dumps({"cmd": "feed", "symbol": "A", "candle": [1, 1, 2, 0.5, 1.5], "feeds": 7})))
    small = {"features": [["price", "close"], ["indicator", "Sma", [2]]], "symbols": ["A"]}
    print(z.command(json.dumps({"cmd": "set_spec", "spec": small})))
    print(z.command(feed))
    print(z.command(feed))
    print(z.command(json.dumps({"cmd": "vector", "symbol": "A"})))
    Zurado(json.dumps(big))  # validation builds one window at a time and drops it
    print("constructed")
    tight = vm_bytes() + 64 * 1024 * 1024
    resource.setrlimit(resource.RLIMIT_AS, (tight, limit))
    try:
        Zurado(json.dumps(big))
        print("constructed")
    except MemoryError:
        print("MemoryError")
    try:
        z.command(json.dumps({"cmd": "set_spec", "spec": big}))
        print("set")
    except MemoryError:
        print("MemoryError")
    print(z.command(feed))
    print(z.command(json.dumps({"cmd": "vector", "symbol": "A"})))
''')


def child_lines(code):
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stderr
    return done.stdout.splitlines()


def test_exhausted_allocation_raises_memory_error_and_keeps_the_state():
    assert child_lines(CHILD) == [
        "MemoryError",
        "MemoryError",
        '{"error":"unknown symbol: A","ok":false}',
        '{"error":"parse: invalid type: integer `7`, expected struct StepFeeds","ok":false}',
        '{"ok":true}',
        '{"ok":true}',
        '{"ok":true}',
        '{"symbol":"A","dim":2,"values":[1.5,1.5],"keys":["price.close","Sma(2)"],"ready":true}',
        "constructed",
        "MemoryError",
        "MemoryError",
        '{"ok":true}',
        '{"symbol":"A","dim":2,"values":[1.5,1.5],"keys":["price.close","Sma(2)"],"ready":true}',
    ]


# A build runs out of memory on a worker: the whole build fails, the old
# state stays.
BUILD_CHILD = PRELUDE + textwrap.dedent(r'''
    # Three windows of about 128 MiB per symbol.
    big = {"features": [["price", "close"]] + [["indicator", "Sma", [16777216 - i]] for i in range(3)],
           "symbols": ["A"]}
    z = Zurado(json.dumps(big))
    candle = [1, 1, 2, 0.5, 1.5]
    print(z.command(json.dumps({"cmd": "build", "data": {"OLD": [candle]}})))  # starts the pool
    before = z.command(json.dumps({"cmd": "vector", "symbol": "OLD"}))
    limit = vm_bytes() + 1500 * 1024 * 1024
    resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    for _ in range(2):
        try:
            print(z.command(json.dumps({"cmd": "build", "data": {"S%d" % i: [candle] for i in range(12)}})))
        except MemoryError:
            print("MemoryError")
    print(z.command(json.dumps({"cmd": "vector", "symbol": "OLD"})) == before)
    print(z.command(json.dumps({"cmd": "vector", "symbol": "S0"})))
    print(z.command(json.dumps({"cmd": "build", "data": {"NEW": [candle]}})))
    print(z.command(json.dumps({"cmd": "vector", "symbol": "NEW"})))
''')


def test_exhausted_memory_in_a_build_worker_raises_memory_error_and_keeps_the_state():
    not_ready = ('{"symbol":"%s","dim":4,"values":[null,null,null,null],'
                 '"keys":["price.close","Sma(16777216)","Sma(16777215)","Sma(16777214)"],"ready":false}')
    ok = '{"ok":true}'
    assert child_lines(BUILD_CHILD) == [
        ok, "MemoryError", "MemoryError", "True", '{"error":"unknown symbol: S0","ok":false}', ok, not_ready % "NEW"]
