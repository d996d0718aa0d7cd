#!/usr/bin/env python3
"""Fails when a file under src/ reaches a file of a higher or equal-ranked other folder through
its #include chain.

Ranks, lowest first: platform/ and util/; the program-wide state (program.h and every header it
brings in, which may include only platform/, util/ and each other); then each subsystem on a
rank of its own, so that no two of them can include each other: settings/, clipstore/, help/,
picture/, watch/, snap/, viewer/; shell/, which drives them; win32/, which may include
anything. A folder missing from the table fails the check, so a new one gets its place on
purpose.
"""
import re
import sys
from pathlib import Path

BASE = {"platform", "util"}
STATE_RANK = 1
LAYERS = {
    "platform": 0,
    "util": 0,
    "program.h": STATE_RANK,
    "settings": 2,
    "clipstore": 3,
    "help": 4,
    "picture": 5,
    "watch": 6,
    "snap": 7,
    "viewer": 8,
    "shell": 9,
    "win32": 10,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def layer_name(path: str) -> str:
    return path.split("/", 1)[0]


def main() -> int:
    src = Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    includes = {}
    for p in files:
        rel = p.relative_to(src).as_posix()
        found = []
        for name in INCLUDE.findall(p.read_text(encoding="utf-8")):
            if (src / name).is_file():
                found.append(name)
            elif (p.parent / name).is_file():
                found.append((p.parent / name).relative_to(src).as_posix())
        includes[rel] = found

    problems = [f"{rel}: folder without a layer" for rel in includes
                if layer_name(rel) not in LAYERS]
    # The state headers: program.h and whatever it reaches outside platform/ and util/.
    state = {"program.h"}
    queue = ["program.h"]
    while queue:
        for name in includes.get(queue.pop(0), []):
            if name not in state and layer_name(name) not in BASE:
                state.add(name)
                queue.append(name)

    def rank(path):
        return STATE_RANK if path in state else LAYERS.get(layer_name(path), -1)

    for rel in includes:
        level = rank(rel) if layer_name(rel) in LAYERS else None
        if level is None:
            continue
        folder = layer_name(rel)
        # Breadth first from the file, so each reached header comes with its shortest chain.
        chains = {rel: [rel]}
        queue = [rel]
        while queue:
            current = queue.pop(0)
            for name in includes.get(current, []):
                if name in chains:
                    continue
                chains[name] = chains[current] + [name]
                other = layer_name(name) != folder and layer_name(name) not in BASE
                if rank(name) > level or (other and rank(name) == level > STATE_RANK):
                    problems.append(" -> ".join(chains[name]))
                else:
                    queue.append(name)
    for problem in problems:
        print(f"layer check: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
