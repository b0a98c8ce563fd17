"""Characters with arms and no legs: they stand on a base of their own."""

from parts import N, pair, ring, face, limbs


def arms(mat, y, spread, length=0.24, thick=0.08, angle=35, hand=None, hand_mat=None):
    end = ("sphere", (hand, hand, hand), hand_mat or mat, (0, 0.02, 0)) if hand else None
    return limbs("Arm", (-spread, y, 0), length, thick, mat, rot=(0, 0, -angle), end=end)


def acornelius():
    # An acorn: a smooth brown egg under a knobbly cap with a stalk, and a
    # leaf tucked behind.
    mats = {"Nut": "#C8843F", "Cap": "#7F5539", "Knob": "#9C6644", "Leaf": "#80B918", "Shine": "#E3A869"}
    knobs = ring("Knob", 7, 0.19, 0.03, "sphere", 0.08, "Knob", start=10)
    body = N("Body", kids=[
        N("Torso", (0, 0.34, 0), "sphere", (0.44, 0.62, 0.42), "Nut", kids=[
            N("Point", (0, -0.33, 0), "cone", (0.12, 0.08, 0.12), "Nut", rot=(180, 0, 0)),
            N("Shine", (-0.12, 0.05, 0.17), "sphere", (0.05, 0.14, 0.04), "Shine")]),
        N("Head", (0, 0.42, 0), kids=face(0.2, 0.0, mouth_y=-0.1) + [
            N("Cap", (0, 0.22, 0), "sphere", (0.52, 0.26, 0.5), "Cap", kids=knobs + [
                N("Stalk", (0, 0.12, 0), "cylinder", (0.05, 0.14, 0.05), "Cap", center=(0, 0.06, 0)),
                N("Leaf", (0.05, 0.08, -0.18), "sphere", (0.2, 0.03, 0.12), "Leaf", rot=(-30, 40, 0))])]),
        *arms("Nut", 0.34, 0.22, length=0.2, thick=0.07),
    ])
    return mats, [body], None


def mushmoo():
    # A toadstool: a stout cream stalk under a wide red cap with white spots.
    mats = {"Stalk": "#FFF1DC", "Cap": "#E5383B", "Spot": "#FFFFFF", "Gills": ("i", "#F6D7B0"), "Cheek": "#FF8FA3"}
    spots = [N(f"Spot{c}", (x, y, z), "sphere", (0.09, 0.05, 0.09), "Spot", rot=rot)
             for c, x, y, z, rot in [("A", 0, 0.14, 0, (0, 0, 0)), ("B", 0.2, 0.08, 0.12, (-25, 0, -35)),
                                     ("C", -0.22, 0.07, -0.05, (10, 0, 40)), ("D", 0.05, 0.08, -0.24, (45, 0, 0)),
                                     ("E", -0.12, 0.09, 0.2, (-40, 0, 25))]]
    body = N("Body", kids=[
        N("Torso", (0, 0.24, 0), "cylinder", (0.34, 0.48, 0.34), "Stalk"),
        N("Head", (0, 0.3, 0), kids=face(0.17, 0.02, cheeks="Cheek") + [
            N("Cap", (0, 0.32, 0), "sphere", (0.76, 0.36, 0.72), "Cap", kids=spots + [
                N("Gills", (0, -0.1, 0), "cylinder", (0.66, 0.04, 0.62), "Gills")])]),
        *arms("Stalk", 0.28, 0.17, length=0.2, thick=0.07, angle=40),
    ])
    return mats, [body], None


def scoopsy():
    # An ice cream: a wafer cone point down holding a scoop of mint and one of
    # strawberry, a cherry on top.
    mats = {"Wafer": "#E0A458", "Grid": "#B5793B", "Mint": "#A8E6CF", "Berry": "#FFAAA5", "Cherry": "#D00000",
            "Chip": "#5C3D2E"}
    grid = [N(f"Grid{c}", (0, y, 0), "cylinder", (w, 0.02, w), "Grid") for c, y, w in [("A", 0.06, 0.34), ("B", -0.06, 0.22)]]
    body = N("Body", kids=[
        N("Torso", (0, 0.2, 0), "cone", (0.38, 0.4, 0.38), "Wafer", rot=(180, 0, 0), kids=grid),
        N("Head", (0, 0.5, 0), "sphere", (0.46, 0.34, 0.44), "Mint", kids=face(0.2, 0.0) + [
            *ring("Chip", 4, 0.21, 0.06, "box", (0.04, 0.04, 0.04), "Chip", start=100, arc=160),
            N("Scoop", (0, 0.22, -0.02), "sphere", (0.36, 0.26, 0.34), "Berry", kids=[
                N("Cherry", (0, 0.15, 0), "sphere", 0.1, "Cherry", kids=[
                    N("CherryStem", (0.01, 0.06, 0), "cylinder", (0.015, 0.09, 0.015), "Grid", rot=(0, 0, -20), center=(0, 0.04, 0))])])]),
        *arms("Wafer", 0.38, 0.16, length=0.2, thick=0.06, angle=45),
    ])
    return mats, [body], None


