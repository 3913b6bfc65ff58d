"""The figures' poses, and where their faces lie: plain numbers, with no drawing library needed to read
them, so that a page's layout can be checked without drawing it.
"""
import math

POSES = {
    #         left arm, right arm (degrees out from hanging), feet lift (l, r), tilt, bob, eyes, mouth, look
    "idle":  dict(arms=(22, 22), feet=(0, 0), tilt=0, bob=0, eyes="open", mouth="smile", look=(0, 0)),
    "walk":  dict(arms=(-20, 40), feet=(5, -1), tilt=-6, bob=-2, eyes="open", mouth="smile", look=(1.2, 0)),
    "happy": dict(arms=(150, 150), feet=(3, 3), tilt=0, bob=-6, eyes="happy", mouth="grin", look=(0, 0)),
    "sad":   dict(arms=(6, 6), feet=(0, 0), tilt=3, bob=2, eyes="sad", mouth="frown", look=(0, 1.2)),
    "talk":  dict(arms=(20, 75), feet=(0, 0), tilt=2, bob=-1, eyes="open", mouth="talk", look=(0.6, 0)),
    "point": dict(arms=(28, 92), feet=(0, 0), tilt=-3, bob=0, eyes="open", mouth="smile", look=(1.8, -0.3)),
    # one hand reaching up, eyes on the sky: a kite, a star, the weather
    "up":    dict(arms=(20, 172), feet=(0, 0), tilt=-3, bob=-1, eyes="open", mouth="smile", look=(0.8, -2.2)),
    # one hand high and swinging: hello and goodbye
    "wave":  dict(arms=(22, 165), feet=(0, 0), tilt=-3, bob=-1, eyes="open", mouth="grin", look=(0.6, 0)),
    # both arms forward and round, for hugging a friend or a thing held close
    "hug":   dict(arms=(68, 68), feet=(0, 0), tilt=0, bob=-1, eyes="happy", mouth="smile", look=(0, 0)),
    # both hands held out in front, carrying or giving something drawn over them
    "hold":  dict(arms=(48, 48), feet=(0, 0), tilt=0, bob=0, eyes="open", mouth="smile", look=(0, 0.6)),
    # eyes shut and mouth wide: a big yawn
    "sleepy": dict(arms=(14, 14), feet=(0, 0), tilt=5, bob=1, eyes="closed", mouth="yawn", look=(0, 0)),
    # fast asleep, smiling
    "sleep": dict(arms=(10, 10), feet=(0, 0), tilt=0, bob=0, eyes="closed", mouth="smile", look=(0, 0)),
    # the head turning from side to side: no, thank you
    "shake": dict(arms=(16, 16), feet=(0, 0), tilt=-4, bob=0, eyes="closed", mouth="frown", look=(0, 0)),
    # the front hand up at the cheek with a bite of food beside it, the mouth munching
    "eat":   dict(arms=(22, 128), feet=(0, 0), tilt=0, bob=0, eyes="happy", mouth="chew", look=(0, 0)),
    # the front hand up at the cheek, a soft thing pressed to it
    "cuddle": dict(arms=(22, 128), feet=(0, 0), tilt=2, bob=-1, eyes="happy", mouth="smile", look=(0, 0)),
    # the front hand held out to the side, showing or giving what it holds
    "show":  dict(arms=(22, 80), feet=(0, 0), tilt=-2, bob=0, eyes="open", mouth="smile", look=(1.2, 0)),
    # the front hand stretched towards a friend's, to shake it
    "greet": dict(arms=(22, 98), feet=(0, 0), tilt=-2, bob=0, eyes="happy", mouth="grin", look=(0, 0)),
    # head back and eyes on the sky, a hand pointing up at it
    "gaze":  dict(arms=(20, 140), feet=(0, 0), tilt=-12, bob=0, eyes="open", mouth="smile", look=(1.4, -3.0)),
    # leaning over and looking down into something at the feet
    "peek":  dict(arms=(30, 60), feet=(0, 0), tilt=12, bob=1, eyes="open", mouth="smile", look=(1.6, 2.6)),
    # leaning in with the mouth (or beak) open round: blowing out candles, blowing a seed away
    "blow":  dict(arms=(18, 18), feet=(0, 0), tilt=-6, bob=1, eyes="open", mouth="blow", look=(1.8, -0.4)),
}
# Where each face lies in the figure's 100 x 100 frame before its pose's bob and tilt: eyes, brows,
# cheeks and mouth (or beak), so that a page can keep the face clear of what lies over it.
FACES = {"lumeko": (25, 40, 75, 69), "tobi": (28, 44, 72, 73)}


def face_box(who, pose, box, flip=False, turn=0.0):
    """The face's bounding box (x, y, w, h) in the picture's points for a figure drawn in box, turned
    clockwise by turn degrees about the box's middle as a composed layer is."""
    values = POSES[pose]
    x, y, w, h = box
    side = min(w, h)
    left, top, right, bottom = FACES[who]
    tilt = math.radians(values["tilt"])

    def place(u, v):
        v += values["bob"]
        du, dv = u - 50, v - 92
        u, v = 50 + du * math.cos(tilt) - dv * math.sin(tilt), 92 + du * math.sin(tilt) + dv * math.cos(tilt)
        if flip:
            u = 100 - u
        px, py = x + (w - side) / 2 + u * side / 100, y + (h - side) + v * side / 100
        if turn:
            a, mx, my = math.radians(turn), x + w / 2, y + h / 2
            px, py = (mx + (px - mx) * math.cos(a) - (py - my) * math.sin(a),
                      my + (px - mx) * math.sin(a) + (py - my) * math.cos(a))
        return px, py

    corners = [place(u, v) for u in (left, right) for v in (top, bottom)]
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)
