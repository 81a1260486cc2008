# SPDX-License-Identifier: MIT
"""The window as a screen reader sees it, through AT-SPI.

Run with the system's python, which has the AT-SPI bindings (pyatspi), on
the session that tests/ui/a11y-session.sh starts:

  a11y.py screen-reader PID   the whole walk of a screen reader's user: names
                              and roles, real keys, the result, a failure
  a11y.py click PID           presses "Izracunaj L" through AT-SPI and prints
                              the result field's text
  a11y.py layout PID          prints "x y width height name" for the window
                              and each of its controls, in AT-SPI's screen
                              coordinates
  a11y.py open-box PID        empties B and presses the button: the failure
                              box opens, and only the box takes input
  a11y.py close-box PID       presses the box's OK: it closes, and the main
                              window takes input again

The keys of screen-reader are real X key presses (xdotool) on the display in
DISPLAY. Exits with 1 after the first check that fails.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

# Seconds to wait for the program to answer; ZAVIT_TEST_PATIENCE=N in the
# environment waits N times as long, for a program under an emulator.
TIMEOUT = 10 * int(os.environ.get("ZAVIT_TEST_PATIENCE", "1"))

# The controls in creation order: (role, name, description); a description
# of None is not checked. Roles are compared by their value: their names
# differ between releases of AT-SPI ("push button" became "button").
IMAGE, LABEL, TEXT, BUTTON = pyatspi.ROLE_IMAGE, pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON
CONTROLS = [
    (IMAGE, "Zavojnica u preseku", "D je precnik zavojnice, B je duzina namotaja"),
    (LABEL, "Koristi decimalnu tacku", None),
    (LABEL, "Kontakt: projekt Zavit", None),
    (LABEL, "N", None),
    (LABEL, "Br.namotaja", None),
    (LABEL, "D", None),
    (LABEL, "cm", None),
    (LABEL, "B", None),
    (LABEL, "cm", None),
    (TEXT, "N, Br.namotaja", "Broj namotaja"),
    (TEXT, "D, cm", "Precnik zavojnice u centimetrima"),
    (TEXT, "B, cm", "Duzina namotaja u centimetrima"),
    (BUTTON, "Izracunaj L", None),
    (TEXT, "L, uH", "Induktivnost u mikrohenrijima"),
    (LABEL, "uH", None),
    (LABEL, "L", None),
]


class CheckFailed(Exception):
    pass


def check_role(what, accessible, expected):
    """Compares a role by its value; a failure names both as AT-SPI does."""
    actual = accessible.getRole()
    if actual != expected:
        raise CheckFailed(
            f"{what}: got {Atspi.role_get_name(actual)!r} ({int(actual)}), "
            f"expected {Atspi.role_get_name(expected)!r} ({int(expected)})"
        )
    print(f"ok: {what}")


def check(what, actual, expected):
    if actual != expected:
        raise CheckFailed(f"{what}: got {actual!r}, expected {expected!r}")
    print(f"ok: {what}")


def wait_for(what, probe):
    """Returns probe()'s first true value within TIMEOUT seconds."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        try:
            value = probe()
        except Exception:  # the tree is still being built or torn down
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out waiting for {what}")
        time.sleep(0.05)


def application(pid):
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return wait_for(f"the program {pid} on the accessibility bus", find)


def top_level(pid, role):
    """The program's first top-level window of this role."""
    def find():
        for child in application(pid):
            if child is not None and child.getRole() == role:
                return child
        return None

    return find


def main_window(pid):
    window = wait_for("the main window", top_level(pid, pyatspi.ROLE_FRAME))
    wait_for("the window's controls", lambda: window.childCount == len(CONTROLS))
    return window


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def extents(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("the button offers the press action", "Press" in names, True)
    action.doAction(names.index("Press"))


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def key(*names):
    xdotool("key", *names)


def type_text(text):
    xdotool("type", text)


def click_into(accessible):
    x, y, width, height = extents(accessible)
    xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "1")


def result_becomes(field, text):
    wait_for(f"the result {text!r}", lambda: text_of(field) == text)
    print(f"ok: the result field reads {text!r}")


def alert_message(alert):
    """The failure box's message: its description, or its labels' names."""
    texts = [alert.description]
    for child in alert:
        if child is not None and child.getRole() == pyatspi.ROLE_LABEL:
            texts.append(child.name)
    return [text for text in texts if text]


