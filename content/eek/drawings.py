"""The word cards' own drawings, for the words that the vector sets have no picture of.

Each drawing is an SVG document on a 32 x 32 grid, flat colours without outlines as in the vector sets,
so that a drawn card sits among the others without standing out. A job is a person at work with the
tools of the job; a body part is shown on a child's figure with a ring round the part; a room shows what
a child knows it by. The colour deck's colours are paint blots; its shapes are drawn in a teal that is no
colour of the deck, so that a child who hears "red" finds red alone.
"""

SHAPE = "#16a6a0"       # teal: no colour of the deck
SHAPE_DARK = "#0d7f7a"
SKIN = "#ffc83d"      # the skin of the vector sets' people
SKIN_DARK = "#f1a11e"
HAIR = "#6b3f22"
RING = "#ff3b6b"
PAPER = "#ffffff"


def svg(body, view=32, height=None):
    height = height or view
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {view} {height}" width="{view}" '
            f'height="{height}">{body}</svg>')


# --- fruits and vegetables -----------------------------------------------------------------------

CABBAGE = svg(
    '<circle cx="16" cy="17" r="13" fill="#8fd06a"/>'
    '<path d="M4 15c3-6 9-9 12-9s9 3 12 9c-3-2-7-3-12-3S7 13 4 15z" fill="#6cb84a"/>'
    '<circle cx="16" cy="18" r="8" fill="#c6ee9a"/>'
    '<path d="M16 10v16M16 18l-5-5M16 18l5-5M16 22l-6-3M16 22l6-3" stroke="#8fd06a" stroke-width="1.2" '
    'fill="none" stroke-linecap="round"/>'
    '<path d="M3 19c1 6 6 10 13 10S28 25 29 19c-3 4-8 6-13 6S6 23 3 19z" fill="#5aa83c"/>')

PUMPKIN = svg(
    '<path d="M15 7c0-3 1-5 3-5l1 1c-2 1-2 3-2 4z" fill="#5b8c32"/>'
    '<ellipse cx="9.5" cy="18" rx="7" ry="10" fill="#f28a1e"/>'
    '<ellipse cx="22.5" cy="18" rx="7" ry="10" fill="#f28a1e"/>'
    '<ellipse cx="16" cy="18" rx="7" ry="11" fill="#ff9f2e"/>'
    '<ellipse cx="16" cy="18" rx="2.5" ry="10.5" fill="#ffb24d"/>'
    '<path d="M18 6c3-2 6-1 7 1-2 0-4 0-6 1z" fill="#7fb347"/>')

RADISH = svg(
    '<path d="M16 14c-4-4-8-9-6-12 3 1 5 5 6 9 1-4 3-8 6-9 2 3-2 8-6 12z" fill="#5fb33a"/>'
    '<path d="M16 13c1-4 0-8 0-11 1 3 2 7 1 11z" fill="#3f8f28"/>'
    '<circle cx="16" cy="20" r="8" fill="#e8326c"/>'
    '<path d="M12 25c2 2 6 2 8 0l-3 3h-2z" fill="#f7f0f2"/>'
    '<path d="M16 27v4" stroke="#f7f0f2" stroke-width="1.2" stroke-linecap="round"/>'
    '<ellipse cx="13" cy="17" rx="2" ry="3" fill="#ff6f9a"/>')

# --- vehicles --------------------------------------------------------------------------------------

HOT_AIR_BALLOON = svg(
    '<path d="M16 1C9 1 4 6 4 12c0 5 5 9 8 12h8c3-3 8-7 8-12 0-6-5-11-12-11z" fill="#ff5a4f"/>'
    '<path d="M16 1c-3 0-5 5-5 11 0 5 1 9 2 12h6c1-3 2-7 2-12 0-6-2-11-5-11z" fill="#ffd23f"/>'
    '<path d="M16 1c-1 0-1.6 5-1.6 11 0 5 .4 9 .6 12h2c.2-3 .6-7 .6-12 0-6-.6-11-1.6-11z" fill="#3fa9f5"/>'
    '<path d="M12 24l1.5 3M20 24l-1.5 3" stroke="#7a5230" stroke-width="1"/>'
    '<rect x="12.5" y="27" width="7" height="4.5" rx="1" fill="#b5773f"/>'
    '<rect x="12.5" y="27" width="7" height="1.3" fill="#8c5526"/>')

UNICYCLE = svg(
    '<circle cx="16" cy="23" r="7.5" fill="#3b3b3b"/>'
    '<circle cx="16" cy="23" r="5.5" fill="#d9e4ee"/>'
    '<path d="M16 17.5v11M10.5 23h11M12.1 19.1l7.8 7.8M19.9 19.1l-7.8 7.8" stroke="#8a96a3" stroke-width=".7"/>'
    '<circle cx="16" cy="23" r="1.4" fill="#555"/>'
    '<path d="M16 23V7" stroke="#2f7be0" stroke-width="2.2" stroke-linecap="round"/>'
    '<path d="M10 5.5c0-1.5 2-2.5 6-2.5s6 1 6 2.5-2 2.5-6 2.5-6-1-6-2.5z" fill="#3b3b3b"/>'
    '<path d="M16 23l3 2.5M16 23l-3-2.5" stroke="#555" stroke-width="1.2" stroke-linecap="round"/>'
    '<rect x="18.5" y="24.8" width="3" height="1.4" rx=".5" fill="#222"/>'
    '<rect x="10.5" y="19.8" width="3" height="1.4" rx=".5" fill="#222"/>')

# --- birds and bugs --------------------------------------------------------------------------------

