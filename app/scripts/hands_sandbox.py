#!/usr/bin/env python3
"""Writes hands-sandbox.json, the operator of "SceneHandsSandbox": the headset worn at 1.65 m and
the hands at the sides; the right hand picks up the ball and then the handle off the table (the
sample hand takes their poses), the right stick cycles the hand models, the left hand reaches into
the volume that picks the full-body model, the hands meet (the left one hides), the right primary
button saves the sample hand's pose, and the player walks forward (the avatar's feet step).
Positions are in tracking space (+x right, +y up, +z forward of the player); moves are written once
per frame at 72 Hz.

Run it after changing the plan: python3 app/scripts/hands_sandbox.py
"""
import json
import os

RATE = 72.0
HEAD = "Headset"
LEFT = "Left Controller"
RIGHT = "Right Controller"

REST_LEFT = (-0.25, 0.9, 0.05)
REST_RIGHT = (0.25, 0.9, 0.05)
BALL = (0.3, 0.86, 0.55)
BALL_LIFT = (0.3, 1.1, 0.4)
HANDLE = (0.1, 0.88, 0.55)
HANDLE_LIFT = (0.1, 1.1, 0.4)
SWITCH = (-0.55, 1.25, 0.3)
MEET_LEFT = (-0.02, 1.1, 0.3)
MEET_RIGHT = (0.03, 1.1, 0.3)

frames = []


def put(t, device, feature, value):
    frames.append({"t": round(t, 5), "device": device, "feature": feature, "value": value})


def vec(p):
    return [round(c, 5) for c in p]


def move(device, start, end, t0, t1, feature="devicePosition"):
    steps = max(1, int(round((t1 - t0) * RATE)))
    for i in range(steps + 1):
        a = i / steps
        p = tuple(s + (e - s) * a for s, e in zip(start, end))
        put(t0 + (t1 - t0) * a, device, feature, vec(p))


def press(device, feature, t, until, value=True, rest=False):
    put(t, device, feature, value)
    put(until, device, feature, rest)


put(0.0, HEAD, "userPresence", True)
put(0.0, HEAD, "devicePosition", [0.0, 1.65, 0.0])
put(0.0, HEAD, "deviceRotation", [1.0, 0.0, 0.0, 0.0])
for hand, rest in ((LEFT, REST_LEFT), (RIGHT, REST_RIGHT)):
    put(0.0, hand, "devicePosition", vec(rest))
    put(0.0, hand, "deviceRotation", [1.0, 0.0, 0.0, 0.0])

# The ball: taken, lifted and dropped back onto the table.
move(RIGHT, REST_RIGHT, BALL, 0.5, 1.0)
press(RIGHT, "grip", 1.1, 2.0, 1.0, 0.0)
move(RIGHT, BALL, BALL_LIFT, 1.3, 1.6)
move(RIGHT, BALL_LIFT, HANDLE_LIFT, 2.1, 2.4)

# The handle: held with the trigger pressed, then let go.
move(RIGHT, HANDLE_LIFT, HANDLE, 2.4, 2.8)
press(RIGHT, "grip", 2.9, 3.9, 1.0, 0.0)
move(RIGHT, HANDLE, HANDLE_LIFT, 3.0, 3.2)
press(RIGHT, "trigger", 3.3, 3.8, 1.0, 0.0)
move(RIGHT, HANDLE_LIFT, REST_RIGHT, 4.0, 4.3)

# Four clicks of the right stick: models 2, 3, 0 and back to 1.
for i in range(4):
    press(RIGHT, "primary2DAxisClick", 4.5 + 0.5 * i, 4.6 + 0.5 * i)

# The left hand reaches into the full-body volume and back.
move(LEFT, REST_LEFT, SWITCH, 6.6, 7.0)
move(LEFT, SWITCH, REST_LEFT, 7.3, 7.6)

# The hands meet in front of the chest, then part.
move(LEFT, REST_LEFT, MEET_LEFT, 7.8, 8.2)
move(RIGHT, REST_RIGHT, MEET_RIGHT, 7.8, 8.2)
move(LEFT, MEET_LEFT, REST_LEFT, 8.6, 8.9)
move(RIGHT, MEET_RIGHT, REST_RIGHT, 8.6, 8.9)

# Save the sample hand's pose.
press(RIGHT, "primaryButton", 9.2, 9.3)

# Walk forward 0.8 m.
move(HEAD, (0.0, 1.65, 0.0), (0.0, 1.65, 0.8), 9.6, 11.6)

frames.sort(key=lambda f: f["t"])
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hands-sandbox.json")
with open(out, "w") as f:
    lines = ",\n".join("  " + json.dumps(frame) for frame in frames)
    f.write('{"frames": [\n' + lines + "\n]}\n")
print(f"{out}: {len(frames)} changes")
