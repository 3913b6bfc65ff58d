"""The books' own drawings of things the vector sets do not have, each a whole SVG document on a
32 x 32 grid in the sets' flat style, so that they stand beside the sets' things at the same size.
A page names one as draw:<name>@x,y,size[,turn][<]."""


def _doc(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" width="32" height="32">'
            + body + "</svg>")


# A folded paper dart, nose up to the right: its two wings meet at the crease, the keel hangs under it.
PAPER_PLANE = _doc(
    '<g stroke="#7b8ea8" stroke-width="0.6" stroke-linejoin="round">'
    '<path d="M1.5 15.5 L30.5 3.5 L12 18.5 Z" fill="#ffffff"/>'
    '<path d="M12 18.5 L30.5 3.5 L17.5 28 Z" fill="#dbe4ef"/>'
    '<path d="M12 18.5 L17.5 28 L13.2 24.5 L11.2 20.5 Z" fill="#b7c6d9"/>'
    '</g>'
    '<path d="M14 19.6 L29 5.2" stroke="#9fb1c8" stroke-width="0.5" fill="none"/>')

# Pyjamas: a long-sleeved top with a collar and buttons over the matching trousers, sky blue with
# yellow stars and moons, so that they read as night clothes rather than a T-shirt.
_STAR = 'M0 -1.3 L0.38 -0.4 L1.3 -0.4 L0.56 0.16 L0.84 1.1 L0 0.54 L-0.84 1.1 L-0.56 0.16 L-1.3 -0.4 L-0.38 -0.4 Z'
PYJAMAS = _doc(
    # trousers, behind the top
    '<path d="M9.6 16 H22.4 L23.6 30.6 H17.4 L16 21.5 L14.6 30.6 H8.4 Z" fill="#6fa8e8"/>'
    '<path d="M8.4 29.2 H14.8 V30.6 H8.4 Z M17.2 29.2 H23.6 V30.6 H17.2 Z" fill="#4f86c9"/>'
    # the top with its long sleeves
    '<path d="M10.5 2.6 L6.4 4 L1.6 13.4 L4.6 15 L8.6 9 L8.8 19.6 H23.2 L23.4 9 L27.4 15 L30.4 13.4 '
    'L25.6 4 L21.5 2.6 Q16 5.6 10.5 2.6 Z" fill="#8ec5ff"/>'
    '<path d="M1.6 13.4 L4.6 15 L5.3 13.9 L2.3 12.3 Z M30.4 13.4 L27.4 15 L26.7 13.9 L29.7 12.3 Z" '
    'fill="#4f86c9"/>'
    '<path d="M8.8 18.2 H23.2 V19.6 H8.8 Z" fill="#4f86c9"/>'
    # the collar and the buttons down the front
    '<path d="M10.5 2.6 Q16 5.6 21.5 2.6 L19.6 7.4 L16 5.2 L12.4 7.4 Z" fill="#ffffff"/>'
    '<path d="M16 5.6 V19.6" stroke="#4f86c9" stroke-width="0.5"/>'
    '<circle cx="16" cy="9" r="0.8" fill="#ffd54a"/><circle cx="16" cy="12.4" r="0.8" fill="#ffd54a"/>'
    '<circle cx="16" cy="15.8" r="0.8" fill="#ffd54a"/>'
    + "".join(f'<path transform="translate({x} {y})" d="{_STAR}" fill="#ffe066"/>'
              for x, y in ((11.6, 11), (20.6, 14.6), (12.2, 23.5), (20.4, 25.5), (6.2, 9.6), (25.8, 9.6)))
    + '<path d="M20.2 8.4 a1.7 1.7 0 1 0 1.6 2.6 a1.3 1.3 0 1 1 -1.6 -2.6 Z" fill="#ffe066"/>'
    '<path d="M11.6 15.4 a1.5 1.5 0 1 0 1.4 2.3 a1.1 1.1 0 1 1 -1.4 -2.3 Z" fill="#ffe066"/>')

