#!/usr/bin/env python3
"""How often a SIGKILL leaves the two settings files disagreeing.

Each of the five changes that write both files ("config --locale", "config --color",
"config --trace", "logout", "api --unset") is run again and again from the same files, and
killed (SIGKILL) at a moment drawn at random over the length of a whole run. After each kill
the two files are compared with their content before and after the change: a kill that leaves
one file changed and the other not split them. A SIGKILL cannot be held, so only the time
between the two renames decides how often that happens. Each file's mode is looked at too:
whichever content a file holds after the kill, it keeps the mode it had before the change.

    bench/config_split_kills.py ZT_BINARY [OTHER_ZT_BINARY ...] [--kills N] [--modes M,...]

N kills per change, mode and binary (default 100). M: the octal modes both files are given
before each run (default 600). WORK_DIR: where the configuration directories are made
(default: TMPDIR, else /tmp).
"""

import argparse
import json
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# Each change: the command, and what the files hold before it (so that it changes both).
CHANGES = [
    ("config --locale", ["config", "--locale", "de_DE"], {}, {}),
    ("config --color", ["config", "--color", "false"], {"ColorEnabled": "true"}, {"ColorEnabled": "true"}),
    ("config --trace", ["config", "--trace", "true"], {"Trace": "false"}, {"Trace": "false"}),
    (
        "logout",
        ["logout"],
        {"IAMToken": "Bearer planted", "IAMRefreshToken": "planted"},
        {"AccessToken": "bearer planted", "RefreshToken": "planted"},
    ),
    (
        "api --unset",
        ["api", "--unset"],
        # Complete, so that no run refreshes it from the platform first.
        {"ConsoleEndpoint": "https://console.zt.localhost", "Region": "us-south",
         "RegionID": "zt:public:us-south", "RegionType": "public"},
        {"Target": "https://api.zt.localhost"},
    ),
]


def settings_files(home):
    folder = os.path.join(home, ".zantrel")
    return os.path.join(folder, "config.json"), os.path.join(folder, ".cf", "config.json")


def run_env(home):
    env = dict(os.environ)
    env.update({"ZANTREL_HOME": home, "HOME": home, "LC_ALL": "en_US.UTF-8"})
    env.pop("ZANTREL_TRACE", None)
    return env


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def write(path, data, mode=0o600):
    temporary = path + ".bench"
    with open(temporary, "wb") as f:
        f.write(data)
    os.chmod(temporary, mode)
    os.replace(temporary, path)


def mode_of(path):
    try:
        return os.stat(path).st_mode & 0o7777
    except FileNotFoundError:
        return None


def clear_leftovers(home):
    for folder in (os.path.join(home, ".zantrel"), os.path.join(home, ".zantrel", ".cf")):
        for name in os.listdir(folder):
            if ".tmp" in name:
                os.remove(os.path.join(folder, name))


def prepare(binary, home, main_fields, cf_fields):
    """The files as they are before the change: (main bytes, cf bytes)."""
    subprocess.run([binary, "config", "--locale", "en_US"], env=run_env(home), check=True,
                   stdout=subprocess.DEVNULL)
    for path, fields in zip(settings_files(home), (main_fields, cf_fields)):
        with open(path, encoding="utf-8") as f:
            content = json.load(f)
        content.update(fields)
        write(path, (json.dumps(content, indent=2) + "\n").encode())
    return tuple(read(path) for path in settings_files(home))


def measure(binary, name, args, main_fields, cf_fields, kills, work, mode):
    home = tempfile.mkdtemp(prefix="zt-kills.", dir=work)
    try:
        before = prepare(binary, home, main_fields, cf_fields)
        paths = settings_files(home)
        durations = []
        for _ in range(7):
            for path, data in zip(paths, before):
                write(path, data, mode)
            start = time.perf_counter()
            subprocess.run([binary] + args, env=run_env(home), check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            durations.append(time.perf_counter() - start)
        after = tuple(read(path) for path in paths)
        if after[0] == before[0] or after[1] == before[1]:
            sys.exit(f"{name}: the change does not write both files")
        length = statistics.median(durations)
        splits = others = wrong_modes = 0
        for _ in range(kills):
            for path, data in zip(paths, before):
                write(path, data, mode)
            clear_leftovers(home)
            process = subprocess.Popen([binary] + args, env=run_env(home),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(random.uniform(0, length))
            try:
                process.send_signal(signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
            now = tuple(read(path) for path in paths)
            states = [("after" if n == a else "before" if n == b else "other")
                      for n, a, b in zip(now, after, before)]
            if "other" in states:
                others += 1
            elif states[0] != states[1]:
                splits += 1
            if any(mode_of(path) != mode for path in paths):
                wrong_modes += 1
        return splits, others, wrong_modes, length
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--modes", default="600")
    options = parser.parse_args()
    modes = [int(mode, 8) for mode in options.modes.split(",")]
    work = os.environ.get("WORK_DIR") or os.environ.get("TMPDIR") or "/tmp"
    # "wrong mode": kills after which a file's mode is not the one both had before the change.
    print("| binary | mode | change | run (ms) | kills | split | % | wrong mode |")
    print("|---|---|---|---|---|---|---|---|")
    for binary in options.binaries:
        for mode in modes:
            total_kills = total_splits = total_wrong = 0
            for name, args, main_fields, cf_fields in CHANGES:
                splits, others, wrong, length = measure(binary, name, args, main_fields,
                                                        cf_fields, options.kills, work, mode)
                total_kills += options.kills
                total_splits += splits
                total_wrong += wrong
                note = f" ({others} unreadable)" if others else ""
                print(f"| {binary} | {mode:o} | {name} | {length * 1000:.1f} | {options.kills} "
                      f"| {splits}{note} | {100 * splits / options.kills:.1f} | {wrong} |")
            print(f"| {binary} | {mode:o} | all | | {total_kills} | {total_splits} "
                  f"| {100 * total_splits / total_kills:.1f} | {total_wrong} |")


if __name__ == "__main__":
    main()
