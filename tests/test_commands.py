import json

import pytest

from conftest import SMA_SPEC, Driver, candle, error, text

OK = '{"ok":true}'


# The frame: parsing, "cmd", the shared members.
@pytest.mark.parametrize("command,response", [
    ('{"cmd":"reset"}', OK),
    (' \t\r\n{"cmd":"reset"} \n', OK),
    ('{"cmd":"reset","extra":[1,{"a":null}]}', OK),
    ('{"cmd":"version"}', '{"version":"0.1.1"}'),
    ('{"cmd":"reset"}x', '{"error":"parse: trailing characters at line 1 column 16","ok":false}'),
    ("[", '{"error":"parse: EOF while parsing a list at line 1 column 1","ok":false}'),
    ("", '{"error":"parse: EOF while parsing a value at line 1 column 0","ok":false}'),
    ('{"cmd":"reset",}', '{"error":"parse: trailing comma at line 1 column 16","ok":false}'),
    ('"\\u0001\x01"', '{"error":"parse: control character (\\\\u0000-\\\\u001F) found while parsing a string '
                       'at line 1 column 8","ok":false}'),
    ("[1,2]", '{"error":"bad spec: missing cmd","ok":false}'),
    ('{"cmd":7}', '{"error":"bad spec: missing cmd","ok":false}'),
    ('{"cmd":null}', '{"error":"bad spec: missing cmd","ok":false}'),
    ('"reset"', '{"error":"bad spec: missing cmd","ok":false}'),
    ("{}", '{"error":"bad spec: missing cmd","ok":false}'),
    ('{"cmd":"Reset"}', '{"error":"bad spec: unknown cmd: Reset","ok":false}'),
    ('{"cmd":" reset"}', '{"error":"bad spec: unknown cmd:  reset","ok":false}'),
    ('{"cmd":""}', '{"error":"bad spec: unknown cmd: ","ok":false}'),
    ('{"cmd":"st\\"op"}', '{"error":"bad spec: unknown cmd: st\\"op","ok":false}'),
    ('{"cmd":"feed","symbol":5,"candle":1}', '{"error":"bad spec: missing symbol","ok":false}'),
    ('{"cmd":"vector"}', '{"error":"bad spec: missing symbol","ok":false}'),
    ('{"cmd":"feed_batch","candles":[]}', '{"error":"bad spec: missing symbol","ok":false}'),
    ('{"cmd":"similar"}', '{"error":"bad spec: missing symbol","ok":false}'),
    ('{"cmd":"similar","k":1}', '{"error":"bad spec: missing symbol","ok":false}'),
    ('{"cmd":"similar","symbol":"A"}', '{"error":"bad spec: missing k","ok":false}'),
    ('{"cmd":"cluster"}', '{"error":"bad spec: missing k","ok":false}'),
    ('{"cmd":"build"}', '{"error":"bad spec: missing data","ok":false}'),
    ('{"cmd":"feed","symbol":"A"}', '{"error":"bad spec: missing candle","ok":false}'),
    ('{"cmd":"feed_batch","symbol":"A"}', '{"error":"bad spec: missing candles","ok":false}'),
    ('{"cmd":"set_spec"}', '{"error":"bad spec: missing spec","ok":false}'),
])
def test_frame(sma, command, response):
    assert sma(command) == response


@pytest.mark.parametrize("k", ["-1", "1.5", "2.0", "1e1", "-0", '"1"', "null", "18446744073709551616", "[1]"])
def test_k_must_be_a_non_negative_integer(sma, k):
    assert error(sma, '{"cmd":"similar","symbol":"A","k":' + k + "}") == "bad spec: missing k"
    assert error(sma, '{"cmd":"cluster","k":' + k + "}") == "bad spec: missing k"


