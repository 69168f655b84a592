"""An allocation that fails raises MemoryError and leaves the handle as it was.
Run in a child process whose address space is capped."""

import subprocess
import sys
import textwrap

CHILD = textwrap.dedent(r'''
    import json, resource
    from korvel_zurado import Zurado

    def vm_bytes():
        with open("/proc/self/status") as f:
            for line in f:
                if line.startswith("VmSize:"):
                    return int(line.split()[1]) * 1024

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


def test_exhausted_allocation_raises_memory_error_and_keeps_the_state():
    done = subprocess.run([sys.executable, "-c", CHILD], capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == [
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