DRAGONFLY = svg(
    '<ellipse cx="10" cy="9" rx="9" ry="3.2" transform="rotate(-18 10 9)" fill="#bfe8ff" opacity=".9"/>'
    '<ellipse cx="22" cy="9" rx="9" ry="3.2" transform="rotate(18 22 9)" fill="#bfe8ff" opacity=".9"/>'
    '<ellipse cx="10" cy="15" rx="8" ry="2.8" transform="rotate(14 10 15)" fill="#a6dcfa" opacity=".9"/>'
    '<ellipse cx="22" cy="15" rx="8" ry="2.8" transform="rotate(-14 22 15)" fill="#a6dcfa" opacity=".9"/>'
    '<rect x="14.6" y="10" width="2.8" height="21" rx="1.4" fill="#1f9e6a"/>'
    '<path d="M14.6 15h2.8M14.6 19h2.8M14.6 23h2.8M14.6 27h2.8" stroke="#147a50" stroke-width=".8"/>'
    '<ellipse cx="16" cy="10" rx="2.6" ry="3" fill="#22b07a"/>'
    '<circle cx="14" cy="6" r="2.4" fill="#2c5fd6"/><circle cx="18" cy="6" r="2.4" fill="#2c5fd6"/>'
    '<circle cx="13.4" cy="5.3" r=".7" fill="#fff"/><circle cx="17.4" cy="5.3" r=".7" fill="#fff"/>')

HORNET = svg(
    '<ellipse cx="11" cy="8" rx="6" ry="3.4" transform="rotate(-30 11 8)" fill="#d8eefc" opacity=".95"/>'
    '<ellipse cx="21" cy="8" rx="6" ry="3.4" transform="rotate(30 21 8)" fill="#d8eefc" opacity=".95"/>'
    '<ellipse cx="16" cy="21" rx="6" ry="8" fill="#f2a20c"/>'
    '<path d="M10.3 18.5h11.4M10.2 23h11.6M11.5 27h9" stroke="#4a2a12" stroke-width="2.2"/>'
    '<path d="M16 29l-1 2.6h2z" fill="#4a2a12"/>'
    '<ellipse cx="16" cy="12.5" rx="4.2" ry="3.4" fill="#8a3b12"/>'
    '<circle cx="16" cy="7.5" r="3.6" fill="#f2a20c"/>'
    '<ellipse cx="13.9" cy="7" rx="1.3" ry="1.9" fill="#4a2a12"/>'
    '<ellipse cx="18.1" cy="7" rx="1.3" ry="1.9" fill="#4a2a12"/>'
    '<path d="M14.5 4.5l-2-3M17.5 4.5l2-3" stroke="#4a2a12" stroke-width=".9" stroke-linecap="round"/>'
    '<path d="M12 13l-4 2M12 14l-3.5 4M20 13l4 2M20 14l3.5 4" stroke="#4a2a12" stroke-width=".9" '
    'stroke-linecap="round"/>')

PIGEON = svg(
    '<path d="M5 20c0-5 4-8 9-8h5c5 0 9 3 10 7l-5 2c-3 3-7 5-12 5-4 0-7-2-7-6z" fill="#9aa6b8"/>'
    '<path d="M12 15c3-1 10-1 14 3-4 3-9 4-14 2z" fill="#7f8ca0"/>'
    '<path d="M23 19l7 2-7 1z" fill="#5f6b7e"/>'
    '<path d="M4 20c0-6 1-11 5-13 3-1 5 1 5 4 0 3-2 4-2 6z" fill="#8793a6"/>'
    '<path d="M9 14c2 1 4 1 5-1v4c-2 1-4 1-5 0z" fill="#5fb89a"/>'
    '<path d="M9 16c2 1 4 1 5-1v2c-2 1-4 1-5 0z" fill="#a275c9"/>'
    '<circle cx="8.4" cy="9.5" r="1.2" fill="#ff8a3a"/><circle cx="8.4" cy="9.5" r=".5" fill="#222"/>'
    '<path d="M5 9l-3 1.4 3 .6z" fill="#3a3a3a"/>'
    '<path d="M12 25l-1 4M16 25l1 4M9.5 29h3M15.5 29h3" stroke="#e2586a" stroke-width="1.1" '
    'stroke-linecap="round"/>')

CROW = svg(
    '<path d="M4 19c0-5 5-8 10-8h5c5 0 8 3 9 6l-5 3c-3 3-7 5-11 5-5 0-8-2-8-6z" fill="#2b2d35"/>'
    '<path d="M12 14c4-1 11 0 15 4-4 3-10 4-15 2z" fill="#3c4050"/>'
    '<path d="M22 18l9 3-9 1z" fill="#1d1f26"/>'
    '<path d="M4 19c0-6 1-11 5-13 4-1 6 2 6 5 0 3-3 4-3 6z" fill="#2b2d35"/>'
    '<path d="M6 8.5L.8 10.5l5.3 1.4z" fill="#4a4d57"/>'
    '<circle cx="9" cy="9" r="1.3" fill="#fff"/><circle cx="9.2" cy="9" r=".7" fill="#111"/>'
    '<path d="M11 24l-1 5M15 24l1 5M8.5 29h3M14.5 29h3" stroke="#555" stroke-width="1.1" stroke-linecap="round"/>')

# --- food ------------------------------------------------------------------------------------------

# A whole boiled egg in its shell and one cut in half, standing: an egg's shape, never a fried egg's.
BOILED_EGG = svg(
    '<ellipse cx="16" cy="28.5" rx="14.5" ry="2.6" fill="#d6e8f5"/>'
    '<path d="M9.5 5C5 5 2.5 13 2.5 19c0 5 3 9 7 9s7-4 7-9C16.5 13 14 5 9.5 5z" fill="#f3d3ae"/>'
    '<path d="M6 10c-1 2-1.6 4-1.6 6" stroke="#fbe8d2" stroke-width="1.3" fill="none" stroke-linecap="round"/>'
    '<path d="M22.5 5C18 5 15.5 13 15.5 19c0 5 3 9 7 9s7-4 7-9c0-6-2.5-14-7-14z" fill="#fffdf7"/>'
    '<path d="M22.5 5C18 5 15.5 13 15.5 19c0 5 3 9 7 9s7-4 7-9c0-6-2.5-14-7-14z" fill="none" stroke="#e3e8ee" stroke-width=".8"/>'
    '<ellipse cx="22.5" cy="19.5" rx="4.3" ry="4.8" fill="#ffc21a"/>'
    '<ellipse cx="21.3" cy="18.2" rx="1.3" ry="1.6" fill="#ffe07a"/>')

