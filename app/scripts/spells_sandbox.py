#!/usr/bin/env python3
"""Writes spells-sandbox.json, the operator of "SceneSpellsSandbox": the headset worn at 1.65 m and
the hands at the sides; the right hand raises a fist above the head, charges a Fireball, aims it at
the target 6 m ahead and opens; it charges again and opens early (the spell fizzles); the left fist
punches the target at the left at 4 m/s; the right hand takes the sword and strikes the target at
the right twice, 0.4 s apart; the empty left hand touches the purple crystal while the right one,
still holding the sword, passes through the white one; the right primary button launches the orb
that homes in on the drone. Positions are in tracking space (+x right, +y up, +z forward of the
player); moves are written once per frame at 72 Hz.

Run it after changing the plan: python3 app/scripts/spells_sandbox.py
"""
import math

from device_frames import LEFT, RIGHT, move, put, vec, wear, write

REST_LEFT = (-0.25, 0.9, 0.05)
REST_RIGHT = (0.25, 0.9, 0.05)
RAISED = (0.2, 2.25, 0.15)         # above the head: the Fireball's gesture
AIM = (0.2, 1.35, 0.45)            # before the body, pointing at the target
TARGET = (0.0, 0.95, 6.0)          # the spell target's middle
CHAMBER = (-0.3, 1.3, 0.2)         # the left fist drawn back
STRIKE = (-0.35, 1.3, 1.0)         # into the punch target
SWORD = (0.45, 0.95, 0.45)         # the sword's middle
READY = (0.3, 1.2, 0.45)
SWING_END = (0.85, 1.2, 0.45)      # the blade inside the melee target
PURPLE = (-0.45, 1.0, 0.35)
WHITE = (0.5, 1.3, 0.15)
IDENTITY = [1.0, 0.0, 0.0, 0.0]


def look(origin, target):
    """The rotation [w, x, y, z] whose forward (+z) points from origin at target (yaw, then pitch)."""
    d = [t - o for t, o in zip(target, origin)]
    yaw = math.atan2(d[0], d[2])
    pitch = math.atan2(-d[1], math.hypot(d[0], d[2]))
    cy, sy = math.cos(yaw / 2.0), math.sin(yaw / 2.0)
    cp, sp = math.cos(pitch / 2.0), math.sin(pitch / 2.0)
    return vec((cy * cp, cy * sp, sy * cp, -sy * sp))


def fist(device, t, closed):
    value = 1.0 if closed else 0.0
    put(t, device, "grip", value)
    put(t, device, "trigger", value)


# Worn, standing still, hands at the sides.
wear(REST_LEFT, REST_RIGHT)

# A Fireball: the fist above the head charges for 2 s, then the hand aims and opens.
move(RIGHT, REST_RIGHT, RAISED, 1.0, 1.3)
fist(RIGHT, 1.4, True)
put(3.5, RIGHT, "deviceRotation", look(AIM, TARGET))
move(RIGHT, RAISED, AIM, 3.5, 3.8)
fist(RIGHT, 3.9, False)
move(RIGHT, AIM, REST_RIGHT, 4.0, 4.3)
put(4.3, RIGHT, "deviceRotation", IDENTITY)

# Another charge, opened at 1.9 s: it fizzles.
move(RIGHT, REST_RIGHT, RAISED, 4.5, 4.8)
fist(RIGHT, 5.0, True)
fist(RIGHT, 6.9, False)
move(RIGHT, RAISED, REST_RIGHT, 7.0, 7.3)

# The left fist punches at 4 m/s and comes back slowly.
move(LEFT, REST_LEFT, CHAMBER, 7.5, 7.8)
fist(LEFT, 7.6, True)
move(LEFT, CHAMBER, STRIKE, 8.0, 8.2)
move(LEFT, STRIKE, REST_LEFT, 8.3, 8.9)
fist(LEFT, 8.9, False)

# The sword: taken from beside the body, swung into the target twice, 0.4 s apart.
move(RIGHT, REST_RIGHT, SWORD, 9.0, 9.4)
put(9.5, RIGHT, "grip", 1.0)
move(RIGHT, SWORD, READY, 9.6, 9.9)
move(RIGHT, READY, SWING_END, 10.0, 10.15)
move(RIGHT, SWING_END, READY, 10.15, 10.3)
move(RIGHT, READY, SWING_END, 10.4, 10.55)
move(RIGHT, SWING_END, READY, 10.55, 10.7)

# Crystals: the empty left hand takes the purple one; the right, holding the sword, passes the white.
move(LEFT, REST_LEFT, PURPLE, 11.0, 11.4)
move(LEFT, PURPLE, REST_LEFT, 11.6, 12.0)
move(RIGHT, READY, WHITE, 11.0, 11.4)
move(RIGHT, WHITE, READY, 11.6, 12.0)

# The orb: the right primary button launches it.
put(12.5, RIGHT, "primaryButton", True)
put(12.6, RIGHT, "primaryButton", False)

write("spells-sandbox.json")
