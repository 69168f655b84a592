// The Python face of the engine: the module `_korvel_zurado` and its class
// `Zurado`, written against the stable ABI. Python's equivalent:
//
//   class Zurado:                       # final
//       def __new__(cls, spec_json: str): ...
//       def command(self, cmd_json: str) -> str: ...
//       @staticmethod
//       def version() -> str: ...
//
// A handle belongs to the thread that made it and serves one call at a time.
// Domain errors come back inside the response; only misuse of the handle, a
// bad argument or an exhausted allocation raises.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine.hpp"

namespace {

constexpr const char* kHandlePath = "_korvel_zurado::PyZurado";

// A thread's identity: drawn once per thread from a process-wide counter, so
// no thread ever gets the identity of another, even one that has ended.
std::uint64_t current_thread_id() {
  static std::atomic<std::uint64_t> next{1};
  thread_local const std::uint64_t id = next.fetch_add(1, std::memory_order_relaxed);
  return id;
}

struct Handle {
  zk::Engine engine;
  std::uint64_t owner;
  std::atomic<bool> in_use{false};
};

struct ZuradoObject {
  PyObject_HEAD
  Handle* handle;
};

// Module state: the fixed responses as ready str objects, so a command that
// changed the state answers without allocating.
struct ModuleState {
  PyObject* ok_response;
};

ModuleState* state_of_type(PyTypeObject* type) {
  PyObject* module = PyType_GetModule(type);
  return module == nullptr ? nullptr : static_cast<ModuleState*>(PyModule_GetState(module));
}

// Runs engine work and turns an exhausted allocation into MemoryError; the
// engine leaves its state as it was when an allocation fails.
template <class F>
bool guarded(F&& work) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::length_error&) {
    PyErr_NoMemory();
  }
  return false;
}

// Raises TypeError with `text`, noting which parameter was being processed
// when notes can be added.
void raise_type_error(const std::string& text, const char* note_for) {
  PyObject* exc = PyObject_CallFunction(PyExc_TypeError, "s#", text.data(), static_cast<Py_ssize_t>(text.size()));
  if (exc == nullptr) return;
  if (note_for != nullptr) {
    const std::string note = std::string("while processing '") + note_for + "'";
    PyObject* r = PyObject_CallMethod(exc, "add_note", "s#", note.data(), static_cast<Py_ssize_t>(note.size()));
    if (r == nullptr) PyErr_Clear();
    Py_XDECREF(r);
  }
  PyErr_SetObject(PyExc_TypeError, exc);
  Py_DECREF(exc);
}

std::string utf8_of(PyObject* s) {
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(s, &size);
  return data == nullptr ? std::string() : std::string(data, static_cast<std::size_t>(size));
}

// Matches a call against one parameter, positional or keyword, with the
// texts of Python's own argument errors. Returns a borrowed reference.
// The one argument of `function`: `given` positional ones, the first of them
// `first`, and the keywords that `keywords` walks, calling its visitor with
// each name and value until the visitor answers false.
template <class Keywords>
PyObject* one_argument(const char* function, const char* parameter, Py_ssize_t given, PyObject* first,
                       Keywords keywords) {
  // Named only in a refusal: a call that is accepted allocates nothing.
  const auto full = [&] { return std::string(function) + "()"; };
  if (given > 1) {
    raise_type_error(full() + " takes 1 positional arguments but " + std::to_string(given) +
                         (given == 1 ? " was" : " were") + " given",
                     nullptr);
    return nullptr;
  }
  PyObject* value = given == 1 ? first : nullptr;
  bool refused = false;
  keywords([&](PyObject* key, PyObject* item) {
    if (PyUnicode_Check(key) && PyUnicode_CompareWithASCIIString(key, parameter) == 0) {
      if (value != nullptr) {
        raise_type_error(full() + " got multiple values for argument '" + parameter + "'", nullptr);
        refused = true;
        return false;
      }
      value = item;
      return true;
    }
    refused = true;
    PyObject* name = PyObject_Str(key);
    if (name == nullptr) return false;
    const std::string text = utf8_of(name);
    Py_DECREF(name);
    if (PyErr_Occurred()) return false;
    raise_type_error(full() + " got an unexpected keyword argument '" + text + "'", nullptr);
    return false;
  });
  if (refused) return nullptr;
  if (value == nullptr) {
    raise_type_error(full() + " missing 1 required positional argument: '" + parameter + "'", nullptr);
    return nullptr;
  }
  return value;
}