SOUP = svg(
    '<path d="M22 4c3 0 5 2 6 4l-7 8-2-1z" fill="#c9cfd6"/>'
    '<path d="M3 15h26c0 7-6 12-13 12S3 22 3 15z" fill="#e94f3a"/>'
    '<ellipse cx="16" cy="15" rx="13" ry="3.2" fill="#f7a23b"/>'
    '<circle cx="11" cy="14.8" r="1.4" fill="#5fb33a"/><circle cx="19" cy="15.4" r="1.2" fill="#ff6a2e"/>'
    '<circle cx="15" cy="16" r="1" fill="#fff1b8"/><circle cx="22.5" cy="14.2" r="1" fill="#5fb33a"/>'
    '<rect x="10" y="27" width="12" height="2.6" rx="1.3" fill="#c33c2a"/>'
    '<path d="M12 10c-1-2 1-3 0-5M16 10c-1-2 1-3 0-5M20 10c-1-2 1-3 0-5" stroke="#b9c6d2" stroke-width="1.1" '
    'fill="none" stroke-linecap="round"/>')

# --- house -----------------------------------------------------------------------------------------

AIR_CONDITIONER = svg(
    '<rect x="2" y="6" width="28" height="12" rx="3" fill="#f4f7fa"/>'
    '<rect x="2" y="6" width="28" height="12" rx="3" fill="none" stroke="#c3ccd6" stroke-width="1"/>'
    '<rect x="4" y="14" width="24" height="2.4" rx="1.2" fill="#c3ccd6"/>'
    '<circle cx="26" cy="9.5" r=".9" fill="#3fd07a"/>'
    '<rect x="5" y="8.5" width="8" height="1.5" rx=".75" fill="#dfe5ec"/>'
    '<path d="M7 21c-1 2 1 3 0 5M12 21c-1 2 1 3 0 5M17 21c-1 2 1 3 0 5M22 21c-1 2 1 3 0 5M27 21c-1 2 1 3 0 5" '
    'stroke="#6ec6f0" stroke-width="1.4" fill="none" stroke-linecap="round"/>'
    '<path d="M9 28l1 2-2 0zM19 28l1 2-2 0z" fill="#9fdcf7"/>')

FAN = svg(
    '<path d="M14.5 19h3l1.5 9h-6z" fill="#7c8a99"/>'
    '<ellipse cx="16" cy="29" rx="8" ry="2" fill="#5f6b78"/>'
    '<circle cx="16" cy="12" r="10.5" fill="#e7f3fb"/>'
    '<circle cx="16" cy="12" r="10.5" fill="none" stroke="#9fb0c0" stroke-width="1.1"/>'
    '<path d="M16 12c-1-4 0-8 3-8 2 1 0 5-3 8zM16 12c4-1 8 1 7 4-1 2-5 0-7-4zM16 12c-2 3-7 4-8 1 0-2 5-2 8-1z" '
    'fill="#3fa9f5"/>'
    '<circle cx="16" cy="12" r="2" fill="#2f7be0"/>'
    '<path d="M6 12h20M16 2v20M9 5l14 14M23 5L9 19" stroke="#9fb0c0" stroke-width=".4" opacity=".8"/>')

MICROWAVE = svg(
    '<rect x="1.5" y="7" width="29" height="19" rx="2.5" fill="#d7dde4"/>'
    '<rect x="4" y="9.5" width="18" height="14" rx="1.5" fill="#3a4654"/>'
    '<rect x="5.5" y="11" width="15" height="11" rx="1" fill="#ffd67a"/>'
    '<ellipse cx="13" cy="19.5" rx="5" ry="1.3" fill="#fff"/>'
    '<rect x="10" y="15.5" width="6" height="4" rx="1" fill="#ff8a3a"/>'
    '<rect x="23.5" y="9.5" width="5" height="3" rx=".6" fill="#2a3440"/>'
    '<path d="M24.3 11h.8m.8 0h.8m.8 0h.8" stroke="#3fd07a" stroke-width=".8"/>'
    '<circle cx="25" cy="15" r=".9" fill="#8a96a3"/><circle cx="27" cy="15" r=".9" fill="#8a96a3"/>'
    '<circle cx="25" cy="17.5" r=".9" fill="#8a96a3"/><circle cx="27" cy="17.5" r=".9" fill="#8a96a3"/>'
    '<rect x="24" y="20" width="4" height="2.4" rx="1.2" fill="#7c8a99"/>'
    '<rect x="4" y="26" width="3" height="1.6" fill="#9aa6b2"/><rect x="25" y="26" width="3" height="1.6" fill="#9aa6b2"/>')

REFRIGERATOR = svg(
    '<rect x="7" y="1.5" width="18" height="29" rx="3" fill="#e8f1f8"/>'
    '<rect x="7" y="1.5" width="18" height="29" rx="3" fill="none" stroke="#a8bccd" stroke-width="1"/>'
    '<path d="M7.5 11.5h17" stroke="#a8bccd" stroke-width="1"/>'
    '<rect x="21" y="5" width="1.6" height="4.5" rx=".8" fill="#7d94a8"/>'
    '<rect x="21" y="14" width="1.6" height="7" rx=".8" fill="#7d94a8"/>'
    '<circle cx="11" cy="6" r="1.6" fill="#ff5a4f"/><rect x="13.5" y="15" width="3" height="3" rx=".6" fill="#ffd23f"/>'
    '<rect x="9" y="30" width="2.5" height="1.5" fill="#7d94a8"/><rect x="20.5" y="30" width="2.5" height="1.5" fill="#7d94a8"/>')

