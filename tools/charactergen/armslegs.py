"""Walkers with arms and legs (animator "Trinklet")."""

from parts import N, pair, ring, face, limbs


def legs(mat, foot_mat, y=0.17, spread=0.11, length=0.2, thick=0.13, foot=(0.16, 0.08, 0.2), foot_kind="sphere", foot_z=0.03):
    return limbs("Leg", (-spread, y, 0), length, thick, mat, end=(foot_kind, foot, foot_mat, (0, 0.05, foot_z)))


def arms(mat, y=0.47, spread=0.24, length=0.28, thick=0.1, angle=25, hand=None, hand_mat=None):
    end = ("sphere", (hand, hand, hand), hand_mat or mat, (0, 0.02, 0)) if hand else None
    return limbs("Arm", (-spread, y, 0), length, thick, mat, rot=(0, 0, -angle), end=end)


def robobo():
    # A boxy tin robot: square head with bolt ears and a bulb on a spring, a
    # dial on his chest and a rocket backpack.
    mats = {"Tin": "#B8C4D6", "Dark": "#5A6478", "Dial": "#4DD0E1", "Bulb": ("a", "#FF5252EE"), "Bolt": "#FFC107",
            "Pack": "#FF7043"}
    body = N("Body", kids=[
        N("Torso", (0, 0.36, 0), "box", (0.42, 0.36, 0.3), "Tin", kids=[
            N("Dial", (0, 0.02, 0.155), "cylinder", (0.14, 0.02, 0.14), "Dial", rot=(90, 0, 0)),
            N("Backpack", (0, 0.02, -0.2), "box", (0.3, 0.3, 0.12), "Pack", kids=pair("Exhaust", (-0.08, -0.18, 0), "cylinder", (0.07, 0.08, 0.07), "Dark"))]),
        N("Head", (0, 0.72, 0), "box", (0.4, 0.34, 0.34), "Tin", kids=face(0.175, 0.03, s=1.05, mouth="grin", eye_kind="cylinder") + [
            *pair("Bolt", (-0.22, 0, 0), "cylinder", (0.08, 0.06, 0.08), "Bolt", rot=(0, 0, 90)),
            N("Spring", (0, 0.17, 0), "cylinder", (0.03, 0.1, 0.03), "Dark", center=(0, 0.05, 0), kids=[
                N("Lamp", (0, 0.13, 0), "sphere", 0.09, "Bulb")])]),
        *arms("Dark", y=0.5, spread=0.25, thick=0.08, angle=15, hand=0.11, hand_mat="Tin"),
        *legs("Dark", "Tin", thick=0.1, foot=(0.16, 0.07, 0.2), foot_kind="box"),
    ])
    return mats, [body], None


def captainquack():
    # A duck sailor: a pear of white feathers, an orange beak, a sailor's cap
    # and a tuft of tail feathers behind.
    mats = {"Feather": "#FFFFFF", "Beak": "#FF9F1C", "Cap": "#1D3557", "CapBand": "#E63946", "Collar": "#457B9D"}
    body = N("Body", kids=[
        N("Torso", (0, 0.3, 0), "sphere", (0.5, 0.42, 0.5), "Feather", kids=[
            N("Collar", (0, 0.17, 0.02), "cylinder", (0.38, 0.06, 0.38), "Collar")]),
        N("Head", (0, 0.66, 0.02), "sphere", (0.36, 0.36, 0.36), "Feather", kids=face(0.16, 0.05, spread=0.08, mouth=None) + [
            N("Beak", (0, -0.04, 0.2), "sphere", (0.2, 0.07, 0.16), "Beak"),
            N("Cap", (0, 0.16, 0), "cylinder", (0.3, 0.1, 0.3), "Feather", kids=[
                N("CapBand", (0, -0.04, 0), "cylinder", (0.32, 0.04, 0.32), "Cap"),
                N("Pom", (0, 0.07, 0), "sphere", 0.07, "CapBand")])]),
        N("Tail", (0, 0.32, -0.25), "cone", (0.2, 0.2, 0.1), "Feather", rot=(-60, 0, 0), center=(0, 0.08, 0)),
        *arms("Feather", y=0.4, spread=0.26, length=0.22, thick=0.08, angle=40),
        *legs("Beak", "Beak", y=0.14, length=0.12, thick=0.06, foot=(0.18, 0.04, 0.2), foot_kind="box", foot_z=0.05),
    ])
    return mats, [body], None


