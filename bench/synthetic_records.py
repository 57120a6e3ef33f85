#!/usr/bin/env python3
"""Writes a records table of the whole API's size for bench/records_build_bench.sh: the
given table (so that the service tables still find their records) filled up with synthetic
records to 621 records (65 of them extending another) and 6,319 fields, the added fields in
the API's kind mix (of 6,319: 1,457 texts, 1,268 integers, 1,050 relations, 879 lists, 841
unsigned, 338 times, 256 decimals, 221 booleans, 9 byte lists). Deterministic.

    synthetic_records.py TABLE > synthetic.table"""
import random
import sys

RECORDS, FIELDS, EXTENSIONS = 621, 6319, 65
KINDS = [("text", 1457), ("int", 1268), ("rel", 1050), ("list", 879), ("uint", 841),
         ("time", 338), ("decimal", 256), ("bool", 221), ("bytes", 9)]

table = open(sys.argv[1]).read().rstrip("\n")
lines = table.split("\n")
own_records = [l.split()[0] for l in lines if l[:1].isalpha()]
own_fields = sum(1 for l in lines if l[:1] in (" ", "\t") and l.strip() and not l.strip().startswith("#"))
own_extensions = sum(1 for l in lines if l[:1].isalpha() and " : " in l)

rng = random.Random(621)
count = RECORDS - len(own_records)
names = ["Synthetic_%03d" % i for i in range(count)]
targets = own_records + names
fields = [k for k, n in KINDS for _ in range(n)]
rng.shuffle(fields)
fields = fields[:max(0, FIELDS - own_fields)]
per = [[] for _ in names]
for i, kind in enumerate(fields):
    per[i % count].append(kind)
out = [table, "", "# Synthetic records: the whole API's size and kind mix."]
extensions = max(0, EXTENSIONS - own_extensions)
for i, name in enumerate(names):
    line = name
    if i >= 5 and extensions > 0 and i % 8 == 0:  # extends an earlier synthetic record
        line += " : " + names[i - 5]
        extensions -= 1
    out.append(line)
    for j, kind in enumerate(per[i]):
        if kind == "rel":
            kind = rng.choice(targets)
        elif kind == "list":
            pick = rng.random()
            kind = "[]text" if pick < 0.1 else "[]int" if pick < 0.15 else "[]" + rng.choice(targets)
        out.append("  Field%s_%02d %s" % (name[-3:], j, kind))
print("\n".join(out))
