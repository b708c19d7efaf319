#!/usr/bin/env python3
# gen_stage_map.py: writes the stage map's three page pictures, assets/art/bg_map_page1.svg to
# bg_map_page3.svg: three windows on one 4800x900 map, one a 1600x900 page, so that the road runs on
# from page to page. Each window reaches past its page to cover the view by itself on any screen
# from 4:3 to 21:9, and the parchment goes on past the map's two ends. The stage places and the
# map's scale and edges below are the stage map scene's (src/content/scenes/stage_map_scene.cpp): the test
# StageMapArt (tests/content/scenes/road_scenes_test.cpp) fails when the two differ.
# Run from the repository root: python3 tools/gen_stage_map.py
W, H = 4800, 900
S = 176.6  # map pixels per world unit; the map's left edge is world x -23.12, its top world y 2.548
def px(x, y): return ((x + 23.12) * S, (2.548 - y) * S)
stages = [(1.9, -1.05), (-2.2, 0.55), (-7.4, -0.9), (-11.6, 0.65), (-16.3, -0.85), (-20.6, 0.35)]
pts = [(4640, 700)] + [px(*p) for p in stages] + [(190, 330)]
def catmull(points):
    d = f"M{points[0][0]:.0f} {points[0][1]:.0f}"
    for i in range(len(points) - 1):
        p0 = points[max(i - 1, 0)]; p1 = points[i]; p2 = points[i + 1]; p3 = points[min(i + 2, len(points) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.0f} {c1[1]:.0f} {c2[0]:.0f} {c2[1]:.0f} {p2[0]:.0f} {p2[1]:.0f}"
    return d
road = catmull(pts)
out = []
o = out.append
o(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">')
o('<defs>')
o('<radialGradient id="dark" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#7a1fb0" stop-opacity="0.6"/><stop offset="1" stop-color="#7a1fb0" stop-opacity="0"/></radialGradient>')
o('</defs>')
# parchment, reaching past the map's ends
o('<rect x="-600" y="-300" width="6000" height="1500" fill="#e0c690"/>')
# a lake at the bottom of page 2 (closed below, for the taller screens) and one on page 1
o('<path d="M1900 900 Q1960 800 2100 790 Q2260 780 2320 840 Q2360 880 2360 900 Q2350 960 2180 975 Q1960 985 1910 940 Q1895 920 1900 900 Z" fill="#8ec8e0" stroke="#5a8aa0" stroke-width="4"/>')
o('<path d="M1990 850 Q2010 842 2030 850 M2150 820 Q2170 812 2190 820" stroke="#5a8aa0" stroke-width="3" fill="none"/>')
o('<ellipse cx="4050" cy="820" rx="150" ry="50" fill="#8ec8e0" stroke="#5a8aa0" stroke-width="4"/>')
# the river: from past the top right, under the road between stages 2 and 3, down to the lake
river = "M5400 200 Q5100 220 4800 240 Q4500 260 4300 420 Q4100 560 3700 520 Q3300 480 3150 640 Q3000 800 2800 760 Q2500 700 2330 850"
o(f'<path d="{river}" fill="none" stroke="#7ab8d8" stroke-width="22" stroke-linecap="round"/>')
o(f'<path d="{river}" fill="none" stroke="#a8d8ee" stroke-width="8" stroke-linecap="round"/>')
# void land at the far left
o('<ellipse cx="190" cy="300" rx="380" ry="300" fill="url(#dark)"/>')
o('<g fill="#5a3a6a" stroke="#2a1140" stroke-width="3" stroke-linejoin="round"><path d="M600 140 L640 80 L680 140 Z"/><path d="M900 820 L930 780 L960 820 Z"/></g>')
# mountains
mountains = [(4250, 150, 60), (4330, 170, 48), (3300, 160, 70), (3390, 180, 52), (2450, 230, 60), (2330, 420, 44),
             (1560, 170, 66), (1640, 190, 50), (1000, 300, 56), (800, 720, 48), (3950, 760, 40), (2900, 270, 46)]
o('<g fill="#c8b08a" stroke="#6a5030" stroke-width="4" stroke-linejoin="round">')
for x, y, r in mountains: o(f'<path d="M{x - r} {y + r * 0.8:.0f} L{x} {y - r * 0.7:.0f} L{x + r} {y + r * 0.8:.0f} Z"/>')
o('</g><g fill="#fff8e8">')
for x, y, r in mountains:
    t = y - r * 0.7; a = r * 0.25
    o(f'<path d="M{x - a:.0f} {t + a * 1.6:.0f} L{x} {t:.0f} L{x + a:.0f} {t + a * 1.6:.0f} L{x + a * 0.4:.0f} {t + a * 1.3:.0f} L{x} {t + a * 1.7:.0f} Z"/>')
o('</g>')
# forests
forests = [(3950, 420), (4480, 820), (3100, 380), (2600, 800), (2250, 160), (1750, 760), (1450, 430), (700, 520),
           (1100, 820), (3600, 800), (4560, 130)]
o('<g fill="#6aa84a" stroke="#2b5a1c" stroke-width="3">')
for x, y in forests:
    o(f'<circle cx="{x}" cy="{y}" r="24"/><circle cx="{x + 30}" cy="{y + 20}" r="22"/><circle cx="{x - 20}" cy="{y + 30}" r="20"/>')
o('</g>')
# burnt trees near the void
o('<g fill="#4a3a50" stroke="#1e1028" stroke-width="3">')
for x, y in [(520, 640), (380, 760), (860, 140)]:
    o(f'<circle cx="{x}" cy="{y}" r="20"/><circle cx="{x + 26}" cy="{y + 16}" r="18"/>')
o('</g>')
# the road
o(f'<path d="{road}" fill="none" stroke="#8a6a3a" stroke-width="7" stroke-dasharray="4 16" stroke-linecap="round"/>')
# compass on page 1
o('<g transform="translate(4660 120)"><circle r="56" fill="#f6e8c4" stroke="#6a5030" stroke-width="4"/><path d="M0 -48 L12 0 L0 48 L-12 0 Z M-48 0 L0 -12 L48 0 L0 12 Z" fill="#a8804a" stroke="#6a5030" stroke-width="3" stroke-linejoin="round"/><path d="M0 -48 L12 0 L-12 0 Z" fill="#c8321e"/></g>')
o('</svg>')
body = '\n'.join(out[1:]) + '\n'
# One file per camera page (page 1 is the right third), each a window on the same map centred on its
# page: as much wider than the page as a 21:9 screen is than a 16:9 one, as much taller as a 4:3
# one, and 3 % over (content/kit/cover_view.h, kWidestView and kTallestView).
WW, WH = round(1600 * 21 / 16 * 1.03), round(900 * 16 / 12 * 1.03)
for page in (1, 2, 3):
    x0, y0 = (3 - page) * 1600 - (WW - 1600) / 2, -(WH - 900) / 2
    head = f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x0:g} {y0:g} {WW} {WH}" width="{WW}" height="{WH}">'
    open(f'assets/art/bg_map_page{page}.svg', 'w').write(head + '\n' + body)