def grumbleroar():
    # A little green dinosaur: a tall body, a long snout, a row of orange
    # spikes down the back and a thick tail.
    mats = {"Skin": "#6BCB77", "Belly": "#D9F99D", "Spike": "#FF8C42", "Claw": "#FFFFFF"}
    spikes = [N(f"Spike{c}", (0, y, z), "cone", (0.1, 0.14, 0.08), "Spike", rot=(-50 + 20 * i, 0, 0))
              for i, (c, y, z) in enumerate([("A", 0.87, -0.1), ("B", 0.7, -0.2), ("C", 0.5, -0.23), ("D", 0.32, -0.24)])]
    body = N("Body", kids=[
        N("Torso", (0, 0.38, 0), "capsule", (0.4, 0.56, 0.38), "Skin", kids=[
            N("Belly", (0, -0.04, 0.15), "sphere", (0.28, 0.36, 0.1), "Belly")]),
        N("Head", (0, 0.76, 0.04), "sphere", (0.38, 0.34, 0.4), "Skin", kids=face(0.14, 0.06, spread=0.1, mouth=None) + [
            N("Snout", (0, -0.05, 0.16), "sphere", (0.3, 0.2, 0.26), "Skin", kids=[
                N("Mouth", (0, -0.03, 0.12), "sphere", (0.16, 0.04, 0.04), "Mouth"),
                *pair("Nostril", (-0.05, 0.04, 0.12), "sphere", 0.03, "Pupil")])]),
        N("Spikes", kids=spikes),
        N("Tail", (0, 0.25, -0.18), "cone", (0.22, 0.42, 0.2), "Skin", rot=(-110, 0, 0), center=(0, 0.18, 0)),
        *arms("Skin", y=0.5, spread=0.21, length=0.2, thick=0.09, angle=30, hand=0.08, hand_mat="Claw"),
        *legs("Skin", "Skin", thick=0.15, foot=(0.17, 0.08, 0.22)),
    ])
    return mats, [body], None


def teddington():
    # A teddy bear: round honey body, round ears, a belly patch, a red bow tie
    # and a stubby tail behind.
    mats = {"Fur": "#C68B59", "Patch": "#F3D2A2", "Nose": "#4E342E", "Tie": "#E53935", "Inner": ("i", "#F3D2A2")}
    body = N("Body", kids=[
        N("Torso", (0, 0.34, 0), "sphere", (0.5, 0.48, 0.44), "Fur", kids=[
            N("Patch", (0, -0.04, 0.18), "sphere", (0.3, 0.3, 0.1), "Patch"),
            N("Tail", (0, -0.12, -0.22), "sphere", 0.12, "Patch")]),
        N("Head", (0, 0.74, 0), "sphere", (0.46, 0.42, 0.42), "Fur", kids=face(0.19, 0.04, mouth=None) + [
            N("Muzzle", (0, -0.06, 0.18), "sphere", (0.18, 0.13, 0.1), "Patch", kids=[
                N("Nose", (0, 0.02, 0.05), "sphere", (0.07, 0.05, 0.04), "Nose")]),
            *pair("Ear", (-0.17, 0.17, 0), "sphere", (0.15, 0.15, 0.07), "Fur", kids=[N("Inner", (0, 0, 0.025), "sphere", (0.09, 0.09, 0.03), "Inner")])]),
        N("BowTie", (0, 0.56, 0.2), kids=pair("Loop", (-0.06, 0, 0), "cone", (0.1, 0.12, 0.05), "Tie", rot=(0, 0, 90))),
        *arms("Fur", y=0.46, spread=0.25, length=0.24, thick=0.12, angle=30, hand=0.1, hand_mat="Patch"),
        *legs("Fur", "Patch", thick=0.14, foot=(0.16, 0.08, 0.18)),
    ])
    return mats, [body], None


