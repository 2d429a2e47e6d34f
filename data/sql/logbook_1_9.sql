-- The empty logbook "Logbuch.mdb" at schema version 1.9.
-- Declared types carry the stored kinds: DATETIME (ISO text), FLOAT (single),
-- DOUBLE, BOOLEAN (0/1), TINYINT (byte), VARCHAR(n), TEXT (long text), BLOB.
-- The relations between the tables are kept by the program, not declared.
-- ZeitOffset: the zone offset (minutes east of UTC) at which an entry's Zeit
-- was written; NULL for entries written before the column existed.

CREATE TABLE Eintraege (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Tag INTEGER,
  Zeit DATETIME,
  Position VARCHAR(255),
  Logge FLOAT,
  KueG FLOAT,
  Strom VARCHAR(255),
  Abtrift FLOAT,
  RwK FLOAT,
  Mw FLOAT,
  Dev FLOAT,
  MgK FLOAT,
  FdW FLOAT,
  FueG FLOAT,
  Bewoelkung VARCHAR(255),
  Wind VARCHAR(255),
  Wetter VARCHAR(255),
  Bemerkungen TEXT,
  Eintragszeit DATETIME,
  Benutzer VARCHAR(255),
  See VARCHAR(255),
  Luftdruck FLOAT,
  Maschine INTEGER,
  Segel VARCHAR(50),
  Wetterbericht TEXT,
  Bild VARCHAR(250),
  Motorstunden FLOAT,
  Diesel VARCHAR(15),
  Bearbeitet BOOLEAN DEFAULT 0,
  Sound BLOB,
  MotorBemerkungen TEXT,
  ZeitOffset INTEGER
);
CREATE INDEX EintraegeZeit ON Eintraege (Zeit);
CREATE INDEX EintraegeTag ON Eintraege (Tag);

CREATE TABLE History (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Aktuell INTEGER,
  Tag INTEGER,
  Zeit DATETIME,
  Position VARCHAR(255),
  Logge FLOAT,
  KueG FLOAT,
  Strom VARCHAR(255),
  Abtrift FLOAT,
  RwK FLOAT,
  Mw FLOAT,
  Dev FLOAT,
  MgK FLOAT,
  FdW FLOAT,
  FueG FLOAT,
  Bewoelkung VARCHAR(255),
  Wind VARCHAR(255),
  Wetter VARCHAR(255),
  Bemerkungen TEXT,
  Benutzer VARCHAR(255),
  See VARCHAR(15),
  Luftdruck DOUBLE,
  Eintragszeit DATETIME,
  Segel VARCHAR(50),
  Maschine INTEGER,
  Wetterbericht TEXT,
  Bild VARCHAR(250),
  Diesel VARCHAR(15),
  Motorstunden FLOAT,
  MotorBemerkungen TEXT,
  ZeitOffset INTEGER
);
CREATE INDEX HistoryAktuell ON History (Aktuell);

CREATE TABLE Tage (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Reise INTEGER,
  Datum DATETIME,
  Etmal FLOAT,
  "Strecke bis Ziel" DOUBLE,
  Printed TINYINT,
  Diesel VARCHAR(15),
  Wasser VARCHAR(15),
  BilgeCheck VARCHAR(15),
  OelCheck VARCHAR(15),
  LichtCheck VARCHAR(15),
  BatterieCheck VARCHAR(15),
  GasCheck VARCHAR(15),
  VentileCheck VARCHAR(15),
  EndDayPosition VARCHAR(20),
  Remark TEXT
);
CREATE INDEX TageDatum ON Tage (Datum);

CREATE TABLE Reisen (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Reise VARCHAR(255),
  GesamtStrecke FLOAT,
  "Durchschnitts Etmal" FLOAT,
  Bemerkungen VARCHAR(255),
  Reisebericht VARCHAR(255),
  Schiffsname VARCHAR(50)
);

CREATE TABLE Settings (
  CurrentTrip INTEGER,
  CurrentEntry INTEGER,
  NmeaPort VARCHAR(255),
  PrintedUntil DATETIME,
  DbVersion VARCHAR(5)
);
INSERT INTO Settings (CurrentTrip, CurrentEntry, NmeaPort, PrintedUntil, DbVersion)
  VALUES (NULL, NULL, NULL, NULL, '1.9');

CREATE TABLE Track (Zeit DATETIME, Reise INTEGER, Latitude FLOAT, Longitude FLOAT);
CREATE INDEX Track_Zeit ON Track (Zeit);
