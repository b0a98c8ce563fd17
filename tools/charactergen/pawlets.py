"""Pets on four legs, head forward (animator "Trinklet": LegFL, LegFR, LegBL, LegBR, Tail, EarL, EarR)."""

from parts import N, pair, ring, face, pet_legs


def piggles():
    # A piglet: a round pink barrel, a flat snout, little folded ears and a
    # curly tail.
    mats = {"Skin": "#FFAFCC", "Snout": "#FF8FB8", "Hole": ("i", "#C9184A"), "Hoof": "#E07A9F"}
    body = N("Body", kids=[
        N("Torso", (0, 0.3, 0), "sphere", (0.46, 0.42, 0.58), "Skin"),
        N("Head", (0, 0.46, 0.26), "sphere", (0.4, 0.38, 0.36), "Skin", kids=face(0.14, 0.07, mouth="smile", mouth_y=-0.12, mouth_z=0.15) + [
            N("Snout", (0, -0.04, 0.18), "cylinder", (0.16, 0.06, 0.12), "Snout", rot=(90, 0, 0), kids=[
                *pair("Nostril", (-0.03, 0.031, 0), "sphere", (0.03, 0.01, 0.04), "Hole")]),
            *pair("Ear", (-0.13, 0.17, 0), "cone", (0.12, 0.12, 0.05), "Skin", rot=(30, 0, 25))]),
        N("Tail", (0, 0.36, -0.3), "sphere", (0.05, 0.05, 0.05), "Skin", kids=[
            N("Curl", (0, 0.04, -0.02), "cylinder", (0.1, 0.03, 0.1), "Snout", rot=(90, 0, 0))]),
        *pet_legs(0.12, 0.15, -0.15, 0.16, 0.16, 0.1, "Skin", paw="Hoof"),
    ])
    return mats, [body], None


def moomoo():
    # A calf: a boxy white body with black patches, small horns, a pink nose
    # and a cow bell; a tufted tail.
    mats = {"Hide": "#FFFFFF", "Patch": "#2B2B2B", "Nose": "#FFC2D1", "Horn": "#F3E9D2", "Bell": "#FFC300", "Hole": ("i", "#A4133C")}
    patches = [N(f"Patch{c}", p, "box", s, "Patch") for c, p, s in
               [("A", (0.13, 0.06, 0.05), (0.08, 0.14, 0.16)), ("B", (-0.13, -0.02, -0.12), (0.08, 0.16, 0.14)),
                ("C", (0.0, 0.15, -0.08), (0.18, 0.04, 0.16))]]
    body = N("Body", kids=[
        N("Torso", (0, 0.32, 0), "box", (0.44, 0.32, 0.56), "Hide", kids=patches),
        N("Head", (0, 0.54, 0.3), "box", (0.34, 0.3, 0.28), "Hide", kids=face(0.145, 0.06, mouth=None) + [
            N("Muzzle", (0, -0.08, 0.15), "box", (0.3, 0.14, 0.1), "Nose", kids=[*pair("Nostril", (-0.07, 0.01, 0.05), "sphere", (0.04, 0.05, 0.02), "Hole")]),
            *pair("Horn", (-0.1, 0.17, -0.02), "cone", (0.06, 0.12, 0.06), "Horn", rot=(0, 0, 20)),
            *pair("Ear", (-0.2, 0.08, -0.04), "sphere", (0.14, 0.05, 0.08), "Patch", rot=(0, 0, -20))]),
        N("Bell", (0, 0.34, 0.37), "cylinder", (0.1, 0.1, 0.1), "Bell"),
        N("Tail", (0, 0.42, -0.28), "cylinder", (0.03, 0.26, 0.03), "Hide", rot=(-150, 0, 0), center=(0, 0.12, 0), kids=[
            N("Tuft", (0, 0.26, 0), "sphere", (0.08, 0.12, 0.08), "Patch")]),
        *pet_legs(0.14, 0.18, -0.18, 0.18, 0.18, 0.1, "Hide", kind="box", paw="Patch"),
    ])
    return mats, [body], None


