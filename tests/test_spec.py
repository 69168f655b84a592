import json

import pytest

from korvel_zurado import Zurado

from conftest import Driver, text

OK = '{"ok":true}'
CLOSE = '["price","close"]'
A = '["A"]'


def constructor_error(spec_text):
    with pytest.raises(ValueError) as info:
        Zurado(spec_text)
    return str(info.value)


def set_spec_error(spec_text):
    d = Driver({"features": [["price", "close"]], "symbols": ["A"]})
    response = d('{"cmd":"set_spec","spec":' + spec_text + "}")
    return json.loads(response)["error"]


def keys(spec_text):
    d = Driver(spec_text)
    d({"cmd": "feed", "symbol": "A", "candle": [1, 1, 2, 0.5, 1.5]})
    return json.loads(d.vector("A"))["keys"]


# Texts given to the constructor, with the text of its ValueError. Positions
# worked by hand: the byte at which reading stopped.
CONSTRUCTOR_ERRORS = [
    ("", "parse: EOF while parsing a value at line 1 column 0"),
    ("{}", "parse: missing field `features` at line 1 column 2"),
    ('{"symbols":["A"]}', "parse: missing field `features` at line 1 column 17"),
    ('{"features":[' + CLOSE + "]}", "parse: missing field `symbols` at line 1 column 32"),
    ('{"features":[' + CLOSE + '],"symbols":["A"]}x', "parse: trailing characters at line 1 column 49"),
    ('{"features":[{"kind":"indicator"}],"symbols":["A"]}', "parse: missing field `name` at line 1 column 34"),
    # A feature's members are judged after its list separator was read.
    ('{"features":[{"kind":"indicator"}, {"kind":"price"}],"symbols":["A"]}',
     "parse: missing field `name` at line 1 column 35"),
    ('{"features":[{"kind":"price","field":{"close":1}}],"symbols":["A"]}',
     "parse: invalid type: integer `1`, expected unit at line 1 column 50"),
    ('{"features":[{"field":"close"}],"symbols":["A"]}', "parse: missing field `kind` at line 1 column 30"),
    ('{"features":[{"kind":"price","kind":"price"}],"symbols":["A"]}',
     "parse: duplicate field `kind` at line 1 column 35"),
    ('{"features":[{"kind":"x"}],"symbols":["A"]}',
     "parse: unknown variant `x`, expected `indicator` or `price` at line 1 column 24"),
    ('{"features":[{"kind":1}],"symbols":["A"]}',
     "parse: invalid type: integer `1`, expected variant identifier at line 1 column 22"),
    ('{"features":["price"],"symbols":["A"]}',
     'parse: invalid type: string "price", expected internally tagged enum Feature at line 1 column 20'),
    ('[[["price"]],["A"]]',
     "parse: invalid length 0, expected struct variant Feature::Price with 1 element at line 1 column 12"),
    ('[[["price","close","x"]],["A"]]',
     "parse: invalid length 2, expected 1 element in sequence at line 1 column 24"),
    ('[[["indicator"]],["A"]]',
     "parse: invalid length 0, expected struct variant Feature::Indicator with 3 elements at line 1 column 16"),
    ('[[["indicator","Sma",[1],null,1]],["A"]]',
     "parse: invalid length 4, expected 3 elements in sequence at line 1 column 33"),
    ('[[[]],["A"]]', "parse: missing field `kind` at line 1 column 4"),
    ('[[' + CLOSE + ']]', "parse: invalid length 1, expected struct ZuradoSpec with 6 elements at line 1 column 21"),
    ("[]", "parse: invalid length 0, expected struct ZuradoSpec with 6 elements at line 1 column 2"),
    ('[[' + CLOSE + '],["A"],"z_score","cosine",1,null,1]', "parse: trailing characters at line 1 column 54"),
    ('[[' + CLOSE + '],["A"],"z_score","cosine",1,null,]', "parse: trailing comma at line 1 column 54"),
    ('{"seed":1,"seed":2}', "parse: duplicate field `seed` at line 1 column 16"),
    ('{"seed":-1,"features":[', "parse: invalid value: integer `-1`, expected u64 at line 1 column 10"),
    ('{"seed":1.5}', "parse: invalid type: floating point `1.5`, expected u64 at line 1 column 11"),
    ('{"seed":-0}', "parse: invalid type: floating point `-0.0`, expected u64 at line 1 column 10"),
    ('{"seed":18446744073709551616}',
     "parse: invalid type: floating point `1.8446744073709552e+19`, expected u64 at line 1 column 28"),
    ('{"seed":"1"}', 'parse: invalid type: string "1", expected u64 at line 1 column 11'),
    ('{"seed":[1]}', "parse: invalid type: sequence, expected u64 at line 1 column 8"),
    ('{"normalize":null}', "parse: expected value at line 1 column 14"),
    ('{"normalize":1}', "parse: expected value at line 1 column 14"),
    ('{"normalize":{}}', "parse: expected value at line 1 column 15"),
    ('{"normalize":{"z_score":null,"x":null}}', "parse: expected value at line 1 column 28"),
    ('{"normalize":"zscore"}', "parse: unknown variant `zscore`, expected `z_score` or `min_max` at line 1 column 21"),
    ('{"metric":{"euclid":1}}', "parse: invalid type: integer `1`, expected unit at line 1 column 21"),
    ('{"features":1}', "parse: invalid type: integer `1`, expected a sequence at line 1 column 13"),
    ('{"symbols":[1]}', "parse: invalid type: integer `1`, expected a string at line 1 column 13"),
    ('{"timeframe":5}', "parse: invalid type: integer `5`, expected a string at line 1 column 14"),
    ("5", "parse: invalid type: integer `5`, expected struct ZuradoSpec at line 1 column 1"),
    ('{"features":[{"kind":"price","field":"close","note":[1,{"a":tru}]}],"symbols":["A"]}',
     "parse: expected ident at line 1 column 64"),
    ('{"features":[{"kind":"price","field":"open","field":"close"}],"symbols":["A"]}',
     "parse: duplicate field `field` at line 1 column 61"),
    ('{"features":[{"kind":"price","field":"x"}],"symbols":["A"]}',
     "parse: unknown variant `x`, expected one of `open`, `high`, `low`, `close`, `volume` at line 1 column 42"),
    ('{"features":[{"kind":"price","field":{}}],"symbols":["A"]}',
     "parse: invalid value: map, expected map with a single key at line 1 column 41"),
    ('{"features":[{"kind":"indicator","name":"Sma","params":["14"]}],"symbols":["A"]}',
     'parse: invalid type: string "14", expected f64 at line 1 column 63'),
    ('{"features":[{"kind":"indicator","name":"Sma","params":[1e400]}],"symbols":["A"]}',
     "parse: number out of range at line 1 column 61"),
    ("{\n" + '"features": [],\n"symbols": ["A"]\n}', "bad spec: features must not be empty"),
    ('{"features":[],"symbols":[]}', "bad spec: features must not be empty"),
    ('{"features":[' + CLOSE + '],"symbols":[]}', "bad spec: symbols must not be empty"),
    ('{"features":[' + CLOSE + "," + CLOSE + '],"symbols":["A"]}', "bad spec: duplicate feature: price.close"),
    ('{"features":[["indicator","Sma",[14]],["indicator","Sma",[14.0]]],"symbols":["A"]}',
     "bad spec: duplicate feature: Sma(14)"),
    ('{"features":[["indicator","Foo",[1]],["indicator","Foo",[1]]],"symbols":["A"]}',
     "unknown indicator: Foo: unknown indicator type: Foo"),
    ('{"features":[["indicator","sma",[1]]],"symbols":["A"]}', "unknown indicator: sma: unknown indicator type: sma"),
    ('{"features":[["indicator","Sma",[0]]],"symbols":["A"]}',
     "unknown indicator: Sma: invalid parameters for indicator Sma: parameter #0 must be a positive integer, got 0"),
    ('{"features":[["indicator","Sma",[]]],"symbols":["A"]}',
     "unknown indicator: Sma: invalid parameters for indicator Sma: missing parameter #0"),
    ('{"features":[' + CLOSE + '],"symbols":["A","B","A"]}', "bad spec: duplicate symbol: A"),
    ('{"features":[["indicator","Foo",[]]],"symbols":["A","A"]}', "unknown indicator: Foo: unknown indicator type: Foo"),
]