@pytest.mark.parametrize("k", ["0", "1", "18446744073709551615"])
def test_k_accepted(sma, k):
    assert sma('{"cmd":"similar","symbol":"A","k":' + k + "}") != '{"error":"bad spec: missing k","ok":false}'
    assert sma('{"cmd":"cluster","k":' + k + "}") != '{"error":"bad spec: missing k","ok":false}'


def test_repeated_cmd_keeps_the_last(sma):
    sma.feed("AAA", 1, 2, 3)
    assert sma('{"cmd":"feed","cmd":"reset"}') == OK
    assert error(sma, {"cmd": "vector", "symbol": "AAA"}) == "unknown symbol: AAA"


def test_feed_and_vector(sma):
    assert error(sma, {"cmd": "vector", "symbol": "AAA"}) == "unknown symbol: AAA"
    sma.feed("AAA", 1, 2)
    not_ready = '{"symbol":"AAA","dim":2,"values":[null,null],"keys":["price.close","Sma(3)"],"ready":false}'
    assert sma.vector("AAA") == not_ready
    sma.feed("AAA", 6)
    assert sma.vector("AAA") == (
        '{"symbol":"AAA","dim":2,"values":[6.0,3.0],"keys":["price.close","Sma(3)"],"ready":true}')
    sma.feed("AAA", 7)  # (2 + 6 + 7) / 3
    assert sma.vector("AAA") == (
        '{"symbol":"AAA","dim":2,"values":[7.0,5.0],"keys":["price.close","Sma(3)"],"ready":true}')
    # Symbols the spec does not list are fed like any other.
    sma.feed("ZZZ", 4)
    assert json.loads(sma.vector("ZZZ"))["ready"] is False


def test_feed_batch(sma):
    batch = {"cmd": "feed_batch", "symbol": "AAA", "candles": [candle(1, 2), [2, 4, 5, 3, 4], candle(3, 6, 9)]}
    assert sma(batch) == OK
    assert sma.vector("AAA") == (
        '{"symbol":"AAA","dim":2,"values":[6.0,4.0],"keys":["price.close","Sma(3)"],"ready":true}')
    assert sma({"cmd": "feed_batch", "symbol": "NEW", "candles": []}) == OK
    assert error(sma, {"cmd": "vector", "symbol": "NEW"}) == "unknown symbol: NEW"


def test_failing_batch_applies_nothing(sma):
    bad = {"cmd": "feed_batch", "symbol": "AAA",
           "candles": [candle(1, 2), candle(2, 3), {"time": 3, "open": 1, "high": 2, "low": 0}]}
    assert error(sma, bad) == "parse: missing field `close`"
    assert error(sma, {"cmd": "vector", "symbol": "AAA"}) == "unknown symbol: AAA"
    assert error(sma, {"cmd": "feed_batch", "symbol": "AAA", "candles": {}}) == (
        "parse: invalid type: map, expected a sequence")


def test_price_features_and_number_layout():
    d = Driver({"features": [["price", "open"], ["price", "high"], ["price", "low"], ["price", "close"],
                             ["price", "volume"]], "symbols": ["A"]})
    d('{"cmd":"feed","symbol":"A","candle":[1,3e-8,1e16,-4e-9,1e-5,14]}')
    assert d.vector("A") == (
        '{"symbol":"A","dim":5,"values":[3.0000000000000004e-8,1e+16,0.0,0.00001,14.0],'
        '"keys":["price.open","price.high","price.low","price.close","price.volume"],"ready":true}')
    d('{"cmd":"feed","symbol":"A","candle":[1,1e-6,1e15,0.123456785,99.99,1e301]}')
    assert d.vector("A") == (
        '{"symbol":"A","dim":5,"values":[1e-6,999999999999999.9,0.12345679,99.99000000000001,null],'
        '"keys":["price.open","price.high","price.low","price.close","price.volume"],"ready":true}')
    # Volume is 0 when the candle leaves it out.
    d('{"cmd":"feed","symbol":"A","candle":{"time":1,"open":1,"high":2,"low":0.5,"close":1.5}}')
    assert json.loads(d.vector("A"))["values"] == [1.0, 2.0, 0.5, 1.5, 0.0]


