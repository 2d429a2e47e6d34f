<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="30037">
        <source>no data</source>
        <translation>keine Daten</translation>
    </message>
    <message id="30774">
        <source>The NMEA port %s could not be opened:
%s</source>
        <translation>Der NMEA-Anschluss %s konnte nicht geöffnet werden:
%s</translation>
    </message>
    <message id="30783">
        <source>The database could not be accessed. The database interface could not be created.</source>
        <translation>Auf die Datenbank kann nicht zugegriffen werden. Die Datenbankschnittstelle konnte nicht erzeugt werden.</translation>
    </message>
    <message id="30784">
        <source>An error occurred:
%s</source>
        <translation>Ein Fehler ist aufgetreten:
%s</translation>
    </message>
    <message id="30785">
        <source>A program error occurred:
%s</source>
        <translation>Ein Programmfehler ist aufgetreten:
%s</translation>
    </message>
    <message id="30798">
        <source>Error in %s:
%s</source>
        <translation>Fehler bei %s:
%s</translation>
    </message>
    <message id="32801">
        <source>The NMEA port is shared with another program on this computer.</source>
        <translation>Der NMEA-Anschluss wird mit einem anderen Programm auf diesem Computer geteilt.</translation>
    </message>
</context>
</TS>
