#!/usr/bin/env python3
"""Checks the message catalogs under resources/i18n/ and, with --sync, repairs them.

Every directory of resources/i18n/ that holds *.all.json files is one catalog set: one
<locale>.all.json per locale, each a JSON list of {"id", "translation"} records sorted by id,
all holding the same ids. The English catalog (en_US.all.json) is the master of its set.

  check-catalogs.py                   report problems, exit 1 when there are any
  check-catalogs.py --locale de_DE    the same for one locale's catalogs (and the masters)
  check-catalogs.py --sync            sort every catalog by id, give the other locales each id
                                      that the English catalog gained (with the English text,
                                      to be translated later) and drop the ids it no longer has

Per id and locale a translation must:
  - not be empty;
  - hold the same {{.Field}} fields, the same ${WORD} words, the same command-line flags
    (-x, --name) and the same literal answers that prompts compare ((yes/no), (Y/N), [yes],
    'y') as the id, and the same printf verbs in the same order (the formatter cannot
    reorder them);
  - keep the id's line structure: as many lines, each starting and ending with the same
    white space;
  - in a locale listed as translated in tests/runtime/core_i18n/keep_as_is.json, differ from
    the id, unless the id is on that file's reviewed keep-as-is list or is pure command syntax.

The test tests/runtime/core_i18n/catalog_consistency_test.cpp makes the same checks in the build and also
checks that every literal id the code translates is in the English catalog.
"""
import argparse
import collections
import json
import pathlib
import re
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
ROOT = REPO / "resources" / "i18n"
REVIEW = REPO / "tests" / "runtime" / "core_i18n" / "keep_as_is.json"
MASTER = "en_US.all.json"

FIELD = re.compile(r"\{\{.*?\}\}")
WORD = re.compile(r"\$\{[^}]*\}")
VERB = re.compile(r"%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*)?)?[vsdqTtxXoObcUeEfFgG%]")
ANSWER = re.compile(r"\((?:yes/no|Y/N|y/n|Y/n|y/N)\)|\[(?:yes|no)\]|'(?:y|n|yes|no)'")
FLAG = re.compile(r"--?[A-Za-z][A-Za-z0-9_-]*")
LINE_EDGES = re.compile(r"^([ \t\r\f\v]*).*?([ \t\r\f\v]*)$", re.S)


def load(path):
    with open(path, encoding="utf-8") as f:
        records = json.load(f)
    return {r["id"]: r.get("translation", "") for r in records}, [r["id"] for r in records]


def write(path, table):
    records = [{"id": i, "translation": table[i]} for i in sorted(table)]
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(records, ensure_ascii=False, indent=2) + "\n")


def flags(text):
    """The -x and --name words: a dash that does not continue a word (of a script written
    with two-byte UTF-8 letters too: "c'est-à-dire"), a field or a path ("{{.Name}}-Kontext",
    "a/-b")."""
    found = []
    for m in FLAG.finditer(text):
        before = text[m.start() - 1] if m.start() else " "
        if before in "_}/-" or before.isascii() and before.isalnum() or 0x80 <= ord(before) < 0x800:
            continue
        found.append(m.group())
    return found


def line_edges(text):
    return [LINE_EDGES.match(line).groups() for line in text.split("\n")]


def text_problems(message_id, translation):
    """What a translation changed of the parts of its id that must stay."""
    if not translation:
        return ["is empty"]
    problems = []
    for what, find in (("{{.Field}} fields", FIELD.findall), ("${...} words", WORD.findall),
                       ("flags", flags), ("literal answers", ANSWER.findall)):
        want = collections.Counter(find(message_id))
        got = collections.Counter(find(translation))
        if want != got:
            problems.append(f"{what} differ: {sorted(want.elements())} vs {sorted(got.elements())}")
    if VERB.findall(message_id) != VERB.findall(translation):
        problems.append(f"printf verbs differ: {VERB.findall(message_id)} vs "
                        f"{VERB.findall(translation)}")
    want, got = line_edges(message_id), line_edges(translation)
    if len(want) != len(got):
        problems.append(f"has {len(got)} lines, the id {len(want)}")
    elif want != got:
        line = next(n for n, (a, b) in enumerate(zip(want, got), 1) if a != b)
        problems.append(f"line {line} starts or ends with other white space than the id's")
    return problems


class Review:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self.translated = {s: set(locales) for s, locales in data["translated"].items()}
        self.keep = data["keep"]
        self.syntax_only = re.compile(data["syntax_only"])

    def may_equal_id(self, catalog_set, locale, message_id):
        if locale not in self.translated.get(catalog_set, ()):
            return True
        keep = self.keep.get(catalog_set, {})
        return (message_id in keep.get("*", ()) or message_id in keep.get(locale, ())
                or self.syntax_only.fullmatch(message_id) is not None)


def main():
    parser = argparse.ArgumentParser(description="Check or sync the message catalogs.")
    parser.add_argument("--sync", action="store_true")
    parser.add_argument("--locale", help="check only this locale's catalogs, e.g. de_DE")
    args = parser.parse_args()
    review = Review(REVIEW)
    problems = []
    for catalog_set in sorted(p for p in ROOT.iterdir() if p.is_dir()):
        if not any(catalog_set.glob("*.all.json")):
            continue  # not a catalog set (the glossaries, say)
        master_path = catalog_set / MASTER
        if not master_path.exists():
            problems.append(f"{catalog_set.name}: no {MASTER}")
            continue
        english, order = load(master_path)
        if args.sync:
            write(master_path, english)
        elif order != sorted(order) or len(order) != len(english):
            problems.append(f"{catalog_set.name}/{MASTER}: not sorted by id or ids repeated")
        for path in sorted(catalog_set.glob("*.all.json")):
            locale = path.name.split(".")[0]
            if path.name == MASTER or (args.locale and locale != args.locale):
                continue
            table, order = load(path)
            if args.sync:
                table = {i: table.get(i) or english[i] for i in english}
                write(path, table)
                continue
            where = f"{catalog_set.name}/{path.name}"
            for i in sorted(english.keys() - table.keys()):
                problems.append(f"{where}: lacks {i!r}")
            for i in sorted(table.keys() - english.keys()):
                problems.append(f"{where}: has {i!r}, which English lacks")
            if order != sorted(order) or len(order) != len(table):
                problems.append(f"{where}: not sorted by id or ids repeated")
            for i in sorted(english.keys() & table.keys()):
                for p in text_problems(i, table[i]):
                    problems.append(f"{where}: {i!r}: {p}")
                if table[i] == i and not review.may_equal_id(catalog_set.name, locale, i):
                    problems.append(f"{where}: {i!r} is not translated (and not on the "
                                    f"keep-as-is list of {REVIEW.relative_to(REPO)})")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