def toastie():
    # A slice of toast: a tall golden square with a crust, a pat of butter on
    # top and jam on the back.
    mats = {"Bread": "#F5D491", "Crust": "#B5651D", "Butter": "#FFF3B0", "Jam": "#C9184A"}
    body = N("Body", kids=[
        N("Torso", (0, 0.4, 0), "box", (0.5, 0.56, 0.14), "Crust", kids=[
            N("Crumb", (0, 0, 0.01), "box", (0.42, 0.48, 0.14), "Bread"),
            *pair("Bump", (-0.13, 0.29, 0), "sphere", (0.26, 0.14, 0.14), "Crust"),
            N("Jam", (0, -0.02, -0.075), "sphere", (0.3, 0.3, 0.02), "Jam"),
            N("Butter", (0.05, 0.35, 0.0), "box", (0.16, 0.06, 0.12), "Butter", rot=(0, 20, 0))]),
        N("Head", (0, 0.44, 0), kids=face(0.09, 0.02, mouth="grin", mouth_y=-0.1)),
        *arms("Crust", 0.36, 0.26, length=0.24, thick=0.06, angle=30, hand=0.07),
        N("Stand", (0, 0.06, 0), "box", (0.44, 0.12, 0.2), "Crust"),
    ])
    return mats, [body], None


def milko():
    # A milk carton: a white box with a blue band, a peaked roof and a
    # bendy straw.
    mats = {"Carton": "#FFFFFF", "Band": "#4EA8DE", "Roof": "#E9F5FF", "Straw": "#FF5D8F", "Drop": "#BDE0FE"}
    body = N("Body", kids=[
        N("Torso", (0, 0.32, 0), "box", (0.38, 0.6, 0.36), "Carton", kids=[
            N("Band", (0, -0.08, 0), "box", (0.39, 0.18, 0.37), "Band", kids=[
                N("Drop", (0, 0, 0.19), "sphere", (0.08, 0.1, 0.02), "Drop")]),
            N("Roof", (0, 0.38, 0), "box", (0.26, 0.26, 0.36), "Roof", rot=(0, 0, 45)),
            N("Straw", (0.1, 0.44, 0.05), "cylinder", (0.04, 0.3, 0.04), "Straw", rot=(0, 0, -15), center=(0, 0.15, 0), kids=[
                N("Bend", (0, 0.3, 0), "cylinder", (0.04, 0.12, 0.04), "Straw", rot=(0, 0, -60), center=(0, 0.05, 0))])]),
        N("Head", (0, 0.46, 0), kids=face(0.185, 0.02, s=1.05)),
        *arms("Band", 0.32, 0.2, length=0.2, thick=0.06, angle=30),
    ])
    return mats, [body], None


def lumpkin():
    # A pumpkin: a squat orange ball of ridges, a curly stem and a big leaf.
    mats = {"Pumpkin": "#FF7B00", "Ridge": "#E85D04", "Stem": "#6A994E", "Leaf": "#A7C957"}
    ridges = ring("Ridge", 6, 0.16, 0, "sphere", (0.22, 0.44, 0.22), "Ridge", start=30)
    body = N("Body", kids=[
        N("Torso", (0, 0.24, 0), "sphere", (0.62, 0.46, 0.58), "Pumpkin", kids=ridges),
        N("Head", (0, 0.26, 0), kids=face(0.3, 0.04, s=1.1, mouth="grin", mouth_y=-0.08) + [
            N("Stem", (0, 0.22, 0), "cylinder", (0.07, 0.14, 0.07), "Stem", rot=(0, 0, 15), center=(0, 0.07, 0)),
            N("Leaf", (-0.1, 0.24, -0.05), "sphere", (0.24, 0.03, 0.16), "Leaf", rot=(0, 30, 20))]),
        *arms("Stem", 0.28, 0.3, length=0.18, thick=0.05, angle=45, hand=0.07, hand_mat="Leaf"),
    ])
    return mats, [body], None