def test_strings_are_escaped_in_responses(price):
    symbol = 'q"b\\t\tn\x01\u00e9/'
    price({"cmd": "feed", "symbol": symbol, "candle": [1, 1, 2, 0.5, 1.5]})
    response = price({"cmd": "vector", "symbol": symbol})
    assert response.startswith('{"symbol":"q\\"b\\\\t\\tn\\u0001\u00e9/","dim":2,')
    assert json.loads(response)["symbol"] == symbol
    assert error(price, {"cmd": "vector", "symbol": "\u00e9\n"}) == "unknown symbol: \u00e9\n"


def test_field_that_no_output_has_is_never_ready():
    d = Driver({"features": [["indicator", "Sma", [2]], ["indicator", "Sma", [2], "upper"]], "symbols": ["A"]})
    d.feed("A", 1, 2, 3, 4)
    assert d.vector("A") == (
        '{"symbol":"A","dim":2,"values":[null,null],"keys":["Sma(2)","Sma(2).upper"],"ready":false}')


def test_reset_and_set_spec(sma):
    sma.feed("AAA", 1, 2, 3)
    assert sma('{"cmd":"reset"}') == OK
    assert error(sma, {"cmd": "vector", "symbol": "AAA"}) == "unknown symbol: AAA"
    sma.feed("AAA", 1, 2, 3)
    # A failing set_spec keeps the spec and every state.
    assert error(sma, {"cmd": "set_spec", "spec": {"features": [], "symbols": ["A"]}}) == (
        "bad spec: features must not be empty")
    assert json.loads(sma.vector("AAA"))["values"] == [3.0, 2.0]
    # A valid one empties the state even when the spec is the same.
    assert sma({"cmd": "set_spec", "spec": SMA_SPEC}) == OK
    assert error(sma, {"cmd": "vector", "symbol": "AAA"}) == "unknown symbol: AAA"
    assert sma({"cmd": "set_spec", "spec": [[["price", "volume"]], ["X"]]}) == OK
    sma.feed("AAA", 5)
    assert sma.vector("AAA") == '{"symbol":"AAA","dim":1,"values":[0.0],"keys":["price.volume"],"ready":true}'


CANDLE_ERRORS = [
    (None, "parse: invalid type: null, expected struct Candle"),
    (5, "parse: invalid type: integer `5`, expected struct Candle"),
    ('"x"', 'parse: invalid type: string "x", expected struct Candle'),
    ([1, 1, 2, 0.5], "parse: invalid length 4, expected struct Candle with 6 elements"),
    ([], "parse: invalid length 0, expected struct Candle with 6 elements"),
    ([1, 1, 2, 0.5, 1.5, 10, 7], "parse: invalid length 7, expected fewer elements in array"),
    ([1, "x", 2, 0.5, 1.5, 10, 7], 'parse: invalid type: string "x", expected f64'),
    ({}, "parse: missing field `time`"),
    ({"time": 1, "high": 2, "low": 0.5}, "parse: missing field `open`"),
    ({"time": 1, "high": 2, "low": 0.5, "close": True}, "parse: invalid type: boolean `true`, expected f64"),
    ({"time": 1, "open": 1, "high": 2, "low": 0.5, "close": 1, "volume": None},
     "parse: invalid type: null, expected f64"),
    ('{"time":1.0,"open":1,"high":2,"low":0.5,"close":1}', "parse: invalid type: floating point `1.0`, expected i64"),
    ('{"time":-0,"open":1,"high":2,"low":0.5,"close":1}', "parse: invalid type: floating point `-0.0`, expected i64"),
    ('{"time":1e3,"open":1,"high":2,"low":0.5,"close":1}',
     "parse: invalid type: floating point `1000.0`, expected i64"),
    ('{"time":9223372036854775808,"open":1,"high":2,"low":0.5,"close":1}',
     "parse: invalid value: integer `9223372036854775808`, expected i64"),
    ('{"time":"1","open":1,"high":2,"low":0.5,"close":1}', 'parse: invalid type: string "1", expected i64'),
    ('{"time":1,"open":[],"high":2,"low":0.5,"close":1}', "parse: invalid type: sequence, expected f64"),
    ('{"time":1,"open":{},"high":2,"low":0.5,"close":1}', "parse: invalid type: map, expected f64"),
    ('{"time":1,"open":"a\\tb\\u0001\\u0000\\"","high":2,"low":0.5,"close":1}',
     'parse: invalid type: string "a\\tb\\u{1}\\0\\"", expected f64'),
]


