#!/usr/bin/env python3
"""Checks the message catalogs under resources/i18n/ and, with --sync, repairs them.

Every directory of resources/i18n/ that holds *.all.json files is one catalog set: one
<locale>.all.json per locale, each a JSON list of {"id", "translation"} records sorted by id,
all holding the same ids. The English catalog (en_US.all.json) is the master of its set. The
records of the infrastructure plug-in's set (infra/) carry a third member, "modified": false,
after the other two; the loader ignores it.

  check-catalogs.py                   report problems, exit 1 when there are any
  check-catalogs.py --locale de_DE    the same for one locale's catalogs (and the masters)
  check-catalogs.py --sync            sort every catalog by id, give the other locales each id
                                      that the English catalog gained (with the English text,
                                      to be translated later), drop the ids it no longer has
                                      and write each record's members in its set's order
  check-catalogs.py --root DIR        check the tree at DIR instead of this repository

Per id and locale a translation must:
  - not be empty;
  - hold the same {{.Field}} fields, the same ${WORD} words, the same command-line flags
    (-x, --name) and the same literal answers that prompts compare ((yes/no), (Y/N), [yes],
    'y') as the id, and the same printf verbs in the same order (the formatter cannot
    reorder them);
  - keep the id's line structure: as many lines, each starting and ending with the same
    white space;
  - in a locale listed as translated in tests/runtime/i18n/keep_as_is.json, differ from
    the id, unless the id is on that file's reviewed keep-as-is list or is pure command syntax.

Per record: exactly the members of its set, in order ("id", "translation", and "modified":
false in infra/).

Per locale, across its translated sets (the glossary rule, resources/i18n/glossary/README.md):
  (a) an id that two translated sets both hold has the same translation in both;
  (b) an id equal, up to case, to an English term of the locale's glossary is translated as
      the glossary's term, up to case.

The test tests/runtime/i18n/catalog_consistency_test.cpp makes the same checks in the build and also
checks that every literal id the code translates is in the English catalog.
"""
import argparse
import collections
import json
import pathlib
import re
import sys

REVIEW = pathlib.Path("tests") / "runtime" / "i18n" / "keep_as_is.json"
MASTER = "en_US.all.json"
# The sets whose records carry "modified": false after "id" and "translation".
WITH_MODIFIED = {"infra"}

FIELD = re.compile(r"\{\{.*?\}\}")
WORD = re.compile(r"\$\{[^}]*\}")
VERB = re.compile(r"%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*)?)?[vsdqTtxXoObcUeEfFgG%]")
ANSWER = re.compile(r"\((?:yes/no|Y/N|y/n|Y/n|y/N)\)|\[(?:yes|no)\]|'(?:y|n|yes|no)'")
FLAG = re.compile(r"--?[A-Za-z][A-Za-z0-9_-]*")
LINE_EDGES = re.compile(r"^([ \t\r\f\v]*).*?([ \t\r\f\v]*)$", re.S)


def members(catalog_set):
    return ["id", "translation"] + (["modified"] if catalog_set in WITH_MODIFIED else [])


def load(path, catalog_set=None):
    """The catalog's {id: translation}, its ids in file order and the ids of the records whose
    members are not those of its set, in their order."""
    with open(path, encoding="utf-8") as f:
        records = json.load(f)
    want = members(catalog_set)
    misformed = [r.get("id") for r in records
                 if list(r) != want or r.get("modified", False) is not False]
    return ({r["id"]: r.get("translation", "") for r in records}, [r["id"] for r in records],
            misformed)


def write(path, table, catalog_set):
    extra = {"modified": False} if catalog_set in WITH_MODIFIED else {}
    records = [{"id": i, "translation": table[i], **extra} for i in sorted(table)]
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


