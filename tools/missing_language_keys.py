#!/usr/bin/env python3
"""Lists the keys of lan/dh_english.lan that another language file lacks.

Usage: tools/missing_language_keys.py [FILE.lan ...]
Without files it checks the German, French and Russian files beside the
English one. For each file it prints the missing (or empty) keys with their
English text, section by section, so that they can be translated in one go,
and the keys the English file no longer has. The exit status is 1 when a key
is missing anywhere.

Sections and keys are compared as the program reads them: without regard to
letter case, the first of two equal keys counting.
"""

import sys
from pathlib import Path

LAN = Path(__file__).resolve().parent.parent / "lan"


def decode(data):
    # As the program reads a language file: UTF-8 when it is valid, else Windows-1252.
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252", errors="replace")


def read_entries(path):
    """(section, key, value) in file order; names as written, values trimmed and unquoted."""
    entries = []
    seen = set()
    section = None
    for line in decode(path.read_bytes()).splitlines():
        text = line.strip(" \t\r\f\v")
        if not text or text.startswith(";"):
            continue
        if text.startswith("["):
            close = text.find("]")
            section = text[1:close].strip() if close > 0 else None
            continue
        if "=" not in line or section is None:
            continue
        key, value = line.split("=", 1)
        key, value = key.strip(" \t\r\f\v"), value.strip(" \t\r\f\v")
        if len(value) >= 2 and value[0] in "\"'" and value[-1] == value[0]:
            value = value[1:-1]
        folded = (section.lower(), key.lower())
        if not key or folded in seen:
            continue
        seen.add(folded)
        entries.append((section, key, value))
    return entries


def report(english, other_path):
    other = {(s.lower(), k.lower()): v for s, k, v in read_entries(other_path)}
    known = {(s.lower(), k.lower()) for s, k, _ in english}
    missing = [(s, k, v) for s, k, v in english if v and not other.get((s.lower(), k.lower()))]
    stale = sorted(f"[{s}] {k}" for s, k in other if (s, k) not in known)
    print(f"== {other_path.name}: {len(missing)} missing, {len(stale)} not in the English file")
    section = None
    for s, k, v in missing:
        if s != section:
            print(f"[{s}]")
            section = s
        print(f"{k}={v}")
    for name in stale:
        print(f"; not in English: {name}")
    return not missing


def main(argv):
    english = read_entries(LAN / "dh_english.lan")
    files = [Path(a) for a in argv] or [LAN / f"dh_{n}.lan" for n in ("german", "french", "russian")]
    complete = True
    for path in files:
        if not path.exists():
            print(f"== {path}: no such file")
            complete = False
            continue
        complete = report(english, path) and complete
    return 0 if complete else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
