#!/usr/bin/env python3
"""Fails when a folder's code includes a header of a folder its library does
not link (directly or through the libraries it links).

Each top-level folder with a CMakeLists.txt is one or more targets; the link
lines there say which other folders' libraries they use. The check reads the
CMakeLists.txt files and the #include "folder/..." lines of the tracked C++
files; tests/, bench/ and fuzz/ may include what they test.
Usage: tools/check-layering.py [REPO_ROOT]
"""
import os
import re
import subprocess
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
exempt = {"tests", "bench", "fuzz", "packaging", "tools", "cmake", "docs", "examples"}

files = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True,
                       check=True).stdout.split()
folders = sorted({f.split("/")[0] for f in files if "/" in f and f.endswith("CMakeLists.txt")
                  and f.count("/") == 1} - exempt)

target_folder = {}
links = {}
for folder in folders:
    text = open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8").read()
    text = re.sub(r"#[^\n]*", "", text)
    for kind, name in re.findall(r"add_(library|executable)\(\s*([\w:.-]+)", text):
        if "::" not in name:
            target_folder.setdefault(name, set()).add(folder)
    for name, body in re.findall(r"target_link_libraries\(\s*([\w:.-]+)([^)]*)\)", text):
        links.setdefault(name, set()).update(
            word for word in body.split() if word not in ("PUBLIC", "PRIVATE", "INTERFACE"))


def closure(target):
    seen, todo = set(), [target]
    while todo:
        for linked in links.get(todo.pop(), ()):
            if linked not in seen:
                seen.add(linked)
                todo.append(linked)
    return seen


# A target's name may stand in two folders (the program: Qt's in app/, the native
# one in win32/); each folder may use what either links.
reach = {}
for target, owners in target_folder.items():
    for folder in owners:
        reach.setdefault(folder, set()).add(folder)
        for linked in closure(target):
            reach[folder].update(target_folder.get(linked, ()))

include = re.compile(r'^\s*#\s*include\s+"([\w.-]+)/', re.M)
problems = []
for path in files:
    folder = path.split("/")[0]
    if folder not in reach or not path.endswith((".cpp", ".h", ".inc")):
        continue
    text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
    for used in sorted(set(include.findall(text))):
        if used in reach and used not in reach[folder]:
            problems.append(f"{path}: includes {used}/, which {folder}/'s library does not link")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
