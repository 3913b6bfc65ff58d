"""The palette: flat, warm picture-book colours. Every picture takes its colours from here."""

COLOURS = {
    # Paper and ink
    "cream": "#fff6e3", "paper": "#fffaf0", "ink": "#4a3b35", "ink_soft": "#7a6458", "white": "#ffffff",
    "shadow": "#5b3f2e",
    # The mascot
    "lumeko": "#7fd3b4", "lumeko_dark": "#4fb392", "lumeko_belly": "#fff1cf", "cheek": "#ff9e9e",
    "sprout": "#8bcf5a", "sprout_dark": "#5fa53a",
    # The second character, a little bird
    "tobi": "#ffc94d", "tobi_dark": "#f0a722", "beak": "#ff8a3d",
    # Button and panel colours, each with a darker rim
    "berry": "#ff7a8a", "berry_dark": "#d94f63",
    "sun": "#ffc93c", "sun_dark": "#e09a12",
    "sky": "#6ec6f0", "sky_dark": "#3d95c8",
    "grape": "#b08ee6", "grape_dark": "#8062c2",
    "leaf": "#8fd16a", "leaf_dark": "#5ea63b",
    "peach": "#ffab73", "peach_dark": "#e67e3f",
    "sea": "#5fd0d0", "sea_dark": "#2fa3a6",
    "moss": "#b5c95a", "moss_dark": "#889c2f",
    "grey": "#c9c2bb", "grey_dark": "#9e958c",
    # Scenery
    "sky_top": "#9fdcf7", "sky_bottom": "#e6f7ff", "hill_far": "#bfe6a8", "hill_near": "#95d37a",
    "ground": "#7cc064", "snow": "#ffffff", "snow_shade": "#dcebf7", "winter_sky_top": "#a9c8ee",
    "winter_sky_bottom": "#eef5ff", "wood": "#d9a066", "wood_dark": "#a86f3c", "wood_light": "#ebbd86",
    "gold": "#ffd24a", "gold_dark": "#d9a31c", "red": "#f0625d", "red_dark": "#c23f3b",
}

HUES = ("berry", "sun", "sky", "grape", "leaf", "peach", "sea", "moss")


def rgb(name_or_hex, alpha=None):
    """A colour as cairo wants it, from a palette name or #rrggbb; alpha adds a fourth part."""
    value = COLOURS.get(name_or_hex, name_or_hex)
    if not (isinstance(value, str) and value.startswith("#") and len(value) == 7):
        raise ValueError(f"unknown colour {name_or_hex}")
    r, g, b = (int(value[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return (r, g, b) if alpha is None else (r, g, b, alpha)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def to_hex(colour):
    return "#" + "".join(f"{max(0, min(255, round(c * 255))):02x}" for c in colour[:3])


def darker(name, amount=0.25):
    return to_hex(mix(name, "#3a2418", amount))


def lighter(name, amount=0.35):
    return to_hex(mix(name, "#ffffff", amount))


def dark_of(hue):
    return COLOURS.get(hue + "_dark") or darker(hue)
