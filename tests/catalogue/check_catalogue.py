#!/usr/bin/env python3
"""Checks that a message catalogue translates every message of the program.

Extracts the messages of src/ (*.cpp, *.h) with xgettext, the way the
toolkit marks them (_, wxTRANSLATE, wxGetTranslation, wxPLURAL,
wxGETTEXT_IN_CONTEXT), and fails naming each one that the catalogue lacks,
leaves untranslated or marks fuzzy.

Usage: check_catalogue.py SOURCE_DIR CATALOGUE.po WORK_DIR"""
import ast
import os
import subprocess
import sys

KEYWORDS = [
    "_", "wxTRANSLATE",
    "wxGetTranslation:1,1t", "wxGetTranslation:1,2t",
    "wxGetTranslation:1,2,3t", "wxGetTranslation:1,2,4t",
    "wxPLURAL:1,2", "wxGETTEXT_IN_CONTEXT:1c,2", "wxGETTEXT_IN_CONTEXT_PLURAL:1c,2,3",
]


def parse_po(path):
    """Returns {(context, msgid): entry} with entry = {"msgid", "msgctxt",
    "strings", "fuzzy", "where"}; obsolete entries are left out."""
    entries = {}

    def fresh():
        return {"msgctxt": None, "strings": {}, "fuzzy": False, "where": []}

    def keep(entry):
        if "msgid" in entry:
            entries[(entry["msgctxt"], entry["msgid"])] = entry

    entry, field = fresh(), None
    with open(path, encoding="utf-8") as catalogue:
        for line in catalogue:
            line = line.strip()
            if not line or line.startswith("#~"):
                continue
            # A comment, context or msgid after a translation begins the next entry.
            if field and field.startswith("msgstr") and line.startswith(("#", "msgctxt", "msgid ")):
                keep(entry)
                entry, field = fresh(), None
            if line.startswith("#,") and "fuzzy" in line:
                entry["fuzzy"] = True
            elif line.startswith("#:"):
                entry["where"].extend(line[2:].split())
            elif line.startswith('"'):
                target = entry["strings"] if field.startswith("msgstr") else entry
                target[field] += ast.literal_eval(line)
            elif not line.startswith("#"):
                field, _, value = line.partition(" ")
                target = entry["strings"] if field.startswith("msgstr") else entry
                target[field] = ast.literal_eval(value)
    keep(entry)
    return entries


def translated(entry):
    return not entry["fuzzy"] and entry["strings"] and all(entry["strings"].values())


def main():
    source_dir, catalogue, work_dir = sys.argv[1:4]
    os.makedirs(work_dir, exist_ok=True)
    files = sorted(
        os.path.relpath(os.path.join(folder, name), source_dir)
        for folder, _, names in os.walk(os.path.join(source_dir, "src"))
        for name in names if name.endswith((".cpp", ".h")))
    template = os.path.join(work_dir, "kalto.pot")
    command = ["xgettext", "--language=C++", "--from-code=UTF-8", "--no-wrap", "-k",
               "--output=" + template, "--directory=" + source_dir]
    command += ["--keyword=" + keyword for keyword in KEYWORDS]
    subprocess.run(command + files, check=True)
    used = parse_po(template) if os.path.exists(template) else {}
    have = parse_po(catalogue)
    missing = []
    for key, entry in used.items():
        if key[1] == "":
            continue
        known = have.get(key)
        if known is None:
            missing.append(("missing", key, entry))
        elif not translated(known):
            missing.append(("fuzzy" if known["fuzzy"] else "untranslated", key, entry))
    for problem, (context, msgid), entry in missing:
        label = ("[%s] " % context) if context else ""
        print("%s: %s%r (%s)" % (problem, label, msgid, " ".join(entry["where"])))
    if missing:
        print("%d messages are not translated in %s" % (len(missing), catalogue))
        return 1
    print("all %d messages are translated in %s" % (len([k for k in used if k[1]]), catalogue))
    return 0


if __name__ == "__main__":
    sys.exit(main())