def trunky():
    # A baby elephant: a grey round body, huge flapping ears, a long curled
    # trunk and a thin tail.
    mats = {"Skin": "#A8B5C4", "Inner": ("i", "#F4ACB7"), "Toe": "#EDF2F4", "Hat": "#4361EE"}
    body = N("Body", kids=[
        N("Torso", (0, 0.34, 0), "sphere", (0.5, 0.44, 0.58), "Skin"),
        N("Head", (0, 0.52, 0.28), "sphere", (0.4, 0.38, 0.36), "Skin", kids=face(0.15, 0.06, spread=0.09, mouth="tiny", mouth_y=-0.1, mouth_z=0.13) + [
            N("Trunk", (0, -0.04, 0.18), "capsule", (0.09, 0.28, 0.09), "Skin", rot=(150, 0, 0), center=(0, 0.12, 0), kids=[
                N("TrunkTip", (0, 0.27, -0.02), "cylinder", (0.11, 0.04, 0.11), "Skin")]),
            *pair("Ear", (-0.21, 0.02, -0.04), "sphere", (0.04, 0.34, 0.3), "Skin", rot=(0, -20, 0), kids=[
                N("Inner", (0.005, 0, 0.02), "sphere", (0.03, 0.24, 0.2), "Inner")]),
            N("Cap", (0, 0.19, 0), "cylinder", (0.14, 0.06, 0.14), "Hat")]),
        N("Tail", (0, 0.36, -0.3), "cylinder", (0.03, 0.18, 0.03), "Skin", rot=(-160, 0, 0), center=(0, 0.08, 0)),
        *pet_legs(0.13, 0.16, -0.16, 0.18, 0.18, 0.14, "Skin", paw="Toe"),
    ])
    return mats, [body], None


def shelldon():
    # A turtle: a high green dome of a shell with hexagon plates, a yellow rim,
    # a head stretched out in front on a neck.
    mats = {"Shell": "#2D6A4F", "Plate": "#52B788", "Rim": "#FFD166", "Skin": "#95D5B2"}
    plates = [N("PlateTop", (0, 0.19, 0), "cylinder", (0.16, 0.04, 0.16), "Plate")] + \
        ring("Plate", 6, 0.2, 0.11, "cylinder", (0.13, 0.04, 0.13), "Plate", tilt=45)
    body = N("Body", kids=[
        N("Torso", (0, 0.26, 0), "sphere", (0.6, 0.42, 0.64), "Shell", kids=plates + [
            N("Rim", (0, -0.06, 0), "cylinder", (0.64, 0.06, 0.68), "Rim")]),
        N("Neck", (0, 0.26, 0.3), "capsule", (0.14, 0.22, 0.14), "Skin", rot=(60, 0, 0)),
        N("Head", (0, 0.38, 0.42), "sphere", (0.28, 0.24, 0.28), "Skin", kids=face(0.12, 0.03, spread=0.07, s=0.85, mouth="grin", mouth_y=-0.06)),
        N("Tail", (0, 0.2, -0.34), "cone", (0.08, 0.12, 0.08), "Skin", rot=(-100, 0, 0)),
        *pet_legs(0.2, 0.2, -0.2, 0.14, 0.14, 0.12, "Skin", kind="capsule"),
    ])
    return mats, [body], None


