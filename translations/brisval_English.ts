<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name></name>
    <message id="30783">
        <source>The database could not be accessed. The database interface could not be created.</source>
        <translation>The database could not be accessed. The database interface could not be created.</translation>
    </message>
    <message id="30784">
        <source>An error occurred:
%s</source>
        <translation>An error occurred:
%s</translation>
    </message>
    <message id="30785">
        <source>A program error occurred:
%s</source>
        <translation>A program error occurred:
%s</translation>
    </message>
    <message id="30798">
        <source>Error in %s:
%s</source>
        <translation>Error in %s:
%s</translation>
    </message>
    <message id="30030">
        <source>The logbook could not be compacted. It has been left as it was.</source>
        <translation>The logbook could not be compacted. It has been left as it was.</translation>
    </message>
    <message id="30031">
        <source>The logbook was made by an earlier version of the program and will now be converted. A copy of it is kept as "Logbuch.mdb.sik".</source>
        <translation>The logbook was made by an earlier version of the program and will now be converted. A copy of it is kept as "Logbuch.mdb.sik".</translation>
    </message>
    <message id="30032">
        <source>Converting the logbook, please wait...</source>
        <translation>Converting the logbook, please wait...</translation>
    </message>
    <message id="30044">
        <source>Trip</source>
        <translation>Trip</translation>
    </message>
    <message id="30786">
        <source>Error while moving in the logbook: %s</source>
        <translation>Error while moving in the logbook: %s</translation>
    </message>
    <message id="30789">
        <source>The entry could not be assigned to its day:
%s</source>
        <translation>The entry could not be assigned to its day:
%s</translation>
    </message>
    <message id="30796">
        <source>The trip totals could not be computed:
%s</source>
        <translation>The trip totals could not be computed:
%s</translation>
    </message>
    <message id="30865">
        <source>No logbook could be created in the data folder: the empty logbook could not be copied there, or the existing file is write-protected.</source>
        <translation>No logbook could be created in the data folder: the empty logbook could not be copied there, or the existing file is write-protected.</translation>
    </message>
    <message id="30885">
        <source>The table holds changes that are not saved. Save them now?</source>
        <translation>The table holds changes that are not saved. Save them now?</translation>
    </message>
    <message id="32796">
        <source>The logbook cannot be opened. Restore it from the last backup copy (or, without one, start an empty logbook)?</source>
        <translation>The logbook cannot be opened. Restore it from the last backup copy (or, without one, start an empty logbook)?</translation>
    </message>
    <message id="32797">
        <source>The logbook could not be converted or restored. See the diagnostic log for details.</source>
        <translation>The logbook could not be converted or restored. See the diagnostic log for details.</translation>
    </message>
    <message id="32798">
        <source>Please save or cancel the entry you are editing first.</source>
        <translation>Please save or cancel the entry you are editing first.</translation>
    </message>
</context>
</TS>
