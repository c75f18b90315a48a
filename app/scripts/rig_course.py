#!/usr/bin/env python3
"""Writes rig-course.json, the operator of "SceneRigCourse": the headset worn at 1.65 m, the hands at
the sides, and the course's moves as device values over 20 s. Positions are in tracking space
(+x right, +y up, +z forward of the player). Moves between two poses are written once per frame at
72 Hz, so the hands travel smoothly.

Run it after changing the plan: python3 app/scripts/rig_course.py
"""
from device_frames import HEAD, LEFT, RIGHT, move, put, vec, write

REST_LEFT = (-0.25, 0.9, 0.05)
REST_RIGHT = (0.25, 0.9, 0.05)
CARRY = (0.4, 1.1, 0.0)          # the lifted box beside the body, clear of the wall ahead
TABLE_BOX = (0.6, 0.875, 0.35)    # the box on the table at the start
SWAP_BOX = (0.0, 0.535, 0.55)     # the box on its stand, seen from the pad's landing spot
SWAP_HOLD = (0.0, 0.75, 0.45)
REMOTE_CATCH = (0.45, 1.1, 0.3)  # the right hand held out for the remote box
JOINT_BOX = (-0.55, 0.08, 0.2)    # the joint box on the ledge by the wall
JOINT_LIFT = (-0.55, 0.6, 0.2)
JOINT_WALL = (-0.95, 0.6, 0.2)    # past the wall: the box is pressed against it
JOINT_BACK = (-0.45, 0.6, 0.2)


def press(device, feature, t, until=None, value=True, rest=False):
    put(t, device, feature, value)
    if until is not None:
        put(until, device, feature, rest)


def stick(device, axis, t0, t1):
    put(t0, device, "primary2DAxis", list(axis))
    put(t1, device, "primary2DAxis", [0.0, 0.0])


# Worn, standing still, hands at the sides.
put(0.0, HEAD, "userPresence", True)
put(0.0, HEAD, "devicePosition", [0.0, 1.65, 0.0])
put(0.0, HEAD, "deviceRotation", [1.0, 0.0, 0.0, 0.0])
for hand, rest in ((LEFT, REST_LEFT), (RIGHT, REST_RIGHT)):
    put(0.0, hand, "devicePosition", vec(rest))
    put(0.0, hand, "deviceRotation", [1.0, 0.0, 0.0, 0.0])

# The right hand lifts the box from the table.
move(RIGHT, REST_RIGHT, TABLE_BOX, 1.0, 1.5)
press(RIGHT, "grip", 1.6, value=1.0)
move(RIGHT, TABLE_BOX, CARRY, 1.8, 2.2)

# Walk: switch to smooth locomotion, push the left stick forward into the wall, switch back.
press(LEFT, "primaryButton", 2.4, 2.5)
stick(LEFT, (0.0, 1.0), 2.6, 5.9)
press(LEFT, "primaryButton", 6.0, 6.1)

# Two snap turns to the right, then aim the arc at the ledge's pad and let go.
stick(RIGHT, (1.0, 0.0), 6.3, 6.5)
stick(RIGHT, (1.0, 0.0), 6.7, 6.9)
# Pitched 15 degrees up, the arc from the hip reaches the pad.
put(7.1, LEFT, "deviceRotation", [0.99144, -0.13053, 0.0, 0.0])
stick(LEFT, (0.0, 1.0), 7.2, 8.2)
put(8.3, LEFT, "deviceRotation", [1.0, 0.0, 0.0, 0.0])

# Swing the box back and forward and let go at speed.
move(RIGHT, CARRY, (0.4, 1.0, -0.3), 9.0, 9.3)
move(RIGHT, (0.4, 1.0, -0.3), (0.4, 1.3, 0.5), 9.3, 9.6)
press(RIGHT, "grip", 9.6, value=0.0)
move(RIGHT, (0.4, 1.3, 0.5), REST_RIGHT, 9.7, 10.1)

# The right hand takes the swap box; the left takes it over.
move(RIGHT, REST_RIGHT, SWAP_BOX, 10.5, 11.0)
press(RIGHT, "grip", 11.1, value=1.0)
move(RIGHT, SWAP_BOX, SWAP_HOLD, 11.3, 11.5)
move(LEFT, REST_LEFT, SWAP_HOLD, 11.7, 12.2)
press(LEFT, "grip", 12.3, value=1.0)
press(RIGHT, "grip", 12.5, value=0.0)
move(RIGHT, SWAP_HOLD, REST_RIGHT, 12.5, 12.8)
move(LEFT, SWAP_HOLD, (-0.3, 0.9, 0.2), 12.9, 13.1)
press(LEFT, "grip", 13.2, value=0.0)

# The remote box is offered to the right hand at 13.5 s; held out clear of the body, the grip calls
# it over.
move(RIGHT, REST_RIGHT, REMOTE_CATCH, 13.2, 13.5)
press(RIGHT, "grip", 13.7, value=1.0)

# The left hand takes the joint box, presses it against the wall, then pulls it back.
move(LEFT, (-0.3, 0.9, 0.2), JOINT_BOX, 14.5, 15.0)
press(LEFT, "grip", 15.1, value=1.0)
move(LEFT, JOINT_BOX, JOINT_LIFT, 15.3, 15.8)
move(LEFT, JOINT_LIFT, JOINT_WALL, 15.8, 16.3)
move(LEFT, JOINT_WALL, JOINT_BACK, 17.5, 18.0)

# Let go of everything.
press(LEFT, "grip", 19.0, value=0.0)
press(RIGHT, "grip", 19.0, value=0.0)

write("rig-course.json")
