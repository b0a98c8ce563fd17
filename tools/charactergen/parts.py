"""Building blocks for character models: nodes, shapes, faces, mirrored pairs
and rings, written as the model files' JSON (content/characters/README.md)."""

import math


def r3(values):
    return [round(v, 3) for v in values]


def shape(kind, size, center=None):
    s = {"kind": kind, "size": r3(size) if isinstance(size, (list, tuple)) else round(size, 3)}
    if center is not None:
        s["center"] = r3(center)
    return s


def N(name, pos=(0, 0, 0), kind=None, size=None, mat=None, rot=None, center=None, kids=None, active=None, scale=None):
    """One node; a node with a shape names its material."""
    n = {"name": name, "position": r3(pos)}
    if rot is not None and any(rot):
        n["rotation"] = r3(rot)
    if scale is not None:
        n["scale"] = scale
    if active is not None:
        n["active"] = active
    if kind is not None:
        n["shape"] = shape(kind, size, center)
        n["material"] = mat
    if kids:
        n["children"] = kids
    return n


def mirror(node, side):
    """The node (and its children) on the other side: x and the y/z turns flip, names end in the side letter."""
    m = dict(node)
    m["name"] = node["name"] + side
    if side == "R":
        x, y, z = node["position"]
        m["position"] = [-x, y, z]
        if "rotation" in node:
            rx, ry, rz = node["rotation"]
            m["rotation"] = [rx, -ry, -rz]
        if "shape" in node and "center" in node["shape"]:
            sh = dict(node["shape"])
            cx, cy, cz = sh["center"]
            sh["center"] = [-cx, cy, cz]
            m["shape"] = sh
    if "children" in node:
        m["children"] = [mirror(k, side) for k in node["children"]]
    return m


def pair(name, pos, kind=None, size=None, mat=None, rot=None, center=None, kids=None):
    """A left part at pos (x < 0 is the left) and its mirror on the right: NameL, NameR."""
    left = N(name, pos, kind, size, mat, rot, center, kids)
    return [mirror(left, "L"), mirror(left, "R")]


def ring(name, count, radius, y, kind, size, mat, start=0.0, tilt=0.0, axis="y", z=0.0, arc=360.0, center=None):
    """count parts spread round an axis: "y" (a crown, a mane seen from above) or "z" (rays facing us)."""
    out = []
    for i in range(count):
        a = math.radians(start + (arc * i / count if arc >= 360 else (arc * i / max(1, count - 1))))
        if axis == "y":
            pos = (math.sin(a) * radius, y, math.cos(a) * radius + z)
            rot = (tilt * math.cos(a), 0, -tilt * math.sin(a)) if tilt else (0, 0, 0)
        else:
            pos = (math.sin(a) * radius, y + math.cos(a) * radius, z)
            rot = (0, 0, -math.degrees(a))
        out.append(N(f"{name}{chr(65 + i)}", pos, kind, size, mat, rot, center))
    return out


def eye(side, pos, s=1.0, pupil_shift=(0, -0.01), lid=None, kind="sphere"):
    w, h, d = 0.11 * s, 0.13 * s, 0.06 * s
    kids = [N("Pupil", (pupil_shift[0], pupil_shift[1] * s, 0.03 * s), "sphere", (0.061 * s, 0.078 * s, 0.03 * s), "Pupil")]
    if lid:  # a sleepy or cheeky lid over the top half
        kids.append(N("Lid", (0, 0.03 * s, 0.012 * s), "sphere", (w * 1.08, h * 0.6, d * 0.9), lid))
    return N("Eye", pos, kind, (w, h, d), "EyeWhite", kids=kids)


def face(z, y=0.0, spread=0.1, s=1.0, mouth_y=-0.09, mouth_z=None, mouth="smile", cheeks=None, lid=None,
         cheek_spread=None, eye_kind="sphere"):
    """Two eyes at height y on the front surface z of the head, a mouth below, cheeks if asked."""
    left = eye("L", (-spread, y, z), s, lid=lid, kind=eye_kind)
    parts = [mirror(left, "L"), mirror(left, "R")]
    mz = z - 0.01 if mouth_z is None else mouth_z
    if mouth == "smile":
        parts.append(N("Mouth", (0, mouth_y, mz), "sphere", (0.1, 0.045, 0.04), "Mouth"))
    elif mouth == "open":
        parts.append(N("Mouth", (0, mouth_y, mz), "sphere", (0.09, 0.07, 0.04), "Mouth"))
    elif mouth == "grin":
        parts.append(N("Mouth", (0, mouth_y, mz), "sphere", (0.16, 0.05, 0.04), "Mouth"))
    elif mouth == "tiny":
        parts.append(N("Mouth", (0, mouth_y, mz), "sphere", (0.05, 0.03, 0.03), "Mouth"))
    if cheeks:
        cs = cheek_spread if cheek_spread is not None else spread + 0.07
        parts += pair("Cheek", (-cs, mouth_y + 0.035, mz - 0.02), "sphere", (0.07, 0.04, 0.03), cheeks)
    return parts


def limbs(name, pos, length, thick, mat, rot=(0, 0, 0), kind="capsule", end=None):
    """A pair of hanging limbs (arms or legs) from pos down; end: (kind, size, material, offset) on the tip."""
    kids = None
    if end:
        ek, es, em, eo = end
        tip = {"Arm": "Hand", "Leg": "Foot"}.get(name, name + "End")
        kids = [N(tip, (eo[0], -length + eo[1], eo[2]), ek, es, em)]
    return pair(name, pos, kind, (thick, length, thick), mat, rot, center=(0, -length * 0.45, 0), kids=kids)


def pet_legs(spread, front_z, back_z, top, length, thick, mat, kind="cylinder", paw=None):
    """The four legs of a pet: LegFL, LegFR, LegBL, LegBR standing on the ground from height top."""
    out = []
    for tag, z in (("F", front_z), ("B", back_z)):
        kids = [N("Paw", (0, -length + 0.025, 0.02), "sphere", (thick * 1.25, 0.05, thick * 1.4), paw)] if paw else None
        out += pair("Leg" + tag, (-spread, top, z), kind, (thick, length, thick), mat, center=(0, -length / 2, 0), kids=kids)
    return out
