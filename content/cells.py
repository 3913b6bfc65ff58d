"""The cells that every game's make_packs.py writes alike: a button in a state, a normal and pressed
pair, and a picture composed of layers. Imported by the scripts beside this file's folder."""


def button(rect, icon=None, hue="sun", state=None, label=None, shape="round", size=None):
    cell = {"rect": rect, "draw": "button", "hue": hue, "shape": shape}
    if icon:
        cell["icon"] = icon
    if label:
        cell["label"] = label
        cell["label_size"] = size or 18
    if state:
        cell["state"] = state
    return cell


def pair(normal, pressed, **kw):
    return [button(normal, **kw), button(pressed, state="pressed", **kw)]


def layers(rect, *items):
    return {"rect": rect, "draw": "compose", "layers": list(items)}