def astrotot():
    # A tiny astronaut: a white suit, a glass bubble helmet round a smiling
    # face, a big air tank on the back. Stars twinkle round her once she is yours.
    mats = {"Suit": "#F1F5F9", "Trim": "#FF6B6B", "Skin": "#FFD8B5", "Glass": ("a", "#BDE0FE66"), "Tank": "#94A3B8",
            "Star": ("a", "#FFF59DEE"), "Badge": "#3A86FF"}
    body = N("Body", kids=[
        N("Torso", (0, 0.34, 0), "capsule", (0.42, 0.46, 0.38), "Suit", kids=[
            N("Badge", (0.08, 0.06, 0.18), "box", (0.1, 0.08, 0.03), "Badge"),
            N("Belt", (0, -0.1, 0), "cylinder", (0.43, 0.05, 0.39), "Trim"),
            N("Tank", (0, 0.04, -0.22), "capsule", (0.26, 0.36, 0.14), "Tank", kids=[
                N("Valve", (0, 0.2, 0), "cylinder", (0.06, 0.06, 0.06), "Trim")])]),
        N("Head", (0, 0.74, 0), "sphere", (0.36, 0.34, 0.34), "Skin", kids=face(0.15, 0.01, s=0.95) + [
            N("Helmet", (0, 0.0, 0), "sphere", 0.5, "Glass"),
            N("Collar", (0, -0.2, 0), "cylinder", (0.36, 0.06, 0.36), "Trim")]),
        *arms("Suit", y=0.47, spread=0.24, thick=0.11, angle=25, hand=0.11, hand_mat="Trim"),
        *legs("Suit", "Trim", thick=0.14, foot=(0.16, 0.09, 0.2), foot_kind="box"),
    ])
    stars = N("Stars", kids=ring("Star", 3, 0.45, 0.9, "box", (0.06, 0.06, 0.06), "Star", start=40))
    return mats, [body, stars], {"unlocked": ["Stars"]}


def pirouette():
    # A ballerina mouse: a grey mouse with huge round ears, a pink tutu, a hair
    # bun and a long thin tail.
    mats = {"Fur": "#B0B7C3", "Tutu": ("a", "#FFB3D1EE"), "Leotard": "#FF8FC1", "Inner": ("i", "#FFC9DE"), "Nose": "#FF6FA5"}
    body = N("Body", kids=[
        N("Torso", (0, 0.38, 0), "capsule", (0.28, 0.38, 0.26), "Leotard", kids=[
            N("Tutu", (0, -0.08, 0), "cylinder", (0.56, 0.07, 0.56), "Tutu")]),
        N("Head", (0, 0.7, 0.02), "sphere", (0.36, 0.32, 0.34), "Fur", kids=face(0.15, 0.03, spread=0.08, mouth="tiny", mouth_y=-0.08) + [
            N("Nose", (0, -0.03, 0.18), "sphere", 0.05, "Nose"),
            *pair("Ear", (-0.17, 0.15, -0.02), "sphere", (0.22, 0.22, 0.04), "Fur", kids=[N("Inner", (0, 0, 0.02), "sphere", (0.15, 0.15, 0.02), "Inner")]),
            N("Bun", (0, 0.17, -0.06), "sphere", 0.1, "Leotard")]),
        N("Tail", (0, 0.25, -0.12), "capsule", (0.03, 0.42, 0.03), "Fur", rot=(-130, 0, 0), center=(0, 0.2, 0)),
        *arms("Fur", y=0.5, spread=0.16, length=0.24, thick=0.06, angle=-150),
        *legs("Fur", "Leotard", y=0.2, length=0.22, thick=0.07, spread=0.07, foot=(0.08, 0.06, 0.14)),
    ])
    return mats, [body], None