SHELF = svg(
    '<rect x="3" y="2" width="26" height="28" rx="1.5" fill="#b97a45"/>'
    '<rect x="5" y="4" width="22" height="24" fill="#e6c08f"/>'
    '<rect x="3" y="10.5" width="26" height="2" fill="#9a5f30"/>'
    '<rect x="3" y="19" width="26" height="2" fill="#9a5f30"/>'
    '<rect x="6" y="5" width="2.5" height="5.5" fill="#e8463a"/><rect x="9" y="5.8" width="2.5" height="4.7" fill="#2f7be0"/>'
    '<rect x="12" y="5" width="2.2" height="5.5" fill="#3fb43f"/><rect x="14.5" y="6.3" width="2.5" height="4.2" fill="#ffc21a"/>'
    '<path d="M20 10.5l2-5.5 2 .8-2 4.7z" fill="#8e44c8"/>'
    '<ellipse cx="10" cy="17.5" rx="3.5" ry="1.5" fill="#fff"/><rect x="8" y="14" width="4" height="3.5" rx="1" fill="#6ec6f0"/>'
    '<rect x="17" y="13.5" width="6" height="5.5" rx="1" fill="#ff8fc8"/>'
    '<rect x="6" y="22" width="7" height="6" rx="1" fill="#8a5a2b"/><rect x="15" y="23" width="2.5" height="5" fill="#e8463a"/>'
    '<rect x="18" y="22" width="2.5" height="6" fill="#3fb43f"/><rect x="21" y="22.6" width="2.5" height="5.4" fill="#2f7be0"/>')

STAIRS = svg(
    '<path d="M2 30V24h6v-6h6v-6h6V6h6V0h4v30z" fill="#d99a5b"/>'
    '<path d="M2 24h6v1.5H2zM8 18h6v1.5H8zM14 12h6v1.5h-6zM20 6h6v1.5h-6zM26 0h4v1.5h-4z" fill="#f3c68e"/>'
    '<path d="M8 18v12M14 12v18M20 6v24M26 0v30" stroke="#b77a3f" stroke-width=".8"/>'
    '<path d="M3 23V15l23-15" stroke="#8a5a2b" stroke-width="1.3" fill="none"/>'
    '<path d="M5 24v-7M11 18v-7M17 12V5M23 6V1" stroke="#8a5a2b" stroke-width=".9"/>')

TABLE = svg(
    '<path d="M2 12h28l-2 4H4z" fill="#c9874a"/>'
    '<rect x="1" y="10" width="30" height="3" rx="1.2" fill="#e0a466"/>'
    '<rect x="4.5" y="15.5" width="2.6" height="14" rx="1" fill="#a86a35"/>'
    '<rect x="24.9" y="15.5" width="2.6" height="14" rx="1" fill="#a86a35"/>'
    '<rect x="9" y="15.5" width="2" height="11" rx="1" fill="#8a5526"/>'
    '<rect x="21" y="15.5" width="2" height="11" rx="1" fill="#8a5526"/>')


def room(floor_top, furniture, wall="#fdf0d8", floor="#e9c18e"):
    return svg(f'<rect x="0" y="0" width="32" height="32" rx="3" fill="{wall}"/>'
               f'<path d="M0 {floor_top}h32v{32 - floor_top - 3}a3 3 0 0 1-3 3H3a3 3 0 0 1-3-3z" fill="{floor}"/>'
               + furniture)


KITCHEN = room(22, (
    # wall cupboards, a window, the cooker with a pot and the sink with a tap
    '<rect x="2" y="3" width="12" height="6" rx="1" fill="#f0a04b"/><path d="M8 3v6" stroke="#c97c2e" stroke-width=".8"/>'
    '<rect x="18" y="3" width="12" height="7" rx="1" fill="#bfe6fb"/><path d="M24 3v7M18 6.5h12" stroke="#fff" stroke-width="1"/>'
    '<rect x="1" y="14" width="30" height="12" rx="1" fill="#f0a04b"/>'
    '<rect x="1" y="13" width="30" height="2" rx=".8" fill="#d9dee4"/>'
    '<rect x="3" y="16.5" width="11" height="8" rx="1" fill="#5c6773"/><rect x="4.5" y="18" width="8" height="4.5" rx=".6" fill="#2a3440"/>'
    '<path d="M4 10.5h9l-1 2.5H5z" fill="#8a96a3"/><rect x="3" y="9.8" width="11" height="1.3" rx=".6" fill="#5c6773"/>'
    '<rect x="5" y="11" width="7" height=".8" fill="#5c6773"/>'
    '<rect x="18" y="12.4" width="9" height="1.6" rx=".8" fill="#aeb8c2"/>'
    '<path d="M22.5 12.4V9.5h2.5" stroke="#8a96a3" stroke-width="1.1" fill="none"/>'
    '<path d="M17 16.5v8M24 16.5v8" stroke="#c97c2e" stroke-width=".8"/>'
    '<circle cx="19" cy="20" r=".6" fill="#8a5526"/><circle cx="26" cy="20" r=".6" fill="#8a5526"/>'
    '<path d="M5 12.6h7" stroke="#e8463a" stroke-width="1.6"/>'
    '<rect x="5.5" y="10" width="6" height="2.6" rx=".8" fill="#e8463a"/><rect x="5" y="9.6" width="7" height=".9" rx=".4" fill="#c33c2a"/>'
    '<path d="M7 8.6c-.5-.8.5-1.2 0-2M9.5 8.6c-.5-.8.5-1.2 0-2" stroke="#c9d3dc" stroke-width=".7" fill="none"/>'))