# A bowl of soup: smooth orange soup with a few bits of carrot and greens, a spoon in it and steam
# rising, so that it reads as soup rather than noodles.
SOUP = _doc(
    '<g fill="none" stroke="#c9d3df" stroke-width="1.2" stroke-linecap="round">'
    '<path d="M10.5 9.5 q-1.6 -1.8 0 -3.6 q1.6 -1.8 0 -3.6"/>'
    '<path d="M16 9 q-1.6 -1.8 0 -3.6 q1.6 -1.8 0 -3.6"/>'
    '<path d="M21.5 9.5 q-1.6 -1.8 0 -3.6 q1.6 -1.8 0 -3.6"/></g>'
    '<path d="M12 28 H20 L21 30.4 H11 Z" fill="#c0392b"/>'
    '<path d="M2 15.5 H30 Q29.4 27.6 16 28.6 Q2.6 27.6 2 15.5 Z" fill="#e8543f"/>'
    '<path d="M2.4 18.6 H29.6 Q29.3 20.2 28.9 21.2 H3.1 Q2.7 20.2 2.4 18.6 Z" fill="#ffffff"/>'
    '<ellipse cx="16" cy="15.5" rx="14" ry="3.6" fill="#c0392b"/>'
    '<ellipse cx="16" cy="15.6" rx="12.6" ry="2.8" fill="#f5a742"/>'
    '<ellipse cx="12" cy="15" rx="3.5" ry="0.8" fill="#f9c56a"/>'
    '<circle cx="9.5" cy="16.2" r="0.9" fill="#e2711d"/><circle cx="14.5" cy="16.8" r="0.8" fill="#e2711d"/>'
    '<circle cx="19" cy="15" r="0.9" fill="#e2711d"/>'
    '<circle cx="12" cy="14.6" r="0.6" fill="#5fa83a"/><circle cx="17" cy="16.6" r="0.6" fill="#5fa83a"/>'
    '<circle cx="21.5" cy="16.4" r="0.6" fill="#5fa83a"/>'
    # the spoon, its bowl in the soup and its handle over the rim
    '<path d="M21.8 15.4 L28.6 6.6" stroke="#9aa5b1" stroke-width="1.5" stroke-linecap="round"/>'
    '<ellipse cx="21.4" cy="15.6" rx="2.2" ry="1" fill="#b8c2cc"/>')

# The wooden mortar that rice cakes are pounded in: a low log, waisted, its grain running up its side
# (hoops would make it a tub), the white dough heaped in its bowl.
MORTAR = _doc(
    '<path d="M2 12.4 H30 Q25.6 21 29.2 30.4 H2.8 Q6.4 21 2 12.4 Z" fill="#b9793f"/>'
    '<path d="M9.6 15.6 Q8.2 21.6 9.4 28.4 M16 16 V29 M22.4 15.6 Q23.8 21.6 22.6 28.4" stroke="#9a6230" '
    'stroke-width="0.9" fill="none" stroke-linecap="round"/>'
    '<path d="M2.8 30.4 H29.2 V31.2 H2.8 Z" fill="#8a5526"/>'
    '<ellipse cx="16" cy="12.4" rx="14" ry="3.6" fill="#8a5526"/>'
    '<ellipse cx="16" cy="12.4" rx="11.2" ry="2.6" fill="#6b3f1d"/>'
    '<path d="M6.6 12.6 Q7.4 6.4 16 6.2 Q24.6 6.4 25.4 12.6 Q16 15 6.6 12.6 Z" fill="#ffffff"/>'
    '<path d="M9.4 10.2 Q11.4 7.8 15.4 7.5" stroke="#e3e8ee" stroke-width="1" fill="none" '
    'stroke-linecap="round"/>')

# The wooden mallet that pounds them: a thick round head on a long handle.
MALLET = _doc(
    '<rect x="14.6" y="11" width="2.8" height="20" rx="1.3" fill="#a8683a"/>'
    '<rect x="4" y="3" width="24" height="9.6" rx="2.6" fill="#c98b4b"/>'
    '<rect x="4" y="3" width="24" height="3" rx="1.5" fill="#ddb07a"/>'
    '<ellipse cx="4.6" cy="7.8" rx="1.6" ry="4.8" fill="#8a5526"/>'
    '<ellipse cx="27.4" cy="7.8" rx="1.6" ry="4.8" fill="#8a5526"/>')

# The white team's flag: a white pennant edged in grey on a wooden pole, the red team's flag's shape.
WHITE_FLAG = _doc(
    '<rect x="5" y="2" width="2.6" height="29" rx="1.2" fill="#a8683a"/>'
    '<circle cx="6.3" cy="2.4" r="1.8" fill="#f2c14e"/>'
    '<path d="M7.6 4.5 L29 11.5 L7.6 18.5 Z" fill="#ffffff" stroke="#9aa5b1" stroke-width="1" '
    'stroke-linejoin="round"/>'
    '<path d="M7.6 16 L22 11.8" stroke="#e3e8ee" stroke-width="1.2"/>')

