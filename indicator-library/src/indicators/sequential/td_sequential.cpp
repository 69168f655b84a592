/*
 * Adapts the TdSequence machine, in its Close variant where a countdown bar needs only a close at
 * or beyond the reference bar's low (buy) or high (sell), to the kind interface. create hands all
 * four sizes to TdSequence's own checks, and update and write_outputs read the one shared
 * sequence.
 */
#include <array>
#include <span>
#include <string_view>

#include "kind_builders.hpp"
#include "sequential/td_sequence.hpp"

namespace zk {
namespace {

// The setup count, the countdown count and the direction together; the
// value is the setup count.
class TdSequential {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"setup", "countdown", "direction"};

  static Result<TdSequential, IndicatorError> create(std::size_t setup_lookback, std::size_t setup_length,
                                                     std::size_t countdown_lookback, std::size_t countdown_length) {
    auto sequence = Sequence::create(setup_lookback, setup_length, countdown_lookback, countdown_length);
    if (!sequence) return sequence.error();
    return TdSequential(std::move(*sequence));
  }

  std::optional<double> update(const BarContext& ctx) {
    // A refused candle, or one that only fills the look-back bars, gives no value. write_outputs
    // still reads the sequence as it stood, so countdown and direction stay 0 until a setup first
    // completes.
    if (!sequence_.step(ctx.candle)) return std::nullopt;
    return sequence_.setup();
  }
  std::size_t warmup_period() const { return sequence_.warmup_period(); }

  void write_outputs(std::span<double, 3> out) const {
    out[0] = sequence_.setup();
    out[1] = sequence_.countdown();
    out[2] = sequence_.direction();
  }

 private:
  using Sequence = TdSequence<CountdownBars::Close>;
  explicit TdSequential(Sequence sequence) : sequence_(std::move(sequence)) {}

  Sequence sequence_;
};

}  // namespace

FactoryResult build_TdSequential(const Params& p) {
  return build_with<Usize, Usize, Usize, Usize>(p, &TdSequential::create);
}

}  // namespace zk