def dachsy():
    # A sausage dog: a very long low brown body on tiny legs, long floppy
    # ears, a red collar and a thin tail.
    mats = {"Fur": "#A0522D", "Dark": "#5C2E0E", "Collar": "#E63946", "Tag": "#FFD166", "Nose": "#1B1B2F"}
    body = N("Body", kids=[
        N("Torso", (0, 0.24, 0), "capsule", (0.28, 0.26, 0.74), "Fur", rot=(90, 0, 0)),
        N("Head", (0, 0.38, 0.38), "sphere", (0.3, 0.28, 0.32), "Fur", kids=face(0.12, 0.06, spread=0.07, s=0.9, mouth=None) + [
            N("Muzzle", (0, -0.04, 0.15), "capsule", (0.14, 0.12, 0.18), "Fur", rot=(90, 0, 0), kids=[
                N("Nose", (0, 0.1, 0), "sphere", 0.06, "Nose")]),
            *pair("Ear", (-0.15, 0.02, -0.02), "sphere", (0.06, 0.26, 0.14), "Dark", rot=(0, 0, -10), center=(0, -0.08, 0))]),
        N("Collar", (0, 0.3, 0.28), "cylinder", (0.24, 0.05, 0.24), "Collar", rot=(70, 0, 0), kids=[N("Tag", (0, 0, 0.13), "cylinder", (0.06, 0.02, 0.06), "Tag", rot=(90, 0, 0))]),
        N("Tail", (0, 0.28, -0.4), "capsule", (0.04, 0.22, 0.04), "Fur", rot=(-60, 0, 0), center=(0, 0.1, 0)),
        *pet_legs(0.09, 0.22, -0.22, 0.12, 0.12, 0.08, "Dark", kind="capsule"),
    ])
    return mats, [body], None


def zebbie():
    # A zebra foal: a white body with black stripes all round, a spiky black
    # mane down the neck and a tufted tail.
    mats = {"Hide": "#FFFFFF", "Stripe": "#1B1B1B", "Nose": "#5C5C5C", "Hoof": "#1B1B1B"}
    stripes = [N(f"Stripe{c}", (0, 0, z), "cylinder", (0.385, 0.05, 0.345), "Stripe", rot=(90, 0, 0)) for c, z in
               [("A", 0.16), ("B", 0.04), ("C", -0.08), ("D", -0.2)]]
    body = N("Body", kids=[
        N("Torso", (0, 0.38, 0), "capsule", (0.38, 0.56, 0.34), "Hide", rot=(90, 0, 0), kids=[
            N("Stripes", (0, 0, 0), rot=(-90, 0, 0), kids=stripes)]),
        N("Head", (0, 0.66, 0.28), "capsule", (0.22, 0.36, 0.22), "Hide", rot=(50, 0, 0), kids=face(0.1, 0.06, spread=0.07, s=0.85, mouth=None) + [
            N("Muzzle", (0, -0.14, 0.02), "sphere", (0.2, 0.14, 0.2), "Nose"),
            *pair("Ear", (-0.07, 0.17, -0.04), "cone", (0.06, 0.12, 0.04), "Hide", rot=(0, 0, 20)),
            N("Mane", (0, 0.08, -0.1), kids=[N(f"Mane{c}", (0, y, -0.02), "box", (0.04, 0.1, 0.08), "Stripe") for c, y in
                                            [("A", 0.08), ("B", -0.02), ("C", -0.12)]])]),
        N("Tail", (0, 0.44, -0.3), "cylinder", (0.03, 0.24, 0.03), "Hide", rot=(-150, 0, 0), center=(0, 0.1, 0), kids=[
            N("Tuft", (0, 0.24, 0), "cone", (0.08, 0.12, 0.08), "Stripe", rot=(180, 0, 0))]),
        *pet_legs(0.11, 0.16, -0.16, 0.26, 0.26, 0.08, "Hide", paw="Hoof"),
    ])
    return mats, [body], None


