#!/usr/bin/env python3
"""Fails when a file under src/ reaches a file of a higher layer through its #include chain.

Layers, lowest first: platform/ and util/; the subsystems (settings/, watch/, snap/,
clipstore/, viewer/, help/) with program.h, the program-wide state every subsystem sees; shell/,
which drives them; win32/, which may include anything. A folder missing from the table fails
the check, so a new one gets its place on purpose.
"""
import re
import sys
from pathlib import Path

LAYERS = {
    "platform": 0,
    "util": 0,
    "program.h": 1,
    "settings": 1,
    "watch": 1,
    "snap": 1,
    "clipstore": 1,
    "viewer": 1,
    "help": 1,
    "shell": 2,
    "win32": 3,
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
    for rel in includes:
        level = LAYERS.get(layer_name(rel))
        if level is None:
            continue
        # Breadth first from the file, so each reached header comes with its shortest chain.
        chains = {rel: [rel]}
        queue = [rel]
        while queue:
            current = queue.pop(0)
            for name in includes.get(current, []):
                if name in chains:
                    continue
                chains[name] = chains[current] + [name]
                if LAYERS.get(layer_name(name), -1) > level:
                    problems.append(" -> ".join(chains[name]))
                else:
                    queue.append(name)
    for problem in problems:
        print(f"layer check: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