# Cold noodles: thin white noodles in iced water in a glass bowl, two ice cubes and a slice of
# cucumber, so that they read as a cold dish, not a hot one. The chopsticks are laid apart on their
# rest: across the bowl would be bad manners.
COLD_NOODLES = _doc(
    '<path d="M2.5 14 H29.5 Q29 25.5 16 27.5 Q3 25.5 2.5 14 Z" fill="#9fd6f5"/>'
    '<path d="M11 27 H21 L22 30 H10 Z" fill="#6fbbe6"/>'
    '<g stroke="#ffffff" stroke-width="1.3" fill="none" stroke-linecap="round">'
    '<path d="M5 18 q2.75 2.4 5.5 0 t5.5 0 t5.5 0 t5.5 0"/><path d="M6 21.4 q2.5 2.2 5 0 t5 0 t5 0 t5 0"/>'
    '<path d="M8.5 24.4 q2.5 1.8 5 0 t5 0 t5 0"/></g>'
    '<ellipse cx="16" cy="14" rx="13.5" ry="3.4" fill="#6fbbe6"/>'
    # the noodles heaped over the rim
    '<path d="M5.2 14.6 Q6 9.6 11 9.4 Q14 6.6 18 8.2 Q23 7.4 25.8 11 Q27.4 12.6 26.8 14.6 Z" fill="#fff8e6"/>'
    '<g stroke="#e6d7b8" stroke-width="0.6" fill="none" stroke-linecap="round">'
    '<path d="M7 13.4 q2 -2.4 4 0 t4 0 t4 0 t4 0"/><path d="M9 11.2 q2 -2 4 0 t4 0 t4 0"/>'
    '<path d="M12.5 9.4 q1.6 -1.4 3.2 0 t3.2 0"/></g>'
    '<rect x="4.2" y="12.6" width="4" height="4" rx="0.8" fill="#e8f7ff" stroke="#9fd6f5" stroke-width="0.5" '
    'transform="rotate(-12 6.2 14.6)"/>'
    '<rect x="23.4" y="12.4" width="3.8" height="3.8" rx="0.8" fill="#e8f7ff" stroke="#9fd6f5" '
    'stroke-width="0.5" transform="rotate(15 25.3 14.3)"/>'
    '<circle cx="17" cy="9.4" r="1.7" fill="#7cc46a"/><circle cx="17" cy="9.4" r="1" fill="#d9f2c4"/>')

# Oden as it is eaten in winter: a clay pot of golden broth with steam rising, a round of radish, a
# boiled egg browned by the broth, and a skewer of a fish ball under a grey triangle of konnyaku
# standing out of it.
ODEN = _doc(
    '<g fill="none" stroke="#b9c4d2" stroke-width="1.2" stroke-linecap="round">'
    '<path d="M6.5 11 q-1.5 -1.7 0 -3.4 q1.5 -1.7 0 -3.4"/>'
    '<path d="M11.5 10 q-1.5 -1.7 0 -3.4 q1.5 -1.7 0 -3.4"/>'
    '<path d="M16.5 11 q-1.5 -1.7 0 -3.4 q1.5 -1.7 0 -3.4"/></g>'
    # the pot's far rim and the broth in it
    '<ellipse cx="16" cy="17" rx="14.6" ry="3.6" fill="#6b3a1f"/>'
    '<ellipse cx="16" cy="17" rx="13.2" ry="2.8" fill="#e0a84a"/>'
    # the skewer with its fish ball and triangle
    '<path d="M17.5 19 L29.6 1.6" stroke="#d9b27a" stroke-width="1.1" stroke-linecap="round"/>'
    '<circle cx="22" cy="12.6" r="2.9" fill="#b07a45" stroke="#7d5128" stroke-width="0.6"/>'
    '<path d="M22.6 9.6 L30.6 8.2 L27.4 1.4 Z" fill="#8f8c88" stroke="#5f5c58" stroke-width="0.6" '
    'stroke-linejoin="round"/>'
    '<circle cx="25.6" cy="6.4" r="0.4" fill="#4b4945"/><circle cx="27.6" cy="7.4" r="0.4" fill="#4b4945"/>'
    '<circle cx="27.3" cy="4.6" r="0.4" fill="#4b4945"/>'
    # the radish round and the egg in the broth
    '<ellipse cx="8" cy="15.6" rx="5" ry="3.6" fill="#f3e1b4" stroke="#c8994f" stroke-width="0.7"/>'
    '<ellipse cx="8" cy="15.4" rx="3.2" ry="2" fill="none" stroke="#e2c486" stroke-width="0.6"/>'
    '<ellipse cx="16.2" cy="14.6" rx="3.4" ry="4.2" fill="#e9bf72" stroke="#b78536" stroke-width="0.7"/>'
    '<ellipse cx="15.2" cy="13.2" rx="1" ry="1.4" fill="#f7e2b6"/>'
    # the pot's front, in front of the pieces, with its handles
    '<path d="M1.4 17 Q16 23.2 30.6 17 L29.2 26.4 Q28.6 30.4 24 30.6 H8 Q3.4 30.4 2.8 26.4 Z" fill="#9a5630"/>'
    '<path d="M2.2 22.6 Q16 27.6 29.8 22.6" stroke="#7a4122" stroke-width="0.9" fill="none"/>'
    '<rect x="0" y="18.4" width="3.2" height="2.6" rx="1.2" fill="#6b3a1f"/>'
    '<rect x="28.8" y="18.4" width="3.2" height="2.6" rx="1.2" fill="#6b3a1f"/>')


