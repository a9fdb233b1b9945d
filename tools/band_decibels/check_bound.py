#!/usr/bin/env python3
"""Recomputes the error bound of BandDecibels' fast path from the table and
the coefficients in engine/band_decibels_table.h, in exact rationals, and
fails if it exceeds the bound that engine/band_decibels.h states, or if the
guard there does not cover it.

    check_bound.py TABLE_HEADER FUNCTION_HEADER [--every-k]

For m = 2^k * z, z in interval i with table entry (c, logc), the fast path
computes, each step rounded to nearest double (u = 2^-53):
    r = RN(z*c) - 1                          (the subtraction is exact)
    P = Horner: q5 = P5, q_j = RN(RN(q_{j+1}*r) + P_j), P = RN(q1*r)
    hi = RN(RN(k * RN(10 log10 2)) + logc)   (logc itself, as it is, for k = 0)
    A = RN(hi + P)
and y = 10 log10(m) = k*10 log10 2 - 10 log10(c) + (10/ln 10) ln(1 + z*c - 1)
exactly. Every rounding is RN(x) = x(1 + d), |d| <= u: no intermediate is
subnormal (r is 0 or at least 2^-53 in size, the q_j are near P_j, hi is 0
or beyond 0.008). The bound covers every k of a positive normal m, every
interval, the rounding of r, each Horner step, the constants' rounding, the
series' remainder and the two additions. In the interval of 1.0 (c = 1,
logc = 0), k = 0 gives hi = 0, r = m - 1 exactly and A = P, and the bound
is relative through |ln(1 + r)| >= |r| (1 - R/2).

For k != 0 the bound is (a + b|k|) / (d|k| + e) with d|k| + e > 0 on each
side of 0 (|10 log10 z| < 10 log10 2), monotonic in |k|: it is largest at
k = -1, 1 or an end of the range, and only those are evaluated; --every-k
evaluates every k (half a minute) to show the same result.

Transcendental values come from 60-digit decimals (ln is correctly rounded
there) and are used with a margin of 1e-50.
"""
import decimal
import math
import re
import sys
from fractions import Fraction

decimal.getcontext().prec = 60
D = decimal.Decimal
LN10 = D(10).ln()
U = Fraction(1, 2**53)
SLACK = Fraction(1, 10**50)
K_RANGE = range(-1022, 1025)  # m = 2^k z normal: 2^-1022 <= m < 2^1024


def hexfloat(text):
    return Fraction(float.fromhex(text))


def parse_table(path):
    text = open(path, encoding="utf-8").read()
    offset = int(re.search(r"kOffset = 0x([0-9A-Fa-f]+);", text).group(1), 16)
    shift = int(re.search(r"kIntervalShift = (\d+);", text).group(1))
    two = hexfloat(re.search(r"kTenLog10Two = (\S+);", text).group(1))
    coeffs = [hexfloat(x) for x in re.findall(r"kP\d = (\S+);", text)]
    rows = [(hexfloat(c), hexfloat(l)) for c, l in re.findall(r"\{(\S+), (\S+)\}, // \d+", text)]
    return offset, shift, two, coeffs, rows


def parse_function(path):
    text = open(path, encoding="utf-8").read()
    stated = Fraction(re.search(r"\|A - y\| <= ([0-9.e-]+) \* \|y\|", text).group(1))
    guard = int(re.search(r"kGuard = (\d+);", text).group(1))
    return stated, guard


def fraction_of_bits(bits):
    exponent = (bits >> 52) - 1075
    return Fraction((bits & ((1 << 52) - 1)) | (1 << 52)) * Fraction(2) ** exponent


def ten_log10(q):
    return Fraction(D(10) * (D(q.numerator) / D(q.denominator)).ln() / LN10)


def horner_error(coeffs, R):
    """(E1, M1): |q1 - Q1(r)| <= E1 and |Q1(r)| <= M1 for |r| <= R, where
    Q1 is the exact Horner polynomial at the computed r."""
    n = len(coeffs)

    def M(j):  # max |Q_j| for |r| <= R, j 1-based
        return sum(abs(coeffs[l - 1]) * R ** (l - j) for l in range(j, n + 1))

    E = Fraction(0)  # q_n = P_n exactly
    for j in range(n - 1, 0, -1):
        X = E * R + (M(j + 1) + E) * R * U  # the product and its rounding
        E = X + (M(j) + X) * U  # and the sum's rounding
    return E, M(1)


