"""Prints what a screen reader gets from the account list of a running window.

Usage: read_accessible_list.py APPLICATION LIST_NAME
Walks the AT-SPI tree of the desktop to the application and in it to the
control of that name; prints the control's role, then one line per row: the
first cell's name and description, separated by a TAB. Waits up to ten seconds
for the application to appear on the bus.
"""
import sys
import time

import pyatspi


def find(accessible, name, depth=0):
    if accessible is None or depth > 12:
        return None
    if accessible.name == name and accessible.getRole() != pyatspi.ROLE_APPLICATION:
        return accessible
    for index in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(index), name, depth + 1)
        if found is not None:
            return found
    return None


def application(name):
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    sys.exit("no application %r on the accessibility bus" % name)


def main():
    app = application(sys.argv[1])
    control = None
    for _ in range(100):
        control = find(app, sys.argv[2])
        if control is not None:
            break
        time.sleep(0.1)
    if control is None:
        sys.exit("no control named %r" % sys.argv[2])
    print(control.getRoleName())
    table = control.queryTable()
    for row in range(table.nRows):
        cell = table.getAccessibleAt(row, 0)
        print("%s\t%s" % (cell.name, cell.description))


if __name__ == "__main__":
    main()