def _snail(moving):
    """A snail crawling to the right, its shell on its back and its two long feelers up from its head,
    each with an eye at its tip; moving adds the marks of the feelers going up and down."""
    marks = ('<g fill="none" stroke="#6f7f95" stroke-width="0.8" stroke-linecap="round">'
             '<path d="M18.6 1.6 q-1.1 1.8 0 3.6"/><path d="M16.8 0.8 q-1.8 2.6 0 5.2"/>'
             '<path d="M30 1.4 q1.1 1.8 0 3.6"/>'
             '<path d="M21.2 8.4 v-2.2 M20.2 7.2 l1 -1 l1 1"/>'
             '<path d="M29.8 9.2 v2.2 M28.8 10.4 l1 1 l1 -1"/></g>') if moving else ""
    return _doc(
        '<path d="M1.5 29 Q1.5 26.6 5 26.4 L19 26 Q21.8 25.8 22.6 22.4 Q23.6 16.4 26.4 16.2 '
        'Q29.8 16.2 29.8 20.4 Q29.8 24.6 27.6 27.6 Q26 29.8 22.4 29.8 L3 29.8 Q1.5 29.8 1.5 29 Z" '
        'fill="#e8c08f" stroke="#a97c50" stroke-width="0.8"/>'
        '<g stroke="#a97c50" stroke-width="1.1" stroke-linecap="round">'
        '<path d="M24.8 17.2 L21.4 3.6"/><path d="M27 16.8 L28.2 3.2"/></g>'
        '<circle cx="21.4" cy="3.6" r="1.5" fill="#3b2a1a"/><circle cx="28.2" cy="3.2" r="1.5" fill="#3b2a1a"/>'
        '<circle cx="21.8" cy="3.1" r="0.5" fill="#ffffff"/><circle cx="28.6" cy="2.7" r="0.5" fill="#ffffff"/>'
        '<path d="M26 22.2 q1.2 1.1 2.4 0" stroke="#3b2a1a" stroke-width="0.7" fill="none" '
        'stroke-linecap="round"/>'
        '<ellipse cx="28.4" cy="21" rx="0.9" ry="0.6" fill="#f29aa3"/>'
        '<circle cx="12.5" cy="18.4" r="8.6" fill="#d98c4a" stroke="#9a5526" stroke-width="0.9"/>'
        '<path d="M12.5 18.4 A1.4 1.4 0 0 1 15.3 18.4 A2.8 2.8 0 0 1 9.7 18.4 A4.2 4.2 0 0 1 18.1 18.4 '
        'A5.6 5.6 0 0 1 6.9 18.4" fill="none" stroke="#9a5526" stroke-width="1.1" stroke-linecap="round"/>'
        '<path d="M7.4 13.4 Q9.6 11 12.6 10.8" stroke="#f2b27a" stroke-width="1" fill="none" '
        'stroke-linecap="round"/>'
        + marks)


SNAIL = _snail(False)
SNAIL_FEELING = _snail(True)

def _bitten(body, bites):
    """A food with a bite out of its upper left, where the mouth of a friend holding it at its own right
    has been: the bite's round tooth marks, each (cx, cy, r), are cut out of everything drawn."""
    marks = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="black"/>' for x, y, r in bites)
    return _doc('<defs><mask id="bite" maskUnits="userSpaceOnUse" x="0" y="0" width="32" height="32">'
                '<rect width="32" height="32" fill="white"/>' + marks + '</mask></defs>'
                '<g mask="url(#bite)">' + body + '</g>')


# A rice ball in its strip of seaweed, its top corner bitten off.
RICE_BALL_BITTEN = _bitten(
    '<path d="M16 2.5 Q18.2 2.5 19.6 5 L29.2 22 Q30.8 25.2 28.2 27.8 Q26.2 29.6 22.2 29.6 H9.8 Q5.8 29.6 3.8 27.8 '
    'Q1.2 25.2 2.8 22 L12.4 5 Q13.8 2.5 16 2.5 Z" fill="#ffffff" stroke="#b9c4d2" stroke-width="1"/>'
    '<path d="M10 19 H22 V29.6 H10 Z" fill="#2f3d36"/><path d="M10.8 20 H21.2 V21.2 H10.8 Z" fill="#46594f"/>'
    '<g fill="#e6ebf1"><ellipse cx="17" cy="10" rx="0.9" ry="0.5"/><ellipse cx="21" cy="15" rx="0.9" ry="0.5"/>'
    '<ellipse cx="8" cy="21" rx="0.9" ry="0.5"/><ellipse cx="25" cy="24" rx="0.9" ry="0.5"/></g>',
    ((12.2, 6.2, 4.4), (9.2, 10.2, 3.4), (15.6, 3.6, 3.2)))

# A wedge of watermelon, its red point bitten off: green rind, a pale line and black seeds.
WATERMELON_BITTEN = _bitten(
    '<path d="M2.2 22.6 Q16 33 29.8 22.6 L28 20.6 Q16 29 4 20.6 Z" fill="#3f9e4a"/>'
    '<path d="M4 20.6 Q16 29 28 20.6 L27 19.4 Q16 27 5 19.4 Z" fill="#e9f7d2"/>'
    '<path d="M16 2 L27 19.4 Q16 27 5 19.4 Z" fill="#f0474f"/>'
    '<g fill="#2b2b2b"><ellipse cx="12" cy="15" rx="0.8" ry="1.3"/><ellipse cx="20" cy="15" rx="0.8" ry="1.3"/>'
    '<ellipse cx="16" cy="19.5" rx="0.8" ry="1.3"/><ellipse cx="10" cy="20.2" rx="0.8" ry="1.3"/>'
    '<ellipse cx="22" cy="20.2" rx="0.8" ry="1.3"/><ellipse cx="16" cy="12.4" rx="0.8" ry="1.3"/></g>',
    ((13.4, 4.6, 4.6), (10.2, 8.6, 3.2), (17.6, 2.4, 3)))

