"""The command text reader through the module: every syntax message once, with
the byte it names (line from 1, column in bytes from the line's start)."""

import json

import pytest

from korvel_zurado import Zurado

SYNTAX = [
    ("", "EOF while parsing a value at line 1 column 0"),
    ('{"cmd":[1,2', "EOF while parsing a list at line 1 column 11"),
    ('{"cmd"', "EOF while parsing an object at line 1 column 6"),
    ('{"cmd":"vec', "EOF while parsing a string at line 1 column 11"),
    ('{"cmd":?}', "expected value at line 1 column 8"),
    ('{"cmd":nil}', "expected ident at line 1 column 9"),
    ('{"cmd" "reset"}', "expected `:` at line 1 column 8"),
    ('{"cmd":[1 2]}', "expected `,` or `]` at line 1 column 11"),
    ('{"cmd":"reset" "k":1}', "expected `,` or `}` at line 1 column 16"),
    ("{cmd:1}", "key must be a string at line 1 column 2"),
    ('{"cmd":"reset",}', "trailing comma at line 1 column 16"),
    ('{"cmd":"reset"}{}', "trailing characters at line 1 column 16"),
    ('{"k":012}', "invalid number at line 1 column 7"),
    ('{"k":1e309}', "number out of range at line 1 column 10"),
    ('{"cmd":"\\q"}', "invalid escape at line 1 column 10"),
    ('{"cmd":"\\ud83d"}', "unexpected end of hex escape at line 1 column 15"),
    ('{"cmd":"\\ude00"}', "lone leading surrogate in hex escape at line 1 column 14"),
    ('{"cmd":"a\nb"}', "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 10"),
    ("[" * 128, "recursion limit exceeded at line 1 column 128"),
    ("[" * 200000, "recursion limit exceeded at line 1 column 128"),
    ('{\n  "cmd": "reset",\n  "k": [1,\n  ]\n}', "trailing comma at line 4 column 3"),
    ('{"symbol":"\u00e9\u00e9",?}', "key must be a string at line 1 column 18"),
]


@pytest.mark.parametrize("command,message", SYNTAX)
def test_syntax_messages(command, message):
    z = Zurado('[[["price","close"]],["A"]]')
    response = z.command(command)
    assert json.loads(response) == {"error": "parse: " + message, "ok": False}


def test_control_character_message_is_escaped_in_the_response():
    z = Zurado('[[["price","close"]],["A"]]')
    assert z.command('"\x1f"') == (
        '{"error":"parse: control character (\\\\u0000-\\\\u001F) found while parsing a string '
        'at line 1 column 2","ok":false}')


def test_deep_nesting_within_the_limit_is_read():
    z = Zurado('[[["price","close"]],["A"]]')
    deep = '{"cmd":"reset","x":' + "[" * 126 + "]" * 126 + "}"
    assert z.command(deep) == '{"ok":true}'
    assert json.loads(z.command('{"cmd":"reset","x":' + "[" * 127))["error"] == (
        "parse: recursion limit exceeded at line 1 column 146")
