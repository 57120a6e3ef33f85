#!/usr/bin/env python3
"""Writes cmake/startup_order.ld: the linker script fragment that gathers the code, constants
and virtual tables that start-up runs into one place of the Release zt, so a run touches a
few pages instead of one page per function spread over the whole executable.

    bench/startup_order.py [ZT_BINARY] [OUTPUT]

ZT_BINARY (default build-order/zt) is a Release build linked without the script (valgrind
names the functions of .text only): cmake -S . -B build-order -G Ninja
-DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF -DZT_STARTUP_ORDER=OFF && cmake --build
build-order --target zt. The functions are those that valgrind's callgrind sees run in the
command lines of bench/startup_instructions.sh, the first line's first, and the script
places them before the rest of .text; their string constants, the small constants of every
object and the virtual tables of their classes go first likewise, with the strings and the
relocated constants of the (small) objects that hold them, and the static initialisers of
objects built without a section per function. A name that no longer
exists matches nothing, so a stale script costs only pages; run this again after start-up
changes much.
"""

import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINES = [
    ["--version"],
    ["help"],
    ["account", "-h"],
    ["account", "orgs", "-h"],
    ["account", "orgs"],
    ["iam", "api-keys"],
    ["plugin", "list"],
    ["sk", "init", "-h"],
]
CHILD = ["run-builtin", "skarneth", "init", "-h"]

# Constructors and destructors have aliases (complete and base object); the section takes
# the name of one of them.
ALIASES = (("C1E", "C2E"), ("C2E", "C1E"), ("D1E", "D2E"), ("D2E", "D1E"), ("D0E", "D1E"))
# The x86-64 feature probe that libcrypto runs before main (its objects have one section).
LIBCRYPTO_STARTUP = ("libcrypto-lib-cpuid.o", "libcrypto-lib-x86_64cpuid.o")
# A string literal that functions of one object share is emitted once, in the string section of
# the first of them the compiler writes out, which is often one that start-up does not run (and
# constants of inline functions and type information have no section of a function); so the
# string sections and the relocated constants of an object of ours whose functions start-up runs
# go with start-up's too, when they are at most this many bytes in that object.
OBJECT_SECTIONS_LIMIT = 4096


def startup_objects(build, order, sections=r"\.rodata\..*str1\.\d+"):
    """(archive, member) of the objects of our archives under `build` that define a function
    of `order`, in its order, with at most OBJECT_SECTIONS_LIMIT bytes of the sections whose
    names match `sections`."""
    wanted = {name: i for i, name in enumerate(reversed(order))}
    found = {}
    for folder, _, files in os.walk(build):
        for archive in sorted(f for f in files if f.startswith("libzt_") and f.endswith(".a")):
            path = os.path.join(folder, archive)
            symbols = subprocess.run(["nm", "-A", "--defined-only", path], capture_output=True,
                                     text=True, check=False).stdout
            for line in symbols.splitlines():
                place, _, rest = line[len(path) + 1:].partition(":")
                fields = rest.split()
                if len(fields) == 3 and fields[1] in "tT" and fields[2] in wanted:
                    key = (archive, place)
                    found[key] = max(found.get(key, -1), wanted[fields[2]])
            headers = subprocess.run(["objdump", "-h", path], capture_output=True, text=True,
                                     check=False).stdout
            member, sizes = None, {}
            for line in headers.splitlines():
                match = re.match(r"^(\S+\.o):\s+file format", line)
                if match:
                    member = match.group(1)
                fields = line.split()
                if member and len(fields) > 2 and re.fullmatch(sections, fields[1]):
                    key = (archive, member)
                    sizes[key] = sizes.get(key, 0) + int(fields[2], 16)
            for key, size in sizes.items():
                if size > OBJECT_SECTIONS_LIMIT:
                    found.pop(key, None)
    return [key for key, _ in sorted(found.items(), key=lambda item: -item[1])]


def functions_run(profile, binary):
    """Mangled names of the functions of `binary` that ran, in the profile's order."""
    objects, names, found, current = {}, {}, [], None
    compressed = re.compile(r"(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")
    for line in open(profile, errors="replace"):
        match = compressed.match(line.rstrip("\n"))
        if not match:
            continue
        called, kind, number, name = match.groups()
        table = objects if kind == "ob" else names
        if name:
            table[number] = name
        if called:
            continue
        if kind == "ob":
            current = objects.get(number)
        elif current and os.path.realpath(current) == binary:
            found.append(re.sub(r"'\d+$", "", names.get(number, "")))
    return found


