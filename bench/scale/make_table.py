#!/usr/bin/env python3
"""Writes a survey-like table of N cases to a ";"-separated CSV file for the scale benchmark.

Twelve variables: household id (about three persons each), year, age, sex, education (1..5),
income, three attitude items (1..5), trust, health and satisfaction (1..5, related to the
others), and a weight. About 3 % of income, the items and satisfaction are missing ("Nan").
The same N and seed always give the same file.
"""
import math
import random
import sys


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: make_table.py N FILE [SEED]")
    n = int(sys.argv[1])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) == 4 else 1)

    def likert(latent):
        return min(5, max(1, int(round(3 + latent))))

    def maybe_missing(text):
        return "Nan" if rng.random() < 0.03 else text

    with open(sys.argv[2], "w", newline="\n") as out:
        out.write("hh;year;age;sex;education;income;q1;q2;q3;trust;health;satisfaction;w\n")
        household = 0
        left_in_household = 0
        for _ in range(n):
            if left_in_household == 0:
                household += 1
                left_in_household = rng.randint(1, 5)
            left_in_household -= 1
            year = rng.randint(2015, 2024)
            age = rng.randint(18, 90)
            sex = rng.randint(0, 1)
            education = likert(rng.gauss(0, 1.1))
            income = math.exp(7.3 + 0.18 * education + 0.004 * (age - 18) + rng.gauss(0, 0.55))
            factor = rng.gauss(0, 1)
            items = [likert(0.8 * factor + rng.gauss(0, 0.8)) for _ in range(3)]
            trust = likert(0.5 * factor + rng.gauss(0, 1))
            health = likert(-0.02 * (age - 50) + rng.gauss(0, 1))
            latent = 0.3 * (education - 3) + 0.4 * (health - 3) + 0.3 * factor + 0.0002 * (income - 2000)
            satisfaction = likert(latent + rng.gauss(0, 0.9))
            weight = round(rng.uniform(0.4, 2.6), 3)
            fields = [household, year, age, sex, education, maybe_missing(f"{income:.2f}"),
                      *(maybe_missing(str(v)) for v in items), trust, health,
                      maybe_missing(str(satisfaction)), weight]
            out.write(";".join(str(f) for f in fields) + "\n")


if __name__ == "__main__":
    main()
