import sys
import threading

import pytest

import korvel_zurado
import korvel_zurado._korvel_zurado as native
from korvel_zurado import Zurado

from conftest import PRICE_SPEC, text

SPEC = text(PRICE_SPEC)
RESET = '{"cmd":"reset"}'


def test_module_surface():
    assert native.__version__ == "0.1.1"
    assert korvel_zurado.__version__ == "0.1.1"
    assert native.__all__ == ["__version__", "Zurado"]
    assert native.__doc__ == "The native module (`korvel_zurado._korvel_zurado`)."
    assert korvel_zurado.Zurado is native.Zurado
    assert native.__file__.endswith(".abi3.so")


def test_class_surface():
    assert repr(Zurado) == "<class 'builtins.Zurado'>"
    assert Zurado.__text_signature__ == "(spec_json)"
    assert Zurado.__doc__ == (
        "A market zurado driven by JSON commands.\n\n"
        "`unsendable`: the handle caches per-command state, so it is bound to the\n"
        "thread that created it.")
    assert Zurado.command.__text_signature__ == "($self, cmd_json)"
    assert Zurado.command.__doc__.startswith("Apply a command JSON and return the response JSON.")
    assert Zurado.command.__doc__ == (
        "Apply a command JSON and return the response JSON. Domain errors (a bad\n"
        'spec, an unknown symbol) come back in-band as `{"ok":false,"error":...}`.')
    assert Zurado.version.__text_signature__ == "()"
    assert Zurado.version.__doc__ == "The library version."
    assert Zurado.version() == "0.1.1"
    z = Zurado(SPEC)
    assert z.version() == "0.1.1"
    assert not hasattr(z, "__dict__")
    with pytest.raises(AttributeError):
        z.anything = 1


def test_not_subclassable():
    with pytest.raises(TypeError, match="not an acceptable base type"):
        class Derived(Zurado):  # noqa: F841
            pass


def test_keyword_argument_works_like_positional():
    z = Zurado(spec_json=SPEC)
    assert z.command(cmd_json=RESET) == '{"ok":true}'


ARGUMENT_ERRORS = [
    ((), {}, "Zurado.__new__() missing 1 required positional argument: 'spec_json'"),
    ((SPEC, SPEC), {}, "Zurado.__new__() takes 1 positional arguments but 2 were given"),
    ((SPEC,), {"spec": SPEC}, "Zurado.__new__() got an unexpected keyword argument 'spec'"),
    ((SPEC,), {"spec_json": SPEC}, "Zurado.__new__() got multiple values for argument 'spec_json'"),
]


@pytest.mark.parametrize("args,kwargs,message", ARGUMENT_ERRORS)
def test_constructor_argument_errors(args, kwargs, message):
    with pytest.raises(TypeError) as info:
        Zurado(*args, **kwargs)
    assert str(info.value) == message
    assert not getattr(info.value, "__notes__", None)


@pytest.mark.parametrize("args,kwargs,message", [
    ((), {}, "Zurado.command() missing 1 required positional argument: 'cmd_json'"),
    ((RESET, RESET), {}, "Zurado.command() takes 1 positional arguments but 2 were given"),
    ((RESET, RESET, RESET), {}, "Zurado.command() takes 1 positional arguments but 3 were given"),
    ((), {"cmd": RESET}, "Zurado.command() got an unexpected keyword argument 'cmd'"),
    ((RESET,), {"cmd_json": RESET}, "Zurado.command() got multiple values for argument 'cmd_json'"),
])
def test_command_argument_errors(args, kwargs, message):
    z = Zurado(SPEC)
    with pytest.raises(TypeError) as info:
        z.command(*args, **kwargs)
    assert str(info.value) == message
    assert z.command(RESET) == '{"ok":true}'