def main(argv):
    every_k = argv[3:] == ["--every-k"]
    if len(argv) != 3 + every_k:
        print(__doc__, file=sys.stderr)
        return 2
    ks = K_RANGE if every_k else (K_RANGE[0], -1, 0, 1, K_RANGE[-1])
    offset, shift, two, coeffs, rows = parse_table(argv[1])
    stated, guard = parse_function(argv[2])
    mu = Fraction(D(10) / LN10)
    lam = ten_log10(Fraction(2))
    exact = [mu * (1 if j % 2 else -1) / j for j in range(1, len(coeffs) + 1)]
    d_coeff = [abs(a - e) + SLACK for a, e in zip(coeffs, exact)]
    d_lam = abs(two - lam) + SLACK
    one = ((0x3FF0000000000000 - offset) >> shift) % len(rows)
    if rows[one] != (1, 0):
        print("the entry of 1.0 (%d) must be c = 1, logc = 0" % one, file=sys.stderr)
        return 1

    worst, where = Fraction(0), None
    for i, (c, logc) in enumerate(rows):
        z_lo = fraction_of_bits(offset + (i << shift))
        z_hi = fraction_of_bits(offset + ((i + 1) << shift) - 1)
        R = max(abs(z_lo * c - 1), abs(z_hi * c - 1))
        Er = 0 if c == 1 else U * z_hi * c  # rounding of z*c
        Rh = R + Er
        E1, M1 = horner_error(coeffs, Rh)
        horner = Rh * (E1 + (M1 + E1) * U)  # |P - P(r computed)|
        slope = sum(j * abs(a) * Rh ** (j - 1) for j, a in enumerate(coeffs, start=1))
        series = sum(d * R**j for j, d in enumerate(d_coeff, start=1)) + mu * R**6 / (6 * (1 - R))
        e_poly = horner + slope * Er + series
        d_logc = abs(logc - ten_log10(1 / c)) + SLACK if c != 1 else Fraction(0)
        y_lo, y_hi = ten_log10(z_lo), ten_log10(z_hi)
        for k in ks:
            if k == 0 and i == one:
                # relative: every error term is at most |r| times its factor
                per_r = E1 + (M1 + E1) * U + sum(d * R ** (j - 1) for j, d in enumerate(d_coeff, start=1))
                per_r += mu * R**5 / (6 * (1 - R))
                eps = per_r / (mu * (1 - R / 2) - SLACK)
            else:
                lo, hi = k * lam + y_lo, k * lam + y_hi
                if lo <= 0 <= hi:
                    print("y changes sign in interval %d at k = %d" % (i, k), file=sys.stderr)
                    return 1
                y_min = min(abs(lo), abs(hi)) - SLACK * (abs(k) + 2)
                e_hi = abs(k) * (d_lam + two * U + two * (1 + U) * U) + d_logc + abs(logc) * U
                eps = (e_hi + e_poly) * (1 + U) / y_min + U
            if eps > worst:
                worst, where = eps, (k, i)

    # |A - v| in units of ulp(A), v = RN(10 * log10(m)) from a log10 within
    # 4 ulp: |A| < 2^53 ulp(A), |y| <= |A| / (1 - eps).
    ulps = (2**53 * (worst + Fraction(1, 2**50) + U * (1 + Fraction(1, 2**50)))) / (1 - worst)
    print("bound |A - y| <= %.4g |y| (2^%.2f), largest at k = %d, interval %d"
          % (float(worst), math.log2(worst), where[0], where[1]))
    print("|A - v| < %.1f ulp(A); guard %d, %.1f times that" % (float(ulps), guard, guard / float(ulps)))
    failed = False
    if worst > stated:
        print("the bound exceeds the stated %s" % float(stated), file=sys.stderr)
        failed = True
    if not ulps * 4 <= guard <= 2**26:
        print("the guard must lie between 4 times %.1f and 2^26" % float(ulps), file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
