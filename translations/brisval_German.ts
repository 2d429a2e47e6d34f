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
    <message id="30030">
        <source>The logbook could not be compacted. It has been left as it was.</source>
        <translation>Das Logbuch konnte nicht komprimiert werden. Es ist unverändert geblieben.</translation>
    </message>
    <message id="30031">
        <source>The logbook was made by an earlier version of the program and will now be converted. A copy of it is kept as "Logbuch.mdb.sik".</source>
        <translation>Das Logbuch stammt aus einer früheren Programmversion und wird jetzt umgewandelt. Eine Kopie bleibt als "Logbuch.mdb.sik" erhalten.</translation>
    </message>
    <message id="30032">
        <source>Converting the logbook, please wait...</source>
        <translation>Das Logbuch wird umgewandelt, bitte warten...</translation>
    </message>
    <message id="30044">
        <source>Trip</source>
        <translation>Reise</translation>
    </message>
    <message id="30786">
        <source>Error while moving in the logbook: %s</source>
        <translation>Fehler beim Blättern im Logbuch: %s</translation>
    </message>
    <message id="30789">
        <source>The entry could not be assigned to its day:
%s</source>
        <translation>Der Eintrag konnte seinem Tag nicht zugeordnet werden:
%s</translation>
    </message>
    <message id="30796">
        <source>The trip totals could not be computed:
%s</source>
        <translation>Die Summen der Reise konnten nicht berechnet werden:
%s</translation>
    </message>
    <message id="30865">
        <source>No logbook could be created in the data folder: the empty logbook could not be copied there, or the existing file is write-protected.</source>
        <translation>Im Datenverzeichnis konnte kein Logbuch angelegt werden: Das leere Logbuch ließ sich nicht dorthin kopieren, oder die vorhandene Datei ist schreibgeschützt.</translation>
    </message>
    <message id="30885">
        <source>The table holds changes that are not saved. Save them now?</source>
        <translation>Die Tabelle enthält ungespeicherte Änderungen. Jetzt speichern?</translation>
    </message>
    <message id="32796">
        <source>The logbook cannot be opened. Restore it from the last backup copy (or, without one, start an empty logbook)?</source>
        <translation>Das Logbuch lässt sich nicht öffnen. Soll es aus der letzten Sicherungskopie wiederhergestellt werden (oder, ohne eine solche, ein leeres Logbuch angelegt werden)?</translation>
    </message>
    <message id="32797">
        <source>The logbook could not be converted or restored. See the diagnostic log for details.</source>
        <translation>Das Logbuch konnte nicht umgewandelt oder wiederhergestellt werden. Einzelheiten stehen im Diagnoseprotokoll.</translation>
    </message>
    <message id="32798">
        <source>Please save or cancel the entry you are editing first.</source>
        <translation>Bitte speichern oder verwerfen Sie zuerst den Eintrag, den Sie bearbeiten.</translation>
    </message>
</context>
</TS>
