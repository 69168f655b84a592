#include "json_value.hpp"

namespace zk::json {

double Value::number() const {
  switch (kind()) {
    case Kind::UInt: return static_cast<double>(as_uint());
    case Kind::Int: return static_cast<double>(as_int());
    default: return as_float();
  }
}

const Value* Value::find(std::string_view name) const {
  if (kind() != Kind::Object) return nullptr;
  for (const Member& m : as_object()) {
    if (m.name == name) return &m.value;
  }
  return nullptr;
}

const std::string* Value::string_member(std::string_view name) const {
  const Value* v = find(name);
  if (v == nullptr || v->kind() != Kind::String) return nullptr;
  return &v->as_string();
}

}  // namespace zk::json
