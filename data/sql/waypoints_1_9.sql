-- The standard waypoint database "Waypoints.mdb" at schema version 1.9: a
-- list of named GPS waypoints, and a table of routes that the program opens
-- read-only. A new waypoint file is a copy of this one.
--
-- Waypoints.Position is the text of the position edit ("54°12.345'N
-- 010°45.678'E"); Symbol is the GPX symbol name of the waypoint; Elevation
-- (metres), Description and Comment are what a GPX file brought, kept for the
-- next export (a list made before they existed gains them when opened). The grid
-- shows the columns in this order and keeps their widths by column index, so
-- a new column goes at the end.

CREATE TABLE Settings (
  Version VARCHAR(10),
  DbVersion VARCHAR(5)
);
INSERT INTO Settings (Version, DbVersion) VALUES ('1.0', '1.9');

CREATE TABLE Waypoints (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name VARCHAR(255),
  Position VARCHAR(64),
  Symbol VARCHAR(255),
  Elevation REAL,
  Description TEXT,
  Comment TEXT
);
CREATE INDEX WaypointsName ON Waypoints (Name);

CREATE TABLE Routes (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name VARCHAR(255),
  Waypoints TEXT
);