// The one argument of a call with a tuple and a dictionary.
PyObject* one_argument(const char* function, const char* parameter, PyObject* args, PyObject* kwargs) {
  const Py_ssize_t given = PyTuple_Size(args);
  return one_argument(function, parameter, given, given == 1 ? PyTuple_GetItem(args, 0) : nullptr,
                      [&](const auto& visit) {
                        Py_ssize_t pos = 0;
                        PyObject* key = nullptr;
                        PyObject* item = nullptr;
                        while (kwargs != nullptr && PyDict_Next(kwargs, &pos, &key, &item)) {
                          if (!visit(key, item)) return;
                        }
                      });
}

// The one argument of a vectorcall: the positional values, then those of
// the keywords that `names` names.
PyObject* one_argument(const char* function, const char* parameter, PyObject* const* args, Py_ssize_t given,
                       PyObject* names) {
  return one_argument(function, parameter, given, given >= 1 ? args[0] : nullptr, [&](const auto& visit) {
    const Py_ssize_t count = names == nullptr ? 0 : PyTuple_Size(names);
    for (Py_ssize_t i = 0; i < count; ++i) {
      if (!visit(PyTuple_GetItem(names, i), args[given + i])) return;
    }
  });
}

// The argument's text, or TypeError when it is no str.
bool text_argument(PyObject* value, const char* parameter, std::string_view& out) {
  if (!PyUnicode_Check(value)) {
    if (value == Py_None) {
      raise_type_error("'None' is not an instance of 'str'", parameter);
      return false;
    }
    PyObject* name = PyType_GetName(Py_TYPE(value));
    if (name == nullptr) return false;
    const std::string type_name = utf8_of(name);
    Py_DECREF(name);
    if (PyErr_Occurred()) return false;
    raise_type_error("'" + type_name + "' object is not an instance of 'str'", parameter);
    return false;
  }
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(value, &size);
  if (data == nullptr) return false;
  out = std::string_view(data, static_cast<std::size_t>(size));
  return true;
}

PyObject* to_str(std::string_view text) {
  return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}

PyObject* zurado_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
  PyObject* arg = one_argument("Zurado.__new__", "spec_json", args, kwargs);
  if (arg == nullptr) return nullptr;
  std::string_view text;
  if (!text_argument(arg, "spec_json", text)) return nullptr;

  Handle* handle = nullptr;
  std::string failure;
  const bool ok = guarded([&] {
    auto engine = zk::Engine::open(text);
    if (!engine) {
      failure = engine.error().text();
      return;
    }
    handle = new Handle{std::move(engine).value(), current_thread_id()};
  });
  if (!ok) return nullptr;
  if (handle == nullptr) {
    PyErr_SetString(PyExc_ValueError, failure.c_str());
    return nullptr;
  }
  auto alloc = reinterpret_cast<allocfunc>(PyType_GetSlot(type, Py_tp_alloc));
  PyObject* self = alloc(type, 0);
  if (self == nullptr) {
    delete handle;
    return nullptr;
  }
  reinterpret_cast<ZuradoObject*>(self)->handle = handle;
  return self;
}

void zurado_dealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  Handle* handle = reinterpret_cast<ZuradoObject*>(self)->handle;
  if (handle != nullptr) {
    if (handle->owner == current_thread_id()) {
      delete handle;
    } else {
      // Another thread may not touch the state: it is left allocated, and the
      // interpreter hears of it.
      PyObject *type_in_flight, *value_in_flight, *trace_in_flight;
      PyErr_Fetch(&type_in_flight, &value_in_flight, &trace_in_flight);
      PyErr_Format(PyExc_RuntimeError, "%s is unsendable, but is being dropped on another thread", kHandlePath);
      PyErr_WriteUnraisable(nullptr);
      PyErr_Restore(type_in_flight, value_in_flight, trace_in_flight);
    }
  }
  auto free_slot = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
  free_slot(self);
  Py_DECREF(type);
}

// A vectorcall: no tuple of arguments is made for the method's one argument.
PyObject* zurado_command(PyObject* self, PyObject* const* args, Py_ssize_t given, PyObject* names) {
  PyObject* arg = one_argument("Zurado.command", "cmd_json", args, given, names);
  if (arg == nullptr) return nullptr;
  Handle* handle = reinterpret_cast<ZuradoObject*>(self)->handle;
  if (handle->owner != current_thread_id()) {
    PyErr_Format(PyExc_RuntimeError, "%s is unsendable, but sent to another thread", kHandlePath);
    return nullptr;
  }
  if (handle->in_use.exchange(true)) {
    PyErr_SetString(PyExc_RuntimeError, "Already borrowed");
    return nullptr;
  }
  struct Release {
    Handle* h;
    ~Release() { h->in_use.store(false); }
  } release{handle};

  std::string_view text;
  if (!text_argument(arg, "cmd_json", text)) return nullptr;
  PyObject* result = nullptr;
  guarded([&] {
    const zk::Response response = zk::dispatch(text, handle->engine);
    if (response.text() == zk::kOkResponse) {
      if (ModuleState* state = state_of_type(Py_TYPE(self)); state != nullptr && state->ok_response != nullptr) {
        Py_INCREF(state->ok_response);
        result = state->ok_response;
        return;
      }
    }
    result = to_str(response.text());
  });
  return result;
}

