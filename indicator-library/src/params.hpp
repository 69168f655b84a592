#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include "errors.hpp"
#include "indicator.hpp"
#include "result.hpp"

namespace zk {

using FactoryResult = Result<IndicatorPtr, FactoryError>;

// Reader tags for Params::read: which reader a position is read with.
struct Usize { using type = std::size_t; };
struct F64 { using type = double; };
struct I32 { using type = std::int32_t; };
struct U32 { using type = std::uint32_t; };

// A kind's parameter list together with the canonical kind name, which every
// reader error names (so an alias reports the kind it stands for).
class Params {
 public:
  Params(std::string_view kind, std::span<const double> values) : kind_(kind), values_(values) {}

  std::string_view kind() const { return kind_; }
  std::span<const double> values() const { return values_; }

  Result<double, FactoryError> f64(std::size_t i) const;
  Result<std::size_t, FactoryError> usize(std::size_t i) const;
  Result<std::int32_t, FactoryError> i32(std::size_t i) const;
  Result<std::uint32_t, FactoryError> u32(std::size_t i) const;

  // Reads positions 0, 1, ... with the given readers in order; the first
  // failing read is the result and nothing after it is read.
  template <class... Readers>
  Result<std::tuple<typename Readers::type...>, FactoryError> read() const {
    std::tuple<typename Readers::type...> values;
    std::optional<FactoryError> failure;
    read_into<0, Readers...>(values, failure);
    if (failure) return std::move(*failure);
    return values;
  }

  // A constructor's result becomes the factory's: the record wrapped in its
  // adapter, or the error's text under the canonical name.
  template <class K>
  FactoryResult finish(Result<K, IndicatorError>&& made) const {
    if (!made) return FactoryError::invalid_params(kind_, made.error());
    return IndicatorPtr(std::make_unique<KindAdapter<K>>(std::move(made).value()));
  }

 private:
  template <class R>
  Result<typename R::type, FactoryError> read_one(std::size_t i) const {
    if constexpr (std::is_same_v<R, Usize>) return usize(i);
    else if constexpr (std::is_same_v<R, F64>) return f64(i);
    else if constexpr (std::is_same_v<R, I32>) return i32(i);
    else return u32(i);
  }

  template <std::size_t I, class R, class... Rest, class Tuple>
  void read_into(Tuple& values, std::optional<FactoryError>& failure) const {
    auto r = read_one<R>(I);
    if (!r) {
      failure = std::move(r).error();
      return;
    }
    std::get<I>(values) = *r;
    if constexpr (sizeof...(Rest) > 0) read_into<I + 1, Rest...>(values, failure);
  }
  template <std::size_t I, class Tuple>
  void read_into(Tuple&, std::optional<FactoryError>&) const {}

  std::string_view kind_;
  std::span<const double> values_;
};

// The usual recipe: read every position with its reader, then let `make`
// (a record's create, or a lambda that makes the recipe's own checks and
// builds the state) judge the values.
template <class... Readers, class Make>
FactoryResult build_with(const Params& p, Make&& make) {
  auto values = p.read<Readers...>();
  if (!values) return std::move(values).error();
  return p.finish(std::apply(std::forward<Make>(make), std::move(values).value()));
}

}  // namespace zk
