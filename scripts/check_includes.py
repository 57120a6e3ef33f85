#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own.

The layers and their order come from the table in docs/ARCHITECTURE.md (lowest first); the
libraries and their link dependencies from src/CMakeLists.txt. Six rules:
  1. a file includes only headers of its own layer or of layers beneath it in the table;
  2. a library links only libraries beneath it in the table;
  3. a file includes only headers of libraries its own library links (directly or not), so
     the link dependencies say the same as the includes;
  4. a namespace folder of the commands (src/commands/<namespace>/) includes no other
     namespace folder: what several namespaces share lives in commands/kit/, and kit/
     includes no namespace folder either. An include is taken as the compiler finds it: a
     file beside the including one first;
  5. an infrastructure record is its plain struct apart from its codec: the headers its
     members need (infra_api/datatypes/types.h, members.h, record_info.h) and, given the
     generated tree, every generated record header (infra_api/datatypes/records/*.h) reach
     neither the codec (infra_api/datatypes/record_codec.h) nor the JSON rules
     (toolkit/json_record.h and the parser and writer beneath it, <nlohmann/json.hpp>),
     through any header of ours;
  6. nothing runs back up from a folder to what is built on it: no file in a folder of a
     plug-in includes the plug-in object (infra_plugin/plugin.h, catalog_plugin/plugin.h),
     and the headers at the top of commands/ (the command interface) include none of its
     folders, which build on them.

  scripts/check_includes.py [REPOSITORY_ROOT [GENERATED_TREE]]
"""

import os
import re
import sys


def layer_table(architecture):
    """Library name -> rank (0 = lowest) and directory -> library, from the layer table."""
    ranks, directories = {}, {}
    rows = []
    in_table = False
    for line in architecture.splitlines():
        if line.startswith("| layer (library)"):
            in_table = True
            continue
        if in_table:
            if not line.startswith("|"):
                break
            if line.startswith("|---"):
                continue
            rows.append(line)
    for rank, row in enumerate(rows):
        cells = [cell.strip() for cell in row.strip("|").split("|")]
        libraries = re.findall(r"`(zt_[a-z_]+)`", cells[0])
        dirs = [d.rstrip("/") for d in re.findall(r"`([a-z_/]+/)`", cells[1])]
        for library in libraries:
            ranks[library] = rank
        for directory in dirs:
            # A row with several libraries pairs them with directories by name.
            owner = libraries[0]
            for library in libraries:
                if library == "zt_" + directory.split("/")[0]:
                    owner = library
            directories[directory] = owner
    return ranks, directories


def modules(cmake):
    """Library name -> (directories, direct zt_ dependencies), from the zt_module calls."""
    found = {}
    for call in re.finditer(r"zt_module\(([^)]*)\)", cmake):
        words = call.group(1).split()
        name, section = words[0], None
        dirs, deps = [], []
        for word in words[1:]:
            if word in ("DIRS", "DEPS"):
                section = word
            elif section == "DIRS":
                dirs.append(word)
            elif section == "DEPS" and word.startswith("zt_"):
                deps.append(word)
        found[name] = (dirs, deps)
    return found


def closure(name, graph, seen=None):
    seen = set() if seen is None else seen
    for dep in graph.get(name, ([], []))[1]:
        if dep not in seen:
            seen.add(dep)
            closure(dep, graph, seen)
    return seen


def owner_of(path, directories):
    """The library of a path relative to src/: the longest directory that holds it."""
    best, best_length = None, -1
    for directory, library in directories.items():
        if (path == directory or path.startswith(directory + "/")) and len(directory) > best_length:
            best, best_length = library, len(directory)
    return best


SHARED_COMMAND_FOLDERS = ("kit",)


def command_folder(path):
    """The folder under commands/ that holds the path, or None for the top of commands/."""
    parts = path.split("/")
    if len(parts) >= 3 and parts[0] == "commands":
        return parts[1]
    return None


def resolved(name, path, src):
    """The path under src/ that an include names: the compiler looks beside the including
    file first, so "../iam/x.h" or "x.h" name a file of the including file's folders."""
    beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
    if not beside.startswith("..") and os.path.isfile(os.path.join(src, beside)):
        return beside
    return name


PLUGIN_OBJECTS = ("infra_plugin/plugin.h", "catalog_plugin/plugin.h")


def runs_back_up(path, included):
    """Why an include of `included` by `path` (both under src/) reaches back up to what is
    built on the including file's folder, or None."""
    parts = path.split("/")
    if included in PLUGIN_OBJECTS and len(parts) >= 3 and included.startswith(parts[0] + "/"):
        return "the plug-in object, which is built on the plug-in's folders"
    if (len(parts) == 2 and parts[0] == "commands" and path.endswith(".h") and
            command_folder(included)):
        return "a folder of commands/, which builds on the command interface"
    return None


RECORD_HEADERS = ("infra_api/datatypes/types.h", "infra_api/datatypes/members.h",
                  "infra_api/datatypes/record_info.h")
CODEC_HEADERS = ("infra_api/datatypes/record_codec.h", "toolkit/json_record.h",
                 "toolkit/json_parser.h", "toolkit/json_writer.h", "nlohmann/json.hpp")


def codec_reached(header, roots):
    """The first codec header that `header` reaches through the headers of our trees, with the
    chain of includes that leads there; None when it reaches none."""
    any_include = re.compile(r'^\s*#\s*include\s+["<]([^">]+)[">]', re.MULTILINE)
    seen, pending = {header}, [(header, [header])]
    while pending:
        name, chain = pending.pop()
        path = next((os.path.join(root, name) for root in roots
                     if os.path.isfile(os.path.join(root, name))), None)
        if path is None:
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for match in any_include.finditer(text):
            included = match.group(1)
            if included in CODEC_HEADERS:
                return chain + [included]
            if included not in seen:
                seen.add(included)
                pending.append((included, chain + [included]))
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))
    generated = sys.argv[2] if len(sys.argv) > 2 else None
    src = os.path.join(root, "src")
    with open(os.path.join(root, "docs", "ARCHITECTURE.md"), encoding="utf-8") as f:
        ranks, _ = layer_table(f.read())
    with open(os.path.join(src, "CMakeLists.txt"), encoding="utf-8") as f:
        graph = modules(f.read())
    directories = {}
    for library, (dirs, _) in graph.items():
        for directory in dirs:
            directories[directory] = library

    problems = []
    for library in graph:
        if library not in ranks:
            problems.append(f"src/CMakeLists.txt: {library} is missing from the layer table of "
                            "docs/ARCHITECTURE.md")
    for library, (_, deps) in graph.items():
        for dep in deps:
            if dep in ranks and library in ranks and ranks[dep] > ranks[library]:
                problems.append(f"src/CMakeLists.txt: {library} links {dep}, a layer above it")

    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
    for folder, _, files in os.walk(src):
        for file in sorted(files):
            if not file.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, file), src).replace(os.sep, "/")
            library = owner_of(path, directories)
            if library is None:
                continue  # the entry (main.cpp) and generated resources sit above every layer
            reachable = closure(library, graph) | {library}
            with open(os.path.join(folder, file), encoding="utf-8") as f:
                text = f.read()
            for match in include.finditer(text):
                included = resolved(match.group(1), path, src)
                own_folder, included_folder = command_folder(path), command_folder(included)
                if (own_folder and included_folder and included_folder != own_folder and
                        included_folder not in SHARED_COMMAND_FOLDERS):
                    line = text.count("\n", 0, match.start()) + 1
                    problems.append(f"src/{path}:{line}: includes \"{match.group(1)}\", of the "
                                    f"command namespace folder {included_folder}/; shared steps "
                                    "belong in commands/kit/")
                    continue
                why = runs_back_up(path, included)
                if why:
                    line = text.count("\n", 0, match.start()) + 1
                    problems.append(f"src/{path}:{line}: includes \"{match.group(1)}\", {why}")
                    continue
                target = owner_of(included, directories)
                if target is None or target == library:
                    continue
                line = text.count("\n", 0, match.start()) + 1
                where = f"src/{path}:{line}: includes \"{match.group(1)}\""
                if ranks.get(target, -1) > ranks.get(library, -1):
                    problems.append(f"{where}, of {target}, a layer above {library}")
                elif target not in reachable:
                    problems.append(f"{where}, of {target}, which {library} does not link")

    roots = [src] + ([generated] if generated else [])
    record_headers = [h for h in RECORD_HEADERS if os.path.isfile(os.path.join(src, h))]
    records = os.path.join(generated, "infra_api", "datatypes", "records") if generated else None
    if records and os.path.isdir(records):
        record_headers += ["infra_api/datatypes/records/" + name
                           for name in sorted(os.listdir(records)) if name.endswith(".h")]
    for header in record_headers:
        chain = codec_reached(header, roots)
        if chain:
            problems.append(f"{header}: reaches the record codec ({' -> '.join(chain)}); a "
                            "record's header holds its plain struct, its codec is record_codec.h")

    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layer order of docs/ARCHITECTURE.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
