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

N kills per change, mode and binary (default 100); given several binaries, they take turns kill
by kill. M: the octal modes both files are given before each run (default 600). WORK_DIR: where the configuration directories are made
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


class Kills:
    """One binary's runs of one change at one mode, in a configuration directory of its own."""

    def __init__(self, binary, name, args, main_fields, cf_fields, work, mode):
        self.binary, self.args, self.mode = binary, args, mode
        self.home = tempfile.mkdtemp(prefix="zt-kills.", dir=work)
        self.before = prepare(binary, self.home, main_fields, cf_fields)
        self.paths = settings_files(self.home)
        durations = []
        for _ in range(7):
            self.reset()
            start = time.perf_counter()
            subprocess.run([binary] + args, env=run_env(self.home), check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            durations.append(time.perf_counter() - start)
        self.after = tuple(read(path) for path in self.paths)
        if self.after[0] == self.before[0] or self.after[1] == self.before[1]:
            sys.exit(f"{name}: the change does not write both files")
        self.length = statistics.median(durations)
        self.splits = self.others = self.wrong_modes = 0

    def reset(self):
        for path, data in zip(self.paths, self.before):
            write(path, data, self.mode)

    def kill_once(self):
        self.reset()
        clear_leftovers(self.home)
        process = subprocess.Popen([self.binary] + self.args, env=run_env(self.home),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(random.uniform(0, self.length))
        try:
            process.send_signal(signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
        now = tuple(read(path) for path in self.paths)
        states = [("after" if n == a else "before" if n == b else "other")
                  for n, a, b in zip(now, self.after, self.before)]
        if "other" in states:
            self.others += 1
        elif states[0] != states[1]:
            self.splits += 1
        if any(mode_of(path) != self.mode for path in self.paths):
            self.wrong_modes += 1

    def remove(self):
        shutil.rmtree(self.home, ignore_errors=True)


def measure(binaries, name, args, main_fields, cf_fields, kills, work, mode):
    """Each binary's Kills. The binaries take turns, kill by kill, so that the machine's load
    falls on each alike."""
    runs = []
    try:
        for binary in binaries:
            runs.append(Kills(binary, name, args, main_fields, cf_fields, work, mode))
        for _ in range(kills):
            for run in random.sample(runs, len(runs)):
                run.kill_once()
        return runs
    finally:
        for run in runs:
            run.remove()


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
    for mode in modes:
        totals = {binary: [0, 0, 0] for binary in options.binaries}
        for name, args, main_fields, cf_fields in CHANGES:
            for run in measure(options.binaries, name, args, main_fields, cf_fields,
                               options.kills, work, mode):
                total = totals[run.binary]
                total[0] += options.kills
                total[1] += run.splits
                total[2] += run.wrong_modes
                note = f" ({run.others} unreadable)" if run.others else ""
                print(f"| {run.binary} | {mode:o} | {name} | {run.length * 1000:.1f} "
                      f"| {options.kills} | {run.splits}{note} "
                      f"| {100 * run.splits / options.kills:.1f} | {run.wrong_modes} |")
        for binary, (total_kills, total_splits, total_wrong) in totals.items():
            print(f"| {binary} | {mode:o} | all | | {total_kills} | {total_splits} "
                  f"| {100 * total_splits / total_kills:.1f} | {total_wrong} |")

if __name__ == "__main__":
    main()
