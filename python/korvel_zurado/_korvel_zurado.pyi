"""The native module (`korvel_zurado._korvel_zurado`)."""

from typing import Final, Self, final

__all__ = ["__version__", "Zurado"]

__version__: Final[str]

@final
class Zurado:
    """A market zurado driven by JSON commands.

    ``Zurado(spec_json)`` takes the spec as JSON text::

        {"features": [{"kind": "price", "field": "close"},
                      {"kind": "indicator", "name": "Sma", "params": [14]}],
         "symbols": ["BTC"], "normalize": "z_score", "metric": "cosine"}

    and raises ValueError when the spec is refused. Every indicator kind, with its
    parameters, named outputs and warm-up, is in the kind reference, ``kinds.md``
    beside this module (``docs/kinds.md`` in the source tree).

    A handle is bound to the thread that created it and serves one call at a time.
    """

    def __new__(cls, spec_json: str) -> Self: ...
    def command(self, cmd_json: str) -> str:
        """Apply one command, given as JSON text, and return the answer as JSON text.

        The member ``cmd`` names the command:

        - ``feed`` (``symbol``, ``candle``, optional ``feeds``): one step for a symbol;
        - ``feed_batch`` (``symbol``, ``candles``): several steps, without side inputs;
        - ``build`` (``data``: symbol to candles or a series with side-input lists):
          replaces every symbol's state by a parallel replay;
        - ``reset``: drops every symbol's state;
        - ``set_spec`` (``spec``): a new spec, every symbol's state dropped;
        - ``vector`` (``symbol``): the symbol's values, labels and readiness;
        - ``similar`` (``symbol``, ``k``), ``cluster`` (``k``), ``anomaly``: queries over
          the ready symbols, normalised by the spec;
        - ``version``.

        The state-changing commands answer ``{"ok":true}``. Domain errors come back in
        the answer as ``{"error":"...","ok":false}`` and change nothing; a non-str
        argument raises TypeError.
        """

    @staticmethod
    def version() -> str:
        """The library version."""
