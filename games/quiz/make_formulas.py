#!/usr/bin/env python3
"""Writes "formulas.plist", the number quiz's formula pools.

Arrays "two", "three" and "four" hold lines "r,t1,op1,t2[,op2,t3[,op3,t4]]": terms 1 to 20, operators
-1 (minus) or 1 (plus), and r, the value of the formula, which is also the answer button (1 to 3).
Every two-number formula of that kind is listed (there are only 57); the longer pools are a fixed,
repeatable sample of a few hundred distinct formulas each.
"""

import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import PLIST_HEAD, PLIST_TAIL, resource_path  # noqa: E402

TERMS = range(1, 21)
OPERATORS = (-1, 1)
ANSWERS = (1, 2, 3)
SAMPLE_SIZE = 300
SEED = 17


def value(terms, ops):
    total = terms[0]
    for op, term in zip(ops, terms[1:]):
        total += term if op == 1 else -term
    return total


def line(terms, ops):
    fields = [value(terms, ops), terms[0]]
    for op, term in zip(ops, terms[1:]):
        fields += [op, term]
    return ",".join(str(f) for f in fields)


def every_two_number_formula():
    return [line((a, b), (op,)) for a in TERMS for op in OPERATORS for b in TERMS if value((a, b), (op,)) in ANSWERS]


def sampled_formulas(count, rng):
    """Distinct formulas of count numbers, drawn until SAMPLE_SIZE are found, in a shuffled order."""
    found = set()
    while len(found) < SAMPLE_SIZE:
        terms = tuple(rng.choice(TERMS) for _ in range(count))
        ops = tuple(rng.choice(OPERATORS) for _ in range(count - 1))
        if value(terms, ops) in ANSWERS:
            found.add(line(terms, ops))
    ordered = sorted(found)
    rng.shuffle(ordered)
    return ordered


def check(lines, count):
    for text in lines:
        fields = [int(f) for f in text.split(",")]
        assert len(fields) == 2 * count, text
        terms, ops = fields[1::2], fields[2::2]
        assert all(t in TERMS for t in terms) and all(o in OPERATORS for o in ops), text
        assert fields[0] in ANSWERS and value(terms, ops) == fields[0], text
    assert len(set(lines)) == len(lines)


def main():
    rng = random.Random(SEED)
    pools = [("two", 2, every_two_number_formula()), ("three", 3, sampled_formulas(3, rng)),
             ("four", 4, sampled_formulas(4, rng))]
    out = [PLIST_HEAD, "<dict>\n"]
    for key, count, lines in pools:
        check(lines, count)
        out.append("\t<key>%s</key>\n\t<array>\n" % key)
        out.extend("\t\t<string>%s</string>\n" % text for text in lines)
        out.append("\t</array>\n")
    out.append("</dict>\n" + PLIST_TAIL)
    with open(resource_path("formulas.plist"), "w", encoding="utf-8") as f:
        f.write("".join(out))
    print("number quiz: formulas.plist (%s)" % ", ".join("%d %s" % (len(lines), key) for key, _, lines in pools))


if __name__ == "__main__":
    main()