@pytest.mark.parametrize("value,message", [
    (1, "'int' object is not an instance of 'str'"),
    (b"{}", "'bytes' object is not an instance of 'str'"),
    (1.5, "'float' object is not an instance of 'str'"),
    ([], "'list' object is not an instance of 'str'"),
    (None, "'None' is not an instance of 'str'"),
])
def test_non_str_arguments_carry_a_note(value, message):
    with pytest.raises(TypeError) as info:
        Zurado(value)
    assert str(info.value) == message
    assert info.value.__notes__ == ["while processing 'spec_json'"]
    z = Zurado(SPEC)
    with pytest.raises(TypeError) as info:
        z.command(value)
    assert str(info.value) == message
    assert info.value.__notes__ == ["while processing 'cmd_json'"]
    # The handle stays usable.
    assert z.command(RESET) == '{"ok":true}'


def test_str_subclass_is_accepted():
    class Text(str):
        pass

    z = Zurado(Text(SPEC))
    assert z.command(Text(RESET)) == '{"ok":true}'


def test_unencodable_text_raises_the_encoding_error():
    with pytest.raises(UnicodeEncodeError):
        Zurado('{"features":[["price","close"]],"symbols":["\ud800"]}')
    z = Zurado(SPEC)
    with pytest.raises(UnicodeEncodeError):
        z.command('{"cmd":"vector","symbol":"\ud800"}')
    assert z.command(RESET) == '{"ok":true}'


def test_bad_spec_raises_value_error():
    with pytest.raises(ValueError) as info:
        Zurado('{"features":[],"symbols":["A"]}')
    assert str(info.value) == "bad spec: features must not be empty"


def run_in_thread(fn):
    box = {}

    def target():
        try:
            box["value"] = fn()
        except BaseException as e:  # noqa: BLE001 - handed back to the test
            # Without its traceback the error holds no frame of this thread, so
            # no reference cycle can carry a handle into a later collection on
            # another thread (which would report a foreign-thread release).
            box["error"] = e.with_traceback(None)

    t = threading.Thread(target=target)
    t.start()
    t.join()
    return box


FOREIGN = "_korvel_zurado::PyZurado is unsendable, but sent to another thread"


def test_a_second_thread_is_refused():
    z = Zurado(SPEC)
    assert z.command('{"cmd":"feed","symbol":"A","candle":[1,1,2,0.5,1.5]}') == '{"ok":true}'
    box = run_in_thread(lambda: z.command(RESET))
    assert str(box["error"]) == FOREIGN
    # Argument matching comes first, then the thread rule, then the str check.
    assert isinstance(run_in_thread(lambda: z.command())["error"], TypeError)
    assert str(run_in_thread(lambda: z.command(1))["error"]) == FOREIGN
    # The refusal changed nothing for the owner.
    assert z.command('{"cmd":"vector","symbol":"A"}') == (
        '{"symbol":"A","dim":2,"values":[1.5,0.0],"keys":["price.close","price.volume"],"ready":true}')
    # version touches no handle.
    assert run_in_thread(lambda: z.version())["value"] == "0.1.1"


def test_a_handle_whose_thread_has_ended_refuses_every_call(monkeypatch):
    z = run_in_thread(lambda: Zurado(SPEC)).pop("value")
    for _ in range(3):
        # New threads never inherit the identity of the ended one.
        assert str(run_in_thread(lambda: z.command(RESET))["error"]) == FOREIGN
    with pytest.raises(Exception) as info:
        z.command(RESET)
    assert str(info.value) == FOREIGN
    del info

    reports = []
    monkeypatch.setattr(sys, "unraisablehook", lambda report: reports.append(report))
    del z
    assert len(reports) == 1
    assert reports[0].exc_type is RuntimeError
    assert str(reports[0].exc_value) == (
        "_korvel_zurado::PyZurado is unsendable, but is being dropped on another thread")


def test_release_on_the_owner_thread_reports_nothing(monkeypatch):
    reports = []
    monkeypatch.setattr(sys, "unraisablehook", lambda report: reports.append(report))
    z = Zurado(SPEC)
    del z
    assert run_in_thread(lambda: Zurado(SPEC).command(RESET))["value"] == '{"ok":true}'  # made and dropped there
    assert reports == []
