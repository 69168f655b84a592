"""A market zurado: per-symbol feature vectors from streaming market data, driven by JSON commands.

    >>> import json
    >>> from korvel_zurado import Zurado
    >>> z = Zurado(json.dumps({"features": [{"kind": "indicator", "name": "Sma", "params": [2]}],
    ...                        "symbols": ["BTC"]}))
    >>> z.command('{"cmd":"feed","symbol":"BTC","candle":[0,100,101,99,100.5,10]}')
    '{"ok":true}'

``Zurado(spec_json)`` takes the spec: the features (candle fields, or indicator kinds
with their positional parameters and an optional named output), the symbols, the
normalisation (``z_score`` or ``min_max``), the metric (``cosine`` or ``euclid``), the
clustering seed and an unread timeframe.

``Zurado.command(cmd_json)`` takes one command as JSON text and returns the answer:

- ``feed``: one candle for a symbol, with the step's side inputs in ``feeds``
  (``reference``, ``deriv``, ``orderbook``, ``trades``, ``cross_section``);
- ``feed_batch``: a list of candles for a symbol, without side inputs;
- ``build``: every symbol's history, replayed in parallel, replacing all state;
- ``reset``: drops every symbol's state; ``set_spec``: a new spec, all state dropped;
- ``vector``: a symbol's raw values on a 1e-8 grid, labels and readiness;
- ``similar``, ``cluster``, ``anomaly``: nearest neighbours, k-means clusters and
  anomaly scores of the ready symbols, normalised by the spec;
- ``version``.

Domain errors come back as ``{"error":"...","ok":false}``. Every indicator kind, with
its parameters, named outputs and warm-up, is in the kind reference, ``kinds.md`` in
this package (``docs/kinds.md`` in the source tree); the README explains values,
readiness, candles and each command with examples.
"""

from ._korvel_zurado import Zurado, __version__

__all__ = ["Zurado", "__version__"]
