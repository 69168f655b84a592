#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "bar_context.hpp"

namespace zk {

// The named outputs of the latest update that gave a value: fixed names of the
// kind, paired by position with their values. A view into the instance, valid
// until its next update; empty before the first value and for single-value
// kinds.
struct OutputView {
  std::span<const std::string_view> names;
  std::span<const double> values;

  std::size_t size() const { return names.size(); }
};

// What the engine drives. `update` never fails: input a kind refuses gives
// nothing and leaves the instance exactly as it was.
class Indicator {
 public:
  virtual ~Indicator() = default;
  virtual std::optional<double> update(const BarContext& ctx) = 0;
  virtual OutputView outputs() const = 0;
  virtual std::size_t warmup_period() const = 0;
};

using IndicatorPtr = std::unique_ptr<Indicator>;

// A kind is a plain record:
//   static Result<K, IndicatorError> create(...);   checks, then reserves
//   std::optional<double> update(const BarContext&);
//   std::size_t warmup_period() const;
// and, when it has named outputs,
//   static constexpr std::array<std::string_view, N> kOutputs{...};
//   void write_outputs(std::span<double, N> out) const;   // after a value
// Records carry no vtable, so a record embedded in a composite costs a direct
// call; KindAdapter gives every record the one virtual interface.
// A kind's last reading copied to its outputs, for write_outputs: a value at
// a time, the count being fixed. A copy of the range (std::copy) became a
// call to memmove on every update.
template <std::size_t N>
void copy_outputs(const std::array<double, N>& from, std::span<double, N> out) {
  for (std::size_t i = 0; i < N; ++i) out[i] = from[i];
}

// Keeps v as a kind's latest value and gives v itself. Giving back the
// optional just stored made GCC read it whole from memory: a load that spans
// the stores of its value and of its flag, and so waits for both to leave
// the store buffer, at the end of the update's chain.
inline double kept(std::optional<double>& latest, double v) {
  latest = v;
  return v;
}

// The latest value given again, or none. Written out, not the optional
// returned as it is: where one path of an update gives a kept optional whole,
// GCC builds the update's result in memory on every path, and the value then
// reaches the caller through loads that wait on the stores of its value and
// of its flag.
inline std::optional<double> again(const std::optional<double>& latest) {
  if (!latest) return std::nullopt;
  return *latest;
}

template <class K>
concept KindRecord = requires(K k, const K ck, const BarContext& ctx) {
  { k.update(ctx) } -> std::same_as<std::optional<double>>;
  { ck.warmup_period() } -> std::convertible_to<std::size_t>;
};

template <class K>
concept HasOutputs = requires { K::kOutputs.size(); };

namespace detail {
template <class K>
struct OutputCount : std::integral_constant<std::size_t, 0> {};
template <HasOutputs K>
struct OutputCount<K> : std::integral_constant<std::size_t, K::kOutputs.size()> {};
}  // namespace detail

template <KindRecord K>
class KindAdapter final : public Indicator {
  static constexpr std::size_t kCount = detail::OutputCount<K>::value;

 public:
  explicit KindAdapter(K kind) : kind_(std::move(kind)) {}

  std::optional<double> update(const BarContext& ctx) override {
    std::optional<double> v = kind_.update(ctx);
    if constexpr (kCount > 0) {
      // Snapshot only on a value: after a none the last value's list stays.
      if (v) {
        kind_.write_outputs(std::span<double, kCount>(values_));
        produced_ = true;
      }
    }
    return v;
  }

  OutputView outputs() const override {
    if constexpr (kCount > 0) {
      if (produced_) return {std::span<const std::string_view>(K::kOutputs), values_};
    }
    return {};
  }

  std::size_t warmup_period() const override { return kind_.warmup_period(); }

  const K& record() const { return kind_; }

 private:
  K kind_;
  std::array<double, kCount> values_{};
  bool produced_ = false;
};

}  // namespace zk
