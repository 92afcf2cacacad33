#!/usr/bin/env python3
"""Writes hillside.xyz: a synthetic survey of a hillside crossed by a road in
a cut, about 50 000 points "x y z" in metres on a projected grid.

The ground rises to the north-east with two ridges and a gully; the road
runs across the slope at a steady grade on a level bench, with cut slopes of
1:1.5 above it and a ditch on its uphill side. Survey shots are a jittered
grid over the whole area, denser along the road edges and the top of the cut,
as a surveyor would take them. A small linear congruential generator keeps
the file the same on every run and Python version.

    python3 make_hillside.py > hillside.xyz
"""
import math
import sys

X0, Y0 = 312000.0, 4150000.0  # south-west corner of the survey
WIDTH, HEIGHT = 420.0, 300.0


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 11) / float(1 << 53)


def natural(x, y):
    """Ground before the road: a slope with ridges, a gully and some roughness."""
    u, v = x / WIDTH, y / HEIGHT
    z = 140.0 + 38.0 * v + 14.0 * u
    z += 6.0 * math.sin(2.3 * math.pi * u + 0.8) * math.exp(-3.0 * (v - 0.55) ** 2)
    z -= 9.0 * math.exp(-((u - 0.62) / 0.07) ** 2) * (0.4 + v)  # gully
    z += 1.2 * math.sin(17.0 * u) * math.cos(13.0 * v)
    return z


def road_axis(x):
    """Centre line of the road: y and grade height as functions of x."""
    y = 110.0 + 0.18 * x + 12.0 * math.sin(x / 70.0)
    return y, 150.0 + 0.045 * x


HALF_WIDTH = 4.0
DITCH = 1.2
CUT_SLOPE = 1.0 / 1.5  # rise per metre of cut face


def ground(x, y):
    ay, grade = road_axis(x)
    off = y - ay
    z = natural(x, y)
    if abs(off) <= HALF_WIDTH:
        return grade - 0.02 * abs(off)  # crossfall
    side = 1.0 if off > 0 else -1.0
    edge = HALF_WIDTH
    if side > 0:  # ditch on the uphill side
        if abs(off) <= edge + DITCH:
            return grade - 0.08 - 0.5 * (abs(off) - edge) * (edge + DITCH - abs(off))
        edge += DITCH
    face = grade + (abs(off) - edge) * CUT_SLOPE if side > 0 else grade - (abs(off) - edge) * CUT_SLOPE
    # Cut above the road where the ground is higher, fill below where it is lower.
    return min(z, face) if side > 0 else max(z, face)


def main():
    rng = Lcg(20240611)
    out = sys.stdout
    pts = []
    step = 1.6
    nx, ny = int(WIDTH / step), int(HEIGHT / step)
    for j in range(ny):
        for i in range(nx):
            x = (i + 0.15 + 0.7 * rng.next()) * step
            y = (j + 0.15 + 0.7 * rng.next()) * step
            pts.append((x, y))
    # Break lines: road edges, ditch, top of cut, every 1.5 m with a little scatter.
    x = 0.5
    while x < WIDTH - 0.5:
        ay, grade = road_axis(x)
        for off in (-HALF_WIDTH, HALF_WIDTH, HALF_WIDTH + 0.5 * DITCH, HALF_WIDTH + DITCH, 0.0):
            pts.append((x + 0.2 * (rng.next() - 0.5), ay + off))
        x += 1.5
    for x, y in pts:
        if 0.0 < y < HEIGHT:
            z = ground(x, y) + 0.01 * (rng.next() - 0.5)
            out.write("%.3f %.3f %.3f\n" % (X0 + x, Y0 + y, z))


if __name__ == "__main__":
    main()
