#!/usr/bin/env python3
"""Writes device-sandbox.json, the operator of "SceneDeviceSandbox": the headset worn at 1.65 m looking
down at the hands, the right controller renamed as another model, its hand pinching the cube off the stand and lifting it,
then the left hand shaking the flask it holds. Positions are in tracking space (+x right, +y up,
+z forward of the player); moves are written once per frame at 72 Hz.

Run it after changing the plan: python3 app/scripts/device_sandbox.py
"""
import math

from device_frames import HEAD, LEFT, RATE, RIGHT, frames, move, put, vec, write

REST_LEFT = (-0.25, 0.9, 0.05)
REST_RIGHT = (0.25, 0.9, 0.05)
CUBE = (0.35, 1.0, 0.45)      # the cube on its stand
LIFTED = (0.35, 1.3, 0.3)
SHAKE_FROM, SHAKE_TO = 4.0, 5.0
SHAKE_WIDTH, SHAKE_RATE = 0.08, 3.0  # metres either side, shakes a second


# Worn, standing still, hands at the sides.
put(0.0, HEAD, "userPresence", True)
put(0.0, HEAD, "devicePosition", [0.0, 1.65, 0.0])
# Looking 35 degrees down, at the hands and the stand.
put(0.0, HEAD, "deviceRotation", [round(math.cos(math.radians(17.5)), 5), round(math.sin(math.radians(17.5)), 5), 0.0, 0.0])
for hand, rest in ((LEFT, REST_LEFT), (RIGHT, REST_RIGHT)):
    put(0.0, hand, "devicePosition", vec(rest))
    put(0.0, hand, "deviceRotation", [1.0, 0.0, 0.0, 0.0])

# The right controller now reports another model's name: its hand shows the matching model.
frames.append({"t": 1.0, "device": RIGHT, "rename": "Oculus Rift S Controller"})

# The right hand reaches the cube, pinches it (the trigger all the way) and lifts it.
move(RIGHT, REST_RIGHT, CUBE, 1.5, 2.5)
put(3.0, RIGHT, "trigger", 1.0)
move(RIGHT, CUBE, LIFTED, 3.2, 3.8)

# The left hand shakes the flask from side to side, then holds still.
steps = int(round((SHAKE_TO - SHAKE_FROM) * RATE))
for i in range(steps + 1):
    t = SHAKE_FROM + i / RATE
    x = REST_LEFT[0] + SHAKE_WIDTH * math.sin(2.0 * math.pi * SHAKE_RATE * (t - SHAKE_FROM))
    put(t, LEFT, "devicePosition", vec((x, REST_LEFT[1], REST_LEFT[2])))

write("device-sandbox.json")
