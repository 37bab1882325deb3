"""Prints the Debian mirror that this machine's apt sources name for bookworm."""
import glob
import re
import sys


def deb822_mirrors(path):
    with open(path, encoding="utf-8") as f:
        for stanza in f.read().split("\n\n"):
            fields = dict(re.findall(r"^(\w[\w-]*):\s*(.*)$", stanza, re.M))
            if fields.get("Enabled", "yes") == "no":
                continue
            if "deb" in fields.get("Types", "").split() and "bookworm" in fields.get("Suites", "").split():
                yield from fields.get("URIs", "").split()


def one_line_mirrors(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            match = re.match(r"^\s*deb\s+(?:\[[^\]]*\]\s+)?(\S+)\s+bookworm\s", line)
            if match:
                yield match.group(1)


def main():
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        for uri in deb822_mirrors(path):
            return print(uri)
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            for uri in one_line_mirrors(path):
                return print(uri)
        except FileNotFoundError:
            pass
    sys.exit("no Debian 12 (bookworm) mirror in the apt sources")


main()
