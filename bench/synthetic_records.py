#!/usr/bin/env python3
"""Writes a records table of the whole API's size for bench/records_build_bench.sh: 621
records (65 of them extending another) and 6,319 own fields in the API's kind mix (1,457
texts, 1,268 integers, 1,050 relations, 879 lists, 841 unsigned, 338 times, 256 decimals,
221 booleans, 9 byte lists). Deterministic, so that two runs build the same sources."""
import random

RECORDS = 621
KINDS = ([("text", 1457), ("int", 1268), ("rel", 1050), ("list", 879), ("uint", 841),
          ("time", 338), ("decimal", 256), ("bool", 221), ("bytes", 9)])

rng = random.Random(621)
names = ["Synthetic_%03d" % i for i in range(RECORDS)]
fields = [k for k, n in KINDS for _ in range(n)]
rng.shuffle(fields)
per = [[] for _ in names]
for i, kind in enumerate(fields):
    per[i % RECORDS].append(kind)
out = ["# Synthetic records table: the API's size and kind mix."]
for i, name in enumerate(names):
    # Every ninth record from 18 on extends an earlier one (65 extensions).
    line = name
    if i >= 10 and i % 9 == 0 and i // 9 <= 66:
        line += " : " + names[i - 5]
    out.append(line)
    for j, kind in enumerate(per[i]):
        if kind == "rel":
            kind = names[rng.randrange(RECORDS)]
        elif kind == "list":
            pick = rng.random()
            kind = "[]text" if pick < 0.1 else "[]int" if pick < 0.15 else "[]" + names[rng.randrange(RECORDS)]
        out.append("  Field%s_%02d %s" % (name[-3:], j, kind))
print("\n".join(out))
