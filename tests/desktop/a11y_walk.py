#!/usr/bin/python3
"""Walks the editor's windows on the accessibility bus as a screen reader sees them.

Usage: a11y_walk.py PID WINDOW_TITLE [CHECK=VALUE ...]

Finds the application of process PID, then its showing window of that title, prints how many interactive
controls it has and how many have no name, and how many labels in its tree are blank, and checks each CHECK:
  named                    no interactive control without a name
  no-blank-labels          no label in the tree whose name is empty or only blanks
  distinct=PREFIX          the controls named PREFIX... have names that differ from each other
  value=NAME:NUMBER        the control named NAME reports NUMBER as its value
  description=NAME:TEXT    the control named NAME has the description TEXT
  labelled=NAME            the control named NAME is labelled by a label of that text
Exits 0 when every check holds, 1 when one fails, 2 when the window is not found.
"""
import sys

import pyatspi

LABELS = {pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC}
INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LIST, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_MENU, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER,
}


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def find_window(pid, title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.get_process_id() != pid:
            continue
        for window in app:
            if window is not None and window.name == title and showing(window):
                return window
    return None


def interactive_controls(nodes):
    # A menu item is interactive once its menu is open; the menu bar's own pop-ups always are.
    return [n for n in nodes if n.getRole() in INTERACTIVE and (showing(n) or n.getRole() == pyatspi.ROLE_MENU)]


def blank_labels(nodes):
    # A label whose text is blanks is heard as nothing, or as the blanks themselves.
    return [n for n in nodes if n.getRole() in LABELS and not n.name.strip()]


def by_name(controls, name):
    return [c for c in controls if c.name == name]


def check(blank, controls, spec):
    kind, _, arg = spec.partition("=")
    if kind == "no-blank-labels":
        return not blank, "blank: %s" % ", ".join(repr(n.name) for n in blank)
    if kind == "named":
        unnamed = [c.getRoleName() for c in controls if not c.name.strip()]
        return not unnamed, "unnamed: %s" % ", ".join(unnamed)
    if kind == "distinct":
        names = [c.name for c in controls if c.name.startswith(arg)]
        return len(names) > 1 and len(set(names)) == len(names), "names: %s" % names
    name, _, expected = arg.partition(":")
    found = by_name(controls, name)
    if len(found) != 1:
        return False, "%d controls named %r" % (len(found), name)
    control = found[0]
    if kind == "value":
        value = control.queryValue().currentValue
        return value == float(expected), "value %s" % value
    if kind == "description":
        return control.description == expected, "description %r" % control.description
    if kind == "labelled":
        labels = [r.getTarget(i).name for r in control.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
        return name in labels, "labelled by %s" % labels
    return False, "unknown check"


def main(argv):
    pid, title, checks = int(argv[1]), argv[2], argv[3:]
    window = find_window(pid, title)
    if window is None:
        apps = ["%s (%s)" % (a.name, a.get_process_id()) for a in pyatspi.Registry.getDesktop(0) if a is not None]
        print("window %r of process %d not found on the bus; applications: %s" % (title, pid, ", ".join(apps)))
        return 2
    # One walk: each step is a call over the bus, and a long list has many entries.
    nodes = [n for n in walk(window) if n is not window]
    controls = interactive_controls(nodes)
    blank = blank_labels(nodes)
    unnamed = sum(1 for c in controls if not c.name.strip())
    print("%s: %d interactive controls, %d without a name; %d blank labels" %
          (title, len(controls), unnamed, len(blank)))
    failed = 0
    for spec in checks:
        ok, detail = check(blank, controls, spec)
        print("  %s %s (%s)" % ("ok  " if ok else "FAIL", spec, detail))
        failed += 0 if ok else 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
