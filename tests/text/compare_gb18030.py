#!/usr/bin/env python3
"""Compares the program's GB18030 with Python's own codec, an independent converter.

    compare_gb18030.py FORMS_PROGRAM

FORMS_PROGRAM writes the program's form of every Unicode scalar value (see Gb18030Forms.cpp).
Python's codec follows the 2000 edition; the program follows the 2022 edition. They must agree
on every scalar value and every form except the ones the later editions moved, listed below by
edition: there the two-byte and the four-byte form swapped their characters.
"""
import subprocess
import sys

# (two-byte form, standard character, private-use code point, four-byte form): where the 2000
# edition gives the two-byte form the private-use code point, the later edition gives it the
# standard character, and the four-byte form the private-use code point.
MOVED_IN_2005 = [
    (0xA8BC, 0x1E3F, 0xE7C7, 0x8135F437),
]
MOVED_IN_2022 = [
    (0xA6D9, 0xFE10, 0xE78D, 0x84318236),
    (0xA6DA, 0xFE12, 0xE78E, 0x84318238),
    (0xA6DB, 0xFE11, 0xE78F, 0x84318237),
    (0xA6DC, 0xFE13, 0xE790, 0x84318239),
    (0xA6DD, 0xFE14, 0xE791, 0x84318330),
    (0xA6DE, 0xFE15, 0xE792, 0x84318331),
    (0xA6DF, 0xFE16, 0xE793, 0x84318332),
    (0xA6EC, 0xFE17, 0xE794, 0x84318333),
    (0xA6ED, 0xFE18, 0xE795, 0x84318334),
    (0xA6F3, 0xFE19, 0xE796, 0x84318335),
    (0xFE59, 0x9FB4, 0xE81E, 0x82359037),
    (0xFE61, 0x9FB5, 0xE826, 0x82359038),
    (0xFE66, 0x9FB6, 0xE82B, 0x82359039),
    (0xFE67, 0x9FB7, 0xE82C, 0x82359130),
    (0xFE6D, 0x9FB8, 0xE832, 0x82359131),
    (0xFE7E, 0x9FB9, 0xE843, 0x82359132),
    (0xFE90, 0x9FBA, 0xE854, 0x82359133),
    (0xFEA0, 0x9FBB, 0xE864, 0x82359134),
]


def expected_differences():
    """Scalar value -> (Python's form, the program's form)."""
    differences = {}
    for two_byte, standard, private_use, four_byte in MOVED_IN_2005 + MOVED_IN_2022:
        two = two_byte.to_bytes(2, "big")
        four = four_byte.to_bytes(4, "big")
        differences[standard] = (four, two)
        differences[private_use] = (two, four)
    return differences


def program_forms(program):
    data = subprocess.run([program], check=True, stdout=subprocess.PIPE).stdout
    forms, i = [], 0
    while i < len(data):
        length = data[i]
        forms.append(data[i + 1 : i + 1 + length])
        i += 1 + length
    return forms


def main():
    expected = expected_differences()
    scalar_values = [c for c in range(0x110000) if not 0xD800 <= c < 0xE000]
    forms = program_forms(sys.argv[1])
    if len(forms) != len(scalar_values):
        print(f"{len(forms)} forms for {len(scalar_values)} scalar values")
        return 1
    problems, differed = [], 0
    for code_point, ours in zip(scalar_values, forms):
        character = chr(code_point)
        theirs = character.encode("gb18030")
        # Python reads the program's form as the character it stands for there.
        read_back = ours.decode("gb18030") if ours else None
        if code_point in expected:
            differed += 1
            if (theirs, ours) != expected[code_point]:
                problems.append(f"U+{code_point:04X}: ours {ours.hex()}, Python {theirs.hex()},"
                                f" expected ours {expected[code_point][1].hex()}")
        elif ours != theirs or read_back != character:
            problems.append(f"U+{code_point:04X}: ours {ours.hex()}, Python {theirs.hex()}")
    for problem in problems[:40]:
        print(problem)
    print(f"{len(scalar_values)} scalar values compared, {differed} differ by edition as "
          f"expected, {len(problems)} differ otherwise")
    return 1 if problems or differed != len(expected) else 0


if __name__ == "__main__":
    sys.exit(main())
