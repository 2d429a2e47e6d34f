#!/usr/bin/python3
"""Writes polaris.csv, the reference of the Polaris tests in polaris_test.cpp.

PyEphem 4.1.4 (Debian's python3-ephem), used here only to check the library:
Polaris from the same Hipparcos place and proper motion as the library's star
table (HIP 11767), at instants from 1990 to 2060 and at places from 2 to 75
degrees north: its apparent geocentric right ascension and declination
(equator and equinox of date) and its altitude without refraction (pressure 0).

    /usr/bin/python3 tests/astro/reference/make_polaris_reference.py
"""
import csv
import math
import os
import random

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))


def polaris():
    star = ephem.FixedBody()
    star._ra = ephem.degrees(math.radians(37.954560667))
    star._dec = ephem.degrees(math.radians(89.264108972))
    star._epoch = ephem.J2000
    # PyEphem takes the proper motion in right ascension times cos dec, in mas a year.
    star._pmra = 44.48
    star._pmdec = -11.85
    return star


def main():
    rng = random.Random(11767)
    star = polaris()
    with open(os.path.join(HERE, "polaris.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["utc", "lat_deg", "lon_deg", "alt_deg", "ra_deg", "dec_deg"])
        for _ in range(24):
            y, mo, d = rng.randint(1990, 2060), rng.randint(1, 12), rng.randint(1, 28)
            h, mi, s = rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59)
            obs = ephem.Observer()
            obs.lat = ephem.degrees(math.radians(round(rng.uniform(2.0, 75.0), 4)))
            obs.lon = ephem.degrees(math.radians(round(rng.uniform(-180.0, 180.0), 4)))
            obs.elevation = 0.0
            obs.pressure = 0.0
            obs.date = ephem.Date((y, mo, d, h, mi, s))
            star.compute(obs)
            w.writerow([f"{y:04d}-{mo:02d}-{d:02d}T{h:02d}:{mi:02d}:{s:02d}",
                        f"{math.degrees(obs.lat):.4f}", f"{math.degrees(obs.lon):.4f}",
                        f"{math.degrees(star.alt):.8f}", f"{math.degrees(star.g_ra):.8f}",
                        f"{math.degrees(star.g_dec):.8f}"])


if __name__ == "__main__":
    main()