def screen_reader(pid):
    window = main_window(pid)
    check_role("the window's role", window, pyatspi.ROLE_FRAME)
    check("the window's name", window.name, "Zavit")
    controls = list(window)
    check("the number of controls", len(controls), len(CONTROLS))  # zip stops at the shorter
    for (role, name, description), control in zip(CONTROLS, controls):
        check_role(f"the role of {name!r}", control, role)
        check(f"the name of {name!r}", control.name, name)
        if description is not None:
            check(f"the description of {name!r}", control.description, description)
    n, d, b, button, l = controls[9], controls[10], controls[11], controls[12], controls[13]
    for field in (n, d, b, l):
        check(f"{field.name!r} is editable", field.getState().contains(pyatspi.STATE_EDITABLE), True)
    check("the initial texts", [text_of(f) for f in (n, d, b, l)], ["10", "5", "5", ""])

    # Real keys: a click into N, then Tab from field to field; Tab selects a
    # field's text, so typing replaces it.
    click_into(n)
    wait_for("the focus in N", lambda: n.getState().contains(pyatspi.STATE_FOCUSED))
    key("ctrl+a")
    type_text("1000")
    key("Tab")
    type_text("10")
    key("Tab")
    type_text("20")
    key("Tab")
    wait_for("the focus on the button", lambda: button.getState().contains(pyatspi.STATE_FOCUSED))
    check("the typed texts", [text_of(f) for f in (n, d, b)], ["1000", "10", "20"])
    key("space")
    result_becomes(l, "44233.8967")
    # Wider than the field; a line edit keeps its caret in view.
    check("the result's caret at its first character", l.queryText().caretOffset, 0)

    # A zero winding length: the failure box is an alert with the message.
    key("shift+Tab")
    type_text("0")
    key("Tab", "space")
    alert = wait_for("the failure box", top_level(pid, pyatspi.ROLE_ALERT))
    check("the failure box's title", alert.name, "zavit")
    check("the failure box's message", "Floating point division by zero." in alert_message(alert), True)
    check("the result field is kept", text_of(l), "44233.8967")
    key("Return")  # its one button, OK
    wait_for("the failure box to close", lambda: top_level(pid, pyatspi.ROLE_ALERT)() is None)

    # The window is usable again; this time the button is pressed as a
    # screen reader's user presses it.
    wait_for("the focus back on the button", lambda: button.getState().contains(pyatspi.STATE_FOCUSED))
    for _ in range(3):
        key("shift+Tab")
        type_text("1")
    check("the texts typed after the box", [text_of(f) for f in (n, d, b)], ["1", "1", "1"])
    press(button)
    result_becomes(l, "0.0070")


def click(pid):
    window = main_window(pid)
    controls = list(window)
    press(controls[12])
    print(wait_for("a result", lambda: text_of(controls[13])))


def descendant(accessible, role):
    """The first descendant of this role, depth first."""
    for child in accessible:
        if child is None:
            continue
        if child.getRole() == role:
            return child
        found = descendant(child, role)
        if found is not None:
            return found
    return None


def sensitive(accessible):
    return accessible.getState().contains(pyatspi.STATE_SENSITIVE)


def open_box(pid):
    controls = list(main_window(pid))
    controls[11].queryEditableText().setTextContents("")
    press(controls[12])
    alert = wait_for("the failure box", top_level(pid, pyatspi.ROLE_ALERT))
    check("the failure box's title", alert.name, "zavit")
    check("the failure box's message", "Floating point division by zero." in alert_message(alert), True)
    check("the box's OK can be pressed", sensitive(descendant(alert, pyatspi.ROLE_PUSH_BUTTON)), True)
    check("the window's button cannot while the box is open", sensitive(controls[12]), False)


def close_box(pid):
    alert = wait_for("the failure box", top_level(pid, pyatspi.ROLE_ALERT))
    press(descendant(alert, pyatspi.ROLE_PUSH_BUTTON))
    wait_for("the failure box to close", lambda: top_level(pid, pyatspi.ROLE_ALERT)() is None)
    button = list(main_window(pid))[12]
    wait_for("the window's button to be enabled again", lambda: sensitive(button))
    print("ok: the box is closed and the window enabled again")


def layout(pid):
    window = main_window(pid)
    for accessible in [window, *window]:
        print(*extents(accessible), accessible.name)


def main():
    sys.stdout.reconfigure(line_buffering=True)
    command, pid = sys.argv[1], int(sys.argv[2])
    commands = {
        "screen-reader": screen_reader,
        "click": click,
        "layout": layout,
        "open-box": open_box,
        "close-box": close_box,
    }
    try:
        commands[command](pid)
    except CheckFailed as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
