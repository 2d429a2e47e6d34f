<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name></name>
    <message id="30037">
        <source>no data</source>
        <translation>no data</translation>
    </message>
    <message id="30774">
        <source>The NMEA port %s could not be opened:
%s</source>
        <translation>The NMEA port %s could not be opened:
%s</translation>
    </message>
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
    <message id="32801">
        <source>The NMEA port is shared with another program on this computer.</source>
        <translation>The NMEA port is shared with another program on this computer.</translation>
    </message>
</context>
</TS>
