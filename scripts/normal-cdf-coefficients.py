#!/usr/bin/env python3
"""Prints the Chebyshev coefficients behind the exact normal distribution function.

For t >= 0, Phi(-t) = 0.5 * s * exp(-t^2/2) * G(y) with s = K / (K + t) and y = 2s - 1 in (-1, 1].
G is smooth on [-1, 1] (G(1) = 1, G(-1) = 2 / (sqrt(2 pi) K)); its Chebyshev series, cut where
the terms fall below 1e-18, is what src/model/normal_exact.h evaluates. Needs mpmath.
"""
import mpmath as mp

mp.mp.dps = 60
K = mp.mpf(5)
N = 100


def g(y):
    s = (y + 1) / 2
    t = K * (1 - s) / s
    return mp.erfc(t / mp.sqrt(2)) * mp.exp(t * t / 2) / s


nodes = [mp.cos(mp.pi * (j + mp.mpf(1) / 2) / N) for j in range(N)]
values = [g(y) for y in nodes]
coefficients = [2 * mp.fsum(values[j] * mp.cos(mp.pi * k * (j + mp.mpf(1) / 2) / N) for j in range(N)) / N
                for k in range(N)]
coefficients[0] /= 2  # G(y) = sum of c_k T_k(y)
last = max(k for k, c in enumerate(coefficients) if abs(c) > mp.mpf('1e-18'))
for c in coefficients[:last + 1]:
    print('    ' + mp.nstr(c, 21, min_fixed=0, max_fixed=0) + ',')