def profile(binary, words, env, out):
    subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no",
                    "--callgrind-out-file=" + out, binary] + words,
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return functions_run(out, binary)


def main():
    binary = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(ROOT, "build-order", "zt"))
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "cmake", "startup_order.ld")
    order, seen = [], set()

    def add(name):
        if name and name not in seen and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_.$]*", name):
            seen.add(name)
            order.append(name)

    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, ZANTREL_HOME=home, HOME=home)
        subprocess.run([binary, "--version"], env=env, stdout=subprocess.DEVNULL, check=False)
        runs = [(words, env) for words in LINES]
        runs.append((CHILD, dict(env, ZANTREL_PLUGIN_NAMESPACE="sk")))
        for words, run_env in runs:
            for name in profile(binary, words, run_env, os.path.join(home, "callgrind.out")):
                add(name)
                for one, other in ALIASES:
                    if one in name:
                        add(name.replace(one, other, 1))

    classes = []
    for name in order:
        match = re.match(r"_ZNK?((?:\d+[A-Za-z_][A-Za-z0-9_]*)+)", name)
        if not match:
            continue
        parts, rest = [], match.group(1)
        while rest and rest[0].isdigit():
            digits = re.match(r"\d+", rest).group(0)
            end = len(digits) + int(digits)
            parts.append(rest[:end])
            rest = rest[end:]
        table = "_ZTVN" + "".join(parts[:-1]) + "E" if len(parts) >= 2 else None
        if table and table not in classes:
            classes.append(table)

    with open(output, "w") as script:
        script.write("/* Generated by bench/startup_order.py from the functions that start-up runs:\n"
                     "   do not edit. Linked into the Release zt on Linux (src/CMakeLists.txt). */\n")
        script.write("SECTIONS\n{\n  .text.zt_startup :\n  {\n")
        script.write("    *crt1.o(.text .text.*)\n")
        script.write("    *crtbegin*.o(.text .text.*)\n")
        # The static initialisers of objects built without a section per function (pugixml).
        script.write("    *(.text.startup)\n")
        for member in LIBCRYPTO_STARTUP:
            script.write("    *libcrypto.a:%s(.text)\n" % member)
        for name in order:
            startup = name == "main" or name.startswith("_GLOBAL__sub_I_")
            script.write("    *(.text.%s%s)\n" % ("startup." if startup else "", name))
        script.write("  }\n}\nINSERT BEFORE .text;\n")
        # Its own page: the constants stay out of the executable segment that ends before.
        script.write("SECTIONS\n{\n  . = ALIGN(CONSTANT (MAXPAGESIZE));\n"
                     "  .rodata.zt_startup :\n  {\n")
        for name in order:
            script.write("    *(.rodata.%s*)\n" % name)
        script.write("    *(.rodata.cst4 .rodata.cst8 .rodata.cst16 .rodata.cst32)\n")
        for member in LIBCRYPTO_STARTUP:
            script.write("    *libcrypto.a:%s(.rodata .rodata.*)\n" % member)
        for archive, member in startup_objects(os.path.dirname(binary), order):
            script.write("    *%s:%s(.rodata.str1.* .rodata.*.str1.*)\n" % (archive, member))
        script.write("  }\n}\nINSERT BEFORE .rodata;\n")
        script.write("SECTIONS\n{\n  .data.rel.ro.zt_startup :\n  {\n")
        for table in classes:
            script.write("    *(.data.rel.ro.%s .data.rel.ro.local.%s)\n" % (table, table))
        for archive, member in startup_objects(os.path.dirname(binary), order,
                                               r"\.data\.rel\.ro(\..*)?"):
            script.write("    *%s:%s(.data.rel.ro .data.rel.ro.*)\n" % (archive, member))
        script.write("  }\n}\nINSERT BEFORE .data.rel.ro;\n")
        # The feature probe's variables beside the first page of .bss, which every run touches.
        script.write("SECTIONS\n{\n  .bss.zt_startup (NOLOAD) :\n  {\n")
        for member in LIBCRYPTO_STARTUP:
            script.write("    *libcrypto.a:%s(.bss .bss.* COMMON)\n" % member)
        script.write("  }\n}\nINSERT BEFORE .bss;\n")
    print("%s: %d functions, %d virtual tables" % (output, len(order), len(classes)))


if __name__ == "__main__":
    main()