BATHROOM = room(23, (
    # a tiled wall, a bathtub with a shower, a toilet and a towel
    '<path d="M0 6h32M0 11h32M0 16h32M6 0v23M13 0v23M20 0v23M27 0v23" stroke="#e6f5fc" stroke-width=".7"/>'
    '<path d="M6 3.5h5v1.6H8v4" stroke="#9aa6b2" stroke-width="1" fill="none"/>'
    '<path d="M5.5 9.5h5l-1-1.5h-3z" fill="#9aa6b2"/>'
    '<path d="M6.5 11l-1 3M8 11v3.5M9.5 11l1 3" stroke="#6ec6f0" stroke-width=".7" stroke-linecap="round"/>'
    '<path d="M1 17h19v3c0 4-3 6-6 6H7c-3 0-6-2-6-6z" fill="#ffffff"/>'
    '<rect x="0.5" y="16" width="20" height="2" rx="1" fill="#d9e4ee"/>'
    '<circle cx="6" cy="15" r="2" fill="#fff"/><circle cx="9" cy="14.5" r="2.4" fill="#fff"/><circle cx="12.5" cy="15.2" r="1.8" fill="#fff"/>'
    '<circle cx="6" cy="15" r="2" fill="#bfe6fb" opacity=".5"/><circle cx="12.5" cy="15.2" r="1.8" fill="#bfe6fb" opacity=".5"/>'
    '<path d="M4 26v2M17 26v2" stroke="#9aa6b2" stroke-width="1.4"/>'
    '<rect x="24" y="11" width="6" height="6" rx="1" fill="#ffffff"/>'
    '<path d="M22 19h9c0 3-2 5-4.5 5h-1c-2 0-3.5-2-3.5-5z" fill="#ffffff"/>'
    '<rect x="21.5" y="18" width="10" height="1.6" rx=".8" fill="#d9e4ee"/>'
    '<path d="M25 24h3v4h-3z" fill="#eef3f7"/>'
    '<rect x="22.5" y="4" width="6" height="1" rx=".5" fill="#9aa6b2"/>'
    '<rect x="23" y="4.5" width="5" height="5" rx=".6" fill="#ff8fc8"/>'
    '<path d="M23 8h5" stroke="#fff" stroke-width=".6"/>'
    '<path d="M1.5 20h18M22.5 21h8.5" stroke="#b9c6d2" stroke-width=".8"/>'), wall="#9fd3ef", floor="#5f9fc4")

# --- colours and shapes ------------------------------------------------------------------------------

def paint(colour, edge=None):
    """A blot of paint: the colour alone, in no shape of the deck."""
    rim = f' stroke="{edge}" stroke-width="1"' if edge else ""
    return svg(f'<path d="M16 3c3 0 4 3 7 3s6 1 6 5-3 4-2 7 3 5 0 8-6 0-9 2-5 3-8 1-3-4-6-5S2 21 3 17s3-4 '
               f'2-7 1-5 5-5 5-2 6-2z" fill="{colour}"{rim}/>'
               f'<circle cx="27.5" cy="26" r="1.8" fill="{colour}"{rim}/><circle cx="4" cy="7" r="1.3" fill="{colour}"{rim}/>')


def shape(body):
    return svg(body)


CIRCLE = shape(f'<circle cx="16" cy="16" r="13" fill="{SHAPE}"/>')
LINE = shape(f'<rect x="1.5" y="14" width="29" height="4" rx="2" fill="{SHAPE}"/>')
RECTANGLE = shape(f'<rect x="1" y="8" width="30" height="16" fill="{SHAPE}"/>')
SQUARE = shape(f'<rect x="4" y="4" width="24" height="24" fill="{SHAPE}"/>')
TRIANGLE = shape(f'<path d="M16 3l14 25H2z" fill="{SHAPE}"/>')

# --- nature ----------------------------------------------------------------------------------------

CAVE = svg(
    '<path d="M0 30c1-9 4-16 9-20 4-3 10-4 15-1 5 3 8 11 8 21z" fill="#9c8a76"/>'
    '<path d="M5 14c3-3 6-5 10-5-4 2-7 5-9 9zM22 9c4 1 6 4 7 8-2-3-4-5-7-6z" fill="#b8a793"/>'
    '<path d="M9 30c0-7 3-12 7-12s7 5 7 12z" fill="#2d241c"/>'
    '<path d="M12 30c0-5 2-8 4-8s4 3 4 8z" fill="#1a140f"/>'
    '<path d="M0 30h32v2H0z" fill="#7fb347"/>'
    '<path d="M3 30c0-2 1-3 2-3s1 2 1 3zM26 30c0-2 1-3 2-3s1 2 1 3z" fill="#5fa03a"/>')

POND = svg(
    '<ellipse cx="16" cy="20" rx="15" ry="9" fill="#7fcf5a"/>'
    '<ellipse cx="16" cy="20.5" rx="12.5" ry="6.8" fill="#4fb3e8"/>'
    '<ellipse cx="13" cy="19" rx="6" ry="2" fill="#7fd0f5"/>'
    '<path d="M19 21a2.6 1.5 0 1 0 4.6 0l-2.3-.2z" fill="#3f9a3a"/>'
    '<circle cx="10" cy="22.5" r="1.2" fill="#ff8fc8"/>'
    '<path d="M3 17V7M5.5 18V5M27 17V8M29 18V9" stroke="#5a8f2e" stroke-width="1.1" stroke-linecap="round"/>'
    '<ellipse cx="3" cy="8" rx=".9" ry="2.4" fill="#8a5a2b"/><ellipse cx="5.5" cy="6" rx=".9" ry="2.4" fill="#8a5a2b"/>'
    '<ellipse cx="27" cy="9" rx=".9" ry="2.4" fill="#8a5a2b"/>')

RIVER = svg(
    '<rect x="0" y="0" width="32" height="32" rx="3" fill="#8fd06a"/>'
    '<path d="M12 0h8c-2 6 6 9 4 16s-8 8-6 16H8c-2-8 6-10 6-16S10 6 12 0z" fill="#3fa9f5"/>'
    '<path d="M15 4c1 3 4 5 4 8M16 18c-2 3-3 6-3 10" stroke="#bfe6fb" stroke-width="1" fill="none" stroke-linecap="round"/>'
    '<circle cx="4" cy="6" r="3" fill="#5aa83c"/><circle cx="27" cy="25" r="3.2" fill="#5aa83c"/>'
    '<circle cx="28" cy="6" r="2" fill="#5aa83c"/><circle cx="5" cy="25" r="1.6" fill="#b8a793"/>')

WATERFALL = svg(
    '<path d="M0 4c3-2 6-2 9 0v26H0z" fill="#8c7a66"/><path d="M23 4c3-2 6-2 9 0v26h-9z" fill="#8c7a66"/>'
    '<path d="M0 4c3-2 6-2 9 0l-1 3H1z" fill="#7fb347"/><path d="M23 4c3-2 6-2 9 0l-1 3h-7z" fill="#7fb347"/>'
    '<rect x="8" y="3" width="16" height="22" fill="#4fb3e8"/>'
    '<path d="M11 4v19M15 5v20M19 4v20M22 6v17" stroke="#bfe6fb" stroke-width="1.1"/>'
    '<path d="M0 26c4-3 8-3 10-1 2-3 8-3 12 0 2-2 6-2 10 1v4H0z" fill="#3fa9f5"/>'
    '<circle cx="10" cy="24.5" r="2.2" fill="#eaf7ff"/><circle cx="16" cy="24" r="2.8" fill="#eaf7ff"/>'
    '<circle cx="22" cy="24.5" r="2.2" fill="#eaf7ff"/>')