# A strawberry with a bite out of its shoulder, its green leaves on top.
STRAWBERRY_BITTEN = _bitten(
    '<path d="M16 30.5 Q6 23 4.6 14 Q4.4 8.4 10 8.2 Q13.2 8.2 16 9.8 Q18.8 8.2 22 8.2 Q27.6 8.4 27.4 14 '
    'Q26 23 16 30.5 Z" fill="#e8333f"/>'
    '<g fill="#ffd54a"><ellipse cx="11" cy="14" rx="0.6" ry="0.9"/><ellipse cx="16" cy="15" rx="0.6" ry="0.9"/>'
    '<ellipse cx="21" cy="14" rx="0.6" ry="0.9"/><ellipse cx="13" cy="20" rx="0.6" ry="0.9"/>'
    '<ellipse cx="19" cy="20" rx="0.6" ry="0.9"/><ellipse cx="16" cy="25" rx="0.6" ry="0.9"/>'
    '<ellipse cx="24" cy="18" rx="0.6" ry="0.9"/></g>'
    '<path d="M16 11 L10.4 7.2 L13.8 7.2 L12.6 3.4 L16 6.2 L19.4 3.4 L18.2 7.2 L21.6 7.2 Z" fill="#4caf50"/>'
    '<path d="M15.4 6 L15.8 1.6 H16.8 L16.6 6 Z" fill="#3b8a3e"/>',
    ((5.6, 13.6, 3.8), (5.2, 18.4, 3), (7.6, 10, 2.8)))

# A round white rice cake, soft and a little flat, with a bite out of its top.
RICE_CAKE_BITTEN = _bitten(
    '<ellipse cx="16" cy="18.5" rx="13.5" ry="10.5" fill="#ffffff" stroke="#c9d3df" stroke-width="1"/>'
    '<ellipse cx="16" cy="25" rx="10" ry="2.6" fill="#eef1f5"/>'
    '<ellipse cx="11" cy="14" rx="3.5" ry="1.6" fill="#f5f8fb"/>',
    ((9.4, 8.8, 4.4), (5.4, 12.4, 3.2), (13.8, 7.2, 3)))

# Hanami dango on a skewer, as eaten under the cherry blossoms: pink at the top, then white, then green,
# the stick showing above and below.
HANAMI_DANGO = _doc(
    '<rect x="15" y="0.5" width="2" height="31" rx="1" fill="#c98b4b"/>'
    '<circle cx="16" cy="7.6" r="5.4" fill="#f7a8c4" stroke="#d9789c" stroke-width="0.8"/>'
    '<circle cx="16" cy="16.8" r="5.4" fill="#fbf6ee" stroke="#d8cbb8" stroke-width="0.8"/>'
    '<circle cx="16" cy="26" r="5.4" fill="#8bc34a" stroke="#5f9a2c" stroke-width="0.8"/>'
    '<ellipse cx="14" cy="5.6" rx="1.7" ry="1" fill="#fcd3e2"/>'
    '<ellipse cx="14" cy="14.8" rx="1.7" ry="1" fill="#ffffff"/>'
    '<ellipse cx="14" cy="24" rx="1.7" ry="1" fill="#b5dd85"/>')


# A cherry tree in full bloom: a dark trunk forking into branches under a round crown of blossom in two
# pinks, with no leaves yet, as it stands at hanami.
CHERRY_TREE = _doc(
    '<path d="M14.6 31 L15.2 20 L11 14.6 L12.2 13.8 L15.8 18.2 L16.4 12.6 L17.8 12.8 L17.4 18.6 L21 14.4 '
    'L22 15.4 L17.6 20.8 L17.6 31 Z" fill="#6b4434"/>'
    '<circle cx="9.4" cy="13" r="6.2" fill="#f6b3c8"/>'
    '<circle cx="22.6" cy="13" r="6.2" fill="#f6b3c8"/>'
    '<circle cx="16" cy="8.4" r="7.4" fill="#f9c4d5"/>'
    '<circle cx="12.2" cy="16.4" r="4.6" fill="#f3a2bb"/>'
    '<circle cx="20.2" cy="16.6" r="4.4" fill="#f3a2bb"/>'
    '<circle cx="11" cy="7.4" r="0.5" fill="#fff3f7"/><circle cx="19.4" cy="5.6" r="0.5" fill="#fff3f7"/>'
    '<circle cx="24" cy="11.6" r="0.5" fill="#fff3f7"/><circle cx="7" cy="13.8" r="0.5" fill="#fff3f7"/>'
    '<circle cx="15.6" cy="12.2" r="0.5" fill="#fff3f7"/><circle cx="21" cy="17" r="0.5" fill="#fff3f7"/>'
    '<circle cx="12" cy="17.4" r="0.5" fill="#fff3f7"/>')


