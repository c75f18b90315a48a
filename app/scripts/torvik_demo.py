#!/usr/bin/env python3
"""Writes torvik-demo.json, the operator of "TorvikDemo": the headset worn at 1.65 m; the right hand
pushes the launcher's button seven times, grips the ammunition box (a round lands in the hand) and
drops the round, carries the can aside and pushes the reset button (the can goes back); the left
hand moves the power slider to about 58 % and then holds the joystick tilted; the right hand points
at the first cube and presses the trigger, and its menu button hides and shows the menu. Positions
are in tracking space (+x right, +y up, +z forward of the player), the table's layout of the scene.

Run it after changing the plan: python3 app/scripts/torvik_demo.py
"""
from device_frames import LEFT, RIGHT, move, put, wear, write

REST_LEFT = (-0.25, 1.0, 0.15)
REST_RIGHT = (0.25, 1.0, 0.15)
LAUNCH_CAP = (0.45, 0.905, 0.5)
RESET_CAP = (0.15, 0.905, 0.5)
AMMO_BOX = (0.7, 0.9, 0.45)
HAND_UP = (0.5, 1.2, 0.35)
CAN = (0.3, 0.86, 0.68)
CAN_ASIDE = (0.55, 1.0, 0.62)
SLIDER_START = (-0.65, 0.9, 0.45)
SLIDER_END = (-0.475, 0.9, 0.45)
STICK_TOP = (-0.15, 0.99, 0.5)
STICK_TILTED = (-0.05, 0.99, 0.58)
POINT_AT_CUBE = (0.25, 1.2, 0.3)


def above(p, dy=0.25):
    return (p[0], p[1] + dy, p[2])


def press_button(cap, t):
    """From above the cap down onto it, held, and up again: one second."""
    move(RIGHT, above(cap), cap, t, t + 0.25)
    move(RIGHT, cap, above(cap), t + 0.5, t + 0.7)


def grip(device, t, value):
    put(t, device, "grip", value)


wear(REST_LEFT, REST_RIGHT)

# Seven shots: the first one goes when the seventh is fired.
move(RIGHT, REST_RIGHT, above(LAUNCH_CAP), 0.2, 0.5)
for i in range(7):
    press_button(LAUNCH_CAP, 0.5 + i)

# A round from the box into the hand, dropped on the table.
move(RIGHT, above(LAUNCH_CAP), AMMO_BOX, 7.5, 8.0)
grip(RIGHT, 8.1, 1.0)
move(RIGHT, AMMO_BOX, HAND_UP, 8.3, 8.7)
grip(RIGHT, 8.9, 0.0)

# The can carried aside, then the reset button.
move(RIGHT, HAND_UP, CAN, 9.0, 9.5)
grip(RIGHT, 9.6, 1.0)
move(RIGHT, CAN, CAN_ASIDE, 9.8, 10.3)
grip(RIGHT, 10.4, 0.0)
move(RIGHT, CAN_ASIDE, above(RESET_CAP), 10.6, 11.1)
press_button(RESET_CAP, 11.1)

# The left hand: the power slider, then the joystick, held tilted to the end.
move(LEFT, REST_LEFT, SLIDER_START, 0.5, 1.0)
grip(LEFT, 1.1, 1.0)
move(LEFT, SLIDER_START, SLIDER_END, 1.3, 2.5)
grip(LEFT, 2.8, 0.0)
move(LEFT, SLIDER_END, STICK_TOP, 3.0, 3.5)
grip(LEFT, 3.6, 1.0)
move(LEFT, STICK_TOP, STICK_TILTED, 3.8, 4.6)

# The right hand points at the first cube and presses; the menu button hides and shows the menu.
move(RIGHT, above(RESET_CAP), POINT_AT_CUBE, 12.2, 12.7)
put(13.0, RIGHT, "trigger", 1.0)
put(13.5, RIGHT, "menuButton", True)
put(13.6, RIGHT, "menuButton", False)
put(14.2, RIGHT, "menuButton", True)
put(14.3, RIGHT, "menuButton", False)

write("torvik-demo.json")
