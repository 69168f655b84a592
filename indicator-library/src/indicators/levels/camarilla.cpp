#include "blocks/typical_price.hpp"
#include "levels/latest_levels.hpp"

namespace zk {
namespace {

// Four resistances and four supports at fractions of 1.1 times the range,
// centred on the close rather than on the pivot point. The fractions divide
// the widened range itself (D / 12, not D times a rounded twelfth).
struct Camarilla {
  static constexpr std::array<std::string_view, 9> kOutputs{"pp", "r1", "r2", "r3", "r4",
                                                            "s1", "s2", "s3", "s4"};

  static std::array<double, 9> of(const Candle& c) {
    const double d = (c.high - c.low) * 1.1;
    return {typical_price(c),
            d / 12.0 + c.close,
            d / 6.0 + c.close,
            0.25 * d + c.close,
            0.5 * d + c.close,
            c.close - d / 12.0,
            c.close - d / 6.0,
            c.close - 0.25 * d,
            c.close - 0.5 * d};
  }
};

}  // namespace

FactoryResult build_Camarilla(const Params& p) { return build_bar_levels<Camarilla>(p); }

}  // namespace zk
