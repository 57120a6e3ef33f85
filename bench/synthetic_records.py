#!/usr/bin/env python3
"""Writes a records table of the whole API's size for bench/records_build_bench.sh: the
given table (so that the service tables still find their records) filled up with synthetic
records to 621 records (65 of them extending another) and, with synthetic fields spread
over the records, to 6,319 fields; the added fields in the API's kind mix (of 6,319: 1,457
texts, 1,268 integers, 1,050 relations, 879 lists, 841 unsigned, 338 times, 256 decimals,
221 booleans, 9 byte lists). Deterministic.

    synthetic_records.py TABLE > synthetic.table"""
import random
import sys

RECORDS, FIELDS, EXTENSIONS = 621, 6319, 65
KINDS = [("text", 1457), ("int", 1268), ("rel", 1050), ("list", 879), ("uint", 841),
         ("time", 338), ("decimal", 256), ("bool", 221), ("bytes", 9)]

lines = open(sys.argv[1]).read().rstrip("\n").split("\n")
own_records = [l.split()[0] for l in lines if l[:1].isalpha()]
own_fields = sum(1 for l in lines if l[:1] in (" ", "\t") and l.strip() and not l.strip().startswith("#"))
own_extensions = sum(1 for l in lines if l[:1].isalpha() and " : " in l)

rng = random.Random(621)
names = ["Synthetic_%03d" % i for i in range(max(0, RECORDS - len(own_records)))]
records = own_records + names
fields = [k for k, n in KINDS for _ in range(n)]
rng.shuffle(fields)
fields = fields[:max(0, FIELDS - own_fields)]
per = {name: [] for name in records}
for i, kind in enumerate(fields):
    per[records[i % len(records)]].append(kind)

def field_lines(name):
    out = []
    for j, kind in enumerate(per[name]):
        if kind == "rel":
            kind = rng.choice(records)
        elif kind == "list":
            pick = rng.random()
            kind = "[]text" if pick < 0.1 else "[]int" if pick < 0.15 else "[]" + rng.choice(records)
        out.append("  Synthetic%sField%d %s" % (name.replace("_", ""), j, kind))
    return out

out = []
for line in lines:
    out.append(line)
    if line[:1].isalpha():
        out.extend(field_lines(line.split()[0]))
out += ["", "# Synthetic records: the whole API's size and kind mix."]
extensions = max(0, EXTENSIONS - own_extensions)
for i, name in enumerate(names):
    line = name
    if i >= 5 and extensions > 0 and i % 8 == 0:  # extends an earlier synthetic record
        line += " : " + names[i - 5]
        extensions -= 1
    out.append(line)
    out.extend(field_lines(name))
print("\n".join(out))
