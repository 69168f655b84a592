"""A market zurado: per-symbol feature vectors from streaming market data, driven by JSON commands."""

from ._korvel_zurado import Zurado, __version__

__all__ = ["Zurado", "__version__"]