def foxglove():
    # A fox cub: an orange body with a white chest, tall pointed black-tipped
    # ears and a huge bushy tail with a white tip.
    mats = {"Fur": "#F77F00", "White": "#FFF8F0", "Tip": "#2B2D42", "Inner": ("i", "#FFD1A9")}
    body = N("Body", kids=[
        N("Torso", (0, 0.34, 0), "sphere", (0.4, 0.46, 0.36), "Fur", kids=[
            N("Chest", (0, 0.0, 0.14), "sphere", (0.24, 0.32, 0.1), "White")]),
        N("Head", (0, 0.72, 0), "sphere", (0.42, 0.36, 0.38), "Fur", kids=face(0.15, 0.04, spread=0.1, mouth=None) + [
            N("Snout", (0, -0.07, 0.16), "cone", (0.16, 0.16, 0.12), "White", rot=(90, 0, 0), kids=[
                N("Nose", (0, 0.09, 0), "sphere", 0.05, "Tip")]),
            *pair("Ear", (-0.13, 0.17, 0), "cone", (0.14, 0.22, 0.08), "Fur", rot=(0, 0, 15), kids=[
                N("EarTip", (0, 0.08, 0), "cone", (0.07, 0.08, 0.06), "Tip"),
                N("Inner", (0, -0.02, 0.03), "cone", (0.08, 0.12, 0.03), "Inner")])]),
        N("Tail", (0, 0.22, -0.2), "sphere", (0.24, 0.5, 0.24), "Fur", rot=(-50, 0, 0), center=(0, 0.22, 0), kids=[
            N("TailTip", (0, 0.44, 0), "sphere", (0.18, 0.16, 0.18), "White")]),
        *arms("Fur", y=0.47, spread=0.2, length=0.24, thick=0.08, angle=25, hand=0.08, hand_mat="Tip"),
        *legs("Fur", "Tip", thick=0.1, foot=(0.12, 0.07, 0.16)),
    ])
    return mats, [body], None


def monkeyshine():
    # A cheeky monkey: brown fur, a round peach face, big round ears and a long
    # tail curling up behind, holding a banana.
    mats = {"Fur": "#8D5524", "Face": "#F4C69F", "Banana": "#FFE135", "Inner": ("i", "#E8A87C")}
    body = N("Body", kids=[
        N("Torso", (0, 0.34, 0), "sphere", (0.4, 0.44, 0.36), "Fur", kids=[
            N("Tummy", (0, -0.03, 0.14), "sphere", (0.26, 0.28, 0.1), "Face")]),
        N("Head", (0, 0.72, 0), "sphere", (0.42, 0.4, 0.38), "Fur", kids=[
            N("FaceDisc", (0, -0.02, 0.12), "sphere", (0.34, 0.3, 0.18), "Face")] + face(0.2, 0.04, spread=0.08, mouth="grin", mouth_y=-0.09, mouth_z=0.21) + [
            *pair("Ear", (-0.23, 0.02, 0), "sphere", (0.08, 0.15, 0.15), "Fur", kids=[N("Inner", (-0.01, 0, 0), "sphere", (0.04, 0.1, 0.1), "Inner")])]),
        N("Tail", (0, 0.2, -0.18), "capsule", (0.06, 0.5, 0.06), "Fur", rot=(-35, 0, 0), center=(0, 0.24, 0), kids=[
            N("Curl", (0, 0.5, 0.04), "sphere", (0.06, 0.14, 0.14), "Fur")]),
        *limbs("Arm", (-0.2, 0.5, 0), 0.3, 0.08, "Fur", rot=(0, 0, -20),
               end=("capsule", (0.06, 0.2, 0.06), "Banana", (0, 0.02, 0.06))),
        *legs("Fur", "Face", thick=0.1, foot=(0.14, 0.07, 0.18)),
    ])
    return mats, [body], None


