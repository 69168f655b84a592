#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "averages/ema.hpp"
#include "bar_context.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// K exponential stages of one length in a chain, each fed the value of the one
// before. The chain gives the K stage values once the last stage has one, at
// the input numbered K N - (K - 1). A stage value that is not finite gives
// none and leaves the later stages as they were.
template <std::size_t K>
class EmaChain {
 public:
  // Checks N (zero, then the MAX_PERIOD bound).
  static Result<EmaChain, IndicatorError> create(std::size_t period) {
    auto stage = Ema::create(period);
    if (!stage) return stage.error();
    return EmaChain(*stage);
  }

  std::optional<std::array<double, K>> push(double x) {
    std::array<double, K> values;
    for (std::size_t k = 0; k < K; ++k) {
      auto v = stages_[k].push(x);
      if (!v || !std::isfinite(*v)) return std::nullopt;
      values[k] = x = *v;
    }
    return values;
  }

  std::size_t warmup_period() const { return K * stages_[0].period() - (K - 1); }

 private:
  explicit EmaChain(const Ema& stage) : EmaChain(stage, std::make_index_sequence<K>{}) {}
  template <std::size_t... I>
  EmaChain(const Ema& stage, std::index_sequence<I...>) : stages_{((void)I, stage)...} {}

  std::array<Ema, K> stages_;
};

// The kinds that combine the stages of a chain of closes (`Dema`, `Tema`,
// `GeneralizedDema`, `T3`): `Combine` maps the K stage values to the kind's
// value (no combination uses a fused multiply-add). A non-finite close gives
// none and changes nothing.
template <std::size_t K, class Combine>
class ChainedAverage {
 public:
  static Result<ChainedAverage, IndicatorError> create(std::size_t period, Combine combine) {
    auto chain = EmaChain<K>::create(period);
    if (!chain) return chain.error();
    return ChainedAverage(*chain, std::move(combine));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto e = chain_.push(*x);
    if (!e) return std::nullopt;
    return combine_(*e);
  }
  std::size_t warmup_period() const { return chain_.warmup_period(); }

 private:
  ChainedAverage(const EmaChain<K>& chain, Combine combine) : chain_(chain), combine_(std::move(combine)) {}

  EmaChain<K> chain_;
  Combine combine_;
};

}  // namespace zk
