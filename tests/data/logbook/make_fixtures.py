#!/usr/bin/env python3
"""Writes the SQL of logbooks as they were at schema versions 0.9, 1.2, 1.5 and 1.6.

Each has two trips, three days, five entries (entry 2 with two history rows,
entry 4 with one) and one settings row. Run it after changing the data here.
"""

def ver_ge(v, x):
    return v >= x


def tables(v):
    bew = "Bewoelkung" if ver_ge(v, "1.0") else "Bewölkung"
    e = ["ID INTEGER PRIMARY KEY AUTOINCREMENT", "Tag INTEGER", "Zeit DATETIME", "Position VARCHAR(255)",
         "Logge FLOAT", "KueG FLOAT", "Strom VARCHAR(255)", "Abtrift FLOAT", "RwK FLOAT", "Mw FLOAT", "Dev FLOAT",
         "MgK FLOAT", "FdW FLOAT", "FueG FLOAT", f'"{bew}" VARCHAR(255)', "Wind VARCHAR(255)", "Wetter VARCHAR(255)",
         "Bemerkungen TEXT", "Eintragszeit DATETIME", "Benutzer VARCHAR(255)", "See VARCHAR(255)", "Luftdruck FLOAT"]
    h = ["ID INTEGER PRIMARY KEY AUTOINCREMENT", "Aktuell INTEGER", "Tag INTEGER", "Zeit DATETIME",
         "Position VARCHAR(255)", "Logge FLOAT", "KueG FLOAT", "Strom VARCHAR(255)", "Abtrift FLOAT", "RwK FLOAT",
         "Mw FLOAT", "Dev FLOAT", "MgK FLOAT", "FdW FLOAT", "FueG FLOAT", f'"{bew}" VARCHAR(255)',
         "Wind VARCHAR(255)", "Wetter VARCHAR(255)", "Bemerkungen TEXT", "Benutzer VARCHAR(255)"]
    t = ["ID INTEGER PRIMARY KEY AUTOINCREMENT", "Reise INTEGER", "Datum DATETIME", "Etmal FLOAT",
         '"Strecke bis Ziel" DOUBLE', "Printed TINYINT"]
    r = ["ID INTEGER PRIMARY KEY AUTOINCREMENT", "Reise VARCHAR(255)", "GesamtStrecke FLOAT",
         '"Durchschnitts Etmal" FLOAT', "Bemerkungen VARCHAR(255)", "Reisebericht VARCHAR(255)"]
    s = ["CurrentTrip INTEGER", "CurrentEntry INTEGER", "NmeaPort VARCHAR(255)", "PrintedUntil DATETIME"]
    if ver_ge(v, "1.0"):
        e.append("Bearbeitet BOOLEAN DEFAULT 0")
        s.append("DbVersion VARCHAR(5)")
    if ver_ge(v, "1.2"):
        h += ["See VARCHAR(15)", "Luftdruck DOUBLE", "Eintragszeit DATETIME"]
    if ver_ge(v, "1.3"):
        t += [f"{c} VARCHAR(15)" for c in ["Diesel", "Wasser", "BilgeCheck", "OelCheck", "LichtCheck",
                                            "BatterieCheck", "GasCheck", "VentileCheck"]]
        r.append("Schiffsname VARCHAR(50)")
    if ver_ge(v, "1.5"):
        e.append("Sound BLOB")
    if ver_ge(v, "1.6"):
        t += ["EndDayPosition VARCHAR(20)", "Remark TEXT"]
        e += ["Segel VARCHAR(50)", "Maschine INTEGER"]
        h += ["Segel VARCHAR(50)", "Maschine INTEGER"]
    return bew, e, h, t, r, s


def q(x):
    if x is None:
        return "NULL"
    if isinstance(x, str):
        return "'" + x.replace("'", "''") + "'"
    return repr(x)


