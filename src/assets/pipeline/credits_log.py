"""Collects one credit line per source used while the assets are built; write_credits.py turns
the collection into CREDITS.md.
"""

import json
import os

LOG_NAME = "credits.jsonl"


def record(work, asset, package="", path="", author="", licence="", origin="", note=""):
    entry = {"asset": asset, "package": package, "path": path, "author": author,
             "licence": licence, "origin": origin, "note": note}
    with open(os.path.join(work, LOG_NAME), "a", encoding="utf-8") as log:
        log.write(json.dumps(entry, ensure_ascii=False) + "\n")


def read_all(work):
    with open(os.path.join(work, LOG_NAME), encoding="utf-8") as log:
        return [json.loads(line) for line in log if line.strip()]