def rocketto():
    # A toy rocket: a tall white body with a red nose cone, a round window for
    # a face and three fins. Once yours, a flame burns underneath.
    mats = {"Hull": "#F8F9FA", "Nose": "#EF233C", "Window": "#8ECAE6", "Rim": "#8D99AE", "Fin": "#EF233C",
            "Flame": ("a", "#FFB703EE"), "FlameIn": ("a", "#FB8500EE")}
    fins = ring("Fin", 3, 0.2, -0.16, "box", (0.04, 0.22, 0.16), "Fin", start=180)
    body = N("Body", kids=[
        N("Torso", (0, 0.4, 0), "cylinder", (0.36, 0.56, 0.36), "Hull", kids=[
            N("Nose", (0, 0.4, 0), "cone", (0.36, 0.26, 0.36), "Nose"),
            N("Fins", kids=fins),
            N("Belt", (0, -0.28, 0), "cylinder", (0.32, 0.06, 0.32), "Rim")]),
        N("Head", (0, 0.46, 0), kids=[N("Window", (0, 0, 0.17), "cylinder", (0.3, 0.03, 0.3), "Rim", rot=(90, 0, 0), kids=[
            N("Glass", (0, 0.01, 0), "cylinder", (0.26, 0.03, 0.26), "Window")])] + face(0.2, 0.02, s=0.9, mouth_y=-0.07)),
        *arms("Hull", 0.36, 0.19, length=0.2, thick=0.06, angle=40, hand=0.07, hand_mat="Nose"),
    ])
    flame = N("Flame", (0, 0.1, 0), kids=[N("FlameOut", (0, -0.03, 0), "cone", (0.22, 0.2, 0.22), "Flame", rot=(180, 0, 0)),
                                          N("FlameIn", (0, -0.0, 0), "cone", (0.12, 0.12, 0.12), "FlameIn", rot=(180, 0, 0))])
    return mats, [body, flame], {"unlocked": ["Flame"]}


def octavia():
    # An octopus: a big round purple head, a skirt of curling tentacles to
    # stand on, two of them waving as arms, and suckers underneath.
    mats = {"Skin": "#C77DFF", "Sucker": "#F3C4FB", "Cheek": "#FF70A6", "Hat": "#3C096C"}
    tent = ring("Tentacle", 6, 0.16, 0.1, "capsule", (0.09, 0.22, 0.09), "Skin", start=30, tilt=70, center=(0, -0.04, 0))
    body = N("Body", kids=[
        N("Head", (0, 0.5, 0), "sphere", (0.56, 0.58, 0.52), "Skin", kids=face(0.23, -0.06, s=1.1, cheeks="Cheek", mouth_y=-0.16) + [
            N("Beret", (0.04, 0.28, 0), "cylinder", (0.3, 0.05, 0.3), "Hat", rot=(0, 0, -12), kids=[N("Nub", (0, 0.03, 0), "sphere", 0.05, "Hat")])]),
        N("Skirt", kids=tent + [N("Base", (0, 0.16, 0), "sphere", (0.42, 0.2, 0.42), "Sucker")]),
        *limbs("Arm", (-0.24, 0.32, 0.02), 0.3, 0.08, "Skin", rot=(0, 0, -70), end=("sphere", (0.06, 0.06, 0.06), "Sucker", (0, 0.04, 0.02))),
    ])
    return mats, [body], None


def totemo():
    # A totem: three carved blocks stacked tall, green, blue and red, with
    # feathers out of the top and wings out of the middle block.
    mats = {"Top": "#2A9D8F", "Mid": "#457B9D", "Low": "#E76F51", "Feather": "#F4A261", "Carve": ("i", "#1D3557"), "Beak": "#E9C46A"}
    body = N("Body", kids=[
        N("Torso", (0, 0.14, 0), "box", (0.4, 0.28, 0.36), "Low", kids=[
            N("CarveLow", (0, 0, 0.185), "box", (0.26, 0.05, 0.02), "Carve")]),
        N("Block", (0, 0.4, 0), "box", (0.36, 0.24, 0.34), "Mid", kids=[
            N("CarveMid", (0, -0.04, 0.175), "box", (0.2, 0.04, 0.02), "Carve")]),
        N("Head", (0, 0.66, 0), "box", (0.36, 0.3, 0.34), "Top", kids=face(0.175, 0.03, mouth=None) + [
            N("Beak", (0, -0.06, 0.2), "cone", (0.1, 0.12, 0.08), "Beak", rot=(90, 0, 0)),
            N("Feathers", (0, 0.16, -0.04), kids=ring("Feather", 3, 0.1, 0.1, "capsule", (0.06, 0.24, 0.04), "Feather",
                                                     axis="z", start=-30, arc=60))]),
        *limbs("Arm", (-0.2, 0.44, 0), 0.24, 0.06, "Feather", rot=(0, 0, -60), kind="box"),
    ])
    return mats, [body], None


