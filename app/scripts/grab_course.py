#!/usr/bin/env python3
"""Writes grab-course.json, the operator of "SceneGrabCourse": the headset worn at 1.65 m, the hands
held before the body, and the course's moves as device values over 20 s. Positions are in tracking
space (+x right, +y up, +z forward of the player).

Run it after changing the plan: python3 app/scripts/grab_course.py
"""
import math

from device_frames import HEAD, LEFT, RIGHT, move, put, steps_between, vec, write

REST_LEFT = (-0.25, 1.0, 0.15)
REST_RIGHT = (0.25, 1.0, 0.15)
PISTOL = (0.3, 0.85, 0.45)         # lying on the table
HOLSTER = (0.32, 0.82, -0.1)       # on the right hip
DRAWN = (0.3, 1.1, 0.35)           # held out before the body
SHEATH = (-0.3, 0.9, 0.45)         # the knife's sheath on the table
BACKSWING = (-0.3, 1.1, 0.05)
THROW = (-0.3, 1.35, 0.75)
DOOR_HANDLE = (0.55, 1.25, 0.45)   # inside the door handle's volume
CRANK = (-0.5, 1.25, 0.44)         # the crank's handle, before its wheel
CRANK_TURNED = (-0.45, 1.3, 0.44)
AIM = (0.4, 1.0, 0.35)             # the right hand pointing at the far box
MAGAZINES = (-0.6, 1.0, 0.1)       # the shelf that hands out magazines
SPARE = (-0.6, 1.4, 0.1)           # the shelf that pulls them in


def roll(device, start_degrees, end_degrees, t0, t1):
    """The controller turned about its forward axis, one value per frame."""
    steps = steps_between(t0, t1)
    for i in range(steps + 1):
        a = math.radians(start_degrees + (end_degrees - start_degrees) * i / steps) / 2.0
        put(t0 + (t1 - t0) * i / steps, device, "deviceRotation", vec((math.cos(a), 0.0, 0.0, math.sin(a))))


def grip(device, t, value):
    put(t, device, "grip", value)


# Worn, standing still, hands before the body.
put(0.0, HEAD, "userPresence", True)
put(0.0, HEAD, "devicePosition", [0.0, 1.65, 0.0])
put(0.0, HEAD, "deviceRotation", [1.0, 0.0, 0.0, 0.0])
for hand, rest in ((LEFT, REST_LEFT), (RIGHT, REST_RIGHT)):
    put(0.0, hand, "devicePosition", vec(rest))
    put(0.0, hand, "deviceRotation", [1.0, 0.0, 0.0, 0.0])

# The right hand reaches for the pistol, takes it, holsters it, draws it and holsters it again.
move(RIGHT, REST_RIGHT, PISTOL, 1.0, 1.5)
grip(RIGHT, 1.6, 1.0)
move(RIGHT, PISTOL, HOLSTER, 1.8, 2.3)
grip(RIGHT, 2.5, 0.0)
grip(RIGHT, 2.9, 1.0)
move(RIGHT, HOLSTER, DRAWN, 3.1, 3.5)
move(RIGHT, DRAWN, HOLSTER, 3.8, 4.2)
grip(RIGHT, 4.4, 0.0)
move(RIGHT, HOLSTER, REST_RIGHT, 4.6, 5.0)

# The left hand draws the knife and throws it; it flies back to its sheath.
move(LEFT, REST_LEFT, SHEATH, 5.0, 5.4)
grip(LEFT, 5.5, 1.0)
move(LEFT, SHEATH, BACKSWING, 5.6, 5.9)
move(LEFT, BACKSWING, THROW, 5.9, 6.1)
grip(LEFT, 6.1, 0.0)
move(LEFT, THROW, REST_LEFT, 6.3, 6.7)

# The right hand is posed by the door handle, grabs it, lets go and leaves.
move(RIGHT, REST_RIGHT, DOOR_HANDLE, 7.0, 7.4)
grip(RIGHT, 7.6, 1.0)
grip(RIGHT, 8.2, 0.0)
move(RIGHT, DOOR_HANDLE, REST_RIGHT, 8.4, 8.8)

# The left hand turns the crank's handle and lets go: the wheel spins on.
move(LEFT, REST_LEFT, CRANK, 9.5, 9.9)
grip(LEFT, 10.0, 1.0)
move(LEFT, CRANK, CRANK_TURNED, 10.1, 10.5)
roll(LEFT, 0.0, -90.0, 10.1, 10.5)
grip(LEFT, 10.5, 0.0)
move(LEFT, CRANK_TURNED, REST_LEFT, 10.8, 11.2)
roll(LEFT, -90.0, 0.0, 10.8, 11.2)

# The right hand points at the box 6 m away and pulls it over.
move(RIGHT, REST_RIGHT, AIM, 12.0, 12.4)
grip(RIGHT, 12.7, 1.0)

# The left hand takes a magazine from its shelf; the spare shelf pulls it out of the hand.
move(LEFT, REST_LEFT, MAGAZINES, 13.5, 13.9)
grip(LEFT, 14.0, 1.0)
move(LEFT, MAGAZINES, SPARE, 14.2, 14.7)
grip(LEFT, 15.0, 0.0)
move(LEFT, SPARE, REST_LEFT, 15.2, 15.6)

# The box is let go.
grip(RIGHT, 17.0, 0.0)
move(RIGHT, AIM, REST_RIGHT, 17.2, 17.6)

write("grab-course.json")