def glossary_terms(path):
    """The rows of a glossary's tables as (English term, [its translations]): a cell's
    alternatives are split at "," and "/" after dropping "(...)" remarks and a leading "to ";
    the n-th English alternative goes with the n-th translation when both cells have as
    many, else with every translation of the row."""
    if not path.exists():
        return []
    lines = path.read_text(encoding="utf-8").splitlines()
    terms = []

    def cells(line):
        return [c.strip() for c in line.strip().strip("|").split("|")]

    def alternatives(cell, english):
        found = []
        for a in re.split(r"[,/]", re.sub(r"\([^)]*\)", "", cell) if english else cell):
            a = a.strip()
            if english and a.startswith("to "):
                a = a[3:].strip()
            if a:
                found.append(a)
        return found

    def separator(line):
        return line.startswith("|") and set(line) <= set("|-: ")

    in_body = False  # below a table's header and its |---| line
    for line in lines:
        if not line.startswith("|"):
            in_body = False
            continue
        if separator(line):
            in_body = True
            continue
        if not in_body:
            continue  # a header row
        row = cells(line)
        if len(row) < 2:
            continue
        english = alternatives(row[0], True)
        translated = alternatives(row[1], False)
        for k, term in enumerate(english):
            terms.append((term, [translated[k]] if len(translated) == len(english) else translated))
    return terms


def glossary_problems(root, review, locales):
    """The glossary rule over each locale's translated sets."""
    problems = []
    for locale in sorted(locales):
        sets = sorted(s for s, translated in review.translated.items() if locale in translated
                      and (root / "resources" / "i18n" / s / f"{locale}.all.json").exists())
        tables = {s: load(root / "resources" / "i18n" / s / f"{locale}.all.json", s)[0]
                  for s in sets}
        for n, first in enumerate(sets):
            for second in sets[n + 1:]:
                for i in sorted(tables[first].keys() & tables[second].keys()):
                    if tables[first][i] != tables[second][i]:
                        problems.append(
                            f"{locale}: {i!r} is {tables[first][i]!r} in {first} but "
                            f"{tables[second][i]!r} in {second}")
        # A term of several rows (the noun and the verb "target") may read as any of them.
        wanted = collections.defaultdict(list)
        for term, texts in glossary_terms(root / "resources" / "i18n" / "glossary" / f"{locale}.md"):
            wanted[term.casefold()] += [t for t in texts if t not in wanted[term.casefold()]]
        for s in sets:
            for i, text in tables[s].items():
                texts = wanted.get(i.casefold())
                if texts and not any(text.casefold() == w.casefold() for w in texts):
                    problems.append(f"{s}/{locale}.all.json: {i!r} is {text!r}, but the "
                                    f"glossary translates {i.casefold()!r} as "
                                    f"{' or '.join(map(repr, texts))}")
    return problems


def misformed_problems(where, catalog_set, ids):
    want = ", ".join(f'"{m}"' for m in members(catalog_set))
    if catalog_set in WITH_MODIFIED:
        want += " (false)"
    if not ids:
        return []
    return [f"{where}: {len(ids)} record(s) without the members {want}, in that order "
            f"(the first: {ids[0]!r}); --sync writes them"]


def main():
    parser = argparse.ArgumentParser(description="Check or sync the message catalogs.")
    parser.add_argument("--sync", action="store_true")
    parser.add_argument("--locale", help="check only this locale's catalogs, e.g. de_DE")
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent,
                        help="the tree to check (default: this repository)")
    args = parser.parse_args()
    review = Review(args.root / REVIEW)
    catalogs = args.root / "resources" / "i18n"
    problems = []
    locales = set()
    for catalog_set in sorted(p for p in catalogs.iterdir() if p.is_dir()):
        if not any(catalog_set.glob("*.all.json")):
            continue  # not a catalog set (the glossaries, say)
        master_path = catalog_set / MASTER
        if not master_path.exists():
            problems.append(f"{catalog_set.name}: no {MASTER}")
            continue
        english, order, misformed = load(master_path, catalog_set.name)
        if args.sync:
            write(master_path, english, catalog_set.name)
        else:
            if order != sorted(order) or len(order) != len(english):
                problems.append(f"{catalog_set.name}/{MASTER}: not sorted by id or ids repeated")
            problems += misformed_problems(f"{catalog_set.name}/{MASTER}", catalog_set.name,
                                           misformed)
        for path in sorted(catalog_set.glob("*.all.json")):
            locale = path.name.split(".")[0]
            if path.name == MASTER or (args.locale and locale != args.locale):
                continue
            locales.add(locale)
            table, order, misformed = load(path, catalog_set.name)
            if args.sync:
                table = {i: table.get(i) or english[i] for i in english}
                write(path, table, catalog_set.name)
                continue
            where = f"{catalog_set.name}/{path.name}"
            problems += misformed_problems(where, catalog_set.name, misformed)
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
                                    f"keep-as-is list of {REVIEW})")
    if not args.sync:
        problems += glossary_problems(args.root, review, locales)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