def cuppa():
    # A teacup: a round blue cup with a handle on one side, tea inside and a
    # saucer underneath. Once yours, steam curls up.
    mats = {"Cup": "#A2D2FF", "Rim": "#FFFFFF", "Tea": ("i", "#A1662F"), "Saucer": "#FFFFFF", "Dot": "#FFAFCC",
            "Steam": ("a", "#FFFFFFAA")}
    body = N("Body", kids=[
        N("Saucer", (0, 0.03, 0), "cylinder", (0.56, 0.05, 0.56), "Saucer"),
        N("Torso", (0, 0.24, 0), "sphere", (0.5, 0.42, 0.5), "Cup", kids=[
            N("Rim", (0, 0.15, 0), "cylinder", (0.46, 0.05, 0.46), "Rim"),
            N("Tea", (0, 0.17, 0), "cylinder", (0.4, 0.02, 0.4), "Tea"),
            N("Handle", (0.27, 0.0, 0), "box", (0.1, 0.16, 0.05), "Rim"),
            *ring("Dot", 4, 0.25, -0.04, "sphere", (0.06, 0.06, 0.02), "Dot", start=135, arc=90)]),
        N("Head", (0, 0.26, 0), kids=face(0.245, 0.02, mouth_y=-0.08)),
        *arms("Cup", 0.3, 0.24, length=0.18, thick=0.06, angle=35),
    ])
    steam = N("Steam", (0, 0.5, 0), kids=[N("PuffA", (-0.05, 0, 0), "sphere", 0.1, "Steam"), N("PuffB", (0.04, 0.1, 0), "sphere", 0.08, "Steam"),
                                          N("PuffC", (-0.02, 0.2, 0), "sphere", 0.06, "Steam")])
    return mats, [body, steam], {"unlocked": ["Steam"]}


def beamsy():
    # A lighthouse: a tall red and white striped tower with a lamp room and a
    # pointed roof; once yours, its lamp shines.
    mats = {"White": "#FFFFFF", "Red": "#D62828", "Roof": "#003049", "Lamp": ("a", "#FFE066EE"), "Glass": ("a", "#CAF0F8AA")}
    body = N("Body", kids=[
        N("Torso", (0, 0.3, 0), "cylinder", (0.36, 0.6, 0.36), "White", kids=[
            N("StripeA", (0, -0.2, 0), "cylinder", (0.37, 0.1, 0.37), "Red"),
            N("StripeB", (0, 0.06, 0), "cylinder", (0.37, 0.08, 0.37), "Red"),
            N("Balcony", (0, 0.3, 0), "cylinder", (0.44, 0.04, 0.44), "Roof")]),
        N("Head", (0, 0.4, 0), kids=face(0.18, 0.0, mouth_y=-0.08) + [
            N("LampRoom", (0, 0.32, 0), "cylinder", (0.24, 0.16, 0.24), "Glass", kids=[
                N("Roof", (0, 0.16, 0), "cone", (0.3, 0.18, 0.3), "Roof"),
                N("Bulb", (0, 0, 0), "sphere", 0.12, "Lamp")])]),
        *arms("Red", 0.4, 0.18, length=0.18, thick=0.06, angle=35),
    ])
    beam = N("Beam", (0, 0.72, 0), kids=[N("BeamL", (-0.3, 0, 0), "cylinder", (0.1, 0.5, 0.06), "Lamp", rot=(0, 0, 90)),
                                          N("BeamR", (0.3, 0, 0), "cylinder", (0.1, 0.5, 0.06), "Lamp", rot=(0, 0, 90))])
    return mats, [body, beam], {"unlocked": ["Beam"]}


def crayonna():
    # A crayon: a tall purple stick with a sharpened point on top and a paper
    # wrapper round the middle.
    mats = {"Wax": "#7209B7", "Paper": "#F1FAEE", "Line": "#7209B7", "Scribble": "#FFBE0B"}
    body = N("Body", kids=[
        N("Torso", (0, 0.34, 0), "cylinder", (0.3, 0.66, 0.3), "Wax", kids=[
            N("Tip", (0, 0.43, 0), "cone", (0.3, 0.22, 0.3), "Wax"),
            N("Wrapper", (0, -0.04, 0), "cylinder", (0.31, 0.4, 0.31), "Paper", kids=[
                N("LineA", (0, 0.16, 0), "cylinder", (0.32, 0.03, 0.32), "Line"),
                N("LineB", (0, -0.16, 0), "cylinder", (0.32, 0.03, 0.32), "Line"),
                N("Scribble", (0, 0.02, -0.16), "box", (0.14, 0.06, 0.02), "Scribble", rot=(0, 0, 20))])]),
        N("Head", (0, 0.38, 0), kids=face(0.16, 0.02, s=0.9, mouth_y=-0.08)),
        *arms("Wax", 0.36, 0.15, length=0.2, thick=0.05, angle=35),
    ])
    return mats, [body], None


CHARACTERS = [
    ("Acornelius", acornelius), ("Mushmoo", mushmoo), ("Scoopsy", scoopsy), ("Toastie", toastie), ("Milko", milko),
    ("Lumpkin", lumpkin), ("Rocketto", rocketto), ("Octavia", octavia), ("Totemo", totemo), ("Cuppa", cuppa),
    ("Beamsy", beamsy), ("Crayonna", crayonna),
]
