#!/usr/bin/env python3
"""Checks the message catalogs under resources/i18n/ and, with --sync, repairs them.

Every directory of resources/i18n/ is one catalog set: one <locale>.all.json per locale,
each a JSON list of {"id", "translation"} records sorted by id, all holding the same ids.
The English catalog (en_US.all.json) is the master of its set.

  check-catalogs.py           report problems, exit 1 when there are any
  check-catalogs.py --sync    sort every catalog by id, give the other locales each id that
                              the English catalog gained (with the English text, to be
                              translated later) and drop the ids it no longer has

The test tests/i18n/catalog_consistency_test.cpp makes the same checks in the build and also
checks that every literal id the code translates is in the English catalog.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources" / "i18n"
MASTER = "en_US.all.json"


def load(path):
    with open(path, encoding="utf-8") as f:
        records = json.load(f)
    return {r["id"]: r.get("translation", "") for r in records}, [r["id"] for r in records]


def write(path, table):
    records = [{"id": i, "translation": table[i]} for i in sorted(table)]
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(records, ensure_ascii=False, indent=2) + "\n")


def main():
    sync = "--sync" in sys.argv[1:]
    problems = []
    for catalog_set in sorted(p for p in ROOT.iterdir() if p.is_dir()):
        master_path = catalog_set / MASTER
        if not master_path.exists():
            problems.append(f"{catalog_set.name}: no {MASTER}")
            continue
        english, order = load(master_path)
        if sync:
            write(master_path, english)
        elif order != sorted(order) or len(order) != len(english):
            problems.append(f"{catalog_set.name}/{MASTER}: not sorted by id or ids repeated")
        for path in sorted(catalog_set.glob("*.all.json")):
            if path.name == MASTER:
                continue
            table, order = load(path)
            if sync:
                table = {i: table.get(i) or english[i] for i in english}
                write(path, table)
                continue
            missing = english.keys() - table.keys()
            extra = table.keys() - english.keys()
            for i in sorted(missing):
                problems.append(f"{catalog_set.name}/{path.name}: lacks {i!r}")
            for i in sorted(extra):
                problems.append(f"{catalog_set.name}/{path.name}: has {i!r}, which English lacks")
            if order != sorted(order) or len(order) != len(table):
                problems.append(f"{catalog_set.name}/{path.name}: not sorted by id or ids repeated")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
