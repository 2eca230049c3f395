#!/usr/bin/env python3
"""Writes the skeleton files of the farmer (assets/DGSkin/boyN_ske.json and boyN_tex.json), the bird
and the pest (assets/skel/*_ske.json). Run: python3 assets/skel/make_skeletons.py

Lengths are reference pixels, y up, turns in degrees counter-clockwise (docs/skeleton-format.md);
the joints are those the part pictures were drawn for (assets/art/README.md lists them with
clockwise turns, hence the signs below)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
SINE = "InOutSine"


def bone(name, parent=None, x=0.0, y=0.0, rotation=0.0):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    if x:
        b["x"] = round(x, 2)
    if y:
        b["y"] = round(y, 2)
    if rotation:
        b["rotation"] = rotation
    return b


def keys(kind, *points, ease=SINE):
    """points: (time, value...) tuples; value is angle for rotate, (x, y) for translate and scale."""
    out = []
    for p in points:
        k = {"time": p[0]}
        if kind == "rotate":
            k["angle"] = p[1]
        else:
            k["x"], k["y"] = p[1], p[2]
        if len(p) > (2 if kind == "rotate" else 3):
            k["ease"] = p[-1]
        else:
            k["ease"] = ease
        out.append(k)
    return out


def rot(*points, ease=SINE):
    return {"rotate": keys("rotate", *points, ease=ease)}


def move(*points, ease=SINE):
    return {"translate": keys("translate", *points, ease=ease)}


def scale(*points, ease=SINE):
    return {"scale": keys("scale", *points, ease=ease)}


def merge(*parts):
    out = {}
    for p in parts:
        out.update(p)
    return out


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- the farmer ----

FARMER_PARTS = ["leg_l", "leg_r", "arm_l", "arm_r", "torso", "head", "hat"]  # drawing order


def farmer_bones():
    # Joints from the feet: legs (-16, 71.88) and (16, 71.88), torso 70.36, shoulders (-43/43, 140.92)
    # turned 10 outwards, neck 152.04, hat 199.
    return [
        bone("root"),
        bone("leg_l", "root", -16, 71.88),
        bone("leg_r", "root", 16, 71.88),
        bone("torso", "root", 0, 70.36),
        bone("arm_l", "torso", -43, 140.92 - 70.36, -10),
        bone("arm_r", "torso", 43, 140.92 - 70.36, 10),
        bone("head", "torso", 0, 152.04 - 70.36),
        bone("hat", "head", 0, 199 - 152.04),
    ]


def farmer_animations():
    idle = {  # breathing: the chest rises, the arms swing a little, the head nods
        "name": "idle", "duration": 2.4, "playTimes": 0,
        "bones": {
            "torso": scale((0, 1, 1), (1.2, 1.015, 1.035), (2.4, 1, 1)),
            "head": rot((0, 0), (1.2, 2.5), (2.4, 0)),
            "arm_l": rot((0, 0), (1.2, -4), (2.4, 0)),
            "arm_r": rot((0, 0), (1.2, 4), (2.4, 0)),
            "hat": rot((0, 0), (1.4, 1.5), (2.4, 0)),
        },
    }
    idle2 = {  # looking round the fields, weight shifting from foot to foot
        "name": "idle2", "duration": 3.2, "playTimes": 0,
        "bones": {
            "head": rot((0, 0), (0.5, 9), (1.3, 9), (1.9, -9), (2.7, -9), (3.2, 0)),
            "torso": merge(rot((0, 0), (0.8, -2), (2.4, 2), (3.2, 0)),
                           scale((0, 1, 1), (1.6, 1.01, 1.03), (3.2, 1, 1))),
            "root": move((0, 0, 0), (0.8, -2, 0), (2.4, 2, 0), (3.2, 0, 0)),
            "arm_l": rot((0, 0), (0.8, -6), (2.4, 3), (3.2, 0)),
            "arm_r": rot((0, 0), (0.8, -3), (2.4, 6), (3.2, 0)),
        },
        "events": [{"time": 0.5, "name": "look"}],
    }
    wave = {  # the right arm goes up and waves three times
        "name": "wave", "duration": 1.8, "playTimes": 1,
        "bones": {
            "arm_r": rot((0, 0), (0.3, 145, "OutBack"), (0.55, 120), (0.8, 150), (1.05, 120), (1.3, 145),
                         (1.8, 0, "InOutQuad")),
            "head": rot((0, 0), (0.3, -6), (1.3, -6), (1.8, 0)),
            "torso": rot((0, 0), (0.3, -3), (1.3, -3), (1.8, 0)),
            "arm_l": rot((0, 0), (0.3, -5), (1.3, -5), (1.8, 0)),
        },
    }
    cheer = {  # a jump with both arms up and the hat lifting off the head
        "name": "cheer", "duration": 1.2, "playTimes": 1,
        "bones": {
            "root": move((0, 0, 0), (0.15, 0, -6, "OutQuad"), (0.45, 0, 26, "InQuad"), (0.75, 0, 0),
                         (0.85, 0, -4), (1.2, 0, 0)),
            "arm_l": rot((0, 0), (0.2, -150, "OutBack"), (0.6, -165), (0.9, -150), (1.2, 0)),
            "arm_r": rot((0, 0), (0.2, 150, "OutBack"), (0.6, 165), (0.9, 150), (1.2, 0)),
            "hat": merge(move((0, 0, 0), (0.3, 0, 0), (0.5, 0, 18, "OutQuad"), (0.8, 0, 0, "InQuad"), (1.2, 0, 0)),
                         rot((0, 0), (0.5, 12), (0.8, 0), (1.2, 0))),
            "leg_l": rot((0, 0), (0.4, -8), (0.75, 0), (1.2, 0)),
            "leg_r": rot((0, 0), (0.4, 8), (0.75, 0), (1.2, 0)),
            "torso": scale((0, 1, 1), (0.15, 1.04, 0.94), (0.45, 0.98, 1.04), (0.75, 1.03, 0.95), (1.2, 1, 1)),
        },
        "events": [{"time": 0.45, "name": "top"}],
    }
    return [idle, idle2, wave, cheer]


def farmer(n):
    skin = {part: {part: {"sprite": "boy%d_%s" % (n, part)}} for part in FARMER_PARTS}
    return {
        "format": "paddy-skeleton 1",
        "name": "boy%d" % n,
        "armatures": [{
            "name": "Armature",
            "bones": farmer_bones(),
            "slots": [{"name": p, "bone": p, "attachment": p} for p in FARMER_PARTS],
            "skins": [{"name": "default", "slots": skin}],
            "animations": farmer_animations(),
            "defaultAnimation": "idle",
        }],
    }


# ---- the bird ----

def bird():
    # Joints from the bird picture's centre: body (-4, -8), head (23, 5.8), tail (-19.2, -9), legs
    # (-6, -20) and (4, -20), near wing (-26.97, 0.3) turned 4, far wing (-21.7, 17.05) turned 22.
    bx, by = -4, -8
    bones = [
        bone("root"),
        bone("body", "root", bx, by),
        bone("wing_back", "body", -21.7 - bx, 17.05 - by, 22),
        bone("tail", "body", -19.2 - bx, -9 - by),
        bone("leg_b", "body", -6 - bx, -20 - by),
        bone("leg_f", "body", 4 - bx, -20 - by),
        bone("head", "body", 23 - bx, 5.8 - by),
        bone("wing", "body", -26.97 - bx, 0.3 - by, 4),
    ]
    slots = [
        ("wing_back", "bird_wing_back"), ("tail", "bird_tail"), ("leg_b", "bird_leg"), ("leg_f", "bird_leg"),
        ("body", "bird_body"), ("head", "bird_head"), ("wing", "bird_wing"),
    ]
    fly = {  # wing beats with the body rising on the down-stroke, legs tucked back
        "name": "fly", "duration": 0.4, "playTimes": 0,
        "bones": {
            "wing": rot((0, -16), (0.2, 38), (0.4, -16)),
            "wing_back": rot((0, -10), (0.2, 30), (0.4, -10)),
            "body": merge(move((0, 0, -3), (0.2, 0, 4), (0.4, 0, -3)), rot((0, -4), (0.2, 0), (0.4, -4))),
            "head": rot((0, 4), (0.2, 0), (0.4, 4)),
            "tail": rot((0, 6), (0.2, -6), (0.4, 6)),
            "leg_b": rot((0, -55)),
            "leg_f": rot((0, -55)),
        },
        "events": [{"time": 0.2, "name": "flap"}],
    }
    idle = {  # standing on the rice: two pecks, a tail flick, a little breathing
        "name": "idle", "duration": 1.8, "playTimes": 0,
        "bones": {
            "head": rot((0, 0), (0.3, -32, "InQuad"), (0.42, -20), (0.54, -32), (0.8, 0, "OutQuad"), (1.8, 0)),
            "body": merge(rot((0, 0), (0.3, -8), (0.8, 0), (1.8, 0)),
                          scale((0, 1, 1), (1.3, 1.02, 1.05), (1.8, 1, 1))),
            "tail": rot((0, 0), (1.0, 0), (1.12, 18), (1.3, 0)),
            "wing": rot((0, 0), (1.0, 0), (1.12, 8), (1.3, 0)),
        },
    }
    return {
        "format": "paddy-skeleton 1",
        "name": "bird",
        "atlas": "farm",
        "armatures": [{
            "name": "Armature",
            "bones": bones,
            "slots": [{"name": s, "bone": s, "attachment": a} for s, a in slots],
            "skins": [{"name": "default", "slots": {s: {a: {"sprite": a}} for s, a in slots}}],
            "animations": [fly, idle],
            "defaultAnimation": "fly",
        }],
    }


# ---- the pest ----

def pest():
    # Joints from the pest picture's centre: body (-12, -6), head (22, -1), legs (-29.44, -7.42)
    # turned 20 and (-8.68, -9.25) turned 10, wing (-24.51, 17.47) turned -14.
    bx, by = -12, -6
    bones = [
        bone("root"),
        bone("body", "root", bx, by),
        bone("leg_b", "body", -29.44 - bx, -7.42 - by, -20),
        bone("leg_f", "body", -8.68 - bx, -9.25 - by, -10),
        bone("head", "body", 22 - bx, -1 - by),
        bone("wing", "body", -24.51 - bx, 17.47 - by, 14),
    ]
    slots = [("leg_b", "pest_leg"), ("leg_f", "pest_leg"), ("body", "pest_body"), ("head", "pest_head"),
             ("wing", "pest_wing")]
    fly = {  # a fast buzz of the wing, the body bobbing once a beat pair, legs dangling
        "name": "fly", "duration": 0.3, "playTimes": 0,
        "bones": {
            "wing": merge(rot((0, -10), (0.075, 30), (0.15, -10), (0.225, 30), (0.3, -10)),
                          scale((0, 1, 1), (0.075, 1, 0.7), (0.15, 1, 1), (0.225, 1, 0.7), (0.3, 1, 1))),
            "body": move((0, 0, 0), (0.15, 0, 3), (0.3, 0, 0)),
            "leg_b": rot((0, 0), (0.15, -8), (0.3, 0)),
            "leg_f": rot((0, 0), (0.15, -6), (0.3, 0)),
            "head": rot((0, 0), (0.15, 4), (0.3, 0)),
        },
    }
    idle = {  # on a rice ear: chewing, the wing twitching now and then
        "name": "idle", "duration": 1.2, "playTimes": 0,
        "bones": {
            "head": rot((0, 0), (0.15, -10), (0.3, 0), (0.45, -10), (0.6, 0), (1.2, 0)),
            "wing": rot((0, 0), (0.8, 0), (0.9, 12), (1.0, 0)),
            "body": scale((0, 1, 1), (0.6, 1.03, 0.98), (1.2, 1, 1)),
        },
    }
    return {
        "format": "paddy-skeleton 1",
        "name": "pest",
        "atlas": "farm",
        "armatures": [{
            "name": "Armature",
            "bones": bones,
            "slots": [{"name": s, "bone": s, "attachment": a} for s, a in slots],
            "skins": [{"name": "default", "slots": {s: {a: {"sprite": a}} for s, a in slots}}],
            "animations": [fly, idle],
            "defaultAnimation": "fly",
        }],
    }


def main():
    skin_dir = os.path.join(ASSETS, "DGSkin")
    os.makedirs(skin_dir, exist_ok=True)
    for n in range(1, 9):
        write(os.path.join(skin_dir, "boy%d_ske.json" % n), farmer(n))
        write(os.path.join(skin_dir, "boy%d_tex.json" % n),
              {"format": "paddy-texture-atlas 1", "name": "boy%d" % n, "atlas": "boy%d" % n})
    write(os.path.join(HERE, "bird_ske.json"), bird())
    write(os.path.join(HERE, "pest_ske.json"), pest())


if __name__ == "__main__":
    main()
