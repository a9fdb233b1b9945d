// The double-double operations kept out of line.
#include "double_double.h"

namespace kurvix {
namespace elementary {

DoubleDouble Div(DoubleDouble a, DoubleDouble b) {
    const double q1 = a.hi / b.hi;
    const DoubleDouble r = Add(a, MulD(b, -q1)); // a - q1 b, nearly exact
    const double q2 = r.hi / b.hi;
    const DoubleDouble r2 = Add(r, MulD(b, -q2));
    const double q3 = r2.hi / b.hi;
    const DoubleDouble q = FastTwoSum(q1, q2);
    return FastTwoSum(q.hi, q.lo + q3);
}

DoubleDouble Horner(const DoubleDouble *c, int32_t first, int32_t step, int32_t count, DoubleDouble u) {
    DoubleDouble p = c[first + step * (count - 1)];
    for (int32_t k = count - 2; k >= 0; --k) {
        p = Add(Mul(p, u), c[first + step * k]);
    }
    return p;
}

} // namespace elementary
} // namespace kurvix