PyObject* zurado_version(PyObject*, PyObject*) { return to_str(zk::kVersion); }

PyMethodDef zurado_methods[] = {
    {"command", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&zurado_command)),
     METH_FASTCALL | METH_KEYWORDS,
     "command($self, cmd_json)\n--\n\n"
     "Apply a command JSON and return the response JSON. Domain errors (a bad\n"
     "spec, an unknown symbol) come back in-band as `{\"ok\":false,\"error\":...}`."},
    {"version", &zurado_version, METH_NOARGS | METH_STATIC, "version()\n--\n\nThe library version."},
    {nullptr, nullptr, 0, nullptr},
};

PyType_Slot zurado_slots[] = {
    {Py_tp_doc, const_cast<char*>("Zurado(spec_json)\n--\n\n"
                                  "A market zurado driven by JSON commands.\n\n"
                                  "`unsendable`: the handle caches per-command state, so it is bound to the\n"
                                  "thread that created it.")},
    {Py_tp_new, reinterpret_cast<void*>(&zurado_new)},
    {Py_tp_dealloc, reinterpret_cast<void*>(&zurado_dealloc)},
    {Py_tp_methods, zurado_methods},
    {0, nullptr},
};

// No base-type flag: the class cannot be subclassed.
PyType_Spec zurado_spec = {
    "builtins.Zurado",
    static_cast<int>(sizeof(ZuradoObject)),
    0,
    Py_TPFLAGS_DEFAULT,
    zurado_slots,
};

// Appends `name` to the module's `__all__` (made when absent), then sets it.
int add_public(PyObject* module, const char* name, PyObject* value) {
  PyObject* all = PyObject_GetAttrString(module, "__all__");
  if (all == nullptr) {
    PyErr_Clear();
    all = PyList_New(0);
    if (all == nullptr || PyObject_SetAttrString(module, "__all__", all) < 0) {
      Py_XDECREF(all);
      return -1;
    }
  }
  PyObject* entry = PyUnicode_FromString(name);
  const int appended = entry == nullptr ? -1 : PyList_Append(all, entry);
  Py_XDECREF(entry);
  Py_DECREF(all);
  if (appended < 0) return -1;
  return PyObject_SetAttrString(module, name, value);
}

int module_exec(PyObject* module) {
  auto* state = static_cast<ModuleState*>(PyModule_GetState(module));
  state->ok_response = to_str(zk::kOkResponse);
  if (state->ok_response == nullptr) return -1;

  PyObject* version = to_str(zk::kVersion);
  if (version == nullptr) return -1;
  const int added = add_public(module, "__version__", version);
  Py_DECREF(version);
  if (added < 0) return -1;

  PyObject* type = PyType_FromModuleAndSpec(module, &zurado_spec, nullptr);
  if (type == nullptr) return -1;
  const int added_type = add_public(module, "Zurado", type);
  Py_DECREF(type);
  return added_type;
}

int module_traverse(PyObject* module, visitproc visit, void* arg) {
  auto* state = static_cast<ModuleState*>(PyModule_GetState(module));
  if (state != nullptr) Py_VISIT(state->ok_response);
  return 0;
}

int module_clear(PyObject* module) {
  auto* state = static_cast<ModuleState*>(PyModule_GetState(module));
  if (state != nullptr) Py_CLEAR(state->ok_response);
  return 0;
}

void module_free(void* module) { module_clear(static_cast<PyObject*>(module)); }

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&module_exec)},
    {0, nullptr},
};

PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT,
    "_korvel_zurado",
    "The native module (`korvel_zurado._korvel_zurado`).",
    static_cast<Py_ssize_t>(sizeof(ModuleState)),
    nullptr,
    module_slots,
    &module_traverse,
    &module_clear,
    &module_free,
};

}  // namespace

PyMODINIT_FUNC PyInit__korvel_zurado() { return PyModuleDef_Init(&module_def); }
