"""Checks what one end-to-end run left behind.

Usage: check_result.py SAMPLE WORK_FOLDER EXPECTED_ORDER [PREF=VALUE ...]
The work folder holds profile/prefs.js (rewritten), its backups (one per save:
the order, then each PREF=VALUE saved after it), the store file
registry.sqlite3 and the program's standard error in stderr.txt.
"""
import pathlib
import re
import sqlite3
import sys

ORDER_KEY = b'user_pref("mail.accountmanager.accounts", '
STORE_KEY = "Software\\Valdrenco Software\\Ostravane\\Thunderbird"


def fail(text):
    sys.exit("e2e: " + text)


def main():
    sample = pathlib.Path(sys.argv[1]).read_bytes()
    work = pathlib.Path(sys.argv[2])
    order = sys.argv[3].encode()
    saved_lines = [arg.encode().split(b"=", 1) for arg in sys.argv[4:]]
    prefs = work / "profile" / "prefs.js"

    # The file: every line as it was, the order line and each saved line
    # replaced, each ended by CR LF. The versions in between are the backups'.
    lines = sample.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    versions = [sample]
    replaced = {ORDER_KEY: b'"' + order + b'");'}
    for key, value in [(None, None)] + saved_lines:
        if key is not None:
            replaced[b'user_pref("' + key + b'", '] = b'"' + value + b'");'
        versions.append(b"".join(
            next((start + rest for start, rest in replaced.items() if line.startswith(start)),
                 line) + b"\r\n" for line in lines))
    if prefs.read_bytes() != versions[-1]:
        fail("the rewritten file is not the expected bytes:\n" + prefs.read_text())

    # The backups: one per save, beside the file, named after the local time
    # (a second one of the same second numbered), each the bytes it replaced.
    backups = list(prefs.parent.glob("prefs.js.*.backup"))
    if len(backups) != len(versions) - 1:
        fail("expected %d backups, found %s" % (len(versions) - 1, [b.name for b in backups]))
    for backup in backups:
        if not re.fullmatch(r"prefs\.js\.\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(\.\d+)?\.backup",
                            backup.name):
            fail("backup name " + backup.name)
    if sorted(b.read_bytes() for b in backups) != sorted(versions[:-1]):
        fail("the backups are not copies of the file as each save found it")

    # LastFile: the full path, as a plain string value (type 1).
    with sqlite3.connect(work / "registry.sqlite3") as db:
        rows = db.execute(
            "SELECT type, data FROM value_data WHERE name = 'LastFile' AND "
            "trim(key_path, '\\') = ?", (STORE_KEY,)).fetchall()
    if len(rows) != 1:
        fail("LastFile rows: %r" % rows)
    kind, data = rows[0]
    data = bytes(data).rstrip(b"\0")
    if kind != 1 or data != str(prefs).encode():
        fail("LastFile is %r of type %r" % (data, kind))

    # The two start-up lines come first on standard error.
    stderr = (work / "stderr.txt").read_text(errors="replace").splitlines()
    if stderr[:2] != ["Initialization: zorMisc", "Initialization: zorRegyTools"]:
        fail("standard error begins %r" % stderr[:3])


if __name__ == "__main__":
    main()
