/*
 * Gives only the histogram of the shared MACD lines, leaving every length check to
 * MacdLines::create and feeding each finite close to those lines.
 */
#include "kind_builders.hpp"
#include "momentum/macd.hpp"

namespace zk {
namespace {

// The MACD histogram alone: the MACD line less its signal line.
class MacdHistogram {
 public:
  static Result<MacdHistogram, IndicatorError> create(std::size_t fast, std::size_t slow, std::size_t signal) {
    auto lines = MacdLines::create(fast, slow, signal);
    if (!lines) return lines.error();
    return MacdHistogram(*lines);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto lines = lines_.push(*x);
    // There is nothing until the slow average and then the signal have seeded, which is close slow
    // + signal - 1, as warmup_period reports.
    if (!lines) return std::nullopt;
    return lines->histogram;
  }
  std::size_t warmup_period() const { return lines_.warmup_period(); }

 private:
  explicit MacdHistogram(const MacdLines& lines) : lines_(lines) {}

  MacdLines lines_;
};

}  // namespace

FactoryResult build_MacdHistogram(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &MacdHistogram::create);
}

}  // namespace zk
