#!/usr/bin/env python3
"""Writes movement-course.json, the operator of "SceneMovementCourse": the headset worn at 1.65 m and
the course's moves as device values over 40 s. Positions are in tracking space (+x right, +y up,
+z forward of the player; the tracking floor is where the feet stand).

The course (see src/scenes/MovementCourseScene.h for where its parts stand): ride the ferry to the
wall, climb the rungs and pull over the top onto ledge A, take the box, swing the arms to walk onto
the lift, ride it to ledge B and walk off, take the grapple, fire it at ledge C overhead, hang from
it, let go and fall to the floor; there take the hand jet and thrust ahead, ride the zipline, scale
the statues and calibrate the height once more.

Run it after changing the plan: python3 app/scripts/movement_course.py
"""
import math

import device_frames
from device_frames import HEAD, LEFT, RIGHT, put, vec, write

HANDS = {LEFT: (-0.25, 0.9, 0.05), RIGHT: (0.25, 0.9, 0.05)}  # at rest, and where each hand is now


def move(device, end, t0, t1):
    """The controller from where it is to end."""
    device_frames.move(device, HANDS[device], end, t0, t1)
    HANDS[device] = end


def grip(device, t, value):
    put(t, device, "grip", value)


def pitch_up(device, t, degrees):
    half = math.radians(degrees) / 2.0
    put(t, device, "deviceRotation", [round(math.cos(half), 5), round(-math.sin(half), 5), 0.0, 0.0])


def swing_arms(t0, t1, speed=0.1):
    """Both triggers held while the hands swing at `speed` m/s each: arm swing walks ahead."""
    for hand in (LEFT, RIGHT):
        put(t0, hand, "trigger", 1.0)
    t, sign = t0, 1.0
    while t < t1 - 1e-9:
        put(t, LEFT, "deviceVelocity", [0.0, 0.0, speed * sign])
        put(t, RIGHT, "deviceVelocity", [0.0, 0.0, -speed * sign])
        t += 0.5
        sign = -sign
    for hand in (LEFT, RIGHT):
        put(t1, hand, "deviceVelocity", [0.0, 0.0, 0.0])
        put(t1, hand, "trigger", 0.0)


# Worn, standing still on the ferry, hands at the sides.
put(0.0, HEAD, "userPresence", True)
put(0.0, HEAD, "devicePosition", [0.0, 1.65, 0.0])
put(0.0, HEAD, "deviceRotation", [1.0, 0.0, 0.0, 0.0])
for hand, rest in HANDS.items():
    put(0.0, hand, "devicePosition", vec(rest))
    put(0.0, hand, "deviceRotation", [1.0, 0.0, 0.0, 0.0])

def hand_over(pulling, pull_to, reaching, reach_to, t):
    """Over 0.5 s from t, the holding hand pulls down to pull_to (lifting the player by as much)
    while the other reaches reach_to; then the reaching hand grips and the pulling one lets go."""
    move(pulling, pull_to, t, t + 0.5)
    move(reaching, reach_to, t, t + 0.5)
    grip(reaching, t + 0.6, 1.0)
    grip(pulling, t + 0.7, 0.0)


# The ferry docks at the wall by 6.6 s. Climb: the right hand takes the first rung; each hand then
# pulls down while the other reaches the next hold: two more rungs, then the handle above the
# wall's top edge, which both hands take in turn.
move(RIGHT, (0.15, 1.9, 0.3), 6.8, 7.3)
grip(RIGHT, 7.4, 1.0)
hand_over(RIGHT, (0.15, 1.2, 0.3), LEFT, (-0.15, 1.9, 0.3), 7.5)
hand_over(LEFT, (-0.15, 1.2, 0.3), RIGHT, (0.15, 1.9, 0.3), 8.3)
hand_over(RIGHT, (0.15, 1.2, 0.3), LEFT, (-0.15, 1.9, 0.6), 9.1)
hand_over(LEFT, (-0.15, 0.9, 0.6), RIGHT, (0.15, 0.9, 0.6), 9.9)
# Over the top: the right hand pushes down past the hip, then back, and the feet are on ledge A.
move(RIGHT, (0.15, 0.15, 0.6), 10.7, 11.2)
move(LEFT, (-0.25, 0.9, 0.05), 10.7, 11.2)
move(RIGHT, (0.15, 0.15, -0.2), 11.3, 11.8)
grip(RIGHT, 11.9, 0.0)
move(RIGHT, (0.25, 0.9, 0.05), 12.0, 12.4)

# The left hand takes the box from its stand and carries it.
move(LEFT, (-0.5, 0.85, 0.4), 12.0, 12.6)
grip(LEFT, 12.7, 1.0)
move(LEFT, (-0.3, 1.1, 0.2), 12.8, 13.1)

# Swing the arms to walk onto the lift, ride it to ledge B, and walk off.
swing_arms(13.3, 16.7)
swing_arms(21.3, 22.9)
grip(LEFT, 22.95, 0.0)  # the box is put down on ledge B
move(LEFT, (-0.25, 0.9, 0.05), 23.0, 23.4)

# The hands take the tools from above, the palm on the tool and the fingers along it (a hand pushed
# into a tool would shove it off its stand). The right hand takes the grapple, raises it towards
# ledge C and fires; the reel pulls the player
# off ledge B and up until it hangs from the hook. Letting go of the trigger drops it all.
move(RIGHT, (0.5, 0.93, 0.35), 23.0, 23.5)
grip(RIGHT, 23.6, 1.0)
move(RIGHT, (0.3, 1.9, 0.3), 23.8, 24.3)
pitch_up(RIGHT, 24.3, 13.7)
put(24.5, RIGHT, "trigger", 1.0)
put(27.5, RIGHT, "trigger", 0.0)
# Landed on the floor, the grapple is carried low.
pitch_up(RIGHT, 28.8, 0.0)
move(RIGHT, (0.3, 0.9, 0.2), 28.8, 29.2)

# On the floor: the left hand takes the jet and thrusts ahead for a second, then both hands let go
# of their tools.
move(LEFT, (-0.6, 0.94, 0.22), 29.0, 29.5)
grip(LEFT, 29.6, 1.0)
move(LEFT, (-0.3, 1.0, 0.3), 29.7, 30.0)
put(30.2, LEFT, "trigger", 0.5)
put(31.2, LEFT, "trigger", 0.0)
grip(LEFT, 31.5, 0.0)
grip(RIGHT, 31.5, 0.0)
move(LEFT, (-0.25, 0.9, 0.05), 31.6, 32.0)

# The right hand, free of the grapple, hangs from the zipline's trolley and runs it along the cable, then lets go.
move(RIGHT, (0.8, 1.905, 0.27), 32.0, 32.5)
grip(RIGHT, 32.6, 1.0)
put(32.8, RIGHT, "trigger", 1.0)
put(35.8, RIGHT, "trigger", 0.0)
grip(RIGHT, 36.0, 0.0)
move(RIGHT, (0.25, 0.9, 0.05), 36.1, 36.5)

# Scale the statues up with the right stick, then stand taller and calibrate the height again.
put(37.0, RIGHT, "primary2DAxis", [0.0, 0.8])
put(38.2, RIGHT, "primary2DAxis", [0.0, 0.0])
put(38.5, HEAD, "devicePosition", [0.0, 1.75, 0.0])
put(39.0, RIGHT, "primary2DAxisClick", True)
put(39.1, RIGHT, "primary2DAxisClick", False)

write("movement-course.json")