def owlbert():
    # A wise little owl: an egg of a body with a speckled front, big ringed
    # eyes, feather tufts for ears and wing-arms.
    mats = {"Feather": "#8E6C8A", "Front": "#E9D8C4", "Ring": "#F4A261", "Beak": "#F6BD60", "Speck": "#B08968"}
    specks = [N(f"Speck{c}", (x, y, 0.21), "sphere", (0.05, 0.03, 0.02), "Speck")
              for c, x, y in [("A", -0.06, 0.0), ("B", 0.07, -0.04), ("C", 0.0, -0.12), ("D", -0.09, -0.1), ("E", 0.1, -0.14)]]
    body = N("Body", kids=[
        N("Torso", (0, 0.42, 0), "sphere", (0.5, 0.66, 0.46), "Feather", kids=[
            N("Front", (0, -0.06, 0.14), "sphere", (0.34, 0.42, 0.18), "Front", kids=specks)]),
        N("Head", (0, 0.62, 0), kids=[
            *pair("Ring", (-0.09, 0.02, 0.2), "cylinder", (0.18, 0.02, 0.18), "Ring", rot=(90, 0, 0)),
            *face(0.22, 0.02, spread=0.09, s=1.3, mouth=None),
            N("Beak", (0, -0.08, 0.22), "cone", (0.07, 0.1, 0.06), "Beak", rot=(180, 0, 0)),
            *pair("Ear", (-0.15, 0.24, 0), "cone", (0.09, 0.16, 0.06), "Feather", rot=(0, 0, 25))]),
        *limbs("Arm", (-0.25, 0.55, -0.02), 0.3, 0.1, "Feather", rot=(0, 0, -12), kind="sphere"),
        *legs("Beak", "Beak", y=0.12, length=0.1, thick=0.05, spread=0.1, foot=(0.12, 0.04, 0.12), foot_kind="box"),
    ])
    return mats, [body], None


def ninjabean():
    # A ninja jelly bean: a tall purple bean in a black mask with long headband
    # tails fluttering behind and a star on the back.
    mats = {"Bean": "#9D4EDD", "Mask": "#22223B", "Band": "#E63946", "Metal": "#CED4DA"}
    body = N("Body", kids=[
        N("Torso", (0, 0.46, 0), "capsule", (0.42, 0.82, 0.38), "Bean", rot=(0, 0, 6), kids=[
            N("Mask", (0, 0.18, 0.03), "cylinder", (0.44, 0.14, 0.38), "Mask"),
            N("Headband", (0, 0.29, 0), "cylinder", (0.43, 0.05, 0.39), "Band", kids=[
                *pair("Sash", (-0.04, 0, -0.22), "box", (0.04, 0.04, 0.26), "Band", rot=(-20, 20, 0), center=(0, 0, -0.12))]),
            N("ThrowStar", (0, -0.02, -0.2), "box", (0.14, 0.14, 0.03), "Metal", rot=(0, 0, 45))]),
        N("Head", (0, 0.64, 0), kids=face(0.21, 0.0, s=0.9, mouth="tiny", mouth_y=-0.12)),
        *arms("Bean", y=0.5, spread=0.22, length=0.22, thick=0.08, angle=40),
        *legs("Bean", "Mask", y=0.12, length=0.14, thick=0.09, foot=(0.12, 0.06, 0.16)),
    ])
    return mats, [body], None


def pancho():
    # A chili pepper: a red cone of a body, point down, under a green stem cap,
    # with a big moustache.
    mats = {"Pepper": "#E63946", "Stem": "#2D6A4F", "Shine": "#FF8A8A", "Stache": "#3D2B1F"}
    body = N("Body", kids=[
        N("Torso", (0, 0.5, 0), "cone", (0.46, 0.66, 0.44), "Pepper", rot=(180, 0, 0), kids=[
            N("Shine", (0.1, 0.12, 0.15), "sphere", (0.06, 0.18, 0.04), "Shine")]),
        N("Head", (0, 0.66, 0), kids=face(0.19, 0.04, mouth=None) + [
            *pair("Stache", (-0.07, -0.06, 0.21), "capsule", (0.05, 0.14, 0.05), "Stache", rot=(0, 0, 70), center=(0, 0.05, 0)),
            N("Cap", (0, 0.19, 0), "cylinder", (0.48, 0.06, 0.46), "Stem", kids=[
                N("StemTop", (0.02, 0.03, -0.02), "capsule", (0.06, 0.22, 0.06), "Stem", rot=(0, 0, -30), center=(0, 0.1, 0))])]),
        *arms("Pepper", y=0.62, spread=0.22, length=0.24, thick=0.07, angle=50, hand=0.07, hand_mat="Stem"),
        *legs("Stem", "Stem", y=0.2, length=0.2, thick=0.06, spread=0.06, foot=(0.12, 0.05, 0.16)),
    ])
    return mats, [body], None