# --- school things ---------------------------------------------------------------------------------

BLACKBOARD = svg(
    '<rect x="1" y="4" width="30" height="21" rx="1.5" fill="#a8703c"/>'
    '<rect x="3" y="6" width="26" height="17" fill="#2e6b4f"/>'
    '<path d="M6 11l2-3 2 3M6.8 10h2.4M12 8v3M12 8h1.6c1 0 1 1.5 0 1.5H12M12 9.5h1.8c1.2 0 1.2 1.5 0 1.5H12" '
    'stroke="#fff" stroke-width=".8" fill="none" stroke-linecap="round"/>'
    '<path d="M6 17c2-2 4 2 6 0s4 2 6 0 4 2 6 0" stroke="#ffe07a" stroke-width=".8" fill="none"/>'
    '<path d="M18 9.5h3M19.5 8v3M23 9.5h2" stroke="#ff9fc8" stroke-width=".8" stroke-linecap="round"/>'
    '<rect x="3" y="24" width="26" height="2" fill="#8a5526"/>'
    '<rect x="6" y="23" width="4" height="1.2" rx=".4" fill="#fff"/><rect x="20" y="22.5" width="5" height="1.8" rx=".4" fill="#5c6773"/>'
    '<path d="M8 26l-3 5M24 26l3 5" stroke="#8a5526" stroke-width="1.4" stroke-linecap="round"/>')

CALCULATOR = svg(
    '<rect x="6" y="1.5" width="20" height="29" rx="3" fill="#4a5866"/>'
    '<rect x="8.5" y="4" width="15" height="6" rx="1" fill="#cfe8c0"/>'
    '<path d="M15 5.5v3M17.2 5.5h1.8v1.5h-1.8v1.5h1.8M20.5 5.5v1.6h1.6M22.1 5.5v3" stroke="#2a3a2a" stroke-width=".6" '
    'fill="none"/>'
    + "".join(f'<rect x="{8.5 + 4 * c}" y="{12 + 4.2 * r}" width="3" height="3" rx=".7" fill="{col}"/>'
              for r in range(4) for c, col in enumerate(["#e8eef3", "#e8eef3", "#e8eef3",
                                                           "#ff8a3a" if r < 3 else "#3fb43f"])))

CHALK = svg(
    '<rect x="3" y="22" width="26" height="5" rx="1" fill="#a8703c"/>'
    '<rect x="3" y="22" width="26" height="1.2" fill="#c98e52"/>'
    '<rect x="4" y="11" width="5" height="15" rx="1.4" transform="rotate(-28 6.5 18.5)" fill="#ffffff"/>'
    '<rect x="10" y="13" width="4" height="12" rx="1.2" transform="rotate(-8 12 19)" fill="#ffe36b"/>'
    '<rect x="16" y="12" width="4" height="12" rx="1.2" transform="rotate(6 18 18)" fill="#ff9fc8"/>'
    '<rect x="22" y="13" width="4" height="11" rx="1.2" transform="rotate(20 24 18.5)" fill="#8fd0ff"/>')

GLUE = svg(
    '<path d="M14 1h4l1 5h-6z" fill="#ff7a1a"/>'
    '<rect x="11.5" y="6" width="9" height="3" rx="1" fill="#ff7a1a"/>'
    '<path d="M10 9h12l1.5 4v15a3 3 0 0 1-3 3h-9a3 3 0 0 1-3-3V13z" fill="#f4f7fa"/>'
    '<rect x="8.5" y="15" width="15" height="10" fill="#2f7be0"/>'
    '<path d="M11.5 20h9" stroke="#fff" stroke-width="1.6" stroke-linecap="round"/>'
    '<path d="M11.5 23h5" stroke="#bfe6fb" stroke-width="1" stroke-linecap="round"/>'
)

# A two-hole punch from the front: the two punches under a long lever, a sheet with its two holes in
# front, and the round bits it cut out.
HOLE_PUNCHER = svg(
    '<rect x="1.5" y="21" width="29" height="6" rx="2" fill="#3b4452"/>'
    '<rect x="1.5" y="21" width="29" height="1.6" rx=".8" fill="#56606e"/>'
    '<rect x="6.5" y="14" width="5" height="7.5" rx="1" fill="#aeb8c2"/>'
    '<rect x="20.5" y="14" width="5" height="7.5" rx="1" fill="#aeb8c2"/>'
    '<rect x="6.5" y="14" width="1.6" height="7.5" fill="#c9d2da"/><rect x="20.5" y="14" width="1.6" height="7.5" fill="#c9d2da"/>'
    '<path d="M2.5 13.5c0-3 2-4.5 5-4.5h17c3 0 5 1.5 5 4.5v1.5h-27z" fill="#2f7be0"/>'
    '<path d="M5 10.8h22" stroke="#6aa8f5" stroke-width="1.2" stroke-linecap="round"/>'
    '<path d="M4 25.5l3.5-3h17l3.5 3-1 5.5H5z" fill="#ffffff"/>'
    '<path d="M4 25.5l3.5-3h17l3.5 3-1 5.5H5z" fill="none" stroke="#c3ccd6" stroke-width=".6"/>'
    '<circle cx="9" cy="27" r="1.3" fill="#3b4452"/><circle cx="23" cy="27" r="1.3" fill="#3b4452"/>'
    '<circle cx="29.5" cy="30" r="1" fill="#ffffff" stroke="#c3ccd6" stroke-width=".4"/>'
    '<circle cx="1.8" cy="30.5" r="1" fill="#ffffff" stroke="#c3ccd6" stroke-width=".4"/>')