@pytest.mark.parametrize("value,message", CANDLE_ERRORS)
def test_candle_errors(sma, value, message):
    command = '{"cmd":"feed","symbol":"AAA","candle":' + text(value) + "}"
    assert error(sma, command) == message
    assert error(sma, {"cmd": "vector", "symbol": "AAA"}) == "unknown symbol: AAA"


@pytest.mark.parametrize("value", [
    [1, 1, 2, 0.5, 1.5],
    [1, 1, 2, 0.5, 1.5, 3],
    {"time": -9223372036854775808, "open": 1, "high": 2, "low": 0.5, "close": 1, "symbol": {"ignored": [True]}},
    {"time": 9223372036854775807, "open": 18446744073709551616, "high": -1, "low": 0, "close": 1, "volume": -5},
])
def test_candles_accepted(price, value):
    assert price({"cmd": "feed", "symbol": "A", "candle": value}) == OK


def feed_with(d, feeds, symbol="AAA"):
    return d('{"cmd":"feed","symbol":"' + symbol + '","candle":[1,1,2,0.5,1.5],"feeds":' + text(feeds) + "}")


BOOK = {"bids": [[99, 1], [98, 2]], "asks": [[101, 1]]}
TICK = [0.001, 100, 100, 100, 5, 1, 1, 1, 1, 0, 0]


@pytest.mark.parametrize("feeds", [
    None, {}, [], [1.5], [None, None, None, None, None], {"trades": None}, {"trades": []}, {"other": [1, {}]},
    {"reference": 2, "deriv": TICK + [7], "orderbook": BOOK, "trades": [[100.5, 2, "buy"], [100, -0.0, "sell", 3]],
     "cross_section": [[[0.5, 10]]]},
    [None, TICK, BOOK, [{"price": 1, "size": 1, "side": {"sell": None}}],
     {"members": [{"change": 0.1, "volume": 5, "new_high": True}], "timestamp": 5}],
])
def test_feeds_accepted(price, feeds):
    assert feed_with(price, feeds) == OK