# An open cardboard box in two parts, so that what is put in it is drawn between them and sinks in:
# the back holds its dark inside and the flap standing up behind, the front its near wall with the
# front flap folded down over it and the side flaps splayed out.
OPEN_BOX_BACK = _doc(
    '<path d="M8.4 12.4 L23.6 12.4 L25.6 3.6 L6.4 3.6 Z" fill="#c98d4e" stroke="#a8733f" stroke-width="0.8" '
    'stroke-linejoin="round"/>'
    '<path d="M3.4 12 H28.6 V20 H3.4 Z" fill="#8a5a2c"/>')
OPEN_BOX_FRONT = _doc(
    '<path d="M3.4 12.4 L0.6 6.6 L3 5.6 L6.6 12.4 Z" fill="#c48a4c" stroke="#a8733f" stroke-width="0.8" '
    'stroke-linejoin="round"/>'
    '<path d="M28.6 12.4 L31.4 6.6 L29 5.6 L25.4 12.4 Z" fill="#c48a4c" stroke="#a8733f" stroke-width="0.8" '
    'stroke-linejoin="round"/>'
    '<rect x="3" y="16" width="26" height="14.6" rx="1" fill="#d9a25f" stroke="#a8733f" stroke-width="0.8"/>'
    '<path d="M3 16 H29 L27.6 20.4 H4.4 Z" fill="#c48a4c" stroke="#a8733f" stroke-width="0.8" '
    'stroke-linejoin="round"/>'
    '<path d="M8 25 H14" stroke="#b47d45" stroke-width="0.9" stroke-linecap="round"/>')

# A door standing open onto the day outside: the frame, the sky and grass through it and the door
# itself swung out on its hinges towards the one who goes out.
OPEN_DOOR = _doc(
    '<rect x="7" y="1" width="22" height="30.6" rx="1" fill="#8a5526"/>'
    '<rect x="9" y="3" width="18" height="28.6" fill="#bfe3ff"/>'
    '<path d="M9 24 Q18 21.6 27 23.4 V31.6 H9 Z" fill="#7cc46a"/>'
    '<circle cx="22" cy="9" r="2.4" fill="#ffffff"/><circle cx="24.4" cy="9.6" r="1.8" fill="#ffffff"/>'
    '<path d="M9 3 L2 0.6 V31.4 L9 31.6 Z" fill="#c98b4b" stroke="#8a5526" stroke-width="0.8" '
    'stroke-linejoin="round"/>'
    '<path d="M3.6 4 L7.4 5.2 V13.6 L3.6 13 Z M3.6 17 L7.4 17.4 V28.4 L3.6 28.6 Z" fill="#b37838"/>'
    '<circle cx="3.4" cy="16" r="0.9" fill="#f2c14e"/>')


# The nightcap that goes with the pyjamas: the same sky blue with yellow stars, its tip flopping over
# to one side with a pompom, a white band round the head.
NIGHTCAP = _doc(
    '<path d="M3 27 Q4 12 15 6 Q22 2.4 27.4 6.6 Q30 9.4 28.4 14 Q27 11.4 24.6 11.2 Q27.4 18 29 27 Z" '
    'fill="#8ec5ff"/>'
    '<path d="M24.6 11.2 Q27 11.4 28.4 14 Q27.6 16.4 26.8 15.2 Q25.8 12.8 24.6 11.2 Z" fill="#6fa8e8"/>'
    + "".join(f'<path transform="translate({x} {y})" d="{_STAR}" fill="#ffe066"/>'
              for x, y in ((10, 20), (17, 13), (22, 22), (15, 23.5)))
    + '<rect x="1.6" y="25" width="28.8" height="5" rx="2.5" fill="#ffffff" stroke="#c9d3df" '
    'stroke-width="0.6"/>'
    '<circle cx="28.2" cy="16.4" r="2.8" fill="#ffffff" stroke="#c9d3df" stroke-width="0.6"/>')


# Chopsticks as they are set at a Japanese table: side by side, lying across in front of the bowl with
# their tips to the left on a small rest. Standing them upright is done only at funerals.
CHOPSTICKS_LAID = _doc(
    '<ellipse cx="7.4" cy="20.2" rx="3.6" ry="2.2" fill="#c8553d"/>'
    '<ellipse cx="7.4" cy="19.4" rx="3" ry="1.3" fill="#e07a5f"/>'
    '<path d="M2.6 14.6 L30 12.6 L30.2 15.8 L2.6 16 Z" fill="#a8683a"/>'
    '<path d="M2.6 17.2 L30 15.8 L30.2 19 L2.6 18.6 Z" fill="#8a5526"/>'
    '<path d="M25 12.95 L30 12.6 L30.2 15.8 L25 15.85 Z M25 16.05 L30 15.8 L30.2 19 L25 18.95 Z" '
    'fill="#c0392b"/>')