STAPLER = svg(
    '<rect x="2" y="22" width="28" height="4.5" rx="2" fill="#3b4452"/>'
    '<path d="M3 18c0-3 2-5 5-5h19c2 0 3 1 3 3v3H3z" fill="#e8463a"/>'
    '<path d="M3 18h27v2.5H4.5z" fill="#b83228"/>'
    '<path d="M24 20.5v1.5" stroke="#9aa6b2" stroke-width="2"/>'
    '<circle cx="26.5" cy="17" r="1.3" fill="#9aa6b2"/>'
    '<path d="M6 15h14" stroke="#ff7a6e" stroke-width="1.1" stroke-linecap="round"/>'
    '<path d="M22 20.5h4" stroke="#c9d2da" stroke-width=".8"/>')

# --- body parts, shown on a child ------------------------------------------------------------------


def ring(cx, cy, r=3.2):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{RING}" opacity=".22"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{RING}" stroke-width="1.2"/>')


def child_face(extra=""):
    """A child's face, large, for the parts of the head."""
    return ('<ellipse cx="16" cy="8.5" rx="12" ry="7.5" fill="' + HAIR + '"/>'
            '<ellipse cx="4.4" cy="17" rx="2.2" ry="3" fill="' + SKIN_DARK + '"/>'
            '<ellipse cx="27.6" cy="17" rx="2.2" ry="3" fill="' + SKIN_DARK + '"/>'
            '<ellipse cx="16" cy="17" rx="11.5" ry="12.5" fill="' + SKIN + '"/>'
            '<path d="M5 11c2-5 7-7 11-7s9 2 11 7c-2-1-4-3-6-4-3 2-7 3-10 2-2 1-4 1-6 2z" fill="' + HAIR + '"/>'
            '<path d="M8.5 14.6c1.3-1 3.2-1 4.4 0M19.1 14.6c1.3-1 3.2-1 4.4 0" stroke="' + HAIR + '" '
            'stroke-width="1.3" fill="none" stroke-linecap="round"/>'
            '<ellipse cx="10.7" cy="18" rx="1.4" ry="1.8" fill="#3a2a20"/>'
            '<ellipse cx="21.3" cy="18" rx="1.4" ry="1.8" fill="#3a2a20"/>'
            '<circle cx="11.2" cy="17.4" r=".5" fill="#fff"/><circle cx="21.8" cy="17.4" r=".5" fill="#fff"/>'
            '<path d="M15.2 21.5c.5.4 1.1.4 1.6 0" stroke="' + SKIN_DARK + '" stroke-width="1" fill="none" stroke-linecap="round"/>'
            '<path d="M13 24.5c1.8 1.4 4.2 1.4 6 0" stroke="#d0545a" stroke-width="1.1" fill="none" stroke-linecap="round"/>'
            '<ellipse cx="7.8" cy="21.5" rx="1.6" ry="1" fill="#ff9b9b" opacity=".6"/>'
            '<ellipse cx="24.2" cy="21.5" rx="1.6" ry="1" fill="#ff9b9b" opacity=".6"/>' + extra)


def child_figure(extra="", pose="stand"):
    """A child standing in a T-shirt and shorts, arms out a little, one knee bent in a step, for the parts
    of the body."""
    # for the elbow the arm is bent up, the hand at the shoulder, so that the elbow is its outer point
    arm_l = "M11 13.5L6.6 17.6 7.6 11" if pose == "elbow" else "M11 13.5l-2.6 5 -1 4.6"
    # shorts, so that the knees show
    return ('<path d="M13.6 24v5.4M18.4 24l.9 2.7-1 3" stroke="' + SKIN + '" stroke-width="2.6" fill="none" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M11.9 23h8.4l.4 2.6h-3.6L16 24.8l-.9.8h-3.5z" fill="#2f6fd0"/>'
            '<path d="M12 30.4h3.4M16.6 30.4H20" stroke="#e8463a" stroke-width="1.8" stroke-linecap="round"/>'
            f'<path d="{arm_l}M21 13.5l2.6 5 1 4.6" stroke="{SKIN}" stroke-width="2.4" fill="none" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M11.2 12.6h9.6l1 4-1.8.8v7H12v-7l-1.8-.8z" fill="#3fb43f"/>'
            '<rect x="14.6" y="9.8" width="2.8" height="3.4" fill="' + SKIN_DARK + '"/>'
            '<circle cx="16" cy="6.4" r="4.6" fill="' + SKIN + '"/>'
            '<path d="M11.4 6c0-3 2-4.6 4.6-4.6s4.6 1.6 4.6 4.6c-1.5-1-3-2-4.6-2s-3 1-4.6 2z" fill="' + HAIR + '"/>'
            '<circle cx="14.3" cy="6.8" r=".6" fill="#3a2a20"/><circle cx="17.7" cy="6.8" r=".6" fill="#3a2a20"/>'
            '<path d="M14.8 8.8c.8.6 1.6.6 2.4 0" stroke="#d0545a" stroke-width=".6" fill="none" stroke-linecap="round"/>'
            + extra)


FOREHEAD = svg(child_face('<ellipse cx="16" cy="9.8" rx="6.2" ry="3" fill="' + RING + '" opacity=".22"/>'
                          '<ellipse cx="16" cy="9.8" rx="6.2" ry="3" fill="none" stroke="' + RING + '" stroke-width="1.2"/>'))
EYEBROW = svg(child_face('<ellipse cx="10.7" cy="14.2" rx="3.6" ry="1.9" fill="' + RING + '" opacity=".22"/>'
                         '<ellipse cx="10.7" cy="14.2" rx="3.6" ry="1.9" fill="none" stroke="' + RING + '" stroke-width="1"/>'))


def figure_card(extra, view, pose="stand"):
    """The child's figure seen closer, as far as the part and what it belongs to: view is the part of the
    figure's grid (x, y, w, h) that fills the card."""
    x, y, w, h = view
    # the renderer does not clip to the view by itself: what lies outside would spill over the card
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x} {y} {w} {h}" width="{w}" height="{h}">'
            f'<defs><clipPath id="view"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="1.5"/></clipPath></defs>'
            '<g clip-path="url(#view)">' + child_figure(extra, pose) + '</g></svg>')


