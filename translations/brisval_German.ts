<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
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
</context>
</TS>