# A big beach bag: a wide striped tote with a rope handle.
BEACH_BAG = _doc(
    '<path d="M9.4 13 Q9.4 3 16 3 Q22.6 3 22.6 13" fill="none" stroke="#b37838" stroke-width="2.2"/>'
    '<path d="M2.6 12 H29.4 L27 29.4 H5 Z" fill="#ffffff"/>'
    '<path d="M2.9 14.2 H29.1 L28.6 17.6 H3.4 Z M3.9 21 H28.1 L27.6 24.4 H4.4 Z" fill="#3f8fd8"/>'
    '<path d="M5 27.4 H27 L27 29.4 H5 Z" fill="#2f6fb0"/>'
    '<path d="M2.6 12 H29.4 L29.2 13.6 H2.8 Z" fill="#e35d5b"/>'
    '<circle cx="16" cy="19.4" r="2.6" fill="#ffd54a"/>')


# The stone walls a Japanese castle stands on, their sides curving out to the foot.
CASTLE_WALL = _doc(
    '<path d="M3 17 H29 Q29.6 25 31.6 30.6 H0.4 Q2.4 25 3 17 Z" fill="#a3a6ad"/>'
    '<path d="M2.8 20.4 H29.2 M2.2 23.8 H29.8 M1.4 27.2 H30.6 M8 17 V20.4 M16 17 V20.4 M24 17 V20.4 '
    'M5 20.4 V23.8 M12 20.4 V23.8 M20 20.4 V23.8 M27 20.4 V23.8 M8 23.8 V27.2 M16 23.8 V27.2 M24 23.8 V27.2 '
    'M5 27.2 V30.6 M12 27.2 V30.6 M20 27.2 V30.6 M27 27.2 V30.6" stroke="#7d8088" stroke-width="0.6" fill="none"/>'
    '<path d="M3 17 H29 V18 H3 Z" fill="#7d8088"/>')


# Steam rising from something hot: three soft wavy wisps (the hot-spring sign means a bath, not hot food).
STEAM = _doc(
    '<path d="M9 29 Q5 24 9 19 Q13 14 9 9 Q6 5 9 2 M16 30 Q12 25 16 20 Q20 15 16 10 Q13 6 16 3 '
    'M23 29 Q19 24 23 19 Q27 14 23 9 Q20 5 23 2" fill="none" stroke="#ffffff" stroke-width="4.2" '
    'stroke-linecap="round"/>'
    '<path d="M9 29 Q5 24 9 19 Q13 14 9 9 Q6 5 9 2 M16 30 Q12 25 16 20 Q20 15 16 10 Q13 6 16 3 '
    'M23 29 Q19 24 23 19 Q27 14 23 9 Q20 5 23 2" fill="none" stroke="#c9d3df" stroke-width="1.6" '
    'stroke-linecap="round"/>')


# The New Year pine at a door: three green bamboo stalks cut on the slant, their pale cut faces showing,
# in a straw-wrapped base tied with rope, with pine sprigs round their feet.
KADOMATSU = _doc(
    '<path d="M10 9 L14 7 V24 H10 Z M14 4 L18 2 V24 H14 Z M18 10 L22 8 V24 H18 Z" fill="#4f9a3a"/>'
    '<path d="M10 9 L14 7 L14 8.6 L10 10.6 Z M14 4 L18 2 L18 3.6 L14 5.6 Z M18 10 L22 8 L22 9.6 L18 11.6 Z" '
    'fill="#e9e3b8"/>'
    '<path d="M11.2 16 H12.8 M15.2 13 H16.8 M19.2 17 H20.8" stroke="#3b7a2b" stroke-width="1" fill="none"/>'
    '<path d="M12 9.6 V23 M16 5.4 V23 M20 11.2 V23" stroke="#6cb44f" stroke-width="0.8" fill="none"/>'
    '<path d="M4 21 Q8 17.6 11 20 Q12.4 16.6 16 18.6 Q19.6 16.6 21 20 Q24 17.6 28 21 Q22 23 16 22.4 '
    'Q10 23 4 21 Z" fill="#2f7d32"/>'
    '<path d="M6 22 L26 22 L24.6 31 H7.4 Z" fill="#d9b36a"/>'
    '<path d="M8.8 23 L9.8 30.4 M12.6 23 L13 30.4 M16 23 V30.4 M19.4 23 L19 30.4 M23.2 23 L22.2 30.4" '
    'stroke="#b58d47" stroke-width="0.7" fill="none"/>'
    '<path d="M6.6 25.4 H25.4 M7 28 H25" stroke="#8a5526" stroke-width="1" fill="none"/>')