def unipuff():
    # A unicorn pony: a lilac body, a golden spiral horn, a rainbow mane and
    # tail. Sparkles around her once she is yours.
    mats = {"Coat": "#E0C3FC", "Horn": "#FFD166", "ManeA": "#FF6B9A", "ManeB": "#FFD93D", "ManeC": "#4CC9F0",
            "Hoof": "#B5838D", "Sparkle": ("a", "#FFFFFFEE"), "Cheek": "#FF9FC6"}
    mane = [N(f"Mane{c}", (0, y, -0.12), "sphere", (0.1, 0.12, 0.1), m) for c, y, m in
            [("A", 0.16, "ManeA"), ("B", 0.06, "ManeB"), ("C", -0.04, "ManeC")]]
    body = N("Body", kids=[
        N("Torso", (0, 0.38, 0), "sphere", (0.38, 0.36, 0.54), "Coat"),
        N("Head", (0, 0.64, 0.24), "sphere", (0.32, 0.32, 0.34), "Coat", kids=face(0.15, 0.02, s=1.05, cheeks="Cheek", mouth_y=-0.08) + [
            N("Horn", (0, 0.16, 0.06), "cone", (0.07, 0.22, 0.07), "Horn", rot=(20, 0, 0)),
            *pair("Ear", (-0.1, 0.14, -0.04), "cone", (0.06, 0.1, 0.04), "Coat", rot=(0, 0, 20)),
            N("Mane", kids=mane)]),
        N("Tail", (0, 0.42, -0.28), kids=[N(f"TailLock{c}", (x, 0, 0), "capsule", (0.07, 0.3, 0.07), m, rot=(-140, 0, z), center=(0, 0.14, 0))
                                         for c, x, z, m in [("A", -0.04, 10, "ManeA"), ("B", 0, 0, "ManeB"), ("C", 0.04, -10, "ManeC")]]),
        *pet_legs(0.1, 0.16, -0.16, 0.24, 0.24, 0.08, "Coat", paw="Hoof"),
    ])
    sparkles = N("Sparkles", kids=ring("Sparkle", 4, 0.45, 0.8, "sphere", 0.05, "Sparkle", start=30))
    return mats, [body, sparkles], {"unlocked": ["Sparkles"]}


def hedgy():
    # A hedgehog: a round brown back of spikes, a pale pointed face with a
    # shiny black nose, tiny feet.
    mats = {"Spike": "#7F5539", "Face": "#EDE0D4", "Nose": "#1B1B2F", "Apple": "#E63946"}
    spikes = ring("Spike", 7, 0.22, 0.36, "cone", (0.1, 0.16, 0.1), "Spike", start=100, arc=160, tilt=60) + \
        ring("SpikeTop", 5, 0.1, 0.48, "cone", (0.1, 0.16, 0.1), "Spike", start=120, arc=120, tilt=30) + \
        ring("SpikeBack", 3, 0.26, 0.24, "cone", (0.1, 0.14, 0.1), "Spike", start=150, arc=60, tilt=100)
    body = N("Body", kids=[
        N("Torso", (0, 0.28, -0.02), "sphere", (0.48, 0.44, 0.52), "Spike"),
        N("Spikes", kids=spikes),
        N("Head", (0, 0.3, 0.2), "sphere", (0.3, 0.28, 0.26), "Face", kids=face(0.11, 0.04, spread=0.07, s=0.8, mouth="tiny", mouth_y=-0.06, mouth_z=0.12) + [
            N("Snout", (0, -0.02, 0.14), "cone", (0.12, 0.12, 0.1), "Face", rot=(90, 0, 0), kids=[N("Nose", (0, 0.07, 0), "sphere", 0.05, "Nose")])]),
        N("Apple", (0.05, 0.58, -0.05), "sphere", 0.12, "Apple"),
        *pet_legs(0.12, 0.12, -0.14, 0.1, 0.1, 0.07, "Face"),
    ])
    return mats, [body], None


