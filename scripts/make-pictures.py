#!/usr/bin/env python3
"""Draws Armorist's logo and icons from code and writes them into the source tree.

Writes src/app/resources/logo.bmp (the Main page logo), src/app/resources/armorist.png (the
window icon) and the hicolor theme icons under data/icons. Everything is drawn here: the shield
mark from a few curves and polygons, the lettering from a small pixel font. Standard library
only, no arguments, and the same bytes on every run.
"""

import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# ---------------------------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------------------------


def Hex(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def Mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


INK = Hex("#0e1824")            # outlines and shadows
RIM = Hex("#9fb6cf")            # the shield's light bevel
STEEL_LIGHT = (Hex("#5d82ab"), Hex("#34506f"))   # left half, top to bottom
STEEL_DARK = (Hex("#3f5f84"), Hex("#1f3450"))    # right half, top to bottom
RETICLE = Hex("#d8e4f1")
GOLD = (Hex("#ffe27a"), Hex("#e8a325"))          # the "A", top to bottom

# ---------------------------------------------------------------------------------------------
# Geometry: the mark in unit coordinates (0..1 across the icon)
# ---------------------------------------------------------------------------------------------


class MarkGeometry:
    """Where the mark's parts go, in unit coordinates.

    For a bitmap of `size` pixels the straight edges are moved onto pixel boundaries and strokes
    get whole pixel widths, so the small icons stay sharp; small sizes also drop detail that
    would only blur. Without a size (the scalable icon) nothing is rounded.
    """

    def __init__(self, size=None):
        def Snap(v):
            return round(v * size) / size if size else v

        def Stroke(v, least):
            return max(least, round(v * size)) / size if size else v

        def CentredStroke(v):
            # Centred on a pixel boundary, so an even number of pixels stays sharp.
            return 2 * max(1, round(v * size / 2)) / size if size else v

        def Below(limit):
            return size is not None and size < limit

        small = Below(32)
        self.left = Snap(0.12)
        self.right = 1.0 - self.left
        self.top = Snap(0.07)
        self.tip = 0.95
        self.shoulder = 0.47
        self.notch = 0.0 if Below(64) else 0.035
        self.outline = Stroke(0.045, 1)
        self.rim = 0.0 if small else Stroke(0.022, 1)

        self.a_top = Snap(0.25)
        self.a_base = Snap(0.73)
        self.a_half = 0.205
        self.a_stem = Stroke(0.105, 2)
        self.a_bar_top = Snap(0.5325)
        self.a_bar_bottom = max(Snap(0.6075), self.a_bar_top + Stroke(0.075, 1))
        self.a_outline = 0.0 if small else Stroke(0.03, 1)

        self.ticks_shown = not small
        self.ring_shown = not Below(48)
        self.cy = Snap(0.47)
        self.ring_radius = 0.275
        self.ring = max(0.03, 1.25 / size) if size else 0.03
        self.tick = CentredStroke(0.04)
        self.tick_inner = Snap(0.215)
        self.tick_outer = Snap(0.35)


def ShieldPath(g, inset):
    """The shield outline moved inwards by about `inset`."""
    d = inset
    left, right, top = g.left + d, g.right - d, g.top + d
    tip = g.tip - 1.15 * d
    return [
        ("M", (left, top)),
        ("C", (0.26, top), (0.40, top - g.notch * 0.3), (0.5, top - g.notch)),
        ("C", (0.60, top - g.notch * 0.3), (0.74, top), (right, top)),
        ("L", (right, g.shoulder)),
        ("C", (right, 0.70 - d * 0.4), (0.69 - d * 0.2, 0.85 - d), (0.5, tip)),
        ("C", (0.31 + d * 0.2, 0.85 - d), (left, 0.70 - d * 0.4), (left, g.shoulder)),
        ("Z",),
    ]


def Flatten(path, steps=32):
    """Turns a path into a list of polygons (lists of points)."""
    polygons, current = [], []
    for command in path:
        kind = command[0]
        if kind == "M":
            if current:
                polygons.append(current)
            current = [command[1]]
        elif kind == "L":
            current.append(command[1])
        elif kind == "C":
            (x0, y0), (x1, y1), (x2, y2), (x3, y3) = current[-1], *command[1:]
            for i in range(1, steps + 1):
                t = i / steps
                u = 1 - t
                a, b, c, e = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
                current.append((a * x0 + b * x1 + c * x2 + e * x3,
                                a * y0 + b * y1 + c * y2 + e * y3))
        elif kind == "Z":
            if current:
                polygons.append(current)
            current = []
    if current:
        polygons.append(current)
    return polygons


def Circle(cx, cy, r, clockwise=True, steps=96):
    sign = 1 if clockwise else -1
    return [(cx + r * math.cos(sign * 2 * math.pi * i / steps),
             cy + r * math.sin(sign * 2 * math.pi * i / steps)) for i in range(steps)]


def ClipHalfPlane(polygon, inside, cut):
    """Sutherland-Hodgman against one half-plane; `cut(p, q)` gives the crossing point."""
    result = []
    for i, p in enumerate(polygon):
        q = polygon[(i + 1) % len(polygon)]
        if inside(p):
            result.append(p)
            if not inside(q):
                result.append(cut(p, q))
        elif inside(q):
            result.append(cut(p, q))
    return result


def ClipY(polygon, limit, keep_below):
    def Inside(p):
        return p[1] <= limit if keep_below else p[1] >= limit

    def Cut(p, q):
        t = (limit - p[1]) / (q[1] - p[1])
        return (p[0] + (q[0] - p[0]) * t, limit)

    return ClipHalfPlane(polygon, Inside, Cut)


def ClipX(polygon, limit, keep_right):
    def Inside(p):
        return p[0] >= limit if keep_right else p[0] <= limit

    def Cut(p, q):
        t = (limit - p[0]) / (q[0] - p[0])
        return (limit, p[1] + (q[1] - p[1]) * t)

    return ClipHalfPlane(polygon, Inside, Cut)


def ThickSegment(p, q, width, extend=0.0):
    """A rectangle around the segment p-q, lengthened by `extend` at both ends."""
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy * width / 2, ux * width / 2
    ax, ay = p[0] - ux * extend, p[1] - uy * extend
    bx, by = q[0] + ux * extend, q[1] + uy * extend
    # Clockwise on screen (y down), like every other filled outline here.
    return [(ax - nx, ay - ny), (bx - nx, by - ny), (bx + nx, by + ny), (ax + nx, ay + ny)]


def LetterA(g, grow):
    """A bold, flat-topped "A" as polygons; `grow` widens every stroke (for its outline)."""
    cx, top, base, half = 0.5, g.a_top, g.a_base, g.a_half
    apex = (cx, top - 0.03)
    width = g.a_stem + 2 * grow
    parts = []
    for foot in ((cx - half, base), (cx + half, base)):
        leg = ThickSegment(apex, foot, width, 0.3)
        leg = ClipY(leg, top - grow, keep_below=False)
        parts.append(ClipY(leg, base + grow, keep_below=True))
    # The crossbar reaches into both legs but not through them.
    middle = (g.a_bar_top + g.a_bar_bottom) / 2
    span = half * (middle - apex[1]) / (base - apex[1]) + 0.02
    y0, y1 = g.a_bar_top - grow, g.a_bar_bottom + grow
    parts.append([(cx - span, y0), (cx + span, y0), (cx + span, y1), (cx - span, y1)])
    return parts


def ReticleTicks(g):
    ticks = []
    for ux, uy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        p = (0.5 + ux * g.tick_inner, g.cy + uy * g.tick_inner)
        q = (0.5 + ux * g.tick_outer, g.cy + uy * g.tick_outer)
        ticks.append(ThickSegment(p, q, g.tick))
    return ticks


def Transform(polygons, x0, y0, scale):
    return [[(x0 + x * scale, y0 + y * scale) for x, y in poly] for poly in polygons]


# ---------------------------------------------------------------------------------------------
# Raster: coverage by scanlines (non-zero winding), composited in premultiplied RGBA
# ---------------------------------------------------------------------------------------------

SUBROWS = 16


def Coverage(width, height, polygons):
    cover = [0.0] * (width * height)
    edges = []
    for poly in polygons:
        for i, (x0, y0) in enumerate(poly):
            x1, y1 = poly[(i + 1) % len(poly)]
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
    if not edges:
        return cover
    y_min = max(0, int(math.floor(min(min(e[1], e[3]) for e in edges))))
    y_max = min(height, int(math.ceil(max(max(e[1], e[3]) for e in edges))))
    weight = 1.0 / SUBROWS
    for row in range(y_min, y_max):
        base = row * width
        for k in range(SUBROWS):
            yy = row + (k + 0.5) / SUBROWS
            crossings = []
            for x0, y0, x1, y1 in edges:
                if y0 <= yy < y1:
                    crossings.append((x0 + (yy - y0) * (x1 - x0) / (y1 - y0), 1))
                elif y1 <= yy < y0:
                    crossings.append((x0 + (yy - y0) * (x1 - x0) / (y1 - y0), -1))
            crossings.sort()
            winding = 0
            start = 0.0
            for x, direction in crossings:
                before = winding
                winding += direction
                if before == 0 and winding != 0:
                    start = x
                elif before != 0 and winding == 0:
                    AddSpan(cover, base, width, start, x, weight)
    return cover


def AddSpan(cover, base, width, a, b, weight):
    a, b = max(0.0, a), min(float(width), b)
    if b <= a:
        return
    ia, ib = int(a), int(b)
    if ia == ib:
        cover[base + ia] += (b - a) * weight
        return
    cover[base + ia] += (ia + 1 - a) * weight
    for i in range(ia + 1, ib):
        cover[base + i] += weight
    if ib < width:
        cover[base + ib] += (b - ib) * weight


class Canvas:
    """Premultiplied RGBA floats, 0..1."""

    def __init__(self, width, height, fill=None):
        self.width, self.height = width, height
        if fill is None:
            self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
        else:
            self.pixels = [[fill[0], fill[1], fill[2], 1.0] for _ in range(width * height)]

    def Blend(self, index, colour, alpha):
        if alpha <= 0.0:
            return
        alpha = min(1.0, alpha)
        p = self.pixels[index]
        keep = 1.0 - alpha
        p[0] = colour[0] * alpha + p[0] * keep
        p[1] = colour[1] * alpha + p[1] * keep
        p[2] = colour[2] * alpha + p[2] * keep
        p[3] = alpha + p[3] * keep

    def FillPolygons(self, polygons, paint, opacity=1.0):
        """`paint` is a colour or a function (x, y) -> colour taking pixel centres."""
        cover = Coverage(self.width, self.height, polygons)
        for index, c in enumerate(cover):
            if c > 0.0:
                y, x = divmod(index, self.width)
                colour = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                self.Blend(index, colour, min(1.0, c) * opacity)

    def Pixel(self, x, y, colour, alpha=1.0):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.Blend(y * self.width + x, colour, alpha)

    def Bytes(self, x, y):
        """Straight (not premultiplied) 8-bit RGBA at one pixel."""
        r, g, b, a = self.pixels[y * self.width + x]
        if a <= 0.0:
            return (0, 0, 0, 0)
        return tuple(Byte(v / a) for v in (r, g, b)) + (Byte(a),)


def Byte(v):
    return max(0, min(255, int(v * 255.0 + 0.5)))


# ---------------------------------------------------------------------------------------------
# The mark: a steel shield, a reticle and a gold "A"
# ---------------------------------------------------------------------------------------------


def VerticalGradient(top_colour, bottom_colour, y0, y1):
    def Paint(_x, y):
        return Mix(top_colour, bottom_colour, (y - y0) / (y1 - y0))

    return Paint


def MarkLayers(size):
    """The mark's layers for one bitmap size: (polygons in unit coordinates, paint, opacity)."""
    g = MarkGeometry(size)
    layers = [(Flatten(ShieldPath(g, 0.0)), ("solid", INK), 1.0)]
    if g.rim:
        layers.append((Flatten(ShieldPath(g, g.outline)), ("solid", RIM), 1.0))
    body = Flatten(ShieldPath(g, g.outline + g.rim))
    layers.append((body, ("vertical", STEEL_LIGHT), 1.0))
    right_half = [ClipX(poly, 0.5, keep_right=True) for poly in body]
    layers.append((right_half, ("vertical", STEEL_DARK), 1.0))
    reticle = []
    if g.ring_shown:
        r = g.ring_radius
        # The inner circle runs the other way, so it cuts a hole under non-zero winding.
        reticle = [Circle(0.5, g.cy, r + g.ring / 2, True),
                   Circle(0.5, g.cy, r - g.ring / 2, False)]
    if g.ticks_shown:
        reticle += ReticleTicks(g)
    if reticle:
        layers.append((reticle, ("solid", RETICLE), 0.9))
    if g.a_outline:
        layers.append((LetterA(g, g.a_outline), ("solid", INK), 1.0))
    layers.append((LetterA(g, 0.0), ("vertical", GOLD), 1.0))
    return layers


def PaintFor(paint, x0, y0, scale):
    kind, value = paint
    if kind == "solid":
        return value
    top, bottom = value
    return VerticalGradient(top, bottom, y0 + 0.1 * scale, y0 + 0.9 * scale)


def DrawMark(canvas, x0, y0, size):
    for polygons, paint, opacity in MarkLayers(size):
        canvas.FillPolygons(Transform(polygons, x0, y0, size), PaintFor(paint, x0, y0, size),
                            opacity)


# ---------------------------------------------------------------------------------------------
# Pixel fonts ("#" set, "." clear); each glyph keeps its own width
# ---------------------------------------------------------------------------------------------

# The title face: 9 rows, double-width upright strokes.
TITLE_GLYPHS = {
    "A": [".#####.", "##...##", "##...##", "##...##", "#######", "##...##", "##...##",
          "##...##", "##...##"],
    "I": ["##", "##", "##", "##", "##", "##", "##", "##", "##"],
    "M": ["##...##", "###.###", "##.#.##", "##.#.##", "##...##", "##...##", "##...##",
          "##...##", "##...##"],
    "O": [".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##",
          "##...##", ".#####."],
    "R": ["######.", "##...##", "##...##", "##...##", "######.", "##.##..", "##..##.",
          "##...##", "##...##"],
    "S": [".######", "##.....", "##.....", "##.....", ".#####.", ".....##", ".....##",
          ".....##", "######."],
    "T": ["######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..",
          "..##.."],
}

# The small face: 5x7.
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "v": ["...", "...", "#.#", "#.#", "#.#", "#.#", ".#."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    ".": [".", ".", ".", ".", ".", ".", "#"],
    " ": ["...", "...", "...", "...", "...", "...", "..."],
}


def TextWidth(text, scale, spacing, font=GLYPHS):
    return sum(len(font[ch][0]) for ch in text) * scale + spacing * (len(text) - 1) * scale


def TextCells(text, x0, y0, scale, spacing, font):
    """The pixel squares of `text`, as (x, y, row) with `row` the glyph row."""
    cells = []
    x = x0
    for ch in text:
        glyph = font[ch]
        for row, line in enumerate(glyph):
            for col, mark in enumerate(line):
                if mark == "#":
                    cells.append((x + col * scale, y0 + row * scale, row))
        x += (len(glyph[0]) + spacing) * scale
    return cells


def DrawText(canvas, text, x0, y0, scale, spacing, paint, shadow=None, font=GLYPHS):
    """Draws crisp pixel text; `paint(y, height)` gives the colour of a pixel row."""
    rows = len(font[text[0]])
    cells = TextCells(text, x0, y0, scale, spacing, font)
    if shadow is not None:
        colour, dx, dy, alpha = shadow
        covered = set()
        for x, y, _ in cells:
            for yy in range(y + dy, y + dy + scale):
                for xx in range(x + dx, x + dx + scale):
                    covered.add((xx, yy))
        for xx, yy in sorted(covered):
            canvas.Pixel(xx, yy, colour, alpha)
    for x, y, row in cells:
        for yy in range(scale):
            colour = paint(row * scale + yy, rows * scale)
            for xx in range(scale):
                canvas.Pixel(x + xx, y + yy, colour)


# ---------------------------------------------------------------------------------------------
# The logo
# ---------------------------------------------------------------------------------------------

LOGO_WIDTH, LOGO_HEIGHT = 286, 92
BACK_LEFT, BACK_RIGHT = Hex("#1b2b40"), Hex("#4a5360")
ACCENT = Hex("#e8a325")
TITLE = (Hex("#ffffff"), Hex("#b9c7d8"))
SUBTITLE = Hex("#a9bad0")


def DrawLogo():
    canvas = Canvas(LOGO_WIDTH, LOGO_HEIGHT, (0, 0, 0))
    for y in range(LOGO_HEIGHT):
        for x in range(LOGO_WIDTH):
            # Left to right, a little darker at the bottom.
            colour = Mix(BACK_LEFT, BACK_RIGHT, (x + 0.4 * y) / (LOGO_WIDTH + 0.4 * LOGO_HEIGHT))
            shade = 1.0 - 0.18 * y / (LOGO_HEIGHT - 1)
            canvas.pixels[y * LOGO_WIDTH + x] = [colour[0] * shade, colour[1] * shade,
                                                 colour[2] * shade, 1.0]
    # A faint highlight along the top edge.
    for x in range(LOGO_WIDTH):
        canvas.Pixel(x, 0, Hex("#ffffff"), 0.10)

    mark = 76
    DrawMark(canvas, 8, (LOGO_HEIGHT - mark) // 2, mark)

    text_x, title_y, scale = 95, 22, 3
    title = "ARMORIST"
    width = TextWidth(title, scale, 1, TITLE_GLYPHS)

    def TitlePaint(row, rows):
        return Mix(TITLE[0], TITLE[1], row / (rows - 1))

    DrawText(canvas, title, text_x, title_y, scale, 1, TitlePaint, shadow=(INK, 2, 2, 0.85),
             font=TITLE_GLYPHS)

    # A gold rule under the title that fades out to the right.
    rule_y = title_y + 9 * scale + 7
    for x in range(width):
        canvas.Pixel(text_x + x, rule_y, ACCENT, 1.0 - 0.8 * x / width)

    subtitle, version = "WEAPON TABLE EDITOR", "v0.9"
    sub_y = rule_y + 6
    DrawText(canvas, subtitle, text_x, sub_y, 1, 1, lambda r, n: SUBTITLE)
    DrawText(canvas, version, text_x + width - TextWidth(version, 1, 1), sub_y, 1, 1,
             lambda r, n: ACCENT)
    return canvas


# ---------------------------------------------------------------------------------------------
# File writers
# ---------------------------------------------------------------------------------------------


def BmpBytes(canvas):
    row_size = (canvas.width * 3 + 3) & ~3
    pad = b"\0" * (row_size - canvas.width * 3)
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b, _ = canvas.Bytes(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row) + pad)
    image = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(image),
                       2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(image), 0, 0, 14 + len(info))
    return header + info + image


def PngChunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def Paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def FilterRow(row, previous, bpp):
    """Picks the filter with the smallest sum of absolute signed bytes."""
    best = None
    for kind in range(5):
        out = bytearray(len(row))
        for i, v in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            predictor = (0, a, b, (a + b) // 2, Paeth(a, b, c))[kind]
            out[i] = (v - predictor) & 0xFF
        score = sum(v if v < 128 else 256 - v for v in out)
        if best is None or score < best[0]:
            best = (score, kind, out)
    return bytes((best[1],)) + bytes(best[2])


def PngBytes(canvas, alpha):
    bpp = 4 if alpha else 3
    raw = bytearray()
    previous = bytes(canvas.width * bpp)
    for y in range(canvas.height):
        row = bytearray()
        for x in range(canvas.width):
            rgba = canvas.Bytes(x, y)
            row += bytes(rgba if alpha else rgba[:3])
        raw += FilterRow(bytes(row), previous, bpp)
        previous = bytes(row)
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + PngChunk(b"IHDR", header)
            + PngChunk(b"IDAT", zlib.compress(bytes(raw), 9)) + PngChunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# The scalable icon, written from the same shapes
# ---------------------------------------------------------------------------------------------


def SvgNumber(v):
    text = f"{v * 256:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def SvgPath(path):
    parts = []
    for command in path:
        points = command[1:]
        parts.append(command[0] + " ".join(f"{SvgNumber(x)},{SvgNumber(y)}" for x, y in points))
    return "".join(parts)


def SvgPolygons(polygons):
    return "".join(
        "M" + " ".join(f"{SvgNumber(x)},{SvgNumber(y)}" for x, y in poly) + "Z"
        for poly in polygons if poly)


def SvgColour(colour):
    return "#" + "".join(f"{Byte(v):02x}" for v in colour)


def SvgRing(cx, cy, r, clockwise):
    a, b, y = SvgNumber(cx + r), SvgNumber(cx - r), SvgNumber(cy)
    arc = f"A{SvgNumber(r)},{SvgNumber(r)} 0 1 {1 if clockwise else 0}"
    return f"M{a},{y}{arc} {b},{y}{arc} {a},{y}Z"


def SvgText():
    g = MarkGeometry()
    r = g.ring_radius

    def Gradient(name, pair):
        stops = "".join(f'<stop offset="{offset}" stop-color="{SvgColour(colour)}"/>'
                        for offset, colour in zip((0, 1), pair))
        return (f'    <linearGradient id="{name}" gradientUnits="userSpaceOnUse" '
                f'x1="0" y1="25.6" x2="0" y2="230.4">{stops}</linearGradient>')

    body = SvgPath(ShieldPath(g, g.outline + g.rim))
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        "  <title>Armorist</title>",
        "  <defs>",
        Gradient("steelLight", STEEL_LIGHT),
        Gradient("steelDark", STEEL_DARK),
        Gradient("gold", GOLD),
        '    <clipPath id="rightHalf"><rect x="128" y="0" width="128" height="256"/></clipPath>',
        "  </defs>",
        f'  <path fill="{SvgColour(INK)}" d="{SvgPath(ShieldPath(g, 0.0))}"/>',
        f'  <path fill="{SvgColour(RIM)}" d="{SvgPath(ShieldPath(g, g.outline))}"/>',
        f'  <path fill="url(#steelLight)" d="{body}"/>',
        f'  <path fill="url(#steelDark)" clip-path="url(#rightHalf)" d="{body}"/>',
        # One path, so the ticks and the ring do not double up where they cross.
        f'  <path fill="{SvgColour(RETICLE)}" fill-opacity="0.9" '
        f'd="{SvgRing(0.5, g.cy, r + g.ring / 2, True)}{SvgRing(0.5, g.cy, r - g.ring / 2, False)}'
        f'{SvgPolygons(ReticleTicks(g))}"/>',
        f'  <path fill="{SvgColour(INK)}" d="{SvgPolygons(LetterA(g, g.a_outline))}"/>',
        f'  <path fill="url(#gold)" d="{SvgPolygons(LetterA(g, 0.0))}"/>',
        "</svg>",
    ]
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------


def Write(relative, data):
    path = ROOT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    print(f"{relative}: {len(data)} bytes")


def AppIcon():
    """The window icon: the mark on an opaque steel tile (this PNG has no alpha)."""
    size = 32
    canvas = Canvas(size, size, (0, 0, 0))
    for y in range(size):
        for x in range(size):
            colour = Mix(BACK_LEFT, BACK_RIGHT, (x + y) / (2 * size - 2))
            canvas.pixels[y * size + x] = [colour[0], colour[1], colour[2], 1.0]
    DrawMark(canvas, 0, 0, size)
    return canvas


def ThemeIcon(size):
    canvas = Canvas(size, size)
    DrawMark(canvas, 0, 0, size)
    return canvas


def main():
    Write("src/app/resources/logo.bmp", BmpBytes(DrawLogo()))
    Write("src/app/resources/armorist.png", PngBytes(AppIcon(), alpha=False))
    for size in (16, 32, 48, 64, 128, 256):
        Write(f"data/icons/hicolor/{size}x{size}/apps/armorist.png",
              PngBytes(ThemeIcon(size), alpha=True))
    Write("data/icons/hicolor/scalable/apps/armorist.svg", SvgText().encode("ascii"))


if __name__ == "__main__":
    main()
