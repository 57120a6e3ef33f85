#!/usr/bin/env python3
"""What each settings file holds, and with which mode, after a change of both files ends.

"config --locale de_DE" changes both files. It is run under strace from the same files, given
each mode in turn, and ended each way: as it ends by itself, with the second rename refused
(EIO), with a SIGTERM sent at the first rename (held until the change is done), and with a
SIGKILL at the second rename. For each run the table gives each file's content afterwards
(the one it had "before" or the one "after" the change), its mode, and whether strace saw the
file's folder synced after the last rename into it. Its rows are the ones
ConfigTest.AChangeOfBothFilesKeepsEachFilesModeHoweverItEnds checks.

    bench/config_endings.py ZT_BINARY [OTHER_ZT_BINARY ...] [--modes M,...]

M: the octal modes (default 600,640,644,664). WORK_DIR: where the configuration directories are
made (default: TMPDIR, else /tmp).
"""

import argparse
import os
import re
import shutil
import subprocess
import tempfile

from config_split_kills import mode_of, read, run_env, settings_files

ENDINGS = [
    ("success", []),
    ("second rename refused", ["-e", "inject=rename:error=EIO:when=2"]),
    ("SIGTERM held across the renames", ["-e", "inject=rename:signal=SIGTERM:when=1"]),
    ("SIGKILL at the second rename", ["-e", "inject=rename:signal=SIGKILL:when=2"]),
]


def synced_after_last_rename(lines, path):
    """True when the file's folder is opened and synced after the last rename over the file."""
    folder = os.path.dirname(path)
    last = None
    for number, line in enumerate(lines):
        if "rename(" in line and f', "{path}") = 0' in line:
            last = number
    if last is None:
        return False
    descriptor = None
    for line in lines[last:]:
        if f'"{folder}", O_RDONLY|O_CLOEXEC|O_DIRECTORY' in line:
            descriptor = line.rsplit("= ", 1)[1]
        elif descriptor and re.search(rf" fsync\({descriptor}\)\s+= 0$", line):
            return True
    return False


def one_run(binary, home, mode, inject):
    files = settings_files(home)
    subprocess.run([binary, "config", "--locale", "en_US"], env=run_env(home), check=True,
                   stdout=subprocess.DEVNULL)
    before = []
    for path in files:
        os.chmod(path, mode)
        before.append(read(path))
    log = os.path.join(home, "strace.log")
    subprocess.run(["strace", "-f", "-q", "-o", log, "-e", "trace=%file,fsync"] + inject +
                   [binary, "config", "--locale", "de_DE"], env=run_env(home),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    ended = next((line.split("+++ ", 1)[1].rstrip(" +") for line in reversed(lines)
                  if "+++ " in line), "?")
    cells = []
    for path, old in zip(files, before):
        now = read(path)
        content = "before" if now == old else "after" if b'"de_DE"' in now else "other"
        cells.append(f"{content}, {mode_of(path):o}, "
                     f"{'synced' if synced_after_last_rename(lines, path) else 'not synced'}")
    return ended, cells


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--modes", default="600,640,644,664")
    options = parser.parse_args()
    modes = [int(mode, 8) for mode in options.modes.split(",")]
    work = os.environ.get("WORK_DIR") or os.environ.get("TMPDIR") or "/tmp"
    print("| binary | mode | ending | run ended | main file (content, mode, folder) "
          "| Cloud Foundry file (content, mode, folder) |")
    print("|---|---|---|---|---|---|")
    for binary in options.binaries:
        for mode in modes:
            for name, inject in ENDINGS:
                home = tempfile.mkdtemp(prefix="zt-endings.", dir=work)
                try:
                    ended, cells = one_run(binary, home, mode, inject)
                finally:
                    shutil.rmtree(home, ignore_errors=True)
                print(f"| {binary} | {mode:o} | {name} | {ended} | {cells[0]} | {cells[1]} |")


if __name__ == "__main__":
    main()