def lionel():
    # A lion cub: a golden body, a big ruff of orange mane round the face and a
    # tail with a dark tuft.
    mats = {"Fur": "#F6BD60", "Mane": "#E76F51", "Muzzle": "#FFF1D0", "Nose": "#6D2E46"}
    mane = ring("Mane", 10, 0.2, 0, "sphere", (0.15, 0.15, 0.12), "Mane", axis="z", z=-0.05)
    body = N("Body", kids=[
        N("Torso", (0, 0.32, 0), "sphere", (0.38, 0.36, 0.56), "Fur"),
        N("Head", (0, 0.56, 0.26), "sphere", (0.34, 0.32, 0.3), "Fur", kids=face(0.13, 0.05, spread=0.08, mouth=None) + [
            N("Ruff", kids=mane),
            N("Muzzle", (0, -0.06, 0.13), "sphere", (0.16, 0.11, 0.08), "Muzzle", kids=[N("Nose", (0, 0.04, 0.04), "sphere", (0.05, 0.035, 0.03), "Nose")]),
            *pair("Ear", (-0.12, 0.16, 0), "sphere", (0.09, 0.09, 0.04), "Fur")]),
        N("Tail", (0, 0.36, -0.28), "cylinder", (0.04, 0.3, 0.04), "Fur", rot=(-130, 0, 0), center=(0, 0.14, 0), kids=[
            N("Tuft", (0, 0.3, 0), "sphere", 0.1, "Mane")]),
        *pet_legs(0.11, 0.16, -0.16, 0.18, 0.18, 0.1, "Fur", paw="Muzzle"),
    ])
    return mats, [body], None


def giraffa():
    # A giraffe calf: yellow with brown patches, a long neck, small knobbly
    # horns and a short tufted tail.
    mats = {"Coat": "#FFD166", "Patch": "#C6723B", "Horn": "#8D5524", "Muzzle": "#F1E3C8"}
    patches = [N(f"Patch{c}", p, "sphere", (0.1, 0.1, 0.03), "Patch") for c, p in
               [("A", (0.17, 0.04, 0.08)), ("B", (-0.17, 0.02, -0.1)), ("C", (0.0, 0.14, -0.05)), ("D", (-0.15, -0.02, 0.12)),
                ("E", (0.16, -0.02, -0.14))]]
    body = N("Body", kids=[
        N("Torso", (0, 0.34, -0.04), "sphere", (0.34, 0.3, 0.46), "Coat", kids=patches),
        N("Neck", (0, 0.56, 0.12), "capsule", (0.12, 0.42, 0.12), "Coat", rot=(15, 0, 0), kids=[
            N("NeckPatch", (0, 0.05, 0.06), "sphere", (0.06, 0.08, 0.02), "Patch")]),
        N("Head", (0, 0.8, 0.2), "capsule", (0.2, 0.28, 0.2), "Coat", rot=(70, 0, 0), kids=face(0.1, -0.02, spread=0.065, s=0.8, mouth=None) + [
            N("Muzzle", (0, -0.12, 0.0), "sphere", (0.17, 0.12, 0.16), "Muzzle"),
            *pair("Ossicone", (-0.05, 0.06, -0.12), "cylinder", (0.03, 0.1, 0.03), "Horn", rot=(-70, 0, 0), center=(0, 0.05, 0),
                  kids=[N("Knob", (0, 0.1, 0), "sphere", 0.05, "Horn")]),
            *pair("Ear", (-0.11, 0.02, -0.08), "cone", (0.05, 0.1, 0.03), "Coat", rot=(0, 0, 70))]),
        N("Tail", (0, 0.38, -0.26), "cylinder", (0.025, 0.2, 0.025), "Coat", rot=(-160, 0, 0), center=(0, 0.09, 0), kids=[
            N("Tuft", (0, 0.2, 0), "sphere", (0.06, 0.1, 0.06), "Patch")]),
        *pet_legs(0.1, 0.14, -0.18, 0.26, 0.26, 0.07, "Coat", paw="Horn"),
    ])
    return mats, [body], None


CHARACTERS = [
    ("Piggles", piggles), ("Moomoo", moomoo), ("Trunky", trunky), ("Shelldon", shelldon), ("Dachsy", dachsy),
    ("Zebbie", zebbie), ("Unipuff", unipuff), ("Hedgy", hedgy), ("Lionel", lionel), ("Giraffa", giraffa),
]
