#include "sequential/bar_setup.hpp"

namespace zk {
namespace {

// An open below both the previous open and close, then a close above both,
// is a buy; the mirror a sell.
double clop(const Candle& p, const Candle& c) {
  return bar_signal(c.open < p.open && c.open < p.close && c.close > p.open && c.close > p.close,
                c.open > p.open && c.open > p.close && c.close < p.open && c.close < p.close);
}

}  // namespace

FactoryResult build_TdClop(const Params& p) { return build_pattern<&clop>(p); }

}  // namespace zk
