"""Checks what one end-to-end run left behind.

Usage: check_result.py SAMPLE WORK_FOLDER EXPECTED_ORDER
The work folder holds profile/prefs.js (rewritten), its one backup, the store
file registry.sqlite3 and the program's standard error in stderr.txt.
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
    prefs = work / "profile" / "prefs.js"

    # The file: every line as it was, the order line replaced, each ended by CR LF.
    lines = sample.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    expected = b"".join(
        (ORDER_KEY + b'"' + order + b'");' if line.startswith(ORDER_KEY) else line) + b"\r\n"
        for line in lines)
    if prefs.read_bytes() != expected:
        fail("the rewritten file is not the expected bytes:\n" + prefs.read_text())

    # The backup: one, beside the file, named after the local time, the old bytes.
    backups = sorted(prefs.parent.glob("prefs.js.*.backup"))
    if len(backups) != 1:
        fail("expected one backup, found %s" % [b.name for b in backups])
    if not re.fullmatch(r"prefs\.js\.\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.backup", backups[0].name):
        fail("backup name " + backups[0].name)
    if backups[0].read_bytes() != sample:
        fail("the backup is not a copy of the file as it was")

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