def write(v):
    bew, e, h, t, r, s = tables(v)
    out = [f"-- A logbook as it was at schema version {v} (test fixture, made by make_fixtures.py).", ""]
    for name, cols in [("Eintraege", e), ("History", h), ("Tage", t), ("Reisen", r), ("Settings", s)]:
        out.append(f"CREATE TABLE {name} (\n  " + ",\n  ".join(cols) + "\n);")
    if v < "1.4":
        out.append("CREATE UNIQUE INDEX Zeit ON History (Zeit);")
    trips = [(1, "Ostsee 2023", None), (2, "Kattegat", 35.5)]
    for tid, name, total in trips:
        out.append(f"INSERT INTO Reisen (ID, Reise, GesamtStrecke) VALUES ({tid}, {q(name)}, {q(total)});")
    days = [(1, 1, "2023-06-01 12:00:00", 40.0), (2, 1, "2023-06-02 12:00:00", None), (3, 2, "2023-07-10 12:00:00", 35.5)]
    for did, trip, date, etmal in days:
        out.append(f"INSERT INTO Tage (ID, Reise, Datum, Etmal) VALUES ({did}, {trip}, {q(date)}, {q(etmal)});")
    entries = [
        (1, 1, "2023-06-01 08:00:00", "54°10.000'N 010°50.000'E", 100.0, 45.0, 5.0, "O'Brien an Bord"),
        (2, 1, "2023-06-01 16:00:00", "54°20.000'N 011°05.000'E", 118.5, 60.0, 6.0, "Reff eingebunden"),
        (3, 2, "2023-06-02 09:30:00", "54°25.000'N 011°20.000'E", 130.0, 90.0, 4.5, None),
        (4, 2, "2023-06-02 18:00:00", "54°30.000'N 011°40.000'E", 150.2, 75.0, 5.5, "Ankern"),
        (5, 3, "2023-07-10 10:00:00", "56°00.000'N 011°00.000'E", 420.0, 10.0, 6.5, "Auslaufen"),
    ]
    for eid, day, zeit, pos, log, cog, sog, rem in entries:
        out.append(f'INSERT INTO Eintraege (ID, Tag, Zeit, Position, Logge, KueG, FueG, "{bew}", Wind, Bemerkungen, '
                   f"Eintragszeit, Benutzer, See, Luftdruck) VALUES ({eid}, {day}, {q(zeit)}, {q(pos)}, {log}, {cog}, "
                   f"{sog}, 'bedeckt', '270/12kn', {q(rem)}, {q(zeit)}, 'skipper', '3', 1013.5);")
    history = [(1, 2, "2023-06-01 16:00:00", "erste Fassung"), (2, 2, "2023-06-01 16:05:00", "zweite Fassung"),
               (3, 4, "2023-06-02 18:00:00", "vorher")]
    for hid, akt, zeit, rem in history:
        out.append(f'INSERT INTO History (ID, Aktuell, Tag, Zeit, Position, "{bew}", Bemerkungen, Benutzer) VALUES '
                   f"({hid}, {akt}, 1, {q(zeit)}, '54°20.000''N 011°05.000''E', 'klar', {q(rem)}, 'skipper');")
    if v >= "1.0":
        out.append(f"UPDATE Eintraege SET Bearbeitet = 1 WHERE ID IN (2, 4);")
        out.append(f"INSERT INTO Settings (CurrentTrip, CurrentEntry, NmeaPort, PrintedUntil, DbVersion) "
                   f"VALUES (1, 3, '/dev/ttyUSB1', '2023-06-01 00:00:00', {q(v)});")
    else:
        out.append("INSERT INTO Settings (CurrentTrip, CurrentEntry, NmeaPort, PrintedUntil) "
                   "VALUES (1, 3, '/dev/ttyUSB1', '2023-06-01 00:00:00');")
    with open(f"logbook_{v.replace('.', '_')}.sql", "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


for version in ["0.9", "1.2", "1.5", "1.6"]:
    write(version)