@pytest.mark.parametrize("spec_text,message", CONSTRUCTOR_ERRORS)
def test_constructor_errors(spec_text, message):
    assert constructor_error(spec_text) == message


# The same texts as the member "spec" of "set_spec": members in name order,
# no positions, the last of repeated members kept.
SET_SPEC_ERRORS = [
    ('{"symbols":["A"]}', "parse: missing field `features`"),
    ('{"features":[{"kind":"indicator"}],"symbols":["A"]}', "parse: missing field `name`"),
    ('{"seed":-1,"features":1}', "parse: invalid type: integer `1`, expected a sequence"),
    ('{"seed":1.5,"features":[' + CLOSE + '],"symbols":["A"]}', "parse: invalid type: floating point `1.5`, expected u64"),
    ('{"normalize":null}', "parse: invalid type: null, expected string or map"),
    ('{"normalize":{}}', "parse: invalid value: map, expected map with a single key"),
    ('{"metric":{"euclid":{}}}', "parse: invalid type: map, expected unit"),
    ('{"features":[{"kind":"x","name":5}],"symbols":["A"]}', "parse: unknown variant `x`, expected `indicator` or `price`"),
    ('[[' + CLOSE + '],["A"],"z_score","cosine",1,null,1]', "parse: invalid length 7, expected fewer elements in array"),
    ("[]", "parse: invalid length 0, expected struct ZuradoSpec with 6 elements"),
    ("null", "parse: invalid type: null, expected struct ZuradoSpec"),
    ('"x"', 'parse: invalid type: string "x", expected struct ZuradoSpec'),
    ('{"features":[],"symbols":["A"]}', "bad spec: features must not be empty"),
    ('{"features":[' + CLOSE + '],"symbols":["A","A"]}', "bad spec: duplicate symbol: A"),
]


