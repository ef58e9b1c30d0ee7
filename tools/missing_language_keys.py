#!/usr/bin/env python3
"""Lists the keys of lan/dh_english.lan that another language file lacks, and
puts translated keys in their place.

  tools/missing_language_keys.py [FILE.lan ...]
      Without files it checks the German, French and Russian files beside the
      English one. For each file it prints the missing (or empty) keys with
      their English text as written (quotes kept), section by section, and the
      keys the English file no longer has. A key whose blanks at the ends
      differ from the English text is listed too. The exit status is 1 when a
      key is missing or differs anywhere.

  tools/missing_language_keys.py --changed REV
      Lists the keys whose English text changed since the git revision REV
      (old and new text), so that their translations can follow.

  tools/missing_language_keys.py --add FILE.lan TRANSLATIONS
      TRANSLATIONS holds "[section]" lines and "key=value" lines (the listing
      above, translated). Each key goes into FILE.lan after the key that
      precedes it in the English file, so that the translation keeps the
      English order; a section the file lacks is added at its end.

Sections and keys are compared as the program reads them: without regard to
letter case, the first of two equal keys counting. Files are UTF-8 with CR LF.
"""

import subprocess
import sys
from pathlib import Path

LAN = Path(__file__).resolve().parent.parent / "lan"
BLANKS = " \t\r\f\v"


def decode(data):
    # As the program reads a language file: UTF-8 when it is valid, else Windows-1252.
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252", errors="replace")


def parse(lines):
    """(line index, section, key, raw value, value) of every key line, first of equal keys only."""
    entries = []
    seen = set()
    section = None
    for index, line in enumerate(lines):
        text = line.strip(BLANKS)
        if not text or text.startswith(";"):
            continue
        if text.startswith("["):
            close = text.find("]")
            section = text[1:close].strip() if close > 0 else None
            continue
        if "=" not in line or section is None:
            continue
        key, raw = line.split("=", 1)
        key, raw = key.strip(BLANKS), raw.strip(BLANKS)
        value = raw
        if len(value) >= 2 and value[0] in "\"'" and value[-1] == value[0]:
            value = value[1:-1]
        folded = (section.lower(), key.lower())
        if not key or folded in seen:
            continue
        seen.add(folded)
        entries.append((index, section, key, raw, value))
    return entries


def read_lines(path):
    return decode(path.read_bytes()).replace("\r\n", "\n").split("\n")


def report(english, other_path):
    other = {(s.lower(), k.lower()): v for _, s, k, _, v in parse(read_lines(other_path))}
    known = {(s.lower(), k.lower()) for _, s, k, _, _ in english}
    missing = [(s, k, raw) for _, s, k, raw, v in english if v and not other.get((s.lower(), k.lower()))]
    # A text whose English form gained or lost a blank at an end (it is joined
    # to a title, number or path) must follow in every language.
    for _, s, k, raw, v in english:
        t = other.get((s.lower(), k.lower()))
        if v and t and (v[0] == " ", v[-1] == " ") != (t[0] == " ", t[-1] == " "):
            missing.append((s, k, raw + "    ; blanks at the ends differ from the English text"))
    stale = sorted(f"[{s}] {k}" for s, k in other if (s, k) not in known)
    print(f"== {other_path.name}: {len(missing)} missing, {len(stale)} not in the English file")
    section = None
    for s, k, raw in missing:
        if s != section:
            print(f"[{s}]")
            section = s
        print(f"{k}={raw}")
    for name in stale:
        print(f"; not in English: {name}")
    return not missing


def add(english, target, translations):
    lines = read_lines(target)
    if lines and lines[-1] == "":
        lines.pop()
    new = parse(read_lines(translations))
    order = [(s.lower(), k.lower()) for _, s, k, _, _ in english]
    for _, section, key, raw, _ in new:
        entries = {(s.lower(), k.lower()): i for i, s, k, _, _ in parse(lines)}
        wanted = (section.lower(), key.lower())
        if wanted in entries:
            lines[entries[wanted]] = f"{key}={raw}"
            continue
        at = None
        if wanted in order:
            for before in reversed(order[: order.index(wanted)]):
                if before[0] == wanted[0] and before in entries:
                    at = entries[before] + 1
                    break
        if at is None:
            headers = [i for i, line in enumerate(lines)
                       if line.strip(BLANKS).lower() == f"[{section.lower()}]"]
            if headers:
                at = headers[0] + 1
            else:
                lines += ["", f"[{section}]"]
                at = len(lines)
        lines.insert(at, f"{key}={raw}")
    target.write_bytes(("\r\n".join(lines) + "\r\n").encode("utf-8"))


def changed(english, revision):
    old_bytes = subprocess.run(["git", "show", f"{revision}:lan/dh_english.lan"], cwd=LAN.parent,
                               check=True, capture_output=True).stdout
    old = {(s.lower(), k.lower()): raw
           for _, s, k, raw, _ in parse(decode(old_bytes).replace("\r\n", "\n").split("\n"))}
    for _, s, k, raw, _ in english:
        before = old.get((s.lower(), k.lower()))
        if before is not None and before != raw:
            print(f"[{s}] {k}\n  was: {before}\n  now: {raw}")


def main(argv):
    english = parse(read_lines(LAN / "dh_english.lan"))
    if argv[:1] == ["--changed"] and len(argv) == 2:
        changed(english, argv[1])
        return 0
    if argv[:1] == ["--add"] and len(argv) == 3:
        add(english, Path(argv[1]), Path(argv[2]))
        return 0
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
