-- A logbook as it was at schema version 1.5 (test fixture, made by make_fixtures.py).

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
  "Bewoelkung" VARCHAR(255),
  Wind VARCHAR(255),
  Wetter VARCHAR(255),
  Bemerkungen TEXT,
  Eintragszeit DATETIME,
  Benutzer VARCHAR(255),
  See VARCHAR(255),
  Luftdruck FLOAT,
  Bearbeitet BOOLEAN DEFAULT 0,
  Sound BLOB
);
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
  "Bewoelkung" VARCHAR(255),
  Wind VARCHAR(255),
  Wetter VARCHAR(255),
  Bemerkungen TEXT,
  Benutzer VARCHAR(255),
  See VARCHAR(15),
  Luftdruck DOUBLE,
  Eintragszeit DATETIME
);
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
  VentileCheck VARCHAR(15)
);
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
INSERT INTO Reisen (ID, Reise, GesamtStrecke) VALUES (1, 'Ostsee 2023', NULL);
INSERT INTO Reisen (ID, Reise, GesamtStrecke) VALUES (2, 'Kattegat', 35.5);
INSERT INTO Tage (ID, Reise, Datum, Etmal) VALUES (1, 1, '2023-06-01 12:00:00', 40.0);
INSERT INTO Tage (ID, Reise, Datum, Etmal) VALUES (2, 1, '2023-06-02 12:00:00', NULL);
INSERT INTO Tage (ID, Reise, Datum, Etmal) VALUES (3, 2, '2023-07-10 12:00:00', 35.5);
INSERT INTO Eintraege (ID, Tag, Zeit, Position, Logge, KueG, FueG, "Bewoelkung", Wind, Bemerkungen, Eintragszeit, Benutzer, See, Luftdruck) VALUES (1, 1, '2023-06-01 08:00:00', '54°10.000''N 010°50.000''E', 100.0, 45.0, 5.0, 'bedeckt', '270/12kn', 'O''Brien an Bord', '2023-06-01 08:00:00', 'skipper', '3', 1013.5);
INSERT INTO Eintraege (ID, Tag, Zeit, Position, Logge, KueG, FueG, "Bewoelkung", Wind, Bemerkungen, Eintragszeit, Benutzer, See, Luftdruck) VALUES (2, 1, '2023-06-01 16:00:00', '54°20.000''N 011°05.000''E', 118.5, 60.0, 6.0, 'bedeckt', '270/12kn', 'Reff eingebunden', '2023-06-01 16:00:00', 'skipper', '3', 1013.5);
INSERT INTO Eintraege (ID, Tag, Zeit, Position, Logge, KueG, FueG, "Bewoelkung", Wind, Bemerkungen, Eintragszeit, Benutzer, See, Luftdruck) VALUES (3, 2, '2023-06-02 09:30:00', '54°25.000''N 011°20.000''E', 130.0, 90.0, 4.5, 'bedeckt', '270/12kn', NULL, '2023-06-02 09:30:00', 'skipper', '3', 1013.5);
INSERT INTO Eintraege (ID, Tag, Zeit, Position, Logge, KueG, FueG, "Bewoelkung", Wind, Bemerkungen, Eintragszeit, Benutzer, See, Luftdruck) VALUES (4, 2, '2023-06-02 18:00:00', '54°30.000''N 011°40.000''E', 150.2, 75.0, 5.5, 'bedeckt', '270/12kn', 'Ankern', '2023-06-02 18:00:00', 'skipper', '3', 1013.5);
INSERT INTO Eintraege (ID, Tag, Zeit, Position, Logge, KueG, FueG, "Bewoelkung", Wind, Bemerkungen, Eintragszeit, Benutzer, See, Luftdruck) VALUES (5, 3, '2023-07-10 10:00:00', '56°00.000''N 011°00.000''E', 420.0, 10.0, 6.5, 'bedeckt', '270/12kn', 'Auslaufen', '2023-07-10 10:00:00', 'skipper', '3', 1013.5);
INSERT INTO History (ID, Aktuell, Tag, Zeit, Position, "Bewoelkung", Bemerkungen, Benutzer) VALUES (1, 2, 1, '2023-06-01 16:00:00', '54°20.000''N 011°05.000''E', 'klar', 'erste Fassung', 'skipper');
INSERT INTO History (ID, Aktuell, Tag, Zeit, Position, "Bewoelkung", Bemerkungen, Benutzer) VALUES (2, 2, 1, '2023-06-01 16:05:00', '54°20.000''N 011°05.000''E', 'klar', 'zweite Fassung', 'skipper');
INSERT INTO History (ID, Aktuell, Tag, Zeit, Position, "Bewoelkung", Bemerkungen, Benutzer) VALUES (3, 4, 1, '2023-06-02 18:00:00', '54°20.000''N 011°05.000''E', 'klar', 'vorher', 'skipper');
UPDATE Eintraege SET Bearbeitet = 1 WHERE ID IN (2, 4);
INSERT INTO Settings (CurrentTrip, CurrentEntry, NmeaPort, PrintedUntil, DbVersion) VALUES (1, 3, '/dev/ttyUSB1', '2023-06-01 00:00:00', '1.5');
