#!/usr/bin/env python3
"""No include runs from a lower layer to a higher one, nor between the programs.

The layers, lowest first; folders on one rank are peers and include neither each other.
usage: include_layers.py SOURCE_DIR
"""
import os
import re
import sys

RANKS = [
    {"gl", "texts"},
    {"geom"},
    {"input"},
    {"view", "overlay"},
    {"scene"},
    {"scenes"},
    {"shell"},
    {"viewer", "kiosk", "still", "web"},
]
RANK = {folder: i for i, peers in enumerate(RANKS) for folder in peers}


def main():
    source = sys.argv[1]
    faults = []
    for folder in sorted(RANK):
        for root, _, files in os.walk(os.path.join(source, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = re.match(r'\s*#\s*include\s+"([^"/]+)/', line)
                        if not m or m.group(1) == folder or m.group(1) not in RANK:
                            continue
                        if RANK[m.group(1)] >= RANK[folder]:
                            faults.append(f"{os.path.relpath(path, source)}:{number}: {folder}/ includes {m.group(1)}/")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"no include runs upwards or between peers in {len(RANK)} folders")


if __name__ == "__main__":
    main()
