"""What the course scripts share: device values at given times, written out as a device script.

Moves between two poses are written once per frame at 72 Hz, so the hands travel smoothly.
"""
import json
import os

RATE = 72.0
# The default devices of a script.
HEAD = "Headset"
LEFT = "Left Controller"
RIGHT = "Right Controller"

frames = []


def put(t, device, feature, value):
    frames.append({"t": round(t, 5), "device": device, "feature": feature, "value": value})


def vec(p):
    return [round(c, 5) for c in p]


def steps_between(t0, t1):
    return max(1, int(round((t1 - t0) * RATE)))


def move(device, start, end, t0, t1):
    """The controller's position from start to end, one value per frame."""
    steps = steps_between(t0, t1)
    for i in range(steps + 1):
        a = i / steps
        p = tuple(s + (e - s) * a for s, e in zip(start, end))
        put(t0 + (t1 - t0) * a, device, "devicePosition", vec(p))


def wear(rest_left, rest_right):
    """At time 0: the headset worn at 1.65 m looking ahead, the controllers at their rest poses."""
    put(0.0, HEAD, "userPresence", True)
    put(0.0, HEAD, "devicePosition", [0.0, 1.65, 0.0])
    put(0.0, HEAD, "deviceRotation", [1.0, 0.0, 0.0, 0.0])
    for hand, rest in ((LEFT, rest_left), (RIGHT, rest_right)):
        put(0.0, hand, "devicePosition", vec(rest))
        put(0.0, hand, "deviceRotation", [1.0, 0.0, 0.0, 0.0])


def write(name):
    """Writes the changes, in time order, to the named file beside this one."""
    frames.sort(key=lambda f: f["t"])
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(out, "w") as f:
        lines = ",\n".join("  " + json.dumps(frame) for frame in frames)
        f.write('{"frames": [\n' + lines + "\n]}\n")
    print(f"{out}: {len(frames)} changes")


def wear(rest_left, rest_right, head_height=1.65):
    """The headset worn upright at head_height and both controllers held level at their rests."""
    put(0.0, HEAD, "userPresence", True)
    put(0.0, HEAD, "devicePosition", [0.0, head_height, 0.0])
    put(0.0, HEAD, "deviceRotation", [1.0, 0.0, 0.0, 0.0])
    for hand, rest in ((LEFT, rest_left), (RIGHT, rest_right)):
        put(0.0, hand, "devicePosition", vec(rest))
        put(0.0, hand, "deviceRotation", [1.0, 0.0, 0.0, 0.0])
