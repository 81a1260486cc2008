#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How far the program's formula lies from the exact current-sheet inductance.

The exact value of a single-layer coil, taken as a thin current sheet, is
L = mu0 * N^2 * (pi D^2 / 4) / B * kN, with Nagaoka's coefficient kN computed
from the complete elliptic integrals K(k) and E(k), k^2 = D^2 / (D^2 + B^2):

    kN = 4 / (3 pi k') * ((k'^2 / k^2) (K - E) + E - k),   k' = sqrt(1 - k^2)

K and E come from the arithmetic-geometric mean. The program computes
0.0126 * N^2 * 0.785 * D^2 / sqrt(D^2 + B^2). Prints a Markdown table.
"""
import math

MU0_MICROHENRY_PER_CM = 4e-9 * math.pi * 1e6  # 4 pi 10^-7 H/m in uH/cm


def elliptic_k_e(k):
    """Complete elliptic integrals of the first and second kind, modulus k."""
    a, b = 1.0, math.sqrt(1.0 - k * k)
    c_sum, power = k * k / 2, 0.5  # sum of 2^(n-1) c_n^2, from c_0 = k
    for _ in range(40):  # converges quadratically; 40 steps is far more than enough
        c = (a - b) / 2
        a, b = (a + b) / 2, math.sqrt(a * b)
        power *= 2
        c_sum += power * c * c
    big_k = math.pi / (2 * a)
    return big_k, big_k * (1 - c_sum)


def nagaoka(d, b):
    k = d / math.hypot(d, b)
    kp = b / math.hypot(d, b)
    big_k, big_e = elliptic_k_e(k)
    return 4 / (3 * math.pi * kp) * ((kp * kp) / (k * k) * (big_k - big_e) + big_e - k)


def main():
    print("| D / B | coil | Nagaoka's kN | formula / exact |")
    print("|---|---|---|---|")
    for ratio, shape in [(0.01, "long and thin"), (0.1, ""), (0.5, ""), (1, "as long as wide"),
                         (2, ""), (5, ""), (10, "short and wide"), (100, "a flat ring")]:
        d, b = ratio, 1.0
        exact = MU0_MICROHENRY_PER_CM * (math.pi * d * d / 4) / b * nagaoka(d, b)
        formula = 0.0126 * 0.785 * d * d / math.hypot(d, b)
        print(f"| {ratio:g} | {shape} | {nagaoka(d, b):.4f} | {formula / exact - 1:+.1%} |")


if __name__ == "__main__":
    main()