def beetlebop():
    # A ladybird: a black body with a red spotted shell on the back that
    # parts down the middle, two curly feelers.
    mats = {"Body": "#2B2D42", "Shell": "#EF233C", "Dot": "#111111", "Face": "#3C3F5A", "Bobble": "#FFD60A"}
    dots = [N(f"Dot{c}", (x, y, -0.17), "sphere", (0.08, 0.08, 0.03), "Dot")
            for c, x, y in [("A", -0.1, 0.08), ("B", 0.1, 0.08), ("C", -0.12, -0.08), ("D", 0.12, -0.08), ("E", 0, 0.16)]]
    body = N("Body", kids=[
        N("Torso", (0, 0.36, 0), "sphere", (0.44, 0.44, 0.34), "Body", kids=[
            N("Shell", (0, 0.02, -0.06), "sphere", (0.5, 0.48, 0.32), "Shell", kids=dots + [
                N("Seam", (0, 0, -0.155), "box", (0.02, 0.44, 0.02), "Dot")])]),
        N("Head", (0, 0.7, 0.02), "sphere", (0.36, 0.32, 0.32), "Face", kids=face(0.14, 0.03, s=1.1) + [
            *pair("Feeler", (-0.06, 0.14, 0), "cylinder", (0.02, 0.2, 0.02), "Body", rot=(0, 0, 25), center=(0, 0.1, 0),
                  kids=[N("Knob", (0, 0.21, 0), "sphere", 0.06, "Bobble")])]),
        *arms("Body", y=0.44, spread=0.24, length=0.22, thick=0.06, angle=35),
        *legs("Body", "Body", y=0.16, length=0.16, thick=0.06, foot=(0.1, 0.05, 0.14)),
    ])
    return mats, [body], None


def yetiboo():
    # A baby yeti: a big white shaggy squat body, a blue face, curly horns and
    # huge feet.
    mats = {"Shag": "#F8F9FA", "Tuft": "#DEE2E6", "Face": "#90E0EF", "Horn": "#C9A227", "Sole": "#48CAE4"}
    tufts = ring("Tuft", 6, 0.28, 0.3, "sphere", (0.16, 0.2, 0.16), "Tuft", start=30)
    body = N("Body", kids=[
        N("Torso", (0, 0.38, 0), "sphere", (0.62, 0.56, 0.52), "Shag", kids=tufts),
        N("Head", (0, 0.66, 0.08), kids=[
            N("FaceDisc", (0, 0, 0.16), "sphere", (0.3, 0.24, 0.12), "Face")] + face(0.22, 0.03, spread=0.07, mouth="grin", mouth_y=-0.05, mouth_z=0.22) + [
            *pair("Horn", (-0.18, 0.18, -0.02), "cone", (0.09, 0.2, 0.09), "Horn", rot=(0, 0, 40))]),
        *arms("Shag", y=0.5, spread=0.3, length=0.3, thick=0.13, angle=30, hand=0.12, hand_mat="Face"),
        *legs("Shag", "Sole", y=0.14, length=0.12, thick=0.14, spread=0.14, foot=(0.22, 0.08, 0.28)),
    ])
    return mats, [body], None


CHARACTERS = [
    ("Robobo", robobo), ("CaptainQuack", captainquack), ("Grumbleroar", grumbleroar), ("Teddington", teddington),
    ("Astrotot", astrotot), ("Pirouette", pirouette), ("Foxglove", foxglove), ("Monkeyshine", monkeyshine),
    ("Owlbert", owlbert), ("Ninjabean", ninjabean), ("Pancho", pancho), ("Beetlebop", beetlebop), ("Yetiboo", yetiboo),
]
