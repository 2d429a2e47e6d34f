#!/usr/bin/python3
"""Prints almanac_times.csv, the reference of riseset_almanac_test.cpp.

Independent rise, set and twilight times from PyEphem (Debian python3-ephem,
4.1.4; libastro's VSOP87 Sun and ELP 2000-82 Moon, topocentric places for an
observer at sea level), in the almanac convention:
- Sun and Moon: the upper limb 34' below the airless horizon (pressure 0,
  horizon -0:34, use_center False), the Moon topocentric;
- civil and nautical twilight: the Sun's centre at -6 and -12 degrees.
Each event is searched within the local date, 00:00 to 24:00 at the zone
offset of the row; an event that does not happen that date is left empty.
When neither rise nor set falls on the date, *_all_day says where the upper
limb stayed (above or below the 34' horizon at the start of the date).

    python3 make_almanac_times.py > almanac_times.csv
"""
import datetime as dt

import ephem

# place, latitude, longitude (east positive), local date, zone (hours east of UTC)
PLACES = [
    ("Tromso", 69.65, 18.96, "2026-05-10", 2),
    ("Tromso late May", 69.65, 18.96, "2026-05-18", 2),
    ("Antarctic coast", -66.0, 140.0, "2026-12-05", 10),
    ("Antarctic solstice", -66.0, 140.0, "2026-12-21", 10),
    ("Kiel", 54.32, 10.14, "2026-03-15", 1),
    ("Reykjavik", 64.15, -21.94, "2026-06-21", 0),
    ("Tahiti", -17.53, -149.57, "2026-07-01", -10),
    ("Japan east", 35.0, 150.0, "2026-10-10", 10),
    ("Cape Town", -33.92, 18.42, "2026-12-21", 2),
    ("Azores", 38.53, -28.63, "2026-09-22", -1),
    ("Honolulu", 21.31, -157.86, "2026-02-10", -10),
    ("Singapore", 1.29, 103.85, "2026-04-01", 8),
    ("Falklands", -51.69, -57.86, "2026-06-21", -3),
    ("Bering", 66.55, 172.4, "2026-06-21", 12),
]


def event(obs, body, start, end, rising, horizon, center):
    obs.horizon = horizon
    obs.date = start
    try:
        t = (obs.next_rising if rising else obs.next_setting)(body, use_center=center)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    return t if t < end else None


def local(t, tz):
    if t is None:
        return ""
    d = ephem.Date(t + tz / 24.0).datetime()
    d = (d + dt.timedelta(microseconds=500000)).replace(microsecond=0)
    return d.strftime("%Y-%m-%dT%H:%M:%S")


def all_day(obs, body, start, rise, set_):
    if rise is not None or set_ is not None:
        return ""
    obs.date = start
    body.compute(obs)
    upper = body.alt + body.radius
    return "above" if upper > ephem.degrees("-0:34") else "below"


print("place,lat,lon,date,tz_hours,sunrise,sunset,moonrise,moonset,civil_dawn,civil_dusk,"
      "nautical_dawn,nautical_dusk,sun_all_day,moon_all_day")
for name, lat, lon, date, tz in PLACES:
    obs = ephem.Observer()
    obs.lat, obs.lon = str(lat), str(lon)
    obs.elevation = 0
    obs.pressure = 0
    start = ephem.Date(date.replace("-", "/") + " 00:00:00") - tz * ephem.hour
    end = ephem.Date(start + 1.0)
    sun, moon = ephem.Sun(), ephem.Moon()
    row = {}
    for key, body in (("sun", sun), ("moon", moon)):
        row[key + "rise"] = event(obs, body, start, end, True, "-0:34", False)
        row[key + "set"] = event(obs, body, start, end, False, "-0:34", False)
    for key, h in (("civil", "-6"), ("nautical", "-12")):
        row[key + "_dawn"] = event(obs, sun, start, end, True, h, True)
        row[key + "_dusk"] = event(obs, sun, start, end, False, h, True)
    fields = [name, str(lat), str(lon), date, str(tz)]
    for key in ("sunrise", "sunset", "moonrise", "moonset", "civil_dawn", "civil_dusk", "nautical_dawn",
                "nautical_dusk"):
        fields.append(local(row[key], tz))
    fields.append(all_day(obs, sun, start, row["sunrise"], row["sunset"]))
    fields.append(all_day(obs, moon, start, row["moonrise"], row["moonset"]))
    print(",".join(fields))