FEED_ERRORS = [
    ([None] * 6, "parse: invalid length 6, expected fewer elements in array"),
    (True, "parse: invalid type: boolean `true`, expected struct StepFeeds"),
    ({"reference": True}, "parse: invalid type: boolean `true`, expected f64"),
    ({"deriv": 1, "trades": 1}, "parse: invalid type: integer `1`, expected struct DerivativesTick"),
    ({"deriv": 1, "cross_section": 1}, "parse: invalid type: integer `1`, expected struct CrossSection"),
    ({"trades": {}}, "parse: invalid type: map, expected a sequence"),
    ({"trades": [[1, 1, "BUY"]]}, "parse: unknown variant `BUY`, expected `buy` or `sell`"),
    ({"trades": [[1, 1, {"sell": 1}]]}, "parse: invalid type: integer `1`, expected unit"),
    ({"trades": [[1, 1, {"sell": {}}]]}, "parse: invalid type: map, expected unit"),
    ({"trades": [[1, 1, {}]]}, "parse: invalid value: map, expected map with a single key"),
    ({"trades": [[1, 1, {"buy": None, "sell": None}]]}, "parse: invalid value: map, expected map with a single key"),
    ({"trades": [[1, 1, 1]]}, "parse: invalid type: integer `1`, expected string or map"),
    ({"trades": [[1, 1]]}, "parse: invalid length 2, expected struct TradePrint with 4 elements"),
    ({"orderbook": {"bids": {}, "asks": []}}, "parse: invalid type: map, expected a sequence"),
    ({"orderbook": {"bids": [[1]], "asks": []}}, "parse: invalid length 1, expected struct Level with 2 elements"),
    ({"orderbook": {"asks": []}}, "parse: missing field `bids`"),
    ({"deriv": TICK[:10]}, "parse: invalid length 10, expected struct DerivativesTick with 12 elements"),
    ({"deriv": TICK + [1.5]}, "parse: invalid type: floating point `1.5`, expected i64"),
    ({"cross_section": [[{"change": 0.1, "volume": 5, "new_high": 1}]]},
     "parse: invalid type: integer `1`, expected a boolean"),
    ({"cross_section": {}}, "parse: missing field `members`"),
    ({"cross_section": [[[1]]]}, "parse: invalid length 1, expected struct CrossSectionMember with 4 elements"),
    # Reading comes before validation.
    ({"orderbook": {"bids": [], "asks": []}, "trades": 1}, "parse: invalid type: integer `1`, expected a sequence"),
    ({"trades": [[0, 1, "buy"]]},
     "data: AAA: malformed feed entry: invalid input data: invalid trade: trade price must be finite and positive"),
    ({"trades": [[1, 1, "buy"], [-1, -1, "sell"]]},
     "data: AAA: malformed feed entry: invalid input data: invalid trade: trade price must be finite and positive"),
    ({"trades": [[1, -1, "buy"]]},
     "data: AAA: malformed feed entry: invalid input data: invalid trade: trade size must be finite and non-negative"),
    ({"orderbook": {"bids": [], "asks": []}, "trades": [[0, 1, "buy"]]},
     "data: AAA: malformed books entry: invalid input data: invalid order book: "
     "order book must have at least one bid and one ask"),
    ({"orderbook": {"bids": [[101, 1]], "asks": [[100, 1]]}},
     "data: AAA: malformed books entry: invalid input data: invalid order book: "
     "order book must be uncrossed (best_bid < best_ask)"),
    ({"deriv": [0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0], "orderbook": {"bids": [], "asks": []}},
     "data: AAA: malformed derivs entry: invalid input data: invalid derivatives tick: "
     "mark_price, index_price and futures_price must be finite and positive"),
    ({"cross_section": [[]], "trades": [[0, 1, "buy"]]},
     "data: AAA: malformed feed entry: invalid input data: invalid trade: trade price must be finite and positive"),
    ({"cross_section": [[]]},
     "data: AAA: malformed sections entry: invalid input data: invalid cross-section: "
     "cross-section must contain at least one member"),
    ({"cross_section": [[[0.5, -1]]]},
     "data: AAA: malformed sections entry: invalid input data: invalid cross-section: "
     "member volume must be finite and non-negative"),
]


@pytest.mark.parametrize("feeds,message", FEED_ERRORS)
def test_feed_errors(price, feeds, message):
    price.feed("AAA", 3)
    before = price.vector("AAA")
    assert error(price, '{"cmd":"feed","symbol":"AAA","candle":[1,1,2,0.5,9],"feeds":' + text(feeds) + "}") == message
    assert price.vector("AAA") == before


def test_feed_member_order(sma):
    # "symbol" first, then "candle", then "feeds".
    assert error(sma, '{"cmd":"feed","candle":1,"feeds":1}') == "bad spec: missing symbol"
    assert error(sma, '{"cmd":"feed","symbol":"A","candle":1,"feeds":1}') == (
        "parse: invalid type: integer `1`, expected struct Candle")
    assert error(sma, '{"cmd":"feed","symbol":"A","feeds":1}') == "bad spec: missing candle"