@pytest.mark.parametrize("spec_text,message", SET_SPEC_ERRORS)
def test_set_spec_errors(spec_text, message):
    assert set_spec_error(spec_text) == message


def test_set_spec_without_spec_member():
    d = Driver({"features": [["price", "close"]], "symbols": ["A"]})
    assert d('{"cmd":"set_spec"}') == '{"error":"bad spec: missing spec","ok":false}'


def test_repeated_members():
    # The constructor refuses a repeated member it reads and accepts repeated
    # members it ignores; "set_spec" keeps the last.
    assert constructor_error('{"features":[' + CLOSE + '],"symbols":["A"],"seed":1,"seed":2}') == (
        "parse: duplicate field `seed` at line 1 column 63")
    Zurado('{"features":[' + CLOSE + '],"symbols":["A"],"x":1,"x":2}')
    d = Driver({"features": [["price", "close"]], "symbols": ["A"]})
    assert d('{"cmd":"set_spec","spec":{"features":[' + CLOSE + '],"symbols":["A"],"seed":1,"seed":2}}') == OK


@pytest.mark.parametrize("spec_text", [
    '{"features":[{"kind":"price","field":"close"}],"symbols":["A"]}',
    '[[["price","close"]],["A"]]',
    '[[["price","close"]],["A"],"z_score",{"cosine":null},24301,null]',
    '{"features":[{"kind":"price","field":{"close":{}},"name":"x","params":[1]}],"symbols":["A"],'
    '"timeframe":null,"Features":1,"normalize":{"min_max":null},"metric":"euclid",'
    '"seed":18446744073709551615}',
    ' \t\r\n{"features":[{"field":"close","kind":"price"}],"symbols":["A"]} \n',
])
def test_accepted_spec_forms(spec_text):
    assert keys(spec_text) == ["price.close"]


@pytest.mark.parametrize("features,labels", [
    ([["indicator", "Sma", [14]]], ["Sma(14)"]),
    ([["indicator", "Sma", [14.0]]], ["Sma(14)"]),
    ([["indicator", "Sma", [14], "upper"]], ["Sma(14).upper"]),
    ([["indicator", "Sma", [14], ""]], ["Sma(14)."]),
    ([["indicator", "Sma", [14], None]], ["Sma(14)"]),
    ([["indicator", "Sma", [14], "a"], ["indicator", "Sma", [14], "b"]], ["Sma(14).a", "Sma(14).b"]),
    ([{"kind": "indicator", "name": "Sma", "params": [3, 2.5, -1, 1e-7, -0.0, 1e21, 0.1, 123456789.125]}],
     ["Sma(3,2.5,-1,0.0000001,-0,1000000000000000000000,0.1,123456789.125)"]),
    ([{"kind": "indicator", "name": "Sma", "params": [3, 1e300]}], ["Sma(3,1" + "0" * 300 + ")"]),
    ([{"kind": "indicator", "name": "Sma", "params": [3, 18446744073709551616]}], ["Sma(3,18446744073709552000)"]),
    ([["price", "open"], ["price", "high"], ["price", "low"], ["price", "close"], ["price", "volume"]],
     ["price.open", "price.high", "price.low", "price.close", "price.volume"]),
])
def test_feature_labels(features, labels):
    spec = {"features": features, "symbols": ["A"]}
    assert keys(text(spec)) == labels