# An ant from the side, head to the left as the sets draw it: head, chest and round rear, both feelers up
# from its head and all six legs, three on the near side and three behind.
ANT = _doc(
    '<g stroke="#3c2a4d" stroke-width="1.1" fill="none" stroke-linecap="round" stroke-linejoin="round">'
    '<path d="M7 12.2 Q5.6 7 2.2 5.4 M9 12 Q9.6 6.6 6.4 3.6"/>'
    '<path d="M13.6 19 L11.6 22.6 L10.6 26 M15.4 19.4 L16.2 23 L15.6 26.6 M16.6 19 L19.6 22 L21.4 25.8" '
    'stroke="#6b5580"/>'
    '<path d="M13 18.6 L9.6 22 L7.8 26.4 M14.6 19.2 L14 23.2 L12.6 26.8 M16 18.8 L18.4 22.6 L19 26.6"/>'
    '</g>'
    '<ellipse cx="23.4" cy="16.4" rx="6.4" ry="4.8" fill="#533566"/>'
    '<ellipse cx="14.6" cy="17" rx="3.2" ry="2.5" fill="#533566"/>'
    '<circle cx="8" cy="15" r="3.6" fill="#533566"/>'
    '<circle cx="6.8" cy="14" r="0.9" fill="#ffffff"/>'
    '<ellipse cx="21.6" cy="14.2" rx="2.6" ry="1.4" fill="#7a5a94"/>')


# A Japanese castle's keep: three storeys of white plaster under dark grey tiled roofs whose eaves
# sweep up at the ends, with the golden fish on the ridge; it stands on the castle's stone wall.
WHITE_CASTLE = _doc(
    '<rect x="8" y="22.5" width="16" height="9" fill="#f7f5ee" stroke="#9aa3ad" stroke-width="0.4"/>'
    '<rect x="10" y="15" width="12" height="5.5" fill="#f7f5ee" stroke="#9aa3ad" stroke-width="0.4"/>'
    '<rect x="12.5" y="8.5" width="7" height="4.5" fill="#f7f5ee" stroke="#9aa3ad" stroke-width="0.4"/>'
    '<path d="M10.5 26 h1.8 v2.4 h-1.8 Z M14.2 26 h1.8 v2.4 h-1.8 Z M17.9 26 h1.8 v2.4 h-1.8 Z '
    'M21.6 26 h1.8 v2.4 h-1.8 Z M12.6 16.8 h1.6 v2 h-1.6 Z M15.2 16.8 h1.6 v2 h-1.6 Z M17.8 16.8 h1.6 v2 h-1.6 Z '
    'M14.4 9.9 h1.3 v1.7 h-1.3 Z M16.4 9.9 h1.3 v1.7 h-1.3 Z" fill="#3d4a5c"/>'
    '<path d="M3.8 23.6 Q8 23 9.4 19.6 H22.6 Q24 23 28.2 23.6 Q26 24.4 16 24.2 Q6 24.4 3.8 23.6 Z" fill="#3d4a5c"/>'
    '<path d="M6.8 15.8 Q10.4 15.2 11.4 12.2 H20.6 Q21.6 15.2 25.2 15.8 Q23.4 16.5 16 16.4 Q8.6 16.5 6.8 15.8 Z" '
    'fill="#3d4a5c"/>'
    '<path d="M9.4 9.2 Q12.6 8.6 13.4 5.4 H18.6 Q19.4 8.6 22.6 9.2 Q21 9.9 16 9.8 Q11 9.9 9.4 9.2 Z" fill="#3d4a5c"/>'
    '<path d="M13.6 21.2 L16 18.6 L18.4 21.2 Z M14.2 13.8 L16 11.8 L17.8 13.8 Z" fill="#f7f5ee"/>'
    '<path d="M3.8 23.6 Q6 24.4 16 24.2 Q26 24.4 28.2 23.6 M6.8 15.8 Q8.6 16.5 16 16.4 Q23.4 16.5 25.2 15.8 '
    'M9.4 9.2 Q11 9.9 16 9.8 Q21 9.9 22.6 9.2" stroke="#252d38" stroke-width="0.5" fill="none"/>'
    '<circle cx="13.6" cy="4.9" r="0.9" fill="#e0b43a"/><circle cx="18.4" cy="4.9" r="0.9" fill="#e0b43a"/>')


DRAWINGS = {
    "cold-noodles": COLD_NOODLES,
    "oden": ODEN,
    "snail": SNAIL,
    "snail-feeling": SNAIL_FEELING,
    "white-flag": WHITE_FLAG,
    "mortar": MORTAR,
    "mallet": MALLET,
    "paper-plane": PAPER_PLANE,
    "pyjamas": PYJAMAS,
    "soup": SOUP,
    "rice-ball-bitten": RICE_BALL_BITTEN,
    "watermelon-bitten": WATERMELON_BITTEN,
    "strawberry-bitten": STRAWBERRY_BITTEN,
    "rice-cake-bitten": RICE_CAKE_BITTEN,
    "hanami-dango": HANAMI_DANGO,
    "cherry-tree": CHERRY_TREE,
    "open-box-back": OPEN_BOX_BACK,
    "open-box-front": OPEN_BOX_FRONT,
    "open-door": OPEN_DOOR,
    "nightcap": NIGHTCAP,
    "chopsticks-laid": CHOPSTICKS_LAID,
    "beach-bag": BEACH_BAG,
    "castle-wall": CASTLE_WALL,
    "steam": STEAM,
    "kadomatsu": KADOMATSU,
    "ant": ANT,
    "white-castle": WHITE_CASTLE,
}