NECK = figure_card('<ellipse cx="16" cy="11.6" rx="2.6" ry="1.5" fill="' + RING + '" opacity=".22"/>'
                   '<ellipse cx="16" cy="11.6" rx="2.6" ry="1.5" fill="none" stroke="' + RING + '" stroke-width=".7"/>',
                   (7, 0, 18, 19))
ELBOW = figure_card(ring(6.6, 17.6, 2.2), (3, 1, 20, 24), pose="elbow")
KNEE = figure_card(ring(19.2, 26.6, 2.2), (8, 17, 16, 15))


# --- jobs: the body and dress under a person's head of the vector sets ---------------------------


def dress(coat, collar=None, extra="", skin=SKIN):
    """Shoulders and chest in the clothes of a job, on a 32 x 16 grid, to sit under a head."""
    collar_part = (f'<path d="M12 1.5l4 5 4-5 2 1-6 8-6-8z" fill="{collar}"/>' if collar else "")
    return svg(f'<path d="M13 0h6v4h-6z" fill="{skin}"/>'
               f'<path d="M1 16c0-8 5-13 11-14l4 4 4-4c6 1 11 6 11 14z" fill="{coat}"/>' + collar_part + extra,
               view=32, height=16)


DRESS = {
    # a white coat with a comb in the pocket
    "barber": dress("#f4f7fa", "#6ec6f0", '<rect x="21" y="8" width="5" height="4" rx=".6" fill="#d9e4ee"/>'
                    '<path d="M21.5 8V6M22.7 8V6M23.9 8V6M25.1 8V6" stroke="#3b4452" stroke-width=".5"/>'),
    # overalls and a carpenter's pencil
    "carpenter": dress("#2f6fd0", "#ffc21a", '<rect x="10" y="8" width="12" height="8" fill="#2a5fb8"/>'
                       '<rect x="9" y="6" width="2" height="10" fill="#2a5fb8"/><rect x="21" y="6" width="2" height="10" fill="#2a5fb8"/>'
                       '<rect x="13" y="10" width="6" height="3" rx=".6" fill="#3f7fe0"/>'
                       '<path d="M24 12l5-5" stroke="#ff8a3a" stroke-width="1.4" stroke-linecap="round"/>'),
    # a navy uniform with a red scarf and a wing badge
    "flightattendant": dress("#23356b", "#f4f7fa", '<path d="M12.5 4l3.5 3 3.5-3 1 2-4.5 3.5L11.5 6z" fill="#e8312a"/>'
                             '<path d="M15 9l-2 5h2l1-3 1 3h2l-2-5z" fill="#e8312a"/>'
                             '<path d="M21 9h5l-1 1h-3z" fill="#ffd23f"/>'),
    # a green apron over a shirt
    "florist": dress("#f4a6c8", None, '<path d="M9 5c2 2 4 3 7 3s5-1 7-3v11H9z" fill="#3fa35a"/>'
                     '<rect x="13" y="10" width="6" height="3" rx="1" fill="#2f8a48"/>'),
    # a pale blue caregiver's tunic
    "caregiver": dress("#8fd0f0", "#ffffff", '<rect x="21" y="8" width="4" height="3" rx=".5" fill="#ffffff"/>'),
    # a suit for the desk
    "announcer": dress("#5a4a8a", "#ffffff", '<path d="M15.3 6.5h1.4l.8 6-1.5 2-1.5-2z" fill="#e8312a"/>'),
}


def nurse_cap():
    return svg('<path d="M3 12c0-6 6-9 13-9s13 3 13 9l-3 2H6z" fill="#ffffff"/>'
               '<path d="M3 12c0-6 6-9 13-9s13 3 13 9l-3 2H6z" fill="none" stroke="#d9e4ee" stroke-width="1"/>'
               '<path d="M14 5h4v3h3v4h-3v2h-4v-2h-3V8h3z" fill="#ff5a6e"/>', view=32, height=16)


DRAWINGS = {
    "cabbage": CABBAGE, "pumpkin": PUMPKIN, "radish": RADISH,
    "hotairballoon": HOT_AIR_BALLOON, "unicycle": UNICYCLE,
    "dragonfly": DRAGONFLY, "hornet": HORNET, "pigeon": PIGEON, "crow": CROW,
    "boiledegg": BOILED_EGG, "soup": SOUP,
    "air-conditioner": AIR_CONDITIONER, "bathroom": BATHROOM, "fan": FAN, "kitchen": KITCHEN,
    "microwave": MICROWAVE, "refrigerator": REFRIGERATOR, "shelf": SHELF, "stairs": STAIRS, "table": TABLE,
    "circle": CIRCLE, "line": LINE, "rectangle": RECTANGLE, "square": SQUARE, "triangle": TRIANGLE,
    "cave": CAVE, "pond": POND, "river": RIVER, "waterfall": WATERFALL,
    "blackboard": BLACKBOARD, "calculator": CALCULATOR, "chalk": CHALK, "glue": GLUE,
    "holepuncher": HOLE_PUNCHER, "stapler": STAPLER,
    "elbow": ELBOW, "eyebrow": EYEBROW, "forehead": FOREHEAD, "knee": KNEE, "neck": NECK,
}

for _job, _drawing in DRESS.items():
    DRAWINGS["dress-" + _job] = _drawing
DRAWINGS["nurse-cap"] = nurse_cap()

PAINTS = {
    "black": ("#2b2b2b", None), "blue": ("#2f7be0", None), "brown": ("#8a5a2b", None),
    "gray": ("#9a9a9a", None), "green": ("#3fb43f", None), "orange": ("#ff8c1a", None),
    "pink": ("#ff8fc8", None), "purple": ("#8e44c8", None), "red": ("#e8312a", None),
    "white": ("#ffffff", "#8a8f96"), "yellow": ("#ffd400", None),
}
for _name, (_colour, _edge) in PAINTS.items():
    DRAWINGS["paint-" + _name] = paint(_colour, _edge)


def drawing(name):
    if name not in DRAWINGS:
        raise KeyError(f"no drawing named {name}")
    return DRAWINGS[name]
