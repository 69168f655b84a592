"""What the example programs share: sending one command."""

import json
from typing import Any

from korvel_zurado import Zurado


def send(z: Zurado, command: dict[str, Any]) -> dict[str, Any]:
    """Sends a command as JSON text and returns the answer parsed; an in-band error
    ({"error": ..., "ok": false}) ends the program with its text."""
    answer: dict[str, Any] = json.loads(z.command(json.dumps(command)))
    if answer.get("ok") is False:
        raise SystemExit(f"{command['cmd']} failed: {answer['error']}")
    return answer
