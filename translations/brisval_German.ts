<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="30037">
        <source>no data</source>
        <translation>keine Daten</translation>
    </message>
    <message id="NMEA_SOURCE_ACCESS_ASKED">
        <source>NMEA source %s asked its server for access: approve it on the server</source>
        <translation>NMEA-Quelle %s hat ihren Server um Zugang gebeten: bitte dort freigeben</translation>
    </message>
    <message id="NMEA_SOURCE_ACCESS_GRANTED">
        <source>NMEA source %s: access granted</source>
        <translation>NMEA-Quelle %s: Zugang gewährt</translation>
    </message>
    <message id="NMEA_SOURCE_ACCESS_DENIED">
        <source>NMEA source %s: the server refused access</source>
        <translation>NMEA-Quelle %s: der Server verweigert den Zugang</translation>
    </message>
    <message id="NMEA_SOURCE_LOST">
        <source>NMEA source %s lost: trying again in %s s</source>
        <translation>NMEA-Quelle %s verloren: neuer Versuch in %s s</translation>
    </message>
    <message id="NMEA_SOURCE_BACK">
        <source>NMEA source %s is back</source>
        <translation>NMEA-Quelle %s ist wieder da</translation>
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
    <message id="MENU_FILE">
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message id="MENU_NAVIGATION">
        <source>&amp;Navigation</source>
        <translation>&amp;Navigation</translation>
    </message>
    <message id="MENU_EXTRAS">
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message id="MENU_VIEW">
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message id="MENU_WINDOW">
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message id="MENU_HELP">
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message id="MENU_TOOLBAR">
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message id="M40005">
        <source>&amp;New NMEA monitor</source>
        <translation>&amp;Neuer NMEA-Monitor</translation>
    </message>
    <message id="M40001">
        <source>&amp;Logbook</source>
        <translation>&amp;Logbuch</translation>
    </message>
    <message id="M32829">
        <source>E&amp;quipment</source>
        <translation>A&amp;usrüstung</translation>
    </message>
    <message id="M32821">
        <source>&amp;Waypoints...</source>
        <translation>&amp;Wegpunkte...</translation>
    </message>
    <message id="M32834">
        <source>S&amp;towage plan</source>
        <translation>Stau&amp;plan</translation>
    </message>
    <message id="M32826">
        <source>Print pre&amp;view</source>
        <translation>Druck&amp;ansicht</translation>
    </message>
    <message id="M32827">
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message id="M40015">
        <source>&amp;Back up logbook...</source>
        <translation>Logbuch &amp;sichern...</translation>
    </message>
    <message id="M40016">
        <source>&amp;Restore logbook...</source>
        <translation>Logbuch wieder&amp;herstellen...</translation>
    </message>
    <message id="M32815">
        <source>&amp;Compact and repair logbook...</source>
        <translation>Logbuch &amp;komprimieren und reparieren...</translation>
    </message>
    <message id="M32831">
        <source>Back up equip&amp;ment database</source>
        <translation>Ausrüstungsdatenbank s&amp;ichern</translation>
    </message>
    <message id="M32832">
        <source>Re&amp;store equipment database</source>
        <translation>Ausrüstungsdatenbank wiederhers&amp;tellen</translation>
    </message>
    <message id="M32833">
        <source>C&amp;ompact equipment database</source>
        <translation>Ausrüstungsdatenbank k&amp;omprimieren</translation>
    </message>
    <message id="M57665">
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message id="M32773">
        <source>&amp;Ephemerides</source>
        <translation>&amp;Ephemeriden</translation>
    </message>
    <message id="M32774">
        <source>&amp;Total correction</source>
        <translation>&amp;Gesamtbeschickung</translation>
    </message>
    <message id="M40011">
        <source>&amp;Fix</source>
        <translation>&amp;Fix</translation>
    </message>
    <message id="30025">
        <source>The file %s could not be saved. Check that the folder exists and that you may write to it.</source>
        <translation>Die Datei %s konnte nicht gespeichert werden. Bitte prüfen Sie, ob der Ordner existiert und beschreibbar ist.</translation>
    </message>
    <message id="30026">
        <source>The file %s is not a readable fix file (damaged, empty or of another kind). The open series is unchanged.</source>
        <translation>Die Datei %s ist keine lesbare Standortdatei (beschädigt, leer oder von anderer Art). Die offene Messreihe bleibt unverändert.</translation>
    </message>
    <message id="30856">
        <source>Line %d</source>
        <translation>Standlinie %d</translation>
    </message>
    <message id="30857">
        <source>Please enter the dead-reckoning position first.</source>
        <translation>Bitte geben Sie zuerst den Koppelort ein.</translation>
    </message>
    <message id="30859">
        <source>&amp;New line</source>
        <translation>&amp;Neue Standlinie</translation>
    </message>
    <message id="30860">
        <source>&amp;Next line</source>
        <translation>&amp;Nächste Standlinie</translation>
    </message>
    <message id="NAVA_EPHEM_TITLE">
        <source>Ephemerides</source>
        <translation>Ephemeriden</translation>
    </message>
    <message id="NAVA_GB_TITLE">
        <source>Total correction</source>
        <translation>Gesamtbeschickung</translation>
    </message>
    <message id="NAVA_FIX_TITLE">
        <source>Astro fix</source>
        <translation>Astronomischer Standort</translation>
    </message>
    <message id="NAVA_STARFINDER_TITLE">
        <source>Star finder</source>
        <translation>Sternsucher</translation>
    </message>
    <message id="NAVA_RESULTS">
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message id="NAVA_DECLINATION">
        <source>Declination</source>
        <translation>Deklination</translation>
    </message>
    <message id="NAVA_GHA">
        <source>Greenwich hour angle</source>
        <translation>Greenwicher Stundenwinkel</translation>
    </message>
    <message id="NAVA_HP">
        <source>Horizontal parallax</source>
        <translation>Horizontalparallaxe</translation>
    </message>
    <message id="NAVA_GHA_ARIES">
        <source>GHA Aries</source>
        <translation>Grt Widderpunkt</translation>
    </message>
    <message id="NAVA_SHA">
        <source>Sidereal hour angle</source>
        <translation>Sternwinkel</translation>
    </message>
    <message id="NAVA_COMPUTE">
        <source>&amp;Compute</source>
        <translation>&amp;Berechnen</translation>
    </message>
    <message id="NAVA_SUN">
        <source>Sun</source>
        <translation>Sonne</translation>
    </message>
    <message id="NAVA_MOON">
        <source>Moon</source>
        <translation>Mond</translation>
    </message>
    <message id="NAVA_PLANET">
        <source>Planet</source>
        <translation>Planet</translation>
    </message>
    <message id="NAVA_STAR">
        <source>Star</source>
        <translation>Fixstern</translation>
    </message>
    <message id="NAVA_BODY">
        <source>Body</source>
        <translation>Gestirn</translation>
    </message>
    <message id="NAVA_TIME_UT">
        <source>Time (UT)</source>
        <translation>Zeit (UT)</translation>
    </message>
    <message id="NAVA_DATE">
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message id="NAVA_TIME">
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message id="NAVA_UT">
        <source>UT</source>
        <translation>UT</translation>
    </message>
    <message id="NAVA_DATE_UT">
        <source>Date (UT)</source>
        <translation>Datum (UT)</translation>
    </message>
    <message id="NAVA_TIME_OF_SIGHT">
        <source>Time of sight (UT)</source>
        <translation>Zeit der Messung (UT)</translation>
    </message>
    <message id="NAVA_EPHEM_WRITTEN">
        <source>In addition to the current computation, an ephemeris table for the selected month and star type has been written to %1
The row-format of the text file is: "hour - GRT - Declination"</source>
        <translation>Zusätzlich zur aktuellen Berechnung wurde eine Ephemeridentafel für den gewählten Monat und die Gestirnsart nach %1 geschrieben.
Das Zeilenformat der Textdatei ist: "Stunde - Grt - Deklination"</translation>
    </message>
    <message id="NAVA_DATE_DAY_MONTH">
        <source>Date (day.month)</source>
        <translation>Datum (Tag.Monat)</translation>
    </message>
    <message id="NAVA_SEXTANT_ALTITUDE">
        <source>Sextant altitude (°)</source>
        <translation>Kimmabstand (°)</translation>
    </message>
    <message id="NAVA_LIMB">
        <source>Limb</source>
        <translation>Rand</translation>
    </message>
    <message id="NAVA_LIMB_LOWER">
        <source>Lower limb</source>
        <translation>Unterrand</translation>
    </message>
    <message id="NAVA_LIMB_UPPER">
        <source>Upper limb</source>
        <translation>Oberrand</translation>
    </message>
    <message id="NAVA_LIMB_CENTRE">
        <source>Centre</source>
        <translation>Mitte</translation>
    </message>
    <message id="NAVA_EYE_HEIGHT">
        <source>Height of eye (m)</source>
        <translation>Augeshöhe (m)</translation>
    </message>
    <message id="NAVA_INDEX_ERROR">
        <source>Index error (', + on the arc)</source>
        <translation>Indexfehler (', + auf dem Bogen)</translation>
    </message>
    <message id="NAVA_HP_ARCMIN">
        <source>Horizontal parallax (')</source>
        <translation>Horizontalparallaxe (')</translation>
    </message>
    <message id="NAVA_OBSERVED_ALTITUDE">
        <source>Observed altitude</source>
        <translation>Beobachtete Höhe</translation>
    </message>
    <message id="NAVA_TOTAL_CORRECTION">
        <source>Total correction</source>
        <translation>Gesamtbeschickung</translation>
    </message>
    <message id="NAVA_BEARING">
        <source>Compass bearing, true (°)</source>
        <translation>Peilung rechtweisend (°)</translation>
    </message>
    <message id="NAVA_DR_POSITION">
        <source>Dead-reckoning position</source>
        <translation>Koppelort</translation>
    </message>
    <message id="NAVA_FIND">
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message id="NAVA_STAR_NOT_FOUND">
        <source>No catalogue star fits this altitude and bearing; perhaps it is a planet.</source>
        <translation>Stern konnte nicht gefunden werden, evtl. ist es ein Planet.</translation>
    </message>
    <message id="NAVA_PREVIOUS">
        <source>&amp;Previous line</source>
        <translation>&amp;Vorige Standlinie</translation>
    </message>
    <message id="NAVA_REMOVE">
        <source>&amp;Remove line</source>
        <translation>Standlinie &amp;entfernen</translation>
    </message>
    <message id="NAVA_NEW_SERIES">
        <source>New &amp;series</source>
        <translation>Neue &amp;Messreihe</translation>
    </message>
    <message id="NAVA_STARFINDER">
        <source>Star &amp;finder...</source>
        <translation>Stern&amp;sucher...</translation>
    </message>
    <message id="NAVA_LOAD">
        <source>&amp;Load...</source>
        <translation>&amp;Laden...</translation>
    </message>
    <message id="NAVA_SAVE">
        <source>S&amp;ave...</source>
        <translation>S&amp;peichern...</translation>
    </message>
    <message id="NAVA_SAVE_SHEET">
        <source>Save s&amp;heet as PDF or PNG...</source>
        <translation>Blatt als PDF oder PNG &amp;speichern...</translation>
    </message>
    <message id="NAVA_CLOSE">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="NAVA_LINE_COUNT">
        <source>Lines:</source>
        <translation>Standlinien:</translation>
    </message>
    <message id="NAVA_RUN_DISTANCE">
        <source>Run since sight (nm)</source>
        <translation>Versegelung (sm)</translation>
    </message>
    <message id="NAVA_RUN_COURSE">
        <source>Course of run (°)</source>
        <translation>Kurs der Versegelung (°)</translation>
    </message>
    <message id="NAVA_HC">
        <source>Computed altitude Hc</source>
        <translation>Rechenhöhe Hr</translation>
    </message>
    <message id="NAVA_INTERCEPT">
        <source>Intercept</source>
        <translation>Höhendifferenz</translation>
    </message>
    <message id="NAVA_AZIMUTH">
        <source>Azimuth (°)</source>
        <translation>Azimut (°)</translation>
    </message>
    <message id="NAVA_POLARIS">
        <source>Polaris</source>
        <translation>Polarstern</translation>
    </message>
    <message id="NAVA_POLARIS_LATITUDE">
        <source>Latitude by Polaris</source>
        <translation>Breite nach dem Polarstern</translation>
    </message>
    <message id="NAVA_FIX">
        <source>Fix</source>
        <translation>Standort</translation>
    </message>
    <message id="NAVA_FIX_POSITION">
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message id="NAVA_FIX_TIME">
        <source>Time of fix</source>
        <translation>Zeit des Standorts</translation>
    </message>
    <message id="NAVA_MESSAGES">
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message id="NAVA_LOAD_TITLE">
        <source>Load fix</source>
        <translation>Standort laden</translation>
    </message>
    <message id="NAVA_SAVE_TITLE">
        <source>Save fix</source>
        <translation>Standort speichern</translation>
    </message>
    <message id="NAVA_SAVE_SHEET_TITLE">
        <source>Save plotting sheet</source>
        <translation>Plotblatt speichern</translation>
    </message>
    <message id="NAVA_FIX_FILTER">
        <source>Fix files (*.fix);;All files (*)</source>
        <translation>Standortdateien (*.fix);;Alle Dateien (*)</translation>
    </message>
    <message id="NAVA_PNG_FILTER">
        <source>PDF documents (*.pdf);;PNG images (*.png)</source>
        <translation>PDF-Dokumente (*.pdf);;PNG-Bilder (*.png)</translation>
    </message>
    <message id="NAVA_PLOT_NO_DR">
        <source>Enter the dead-reckoning position to see the lines of position.</source>
        <translation>Geben Sie den Koppelort ein, um die Standlinien zu sehen.</translation>
    </message>
    <message id="NAVA_PLOT_DR">
        <source>DR</source>
        <translation>OK</translation>
    </message>
    <message id="NAVA_PLOT_FIX">
        <source>Fix</source>
        <translation>Standort</translation>
    </message>
    <message id="NAVA_TOWARD">
        <source>toward</source>
        <translation>zum Gestirn</translation>
    </message>
    <message id="NAVA_AWAY">
        <source>away</source>
        <translation>vom Gestirn</translation>
    </message>
    <message id="NAVA_RUN_TRANSFERRED">
        <source>(run)</source>
        <translation>(versegelt)</translation>
    </message>
    <message id="NAVA_NM">
        <source>%1 nm</source>
        <translation>%1 sm</translation>
    </message>
    <message id="NAVA_FIX_200">
        <source>No fix: the lines of position are parallel, the equations have no solution.</source>
        <translation>Keine Ausgleichung möglich, da Gleichungssystem unlösbar!</translation>
    </message>
    <message id="CEL_OUT_OF_RANGE">
        <source>The precise ephemerides cover 1900 to 2100 UT only; choose a time in those years, or the almanac-formula engine (Engine=designed in section Celvadra).</source>
        <translation>Die genauen Ephemeriden gelten nur für 1900 bis 2100 UT; wählen Sie eine Zeit in diesen Jahren oder die bisherigen Formeln (Einstellung Engine im Abschnitt Celvadra).</translation>
    </message>
    <message id="NAVA_FIX_201">
        <source>No fix: at least two lines of position must be entered.</source>
        <translation>Standortbestimmung unmöglich. Es müssen mindestens 2 Standlinien eingegeben werden.</translation>
    </message>
    <message id="NAVA_FIX_204">
        <source>The body could not be found; perhaps it is a planet.</source>
        <translation>Der gesuchte Stern konnte nicht gefunden werden, evtl. ist es ein Planet</translation>
    </message>
    <message id="M32813">
        <source>&amp;Course computer</source>
        <translation>&amp;Kursrechner</translation>
    </message>
    <message id="M32814">
        <source>Sun and moon rise and &amp;set</source>
        <translation>A&amp;uf- und Untergang von Sonne und Mond</translation>
    </message>
    <message id="M40000">
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message id="M40013">
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message id="M40028">
        <source>&amp;Reset column layouts</source>
        <translation>Spalten-&amp;Layout zurücksetzen</translation>
    </message>
    <message id="M32837">
        <source>&amp;Watch leader...</source>
        <translation>&amp;Wachführer...</translation>
    </message>
    <message id="M59392">
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message id="M59393">
        <source>&amp;Status bar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message id="M40024">
        <source>&amp;Day colour scheme</source>
        <translation>&amp;Tages-Farbschema</translation>
    </message>
    <message id="M40025">
        <source>&amp;Night colour scheme</source>
        <translation>&amp;Nacht-Farbschema</translation>
    </message>
    <message id="M57650">
        <source>&amp;Cascade</source>
        <translation>&amp;Überlappend</translation>
    </message>
    <message id="M57651">
        <source>Tile &amp;horizontally</source>
        <translation>Über&amp;einander</translation>
    </message>
    <message id="M57652">
        <source>Tile &amp;vertically</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message id="M57649">
        <source>&amp;Arrange icons</source>
        <translation>&amp;Anordnen</translation>
    </message>
    <message id="M57666">
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message id="M57664">
        <source>&amp;About Brisval...</source>
        <translation>Inf&amp;o über Brisval...</translation>
    </message>
    <message id="M40012">
        <source>Show &amp;readme file</source>
        <translation>&amp;Liesmich-Datei anzeigen</translation>
    </message>
    <message id="M40014">
        <source>&amp;Tips &amp;&amp; tricks</source>
        <translation>&amp;Tipps &amp;&amp; Tricks</translation>
    </message>
    <message id="M32820">
        <source>Brisval &amp;home page</source>
        <translation>Brisval &amp;Homepage</translation>
    </message>
    <message id="TIPS_TITLE">
        <source>Tips &amp; tricks</source>
        <translation>Tipps &amp; Tricks</translation>
    </message>
    <message id="TIPS_AT_START">
        <source>Show tips at start-up</source>
        <translation>Tips beim Start anzeigen</translation>
    </message>
    <message id="TIPS_NEXT">
        <source>&amp;Next tip</source>
        <translation>&amp;Nächster Tip</translation>
    </message>
    <message id="ABOUT_TITLE">
        <source>About Brisval</source>
        <translation>Info über Brisval</translation>
    </message>
    <message id="ABOUT_TEXT">
        <source>Logbook, instruments and celestial navigation for the skipper.</source>
        <translation>Logbuch, Instrumente und astronomische Navigation für den Skipper.</translation>
    </message>
    <message id="USER_TITLE">
        <source>Watch leader</source>
        <translation>Wachführer</translation>
    </message>
    <message id="USER_NAME">
        <source>Name of the watch leader:</source>
        <translation>Name des Wachführers:</translation>
    </message>
    <message id="30027">
        <source>The help file could not be opened.</source>
        <translation>Die Hilfedatei konnte nicht geöffnet werden.</translation>
    </message>
    <message id="LBM_32823">
        <source>F&amp;ind entries...</source>
        <translation>Einträge s&amp;uchen...</translation>
    </message>
    <message id="30800">
        <source>%d entries found</source>
        <translation>%d Einträge gefunden</translation>
    </message>
    <message id="30035">
        <source>There are no days to print in the chosen range.</source>
        <translation>Im gewählten Bereich gibt es keine Tage zum Drucken.</translation>
    </message>
    <message id="30053">
        <source>The printer reported an error:
%s</source>
        <translation>Der Drucker meldet einen Fehler:
%s</translation>
    </message>
    <message id="30863">
        <source>Have all pages been printed correctly?
Yes marks the printed days as printed out; with No they stay in the range since the last printout.</source>
        <translation>Wurden alle Seiten richtig gedruckt?
Ja markiert die gedruckten Tage als ausgedruckt; mit Nein bleiben sie im Bereich seit dem letzten Ausdruck.</translation>
    </message>
    <message id="PRN_FIND_TITLE">
        <source>Find entries</source>
        <translation>Einträge suchen</translation>
    </message>
    <message id="PRN_FROM_DATE">
        <source>Start date:</source>
        <translation>Start-Datum:</translation>
    </message>
    <message id="PRN_TO_DATE">
        <source>End date:</source>
        <translation>End-Datum:</translation>
    </message>
    <message id="PRN_FIND_REMARKS">
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message id="PRN_FIND_SEA">
        <source>Sea state</source>
        <translation>Seegang</translation>
    </message>
    <message id="PRN_FIND_WIND">
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message id="PRN_FIND_SEARCH">
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message id="PRN_FIND_PATTERN_HINT">
        <source>* stands for any text, ? for one character; alternatives for the remarks are separated by |</source>
        <translation>* steht für beliebigen Text, ? für ein Zeichen; Alternativen für die Bemerkungen werden mit | getrennt</translation>
    </message>
    <message id="PRN_HELP">
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message id="PRN_CANCEL">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="PRN_PRINT_TITLE">
        <source>Print logbook ...</source>
        <translation>Logbuch drucken ...</translation>
    </message>
    <message id="PRN_FORMAT">
        <source>Report:</source>
        <translation>Druckformat:</translation>
    </message>
    <message id="PRN_RANGE">
        <source>Range:</source>
        <translation>Druckumfang:</translation>
    </message>
    <message id="PRN_RANGE_ALL">
        <source>All</source>
        <translation>Alles</translation>
    </message>
    <message id="PRN_RANGE_DATES">
        <source>By date</source>
        <translation>Nach Datum</translation>
    </message>
    <message id="PRN_RANGE_SINCE">
        <source>Since the last printout</source>
        <translation>Seit dem letzten Ausdruck</translation>
    </message>
    <message id="PRN_PRINTER_CHOICE">
        <source>Choose the printer</source>
        <translation>Mit Druckerauswahl</translation>
    </message>
    <message id="PRN_COPIES">
        <source>Copies:</source>
        <translation>Kopien:</translation>
    </message>
    <message id="PRN_SHOW_PREVIEW">
        <source>Show preview</source>
        <translation>Zeige Vorschau</translation>
    </message>
    <message id="PRN_PRINT">
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message id="PRN_EXPORT">
        <source>&amp;Export</source>
        <translation>&amp;Export</translation>
    </message>
    <message id="PRN_REFRESH">
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message id="PRN_EXPORT_TITLE">
        <source>Export the logbook</source>
        <translation>Logbuch exportieren</translation>
    </message>
    <message id="PRN_FILTER_HTML">
        <source>HTML (*.htm *.html)</source>
        <translation>HTML (*.htm *.html)</translation>
    </message>
    <message id="PRN_FILTER_PDF">
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message id="PRN_WORKING">
        <source>Preparing the report ...</source>
        <translation>Der Bericht wird vorbereitet ...</translation>
    </message>
    <message id="PRN_NO_REPORTS">
        <source>No logbook reports were found in %1.</source>
        <translation>In %1 wurden keine Logbuch-Berichte gefunden.</translation>
    </message>
    <message id="30033">
        <source>Backing up the logbook ...</source>
        <translation>Das Logbuch wird gesichert ...</translation>
    </message>
    <message id="30034">
        <source>Restoring the logbook ...</source>
        <translation>Das Logbuch wird wiederhergestellt ...</translation>
    </message>
    <message id="30039">
        <source>https://brisval.example.org/</source>
        <translation>https://brisval.example.org/</translation>
    </message>
    <message id="30042">
        <source>The column layouts have been reset to their defaults.</source>
        <translation>Die Spalten-Layouts wurden auf die Vorgaben zurückgesetzt.</translation>
    </message>
    <message id="30054">
        <source>Please enter the ship's name in the options first: the equipment database is kept per ship.</source>
        <translation>Bitte zuerst den Schiffsnamen in den Optionen eintragen: die Ausrüstungsdatenbank wird je Schiff geführt.</translation>
    </message>
    <message id="30868">
        <source>Language changed
Change will be applied on next program start.</source>
        <translation>Sprache geändert
Die Änderung wird beim nächsten Programmstart wirksam.</translation>
    </message>
    <message id="32791">
        <source>The backup cannot be written to
%s
The file is write-protected or the folder does not exist.</source>
        <translation>Die Sicherung kann nicht geschrieben werden:
%s
Die Datei ist schreibgeschützt oder der Ordner existiert nicht.</translation>
    </message>
    <message id="32792">
        <source>The backup of the logbook failed.</source>
        <translation>Die Sicherung des Logbuchs ist fehlgeschlagen.</translation>
    </message>
    <message id="32794">
        <source>The logbook could not be restored. The previous logbook has been kept.</source>
        <translation>Das Logbuch konnte nicht wiederhergestellt werden. Das bisherige Logbuch bleibt erhalten.</translation>
    </message>
    <message id="32795">
        <source>Restore the logbook from
%s?
The current logbook will be replaced; a copy is kept as Logbuch.mdb.sik.</source>
        <translation>Das Logbuch aus
%s
wiederherstellen? Das aktuelle Logbuch wird ersetzt; eine Kopie bleibt als Logbuch.mdb.sik erhalten.</translation>
    </message>
    <message id="32798">
        <source>Please save or cancel the entry you are editing first.</source>
        <translation>Bitte zuerst den bearbeiteten Eintrag speichern oder verwerfen.</translation>
    </message>
    <message id="32799">
        <source>The restore of the logbook failed. The previous logbook has been put back.</source>
        <translation>Die Wiederherstellung des Logbuchs ist fehlgeschlagen. Das bisherige Logbuch wurde zurückgelegt.</translation>
    </message>
    <message id="NMEA_PAUSE">
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message id="M57607">
        <source>Print p&amp;age...</source>
        <translation>S&amp;eite drucken...</translation>
    </message>
    <message id="M57608">
        <source>Print page &amp;directly</source>
        <translation>Seite di&amp;rekt drucken</translation>
    </message>
    <message id="M57609">
        <source>Page pr&amp;eview</source>
        <translation>Seiten&amp;vorschau</translation>
    </message>
    <message id="MON_PRINT_FAILED">
        <source>The monitor page could not be printed.</source>
        <translation>Die Monitorseite konnte nicht gedruckt werden.</translation>
    </message>
    <message id="MON_NO_PRINTER">
        <source>No printer is set up on this computer. Print Page... can print into a PDF file.</source>
        <translation>Auf diesem Rechner ist kein Drucker eingerichtet. Mit „Seite drucken...“ lässt sich in eine PDF-Datei drucken.</translation>
    </message>
    <message id="NMEA_SENTENCES">
        <source>Sentences</source>
        <translation>Datensätze</translation>
    </message>
    <message id="NEWMON_TITLE">
        <source>New NMEA monitor</source>
        <translation>Neuer NMEA-Monitor</translation>
    </message>
    <message id="NEWMON_TEMPLATE">
        <source>Display template:</source>
        <translation>Anzeigevorlage:</translation>
    </message>
    <message id="NEWMON_PORT">
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message id="NEWMON_PORT_HINT">
        <source>A serial port such as /dev/ttyUSB0, a network source tcp://host:port or udp://:port, the GPS daemon gpsd://host:port (gpsd:// on this computer), a Signal K server signalk://host:port (signalks:// over TLS), or a recorded log file:///path.</source>
        <translation>Eine serielle Schnittstelle wie /dev/ttyUSB0, eine Netzquelle tcp://host:port oder udp://:port, der GPS-Dienst gpsd://host:port (gpsd:// auf diesem Rechner), ein Signal-K-Server signalk://host:port (signalks:// über TLS) oder eine Aufzeichnung file:///pfad.</translation>
    </message>
    <message id="NEWMON_MISSING">
        <source>Please choose a display template and a source.</source>
        <translation>Bitte eine Anzeigevorlage und eine Quelle wählen.</translation>
    </message>
    <message id="32801">
        <source>The NMEA port is shared with another program on this computer.</source>
        <translation>Der NMEA-Anschluss wird mit einem anderen Programm auf diesem Computer geteilt.</translation>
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
        <source>The logbook %s cannot be read completely:
%s

Salvage copies every entry, day, trip and track point that can still be read into a fresh logbook. Restore replaces the logbook by %s. Either way the damaged file is first kept beside it as %s.

Leave it changes nothing and does not open the logbook.</source>
        <translation>Das Logbuch %s lässt sich nicht vollständig lesen:
%s

Retten kopiert jeden Eintrag, Tag, Törn und Trackpunkt, der sich noch lesen lässt, in ein neues Logbuch. Wiederherstellen ersetzt das Logbuch durch %s. In beiden Fällen wird die beschädigte Datei zuerst daneben als %s aufbewahrt.

So lassen ändert nichts und öffnet das Logbuch nicht.</translation>
    </message>
    <message id="32797">
        <source>The logbook could not be converted or restored. See the diagnostic log for details.</source>
        <translation>Das Logbuch konnte nicht umgewandelt oder wiederhergestellt werden. Einzelheiten stehen im Diagnoseprotokoll.</translation>
    </message>
    <message id="30029">
        <source>Edited</source>
        <translation>Bearbeitet</translation>
    </message>
    <message id="30501">
        <source>Ship's name</source>
        <translation>Schiffsname</translation>
    </message>
    <message id="30502">
        <source>Diesel</source>
        <translation>Diesel</translation>
    </message>
    <message id="30503">
        <source>Batteries</source>
        <translation>Batterien</translation>
    </message>
    <message id="30504">
        <source>Bilge</source>
        <translation>Bilge</translation>
    </message>
    <message id="30505">
        <source>Lights</source>
        <translation>Lichter</translation>
    </message>
    <message id="30506">
        <source>Oil</source>
        <translation>Öl</translation>
    </message>
    <message id="30507">
        <source>Gas</source>
        <translation>Gas</translation>
    </message>
    <message id="30508">
        <source>Valves</source>
        <translation>Ventile</translation>
    </message>
    <message id="30509">
        <source>Water</source>
        <translation>Wasser</translation>
    </message>
    <message id="30510">
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message id="30511">
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message id="30512">
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message id="30513">
        <source>Navigation</source>
        <translation>Nautik</translation>
    </message>
    <message id="30514">
        <source>Engine</source>
        <translation>Maschine</translation>
    </message>
    <message id="30515">
        <source>Picture/Sound</source>
        <translation>Bild/Ton</translation>
    </message>
    <message id="30516">
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message id="30517">
        <source>Remark</source>
        <translation>Bemerkung</translation>
    </message>
    <message id="30518">
        <source>End-of-day position</source>
        <translation>Position am Tagesende</translation>
    </message>
    <message id="30790">
        <source>No automatic entries</source>
        <translation>Keine automatischen Einträge</translation>
    </message>
    <message id="30791">
        <source>Every quarter hour</source>
        <translation>Jede Viertelstunde</translation>
    </message>
    <message id="30792">
        <source>Every half hour</source>
        <translation>Jede halbe Stunde</translation>
    </message>
    <message id="30793">
        <source>Every full hour</source>
        <translation>Jede volle Stunde</translation>
    </message>
    <message id="30794">
        <source>Every even full hour</source>
        <translation>Jede gerade volle Stunde</translation>
    </message>
    <message id="30795">
        <source>There is no active trip. Start a trip before you write an entry.</source>
        <translation>Es ist keine Reise aktiv. Beginnen Sie eine Reise, bevor Sie einen Eintrag schreiben.</translation>
    </message>
    <message id="30803">
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message id="30804">
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message id="30805">
        <source>Log</source>
        <translation>Logge</translation>
    </message>
    <message id="30806">
        <source>COG</source>
        <translation>KüG</translation>
    </message>
    <message id="30808">
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message id="30809">
        <source>Leeway</source>
        <translation>Abtrift</translation>
    </message>
    <message id="30810">
        <source>True course</source>
        <translation>RwK</translation>
    </message>
    <message id="30811">
        <source>Variation</source>
        <translation>Mw</translation>
    </message>
    <message id="30813">
        <source>Deviation</source>
        <translation>Dev</translation>
    </message>
    <message id="30814">
        <source>Magnetic course</source>
        <translation>MgK</translation>
    </message>
    <message id="30815">
        <source>STW</source>
        <translation>FdW</translation>
    </message>
    <message id="30816">
        <source>SOG</source>
        <translation>FüG</translation>
    </message>
    <message id="30817">
        <source>Cloud cover</source>
        <translation>Bewölkung</translation>
    </message>
    <message id="30818">
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message id="30819">
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message id="30820">
        <source>Distance to go</source>
        <translation>Strecke bis Ziel</translation>
    </message>
    <message id="30821">
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message id="30822">
        <source>Day's run</source>
        <translation>Etmal</translation>
    </message>
    <message id="30823">
        <source>Average day's run</source>
        <translation>Durchschnittliches Etmal</translation>
    </message>
    <message id="30824">
        <source>Trip</source>
        <translation>Reise</translation>
    </message>
    <message id="30825">
        <source>Total distance</source>
        <translation>Gesamtstrecke</translation>
    </message>
    <message id="30826">
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message id="30827">
        <source>Trip report</source>
        <translation>Reisebericht</translation>
    </message>
    <message id="30828">
        <source>Air pressure</source>
        <translation>Luftdruck</translation>
    </message>
    <message id="30829">
        <source>Sea state</source>
        <translation>Seegang</translation>
    </message>
    <message id="30830">
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message id="30854">
        <source>The magnetic variation at this position is above 90 degrees; please check it.</source>
        <translation>Die Missweisung an dieser Position liegt über 90 Grad; bitte prüfen Sie sie.</translation>
    </message>
    <message id="30855">
        <source>The magnetic variation could not be computed.</source>
        <translation>Die Missweisung konnte nicht berechnet werden.</translation>
    </message>
    <message id="30862">
        <source>Printed</source>
        <translation>Gedruckt</translation>
    </message>
    <message id="30864">
        <source>An automatic logbook entry is due at %s. Please complete and save it.</source>
        <translation>Ein automatischer Logbucheintrag ist um %s fällig. Bitte ergänzen und speichern Sie ihn.</translation>
    </message>
    <message id="30867">
        <source>The minute 23:59 is kept for the automatic end-of-day entry. Please choose another time.</source>
        <translation>Die Minute 23:59 ist dem automatischen Tagesabschluss vorbehalten. Bitte wählen Sie eine andere Zeit.</translation>
    </message>
    <message id="30870">
        <source>Written by</source>
        <translation>Eingetragen von</translation>
    </message>
    <message id="30872">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="30873">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="30874">
        <source>Save day</source>
        <translation>Tag speichern</translation>
    </message>
    <message id="30875">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="30876">
        <source>Trip data</source>
        <translation>Reisedaten</translation>
    </message>
    <message id="30877">
        <source>Delete the current entry?</source>
        <translation>Den aktuellen Eintrag löschen?</translation>
    </message>
    <message id="30878">
        <source>Deleting failed. See the diagnostic log for details.</source>
        <translation>Das Löschen ist fehlgeschlagen. Einzelheiten stehen im Diagnoseprotokoll.</translation>
    </message>
    <message id="30879">
        <source>Delete the selected trip with all its days and entries?</source>
        <translation>Die gewählte Reise mit allen Tagen und Einträgen löschen?</translation>
    </message>
    <message id="30880">
        <source>Delete the selected day with all its entries?</source>
        <translation>Den gewählten Tag mit allen Einträgen löschen?</translation>
    </message>
    <message id="30881">
        <source>Written at</source>
        <translation>Eingetragen um</translation>
    </message>
    <message id="30883">
        <source>Sails</source>
        <translation>Segel</translation>
    </message>
    <message id="30884">
        <source>Engine rpm</source>
        <translation>Maschine</translation>
    </message>
    <message id="30889">
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message id="30890">
        <source>Fuel</source>
        <translation>Diesel</translation>
    </message>
    <message id="30891">
        <source>Weather report</source>
        <translation>Wetterbericht</translation>
    </message>
    <message id="30892">
        <source>Engine hours</source>
        <translation>Motorstunden</translation>
    </message>
    <message id="30893">
        <source>Engine remarks</source>
        <translation>Bemerkungen Maschine</translation>
    </message>
    <message id="32782">
        <source>%s:
%s</source>
        <translation>%s:
%s</translation>
    </message>
    <message id="32783">
        <source>The column layout %s could not be saved.</source>
        <translation>Das Spalten-Layout %s konnte nicht gespeichert werden.</translation>
    </message>
    <message id="32784">
        <source>The column layout %s could not be loaded.</source>
        <translation>Das Spalten-Layout %s konnte nicht geladen werden.</translation>
    </message>
    <message id="LB_CALC_RUN">
        <source>Compute day's run</source>
        <translation>Etmal berechnen</translation>
    </message>
    <message id="LB_CANCEL">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="LB_CHECK_NOT_DONE">
        <source>not checked</source>
        <translation>nicht geprüft</translation>
    </message>
    <message id="LB_CHECK_NOT_OK">
        <source>not OK</source>
        <translation>nicht OK</translation>
    </message>
    <message id="LB_CHECK_OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="LB_DATE">
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message id="LB_DAY">
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message id="LB_DAYS_TITLE">
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message id="LB_DAY_END_TIME">
        <source>End of day</source>
        <translation>Tagesende</translation>
    </message>
    <message id="LB_DELETE">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="LB_DELETE_TRIP">
        <source>Delete trip</source>
        <translation>Reise löschen</translation>
    </message>
    <message id="LB_EDIT">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="LB_EDIT_TRIP">
        <source>Edit trip</source>
        <translation>Reise bearbeiten</translation>
    </message>
    <message id="LB_END_TRIP">
        <source>End trip</source>
        <translation>Reise beenden</translation>
    </message>
    <message id="LB_EXPORT_TRACK">
        <source>Export track</source>
        <translation>Track exportieren</translation>
    </message>
    <message id="LB_NEW">
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message id="LB_NEW_TRIP">
        <source>New trip</source>
        <translation>Neue Reise</translation>
    </message>
    <message id="LB_NEW_TRIP_TITLE">
        <source>New trip</source>
        <translation>Neue Reise</translation>
    </message>
    <message id="LB_PICTURE_CHOOSE">
        <source>Choose picture</source>
        <translation>Bild wählen</translation>
    </message>
    <message id="LB_PICTURE_REMOVE">
        <source>Remove picture</source>
        <translation>Bild entfernen</translation>
    </message>
    <message id="LB_PROJECT_END">
        <source>Dead-reckon to the end time</source>
        <translation>Bis zur Endzeit koppeln</translation>
    </message>
    <message id="LB_PROJECT_START">
        <source>Dead-reckon from the start time</source>
        <translation>Ab der Anfangszeit koppeln</translation>
    </message>
    <message id="LB_SAVE">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="LB_SHIPS_TIME">
        <source>ship's time</source>
        <translation>Bordzeit</translation>
    </message>
    <message id="LB_TRIPS_TITLE">
        <source>Trips</source>
        <translation>Reisen</translation>
    </message>
    <message id="LB_TRIP_REPORT">
        <source>Trip report</source>
        <translation>Reisebericht</translation>
    </message>
    <message id="LB_VOICE_NOTE">
        <source>Voice note</source>
        <translation>Sprachnotiz</translation>
    </message>
    <message id="ENT_REQUIRED">
        <source>This field must not be empty.</source>
        <translation>Dieses Feld darf nicht leer sein.</translation>
    </message>
    <message id="ENT_ALLOWED_NUMBER">
        <source>A number from %1 to %2 with at most %3 decimals</source>
        <translation>Eine Zahl von %1 bis %2 mit höchstens %3 Nachkommastellen</translation>
    </message>
    <message id="ENT_ALLOWED_WHOLE">
        <source>A whole number from %1 to %2</source>
        <translation>Eine ganze Zahl von %1 bis %2</translation>
    </message>
    <message id="ENT_ALLOWED_ANY_NUMBER">
        <source>A number with at most %1 decimals</source>
        <translation>Eine Zahl mit höchstens %1 Nachkommastellen</translation>
    </message>
    <message id="ENT_ALLOWED_ANY_WHOLE">
        <source>A whole number</source>
        <translation>Eine ganze Zahl</translation>
    </message>
    <message id="ENT_ALLOWED_TIME">
        <source>A time as hh:mm, for example 14:30</source>
        <translation>Eine Uhrzeit als hh:mm, zum Beispiel 14:30</translation>
    </message>
    <message id="ENT_ALLOWED_TIME_SECONDS">
        <source>A time as hh:mm:ss, for example 14:30:05</source>
        <translation>Eine Uhrzeit als hh:mm:ss, zum Beispiel 14:30:05</translation>
    </message>
    <message id="ENT_ALLOWED_DATE">
        <source>A date as dd.mm.yyyy, for example 01.06.2024</source>
        <translation>Ein Datum als tt.mm.jjjj, zum Beispiel 01.06.2024</translation>
    </message>
    <message id="ENT_ALLOWED_POSITION">
        <source>A position in degrees and minutes with N/S and E/W, for example 54°12.3&apos;N 010°45.6&apos;E</source>
        <translation>Eine Position in Grad und Minuten mit N/S und E/W, zum Beispiel 54°12.3&apos;N 010°45.6&apos;E</translation>
    </message>
    <message id="ENT_REMARKS_KEYS">
        <source>Enter adds a line; Ctrl+Enter saves the entry.</source>
        <translation>Eingabe beginnt eine neue Zeile; Strg+Eingabe speichert den Eintrag.</translation>
    </message>
    <message id="ENT_VARIATION_NO_MODEL">
        <source>No variation: the geomagnetic model (wmm.cof) could not be read or gives no value here. Enter it from the chart.</source>
        <translation>Keine Missweisung: das erdmagnetische Modell (wmm.cof) ist nicht lesbar oder liefert hier keinen Wert. Bitte aus der Karte eintragen.</translation>
    </message>
    <message id="ENT_ETMAL_NO_END">
        <source>No day&apos;s run: no entry with a position up to the end of the day (to dead-reckon to the end time, also with course and speed).</source>
        <translation>Kein Etmal: bis zum Ende des Tages gibt es keinen Eintrag mit Position (zum Koppeln bis zum Tagesende auch mit Kurs und Fahrt).</translation>
    </message>
    <message id="ENT_ETMAL_NO_START">
        <source>No day&apos;s run: no entry with a position 24 hours before the end of the day (to project it, also with course and speed). The first day of a trip has no day&apos;s run.</source>
        <translation>Kein Etmal: 24 Stunden vor dem Ende des Tages gibt es keinen Eintrag mit Position (zum Koppeln auch mit Kurs und Fahrt). Der erste Tag einer Reise hat kein Etmal.</translation>
    </message>
    <message id="ENT_ETMAL_FROM_LOG">
        <source>Day&apos;s run from the log readings of the day&apos;s entries.</source>
        <translation>Etmal aus den Logge-Ständen der Einträge des Tages.</translation>
    </message>
    <message id="ENT_ETMAL_FROM_TRACK">
        <source>Day&apos;s run from the track: the day&apos;s entries carry no log reading.</source>
        <translation>Etmal aus dem Track: die Einträge des Tages haben keinen Logge-Stand.</translation>
    </message>
    <message id="ENT_ETMAL_FROM_POSITIONS">
        <source>Day&apos;s run from the positions of the day&apos;s entries (no log reading, no track).</source>
        <translation>Etmal aus den Positionen der Einträge des Tages (kein Logge-Stand, kein Track).</translation>
    </message>
    <message id="ENT_ETMAL_FAILED">
        <source>No day&apos;s run: %1</source>
        <translation>Kein Etmal: %1</translation>
    </message>
    <message id="LB_NMEA_TITLE">
        <source>NMEA sources of the logbook</source>
        <translation>NMEA-Quellen des Logbuchs</translation>
    </message>
    <message id="LB_NMEA_MONITORS">
        <source>Monitors that feed the logbook</source>
        <translation>Monitore, die das Logbuch speisen</translation>
    </message>
    <message id="LB_NMEA_AUTO">
        <source>Automatic entries</source>
        <translation>Automatische Einträge</translation>
    </message>
    <message id="LB_NMEA_ASK">
        <source>Ask before an interval entry is written</source>
        <translation>Vor einem Intervalleintrag nachfragen</translation>
    </message>
    <message id="LB_NMEA_COG">
        <source>Course change (degrees)</source>
        <translation>Kursänderung (Grad)</translation>
    </message>
    <message id="LB_NMEA_SOG">
        <source>Speed change (knots)</source>
        <translation>Fahrtänderung (Knoten)</translation>
    </message>
    <message id="NMEAMON_DOCNAME">
        <source>NMEA Monitor</source>
        <translation>NMEA-Monitor</translation>
    </message>
    <message id="PERF_OPENING_LOGBOOK">
        <source>Opening the logbook …</source>
        <translation>Das Logbuch wird geöffnet …</translation>
    </message>
    <message id="SHL_LOGBOOK_DOCNAME">
        <source>Logbook</source>
        <translation>Logbuch</translation>
    </message>
    <message id="SHL_BACKUP_DONE">
        <source>The logbook has been backed up to %s.</source>
        <translation>Das Logbuch wurde nach %s gesichert.</translation>
    </message>
    <message id="SHL_COMPACT_VOICE_NOTES">
        <source>Compacting deletes %s voice note(s) for good. Go on?</source>
        <translation>Beim Komprimieren werden %s Sprachnotiz(en) endgültig gelöscht. Fortfahren?</translation>
    </message>
    <message id="SHL_COMPACT_ALL_VOICE_NOTES">
        <source>Compacting deletes all voice notes of the logbook for good. Go on?</source>
        <translation>Beim Komprimieren werden alle Sprachnotizen des Logbuchs endgültig gelöscht. Fortfahren?</translation>
    </message>
    <message id="COMPACT_TITLE">
        <source>Compact and repair logbook</source>
        <translation>Logbuch komprimieren und reparieren</translation>
    </message>
    <message id="COMPACT_TEXT">
        <source>The logbook is closed, compacted and repaired, then opened again.</source>
        <translation>Das Logbuch wird geschlossen, komprimiert und repariert und dann wieder geöffnet.</translation>
    </message>
    <message id="COMPACT_CLEAR_SOUNDS">
        <source>Remove the voice notes of all entries</source>
        <translation>Sprachnotizen aller Einträge entfernen</translation>
    </message>
    <message id="30040">
        <source>A current needs the boat's speed through the water: enter the speed through the water.</source>
        <translation>Für die Strömung wird die Fahrt durchs Wasser gebraucht: bitte die Fahrt durchs Wasser eingeben.</translation>
    </message>
    <message id="NAVC_RISESET_TITLE">
        <source>Sun and moon rise and set</source>
        <translation>Auf- und Untergang von Sonne und Mond</translation>
    </message>
    <message id="NAVC_POSITION">
        <source>&amp;Position:</source>
        <translation>&amp;Position:</translation>
    </message>
    <message id="NAVC_DAY">
        <source>&amp;Day (ship's time):</source>
        <translation>&amp;Tag (Bordzeit):</translation>
    </message>
    <message id="NAVC_PREVIOUS_DAY">
        <source>Previous day (Down)</source>
        <translation>Vorheriger Tag (Pfeil ab)</translation>
    </message>
    <message id="NAVC_NEXT_DAY">
        <source>Next day (Up)</source>
        <translation>Nächster Tag (Pfeil auf)</translation>
    </message>
    <message id="NAVC_SUNRISE">
        <source>Sunrise:</source>
        <translation>Sonnenaufgang:</translation>
    </message>
    <message id="NAVC_SUNSET">
        <source>Sunset:</source>
        <translation>Sonnenuntergang:</translation>
    </message>
    <message id="NAVC_CIVIL_TWILIGHT">
        <source>Civil twilight (h:mm):</source>
        <translation>Bürgerliche Dämmerung (h:mm):</translation>
    </message>
    <message id="NAVC_NAUTICAL_TWILIGHT">
        <source>Nautical twilight (h:mm):</source>
        <translation>Nautische Dämmerung (h:mm):</translation>
    </message>
    <message id="NAVC_MOONRISE">
        <source>Moonrise:</source>
        <translation>Mondaufgang:</translation>
    </message>
    <message id="NAVC_MOONSET">
        <source>Moonset:</source>
        <translation>Monduntergang:</translation>
    </message>
    <message id="NAVC_RISESET_NOTE">
        <source>Times of the chosen day, 00:00 to 24:00 ship's time, for the centre of the body at the true horizon (no refraction). Twilight is the mean of morning and evening twilight.</source>
        <translation>Zeiten des gewählten Tages von 00:00 bis 24:00 Bordzeit, für die Mitte des Gestirns im wahren Horizont (ohne Refraktion). Die Dämmerung ist das Mittel aus Morgen- und Abenddämmerung.</translation>
    </message>
    <message id="NAVC_NONE">
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message id="NAVC_ABOVE_ALL_DAY">
        <source>above the horizon all day</source>
        <translation>den ganzen Tag über dem Horizont</translation>
    </message>
    <message id="NAVC_BELOW_ALL_DAY">
        <source>below the horizon all day</source>
        <translation>den ganzen Tag unter dem Horizont</translation>
    </message>
    <message id="NAVC_COURSE_TITLE">
        <source>Course computer</source>
        <translation>Kursrechner</translation>
    </message>
    <message id="NAVC_ROUTE">
        <source>Route</source>
        <translation>Route</translation>
    </message>
    <message id="NAVC_ORIGIN">
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message id="NAVC_DESTINATION">
        <source>&amp;To:</source>
        <translation>&amp;Nach:</translation>
    </message>
    <message id="NAVC_GREAT_CIRCLE">
        <source>&amp;Great circle (unchecked: rhumb line)</source>
        <translation>&amp;Großkreis (sonst Loxodrome)</translation>
    </message>
    <message id="NAVC_BOAT_AND_CURRENT">
        <source>Boat and current</source>
        <translation>Schiff und Strömung</translation>
    </message>
    <message id="NAVC_SPEED_THROUGH_WATER">
        <source>&amp;Speed through the water (kn):</source>
        <translation>&amp;Fahrt durchs Wasser (kn):</translation>
    </message>
    <message id="NAVC_CURRENT_SET">
        <source>Current s&amp;et, flowing to (°):</source>
        <translation>Strömungs&amp;richtung, setzt nach (°):</translation>
    </message>
    <message id="NAVC_CURRENT_DRIFT">
        <source>Current &amp;rate (kn):</source>
        <translation>Strömungs&amp;geschwindigkeit (kn):</translation>
    </message>
    <message id="NAVC_LEEWAY">
        <source>&amp;Leeway, + to starboard (°):</source>
        <translation>&amp;Abdrift, + nach Steuerbord (°):</translation>
    </message>
    <message id="NAVC_DEVIATION">
        <source>&amp;Deviation, + east (°):</source>
        <translation>&amp;Deviation, + Ost (°):</translation>
    </message>
    <message id="NAVC_RESULTS">
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message id="NAVC_DISTANCE">
        <source>Distance:</source>
        <translation>Distanz:</translation>
    </message>
    <message id="NAVC_COURSE_ORIGIN">
        <source>True course at start:</source>
        <translation>Rechtweisender Kurs am Start:</translation>
    </message>
    <message id="NAVC_COURSE_DEST">
        <source>True course at destination:</source>
        <translation>Rechtweisender Kurs am Ziel:</translation>
    </message>
    <message id="NAVC_COURSE_CHANGE">
        <source>Course change:</source>
        <translation>Kursänderung:</translation>
    </message>
    <message id="NAVC_VAR_ORIGIN">
        <source>Variation at start:</source>
        <translation>Missweisung am Start:</translation>
    </message>
    <message id="NAVC_VAR_DEST">
        <source>Variation at destination:</source>
        <translation>Missweisung am Ziel:</translation>
    </message>
    <message id="NAVC_MAGNETIC_COURSE">
        <source>Magnetic course:</source>
        <translation>Missweisender Kurs:</translation>
    </message>
    <message id="NAVC_COURSE_TO_STEER">
        <source>Course to steer (true):</source>
        <translation>Zu steuernder Kurs (rw):</translation>
    </message>
    <message id="NAVC_COMPASS_COURSE">
        <source>Compass course to steer:</source>
        <translation>Zu steuernder Kompasskurs:</translation>
    </message>
    <message id="NAVC_SOG">
        <source>Speed over ground:</source>
        <translation>Fahrt über Grund:</translation>
    </message>
    <message id="NAVC_ARRIVAL">
        <source>Arrival:</source>
        <translation>Ankunft:</translation>
    </message>
    <message id="NAVC_UNIT_NM">
        <source>nm</source>
        <translation>sm</translation>
    </message>
    <message id="NAVC_UNIT_KN">
        <source>kn</source>
        <translation>kn</translation>
    </message>
    <message id="LBM_MENU">
        <source>&amp;Logbook</source>
        <translation>&amp;Logbuch</translation>
    </message>
    <message id="LBM_40006">
        <source>NMEA &amp;source...</source>
        <translation>NMEA-&amp;Quelle...</translation>
    </message>
    <message id="LBM_40017">
        <source>&amp;No automatic entries</source>
        <translation>&amp;Keine automatischen Einträge</translation>
    </message>
    <message id="LBM_40018">
        <source>Every &amp;quarter hour</source>
        <translation>Jede &amp;Viertelstunde</translation>
    </message>
    <message id="LBM_40019">
        <source>Every &amp;half hour</source>
        <translation>Jede &amp;halbe Stunde</translation>
    </message>
    <message id="LBM_40020">
        <source>Every &amp;full hour</source>
        <translation>Jede volle &amp;Stunde</translation>
    </message>
    <message id="LBM_40021">
        <source>Every &amp;even full hour</source>
        <translation>Jede &amp;gerade volle Stunde</translation>
    </message>
    <message id="LBM_40022">
        <source>&amp;Propose interval entries</source>
        <translation>&amp;Intervall-Einträge vorschlagen</translation>
    </message>
    <message id="LBM_32824">
        <source>&amp;Voice entry</source>
        <translation>Sprach&amp;eintrag</translation>
    </message>
    <message id="LBM_40007">
        <source>&amp;Trips...</source>
        <translation>&amp;Reisen...</translation>
    </message>
    <message id="LBM_40008">
        <source>&amp;Days...</source>
        <translation>&amp;Tage...</translation>
    </message>
    <message id="LBM_AUTO_ENTRIES">
        <source>Automatic entries</source>
        <translation>Automatische Einträge</translation>
    </message>
    <message id="LBM_ATTACH_NEW_MONITOR">
        <source>The logbook takes no NMEA data yet. Shall it take time, position, course, speed and wind from the new monitor on %1?</source>
        <translation>Das Logbuch erhält noch keine NMEA-Daten. Soll es Zeit, Position, Kurs, Fahrt und Wind vom neuen Monitor an %1 übernehmen?</translation>
    </message>
    <message id="30050">
        <source>The report could not be made:
%s</source>
        <translation>Der Bericht konnte nicht erstellt werden:
%s</translation>
    </message>
    <message id="30801">
        <source>Error in %s:
%s</source>
        <translation>Fehler in %s:
%s</translation>
    </message>
    <message id="RPT_NO_PRINTER">
        <source>No printer is installed on this computer. The preview and the export to a PDF or HTML file still work.</source>
        <translation>Auf diesem Computer ist kein Drucker eingerichtet. Die Vorschau und der Export in eine PDF- oder HTML-Datei funktionieren trotzdem.</translation>
    </message>
    <message id="RPT_PRINT_CANCELLED">
        <source>Printing was cancelled.</source>
        <translation>Der Druck wurde abgebrochen.</translation>
    </message>
    <message id="RPT_EXPORT_CANCELLED">
        <source>The export was cancelled.</source>
        <translation>Der Export wurde abgebrochen.</translation>
    </message>
    <message id="RPT_PRINTER_ERROR">
        <source>The printer reported an error.</source>
        <translation>Der Drucker hat einen Fehler gemeldet.</translation>
    </message>
    <message id="RPT_BUSY">
        <source>The report is still being prepared.</source>
        <translation>Der Bericht wird noch erstellt.</translation>
    </message>
    <message id="SAFE_RESTORE_FROM_SIK">
        <source>the backup copy %s of %s</source>
        <translation>die Sicherungskopie %s vom %s</translation>
    </message>
    <message id="SAFE_SIK_OLDER">
        <source> (older than the damaged logbook, last changed %s: what was written since then is not in it)</source>
        <translation> (älter als das beschädigte Logbuch, zuletzt geändert am %s: was seitdem geschrieben wurde, fehlt darin)</translation>
    </message>
    <message id="SAFE_RESTORE_FROM_TEMPLATE">
        <source>an empty logbook (there is no backup copy)</source>
        <translation>ein leeres Logbuch (es gibt keine Sicherungskopie)</translation>
    </message>
    <message id="SAFE_BUTTON_SALVAGE">
        <source>&amp;Salvage</source>
        <translation>&amp;Retten</translation>
    </message>
    <message id="SAFE_BUTTON_RESTORE">
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message id="SAFE_BUTTON_LEAVE">
        <source>&amp;Leave it</source>
        <translation>So &amp;lassen</translation>
    </message>
    <message id="SAFE_KEEP_FAILED">
        <source>The damaged logbook could not be copied to %s, so it has not been replaced. Make room in the data folder and try again.</source>
        <translation>Das beschädigte Logbuch konnte nicht nach %s kopiert werden; deshalb wurde es nicht ersetzt. Bitte im Datenordner Platz schaffen und es erneut versuchen.</translation>
    </message>
    <message id="SAFE_IN_USE">
        <source>The logbook %s is open in another program (for example brisval-cli). It can only be replaced once that program has closed it.</source>
        <translation>Das Logbuch %s ist in einem anderen Programm geöffnet (zum Beispiel brisval-cli). Es kann erst ersetzt werden, wenn jenes Programm es geschlossen hat.</translation>
    </message>
    <message id="SAFE_SALVAGE_FAILED">
        <source>The logbook could not be salvaged:
%s

It has been left as it was; a copy of it is also kept as %s.</source>
        <translation>Das Logbuch konnte nicht gerettet werden:
%s

Es ist unverändert geblieben; eine Kopie davon liegt außerdem unter %s.</translation>
    </message>
    <message id="SAFE_SALVAGED">
        <source>The logbook has been salvaged into a fresh logbook. Rows saved:
%s
The damaged file is kept as %s.</source>
        <translation>Das Logbuch wurde in ein neues Logbuch gerettet. Gerettete Zeilen:
%s
Die beschädigte Datei liegt unter %s.</translation>
    </message>
    <message id="SAFE_SALVAGED_ROW">
        <source>%s: %s</source>
        <translation>%s: %s</translation>
    </message>
    <message id="SAFE_SALVAGED_ROW_PART">
        <source>%s: %s (unreadable parts skipped)</source>
        <translation>%s: %s (unlesbare Teile übersprungen)</translation>
    </message>
    <message id="SAFE_TABLE_ENTRIES">
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message id="SAFE_TABLE_HISTORY">
        <source>Earlier versions of entries</source>
        <translation>Frühere Fassungen von Einträgen</translation>
    </message>
    <message id="SAFE_TABLE_DAYS">
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message id="SAFE_TABLE_TRIPS">
        <source>Trips</source>
        <translation>Törns</translation>
    </message>
    <message id="SAFE_TABLE_SETTINGS">
        <source>Logbook settings</source>
        <translation>Logbuch-Einstellungen</translation>
    </message>
    <message id="SAFE_TABLE_TRACK">
        <source>Track points</source>
        <translation>Trackpunkte</translation>
    </message>
    <message id="SAFE_NOT_A_LOGBOOK">
        <source>The file %s is a database of some other kind, not a logbook. It has been left unchanged; move it away or choose another data folder.</source>
        <translation>Die Datei %s ist eine andere Datenbank, kein Logbuch. Sie ist unverändert geblieben; bitte verschieben oder einen anderen Datenordner wählen.</translation>
    </message>
    <message id="DB_FOREIGN_SCHEMA">
        <source>The file carries triggers or views that this program did not make; they are never run, and the file is not used as it is: %s</source>
        <translation>Die Datei enthält Trigger oder Sichten, die nicht von diesem Programm stammen; sie werden nie ausgeführt, und die Datei wird so nicht verwendet: %s</translation>
    </message>
    <message id="SAFE_NEWER_VERSION">
        <source>The logbook %s was written by a later version of the program (logbook version %s; this program knows up to %s). It is opened read-only: nothing in it is changed, converted or compacted.</source>
        <translation>Das Logbuch %s wurde von einer neueren Programmversion geschrieben (Logbuch-Version %s; dieses Programm kennt bis %s). Es wird nur zum Lesen geöffnet: nichts darin wird geändert, umgewandelt oder komprimiert.</translation>
    </message>
    <message id="BACKUP_TARGET_IS_LOGBOOK">
        <source>%s is one of the logbook's own files and cannot hold its backup. Choose another name or folder; nothing has been written.</source>
        <translation>%s gehört zum Logbuch selbst und kann seine Sicherung nicht aufnehmen. Bitte einen anderen Namen oder Ordner wählen; es wurde nichts geschrieben.</translation>
    </message>
    <message id="BACKUP_FAILED">
        <source>The backup of the logbook to %s failed: %s. An earlier file of that name has been left as it was.</source>
        <translation>Die Sicherung des Logbuchs nach %s ist fehlgeschlagen: %s. Eine frühere Datei dieses Namens ist unverändert.</translation>
    </message>
    <message id="RESTORE_FAILED">
        <source>The logbook could not be restored from %s: %s. The logbook has been left as it was.</source>
        <translation>Das Logbuch konnte nicht aus %s wiederhergestellt werden: %s. Das Logbuch ist unverändert.</translation>
    </message>
    <message id="RESTORE_NOT_A_LOGBOOK">
        <source>%s does not hold a sound logbook (%s). Nothing has been restored; the logbook has been left as it was.</source>
        <translation>%s enthält kein intaktes Logbuch (%s). Es wurde nichts wiederhergestellt; das Logbuch ist unverändert.</translation>
    </message>
    <message id="ARCHIVE_WHY_START">
        <source>the program %s could not be started</source>
        <translation>das Programm %s konnte nicht gestartet werden</translation>
    </message>
    <message id="ARCHIVE_WHY_STATUS">
        <source>the program %s ended with status %s</source>
        <translation>das Programm %s endete mit Status %s</translation>
    </message>
    <message id="ARCHIVE_WHY_CRASHED">
        <source>the program %s ended without a status</source>
        <translation>das Programm %s endete ohne Status</translation>
    </message>
    <message id="ARCHIVE_WHY_NO_FILE">
        <source>the program %s wrote no file</source>
        <translation>das Programm %s hat keine Datei geschrieben</translation>
    </message>
    <message id="SAFE_HEALTHY">
        <source>The logbook %s is not damaged: every page of it can be read. It has not been salvaged and is unchanged.</source>
        <translation>Das Logbuch %s ist nicht beschädigt: jede Seite ist lesbar. Es wurde nicht gerettet und ist unverändert.</translation>
    </message>
    <message id="SAFE_SALVAGED_LOST">
        <source>    lost: %s unreadable rows, %s unreadable pages; %s rows saved without their later columns</source>
        <translation>    verloren: %s unlesbare Zeilen, %s unlesbare Seiten; %s Zeilen ohne ihre hinteren Spalten gerettet</translation>
    </message>
    <message id="SAFE_SALVAGED_EXTRA">
        <source>    column %s of %s is not one of this program's and was not copied</source>
        <translation>    Spalte %s von %s kennt dieses Programm nicht; sie wurde nicht kopiert</translation>
    </message>
    <message id="SAFE_NO_VERSION">
        <source>The logbook %s carries no version number (its DbVersion is empty), so this program cannot tell how to read it. It has been left as it was; a backup can be restored, or the version set with a database tool.</source>
        <translation>Das Logbuch %s trägt keine Versionsnummer (DbVersion ist leer); daher weiß dieses Programm nicht, wie es zu lesen ist. Es wurde unverändert gelassen; eine Sicherung kann wiederhergestellt oder die Version mit einem Datenbankwerkzeug gesetzt werden.</translation>
    </message>
    <message id="DISK_FULL_NOTICE">
        <source>The disk is full: the logbook cannot store what it receives until there is room again. Nothing stored earlier is lost.</source>
        <translation>Die Festplatte ist voll: das Logbuch kann Empfangenes erst wieder speichern, wenn Platz ist. Bereits Gespeichertes geht nicht verloren.</translation>
    </message>
    <message id="COMPACT_NO_ROOM">
        <source>The logbook could not be compacted: there is not room enough on the disk for the compacted copy. The logbook has been left as it was, voice notes included.</source>
        <translation>Das Logbuch konnte nicht komprimiert werden: auf dem Datenträger ist nicht genug Platz für die komprimierte Kopie. Das Logbuch ist unverändert, Sprachnotizen eingeschlossen.</translation>
    </message>
    <message id="EXP_BUTTON">
        <source>Export GPX/CSV…</source>
        <translation>GPX/CSV exportieren…</translation>
    </message>
    <message id="EXP_TITLE">
        <source>Export trip</source>
        <translation>Reise exportieren</translation>
    </message>
    <message id="EXP_FILTER">
        <source>GPX track and waypoints (*.gpx);;CSV table of the entries (*.csv)</source>
        <translation>GPX-Track und Wegpunkte (*.gpx);;CSV-Tabelle der Einträge (*.csv)</translation>
    </message>
    <message id="EXP_DONE">
        <source>%1 entries and %2 track points written to %3.</source>
        <translation>%1 Einträge und %2 Trackpunkte nach %3 geschrieben.</translation>
    </message>
    <message id="EXP_LEFT_OUT">
        <source>%1 entries without a position were left out.</source>
        <translation>%1 Einträge ohne Position wurden ausgelassen.</translation>
    </message>
    <message id="EXP_NO_ENTRIES">
        <source>The trip has no entries.</source>
        <translation>Die Reise hat keine Einträge.</translation>
    </message>
    <message id="EXP_NO_TRACK">
        <source>The trip has no track points.</source>
        <translation>Die Reise hat keine Trackpunkte.</translation>
    </message>
    <message id="EXP_FAILED">
        <source>The trip could not be exported to %1: %2
No file was written.</source>
        <translation>Die Reise konnte nicht nach %1 exportiert werden: %2
Es wurde keine Datei geschrieben.</translation>
    </message>
    <message id="STAT_BUTTON">
        <source>Statistics…</source>
        <translation>Statistik…</translation>
    </message>
    <message id="STAT_TITLE">
        <source>Trip statistics: %1</source>
        <translation>Reisestatistik: %1</translation>
    </message>
    <message id="STAT_COMPUTING">
        <source>Computing the statistics…</source>
        <translation>Die Statistik wird berechnet…</translation>
    </message>
    <message id="STAT_NO_TRIP">
        <source>The trip no longer exists.</source>
        <translation>Die Reise gibt es nicht mehr.</translation>
    </message>
    <message id="STAT_FAILED">
        <source>The statistics could not be computed: %1</source>
        <translation>Die Statistik konnte nicht berechnet werden: %1</translation>
    </message>
    <message id="STAT_NONE">
        <source>–</source>
        <translation>–</translation>
    </message>
    <message id="STAT_DAYS">
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message id="STAT_TIME_AT_SEA">
        <source>Time at sea</source>
        <translation>Zeit auf See</translation>
    </message>
    <message id="STAT_NIGHTS">
        <source>Nights at sea</source>
        <translation>Nächte auf See</translation>
    </message>
    <message id="STAT_DOG">
        <source>Distance over ground (track)</source>
        <translation>Strecke über Grund (Track)</translation>
    </message>
    <message id="STAT_DTW">
        <source>Distance through the water (log)</source>
        <translation>Strecke durchs Wasser (Logge)</translation>
    </message>
    <message id="STAT_AVG_SOG">
        <source>Average speed over ground</source>
        <translation>Mittlere Fahrt über Grund</translation>
    </message>
    <message id="STAT_MAX_SOG">
        <source>Greatest speed over ground</source>
        <translation>Höchste Fahrt über Grund</translation>
    </message>
    <message id="STAT_ENGINE_HOURS">
        <source>Engine hours</source>
        <translation>Motorstunden</translation>
    </message>
    <message id="STAT_SHARE_ENGINE">
        <source>Under engine</source>
        <translation>Unter Motor</translation>
    </message>
    <message id="STAT_SHARE_SAIL">
        <source>Under sail</source>
        <translation>Unter Segeln</translation>
    </message>
    <message id="STAT_ENTRIES">
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message id="STAT_EDITED">
        <source>Edited entries</source>
        <translation>Bearbeitete Einträge</translation>
    </message>
    <message id="STAT_TRACK_POINTS">
        <source>Track points</source>
        <translation>Trackpunkte</translation>
    </message>
    <message id="STAT_NO_TRACK">
        <source>The trip has no track points: distances over ground, times at sea and the track cannot be shown.</source>
        <translation>Die Reise hat keine Trackpunkte: Strecke über Grund, Zeit auf See und Track können nicht gezeigt werden.</translation>
    </message>
    <message id="STAT_NO_ENTRIES">
        <source>The trip has no entries.</source>
        <translation>Die Reise hat keine Einträge.</translation>
    </message>
    <message id="STAT_UNIT_HOURS">
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message id="STAT_UNIT_NM">
        <source>%1 nm</source>
        <translation>%1 sm</translation>
    </message>
    <message id="STAT_UNIT_KN">
        <source>%1 kn</source>
        <translation>%1 kn</translation>
    </message>
    <message id="STAT_UNIT_PERCENT">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="STAT_CHART_SPEED">
        <source>Speed and wind</source>
        <translation>Fahrt und Wind</translation>
    </message>
    <message id="STAT_SERIES_SOG">
        <source>Speed over ground</source>
        <translation>Fahrt über Grund</translation>
    </message>
    <message id="STAT_SERIES_WIND">
        <source>Wind speed</source>
        <translation>Windgeschwindigkeit</translation>
    </message>
    <message id="STAT_AXIS_TIME">
        <source>Ship's time (%1)</source>
        <translation>Bordzeit (%1)</translation>
    </message>
    <message id="STAT_AXIS_KNOTS">
        <source>Knots</source>
        <translation>Knoten</translation>
    </message>
    <message id="STAT_CHART_DAYS">
        <source>Distance per day</source>
        <translation>Strecke pro Tag</translation>
    </message>
    <message id="STAT_SERIES_TRACK_NM">
        <source>Over ground (track)</source>
        <translation>Über Grund (Track)</translation>
    </message>
    <message id="STAT_SERIES_LOG_NM">
        <source>Through the water (log)</source>
        <translation>Durchs Wasser (Logge)</translation>
    </message>
    <message id="STAT_AXIS_NM">
        <source>Nautical miles</source>
        <translation>Seemeilen</translation>
    </message>
    <message id="STAT_CHART_TRACK">
        <source>Track</source>
        <translation>Track</translation>
    </message>
    <message id="STAT_SERIES_TRACK">
        <source>Track</source>
        <translation>Track</translation>
    </message>
    <message id="STAT_SERIES_ENTRIES">
        <source>Logbook entries</source>
        <translation>Logbucheinträge</translation>
    </message>
    <message id="STAT_AXIS_EAST">
        <source>Nautical miles east</source>
        <translation>Seemeilen Ost</translation>
    </message>
    <message id="STAT_AXIS_NORTH">
        <source>Nautical miles north</source>
        <translation>Seemeilen Nord</translation>
    </message>
    <message id="STAT_SAVE_PNG">
        <source>Save as PNG…</source>
        <translation>Als PNG speichern…</translation>
    </message>
    <message id="STAT_PNG_FILTER">
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message id="STAT_SAVE_FAILED">
        <source>The chart could not be saved as %1.</source>
        <translation>Das Diagramm konnte nicht als %1 gespeichert werden.</translation>
    </message>
    <message id="SET_SHEET_CAPTION">
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message id="SET_PAGE_GENERAL">
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message id="SET_PAGE_LOGBOOK">
        <source>Logbook</source>
        <translation>Logbuch</translation>
    </message>
    <message id="SET_PAGE_PRINTOUT">
        <source>Logbook printout</source>
        <translation>Logbuchausdruck</translation>
    </message>
    <message id="SET_ZONE">
        <source>Ship's time zone (hours from UTC):</source>
        <translation>Bordzeitzone (Stunden zu UTC):</translation>
    </message>
    <message id="SET_ZONE_UTC">
        <source>0 (UTC)</source>
        <translation>0 (UTC)</translation>
    </message>
    <message id="SET_SHIPSNAME">
        <source>Ship's name:</source>
        <translation>Schiffsname:</translation>
    </message>
    <message id="SET_TEMPLATE">
        <source>Display template of new NMEA monitors:</source>
        <translation>Anzeigevorlage neuer NMEA-Monitore:</translation>
    </message>
    <message id="SET_PORT">
        <source>NMEA source:</source>
        <translation>NMEA-Quelle:</translation>
    </message>
    <message id="SET_PORT_HINT">
        <source>A serial port present now, or typed: /dev/ttyUSB0, tcp://host:port, udp://:port, gpsd://host:port, file:///path/to/recorded.log</source>
        <translation>Eine vorhandene serielle Schnittstelle oder eingetippt: /dev/ttyUSB0, tcp://host:port, udp://:port, gpsd://host:port, file:///pfad/zur/aufzeichnung.log</translation>
    </message>
    <message id="SET_BAUD">
        <source>Baud rate:</source>
        <translation>Baudrate:</translation>
    </message>
    <message id="SET_MULTILINE">
        <source>Grid rows may show several lines</source>
        <translation>Tabellenzeilen dürfen mehrzeilig sein</translation>
    </message>
    <message id="SET_ATTACH">
        <source>Start a navigation program with Brisval</source>
        <translation>Mit Brisval ein Navigationsprogramm starten</translation>
    </message>
    <message id="SET_PRECISE_ENGINE">
        <source>Precise ephemerides for celestial navigation (1900–2100)</source>
        <translation>Genaue Ephemeriden für die Astronavigation (1900–2100)</translation>
    </message>
    <message id="SET_PRECISE_ENGINE_HINT">
        <source>Sun, Moon, planets and stars to 0.1′ from modern theories; otherwise the almanac formulae are used</source>
        <translation>Sonne, Mond, Planeten und Sterne auf 0,1′ nach modernen Theorien; sonst gelten die Almanach-Formeln</translation>
    </message>
    <message id="SET_COLOURS">
        <source>Colour schemes</source>
        <translation>Farbschemata</translation>
    </message>
    <message id="SET_DAY_SCHEME">
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message id="SET_NIGHT_SCHEME">
        <source>Night</source>
        <translation>Nacht</translation>
    </message>
    <message id="SET_CHOOSE_COLOUR">
        <source>Colour...</source>
        <translation>Farbe...</translation>
    </message>
    <message id="SET_FROM_SYSTEM">
        <source>Current system colours</source>
        <translation>Aktuelle Systemeinstellung</translation>
    </message>
    <message id="SET_BAD_SOURCE">
        <source>%s is not an NMEA source Brisval can open. Choose a serial port or type one of: /dev/..., tcp://HOST:PORT, udp://[HOST]:PORT, gpsd://[HOST[:PORT]], file://PATH.</source>
        <translation>%s ist keine NMEA-Quelle, die Brisval öffnen kann. Wählen Sie eine serielle Schnittstelle oder tippen Sie eine der Formen: /dev/..., tcp://HOST:PORT, udp://[HOST]:PORT, gpsd://[HOST[:PORT]], file://PFAD.</translation>
    </message>
    <message id="SET_BROWSE">
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message id="SET_NAVSOFT_TITLE">
        <source>Navigation program</source>
        <translation>Navigationsprogramm</translation>
    </message>
    <message id="SET_NAVSOFT_TEXT">
        <source>Program or file opened when Brisval starts (empty: none):</source>
        <translation>Programm oder Datei, die beim Start von Brisval geöffnet wird (leer: keine):</translation>
    </message>
    <message id="SET_NAVSOFT_FILTER">
        <source>Programs (*)</source>
        <translation>Programme (*)</translation>
    </message>
    <message id="SET_NAVSOFT_MISSING">
        <source>There is no such file.</source>
        <translation>Diese Datei gibt es nicht.</translation>
    </message>
    <message id="SET_END_OF_DAY">
        <source>Logbook day ends at (hour, 0-23):</source>
        <translation>Logbuchtag endet um (Stunde, 0-23):</translation>
    </message>
    <message id="SET_DATA_DIR">
        <source>Data folder:</source>
        <translation>Datenverzeichnis:</translation>
    </message>
    <message id="SET_USE_DEFAULT_DIR">
        <source>Use the default data folder</source>
        <translation>Standard-Datenverzeichnis verwenden</translation>
    </message>
    <message id="SET_AUTO_GROUP">
        <source>Automatic entries</source>
        <translation>Automatische Einträge</translation>
    </message>
    <message id="SET_AUTO_ENTRIES">
        <source>Write automatic entries</source>
        <translation>Automatische Einträge schreiben</translation>
    </message>
    <message id="SET_AUTO_ASK">
        <source>Ask again at every start</source>
        <translation>Bei jedem Start neu fragen</translation>
    </message>
    <message id="SET_COG_CHANGE">
        <source>Course change for an entry (degrees):</source>
        <translation>Kursänderung für einen Eintrag (Grad):</translation>
    </message>
    <message id="SET_SOG_CHANGE">
        <source>Speed change for an entry (knots):</source>
        <translation>Fahrtänderung für einen Eintrag (Knoten):</translation>
    </message>
    <message id="SET_MIN_MOVEMENT">
        <source>Least distance moved for an entry (nm):</source>
        <translation>Mindeststrecke für einen Eintrag (sm):</translation>
    </message>
    <message id="SET_TRACK_GROUP">
        <source>Track</source>
        <translation>Track</translation>
    </message>
    <message id="SET_TRACKING">
        <source>Record the track</source>
        <translation>Track aufzeichnen</translation>
    </message>
    <message id="SET_TRACK_MOVEMENT">
        <source>Least distance between track points:</source>
        <translation>Mindestabstand der Trackpunkte:</translation>
    </message>
    <message id="SET_PRINT_RANGE">
        <source>Print by default:</source>
        <translation>Standardmäßig drucken:</translation>
    </message>
    <message id="SET_RANGE_ALL">
        <source>All</source>
        <translation>Alles</translation>
    </message>
    <message id="SET_RANGE_DATE">
        <source>By date</source>
        <translation>Nach Datum</translation>
    </message>
    <message id="SET_RANGE_SINCE_LAST">
        <source>Since the last printout</source>
        <translation>Seit dem letzten Ausdruck</translation>
    </message>
    <message id="SET_PRINTER_CHOICE">
        <source>Choose the printer</source>
        <translation>Mit Druckerauswahl</translation>
    </message>
    <message id="SET_PRINT_HISTORY">
        <source>Print the edit history</source>
        <translation>Mit Änderungsprotokoll drucken</translation>
    </message>
    <message id="SET_PRINT_CHECKS">
        <source>Print the daily checks</source>
        <translation>Tageskontrollen drucken</translation>
    </message>
    <message id="SET_PRINT_PREVIEW">
        <source>Show the preview</source>
        <translation>Zeige Vorschau</translation>
    </message>
    <message id="SET_NOTICE_CHOOSE">
        <source>The logbook opened without NMEA data. Click here to choose a source.</source>
        <translation>Das Logbuch wurde ohne NMEA-Daten geöffnet. Hier klicken, um eine Quelle zu wählen.</translation>
    </message>
    <message id="30871">
        <source>The data folder changes: the logbook is closed and opened again from the new folder. Change it?</source>
        <translation>Das Datenverzeichnis ändert sich: Das Logbuch wird geschlossen und aus dem neuen Verzeichnis wieder geöffnet. Ändern?</translation>
    </message>
    <message id="32800">
        <source>Choose the navigation program that Brisval starts. Brisval and that program cannot share one serial port: give Brisval the data through a multiplexer or a network source (tcp://, udp://, gpsd://).</source>
        <translation>Wählen Sie das Navigationsprogramm, das Brisval startet. Brisval und dieses Programm können sich keine serielle Schnittstelle teilen: Geben Sie Brisval die Daten über einen Multiplexer oder eine Netzwerkquelle (tcp://, udp://, gpsd://).</translation>
    </message>
    <message id="30000">
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message id="30001">
        <source>Active title bar</source>
        <translation>Aktive Titelleiste</translation>
    </message>
    <message id="30002">
        <source>Inactive title bar</source>
        <translation>Inaktive Titelleiste</translation>
    </message>
    <message id="30003">
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message id="30004">
        <source>Window background</source>
        <translation>Fensterhintergrund</translation>
    </message>
    <message id="30005">
        <source>Window frame</source>
        <translation>Fensterrahmen</translation>
    </message>
    <message id="30006">
        <source>Menu text</source>
        <translation>Menütext</translation>
    </message>
    <message id="30007">
        <source>Window text</source>
        <translation>Fenstertext</translation>
    </message>
    <message id="30008">
        <source>Title bar text</source>
        <translation>Titelleistentext</translation>
    </message>
    <message id="30009">
        <source>Active border</source>
        <translation>Aktiver Rahmen</translation>
    </message>
    <message id="30010">
        <source>Inactive border</source>
        <translation>Inaktiver Rahmen</translation>
    </message>
    <message id="30011">
        <source>Application background</source>
        <translation>Anwendungshintergrund</translation>
    </message>
    <message id="30012">
        <source>Selection</source>
        <translation>Markierung</translation>
    </message>
    <message id="30013">
        <source>Selected text</source>
        <translation>Markierter Text</translation>
    </message>
    <message id="30014">
        <source>Button face</source>
        <translation>Schaltfläche</translation>
    </message>
    <message id="30015">
        <source>Button shadow</source>
        <translation>Schaltflächenschatten</translation>
    </message>
    <message id="30016">
        <source>Disabled text</source>
        <translation>Deaktivierter Text</translation>
    </message>
    <message id="30017">
        <source>Button text</source>
        <translation>Schaltflächentext</translation>
    </message>
    <message id="30018">
        <source>Inactive title bar text</source>
        <translation>Text inaktiver Titelleiste</translation>
    </message>
    <message id="30019">
        <source>Button highlight</source>
        <translation>Schaltflächenlicht</translation>
    </message>
    <message id="30020">
        <source>Background of wrong input</source>
        <translation>Hintergrund falscher Eingaben</translation>
    </message>
    <message id="30045">
        <source>(filtered)</source>
        <translation>(gefiltert)</translation>
    </message>
    <message id="30046">
        <source>The number %s is already used by another check category.</source>
        <translation>Die Nummer %s hat bereits eine andere Prüfkategorie.</translation>
    </message>
    <message id="30051">
        <source>There is equipment in check category %s. Delete that equipment?
(No keeps the category's number unchanged.)</source>
        <translation>Es gibt Ausrüstung in der Prüfkategorie %s. Diese Ausrüstung löschen?
(Nein lässt die Nummer der Kategorie unverändert.)</translation>
    </message>
    <message id="30052">
        <source>The equipment of check category %s could not be deleted. The number stays unchanged.</source>
        <translation>Die Ausrüstung der Prüfkategorie %s konnte nicht gelöscht werden. Die Nummer bleibt unverändert.</translation>
    </message>
    <message id="30775">
        <source>The test plan %s does not exist. Please choose the file again: empty the cell and press the test-plan button.</source>
        <translation>Der Prüfplan %s existiert nicht. Bitte die Datei neu wählen: die Zelle leeren und den Prüfplan-Knopf drücken.</translation>
    </message>
    <message id="30882">
        <source>Delete the %s selected check categories? Their equipment keeps its entries.</source>
        <translation>Die %s gewählten Prüfkategorien löschen? Die Ausrüstung darin bleibt erhalten.</translation>
    </message>
    <message id="32785">
        <source>&quot;%s&quot; is not a date. Please enter a date such as 31.12.2026; the cell keeps its old value.</source>
        <translation>&quot;%s&quot; ist kein Datum. Bitte ein Datum wie 31.12.2026 eingeben; die Zelle behält ihren alten Wert.</translation>
    </message>
    <message id="EQ_STD_COPY_FAILED">
        <source>The standard equipment database %s could not be copied to %s. The equipment register cannot be opened.</source>
        <translation>Die Standard-Ausrüstungsdatenbank %s konnte nicht nach %s kopiert werden. Das Ausrüstungsverzeichnis kann nicht geöffnet werden.</translation>
    </message>
    <message id="EQ_OPEN_FAILED">
        <source>The equipment database %s could not be opened; it is not an equipment database of this program, or it is damaged. It has been left unchanged.
%s</source>
        <translation>Die Ausrüstungsdatenbank %s konnte nicht geöffnet werden; sie ist keine Ausrüstungsdatenbank dieses Programms oder beschädigt. Sie wurde nicht verändert.
%s</translation>
    </message>
    <message id="EQ_UPGRADE_NOTICE">
        <source>The equipment database %s was made by an earlier version of the program and will now be converted. A copy of it is kept beside it with the extension &quot;.sik&quot;.</source>
        <translation>Die Ausrüstungsdatenbank %s stammt aus einer früheren Programmversion und wird jetzt umgewandelt. Eine Kopie bleibt daneben mit der Endung &quot;.sik&quot; erhalten.</translation>
    </message>
    <message id="EQ_UPGRADING">
        <source>Converting the equipment database, please wait...</source>
        <translation>Die Ausrüstungsdatenbank wird umgewandelt, bitte warten...</translation>
    </message>
    <message id="EQ_DOCNAME">
        <source>Equipment</source>
        <translation>Ausrüstung</translation>
    </message>
    <message id="EQ_LIST_CHARTS">
        <source>C&amp;harts</source>
        <translation>&amp;Karten</translation>
    </message>
    <message id="EQ_LIST_EQUIPMENT">
        <source>&amp;Equipment</source>
        <translation>&amp;Ausrüstung</translation>
    </message>
    <message id="EQ_LIST_CREW">
        <source>C&amp;rew</source>
        <translation>C&amp;rew</translation>
    </message>
    <message id="EQ_NEW_ROW">
        <source>&amp;New row</source>
        <translation>&amp;Neue Zeile</translation>
    </message>
    <message id="EQ_DELETE_ROWS">
        <source>&amp;Delete rows</source>
        <translation>Zeilen &amp;löschen</translation>
    </message>
    <message id="EQ_DELETE_ROWS_QUESTION">
        <source>Delete the %1 selected rows?</source>
        <translation>Die %1 gewählten Zeilen löschen?</translation>
    </message>
    <message id="EQ_CONFIGURE">
        <source>Check &amp;categories...</source>
        <translation>Prüf&amp;kategorien...</translation>
    </message>
    <message id="EQ_PRINT">
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message id="EQ_DUE_STATUS">
        <source>Equipment checks: %s due now, %s more due within 30 days.</source>
        <translation>Ausrüstungsprüfungen: %s jetzt fällig, %s weitere innerhalb von 30 Tagen.</translation>
    </message>
    <message id="EQ_CONFIG_TITLE">
        <source>Check categories and results</source>
        <translation>Prüfkategorien und Prüfergebnisse</translation>
    </message>
    <message id="EQ_CATEGORIES_LABEL">
        <source>Check &amp;categories (Enter edits, Space ticks, Delete removes):</source>
        <translation>Prüf&amp;kategorien (Eingabe bearbeitet, Leertaste hakt an, Entf löscht):</translation>
    </message>
    <message id="EQ_RESULTS_LABEL">
        <source>Check &amp;results:</source>
        <translation>Prüf&amp;ergebnisse:</translation>
    </message>
    <message id="EQ_NEW_CATEGORY">
        <source>&amp;New category</source>
        <translation>&amp;Neue Kategorie</translation>
    </message>
    <message id="EQ_DELETE_CATEGORIES">
        <source>&amp;Delete selected</source>
        <translation>Gewählte &amp;löschen</translation>
    </message>
    <message id="EQ_TEST_PLAN">
        <source>&amp;Test plan...</source>
        <translation>&amp;Prüfplan...</translation>
    </message>
    <message id="EQ_TEST_PLAN_TITLE">
        <source>Choose the test plan</source>
        <translation>Prüfplan wählen</translation>
    </message>
    <message id="EQ_FILTER_WORD">
        <source>Word files (*.doc)</source>
        <translation>Word-Dateien (*.doc)</translation>
    </message>
    <message id="EQ_FILTER_ALL">
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message id="EQ_PRINT_TITLE">
        <source>Print the equipment register</source>
        <translation>Ausrüstungsverzeichnis drucken</translation>
    </message>
    <message id="EQ_PRINT_NOW">
        <source>P&amp;rint...</source>
        <translation>Dr&amp;ucken...</translation>
    </message>
    <message id="EQ_EXPORT">
        <source>E&amp;xport...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message id="EQ_EXPORT_TITLE">
        <source>Export the list</source>
        <translation>Liste exportieren</translation>
    </message>
    <message id="EQ_REPORT_LABEL">
        <source>Re&amp;port:</source>
        <translation>Be&amp;richt:</translation>
    </message>
    <message id="DOC_NOT_OPEN">
        <source>The logbook is not open; nothing was written.</source>
        <translation>Das Logbuch ist nicht geöffnet; es wurde nichts gespeichert.</translation>
    </message>
    <message id="DOC_NO_ACTIVE_TRIP">
        <source>No trip is under way.</source>
        <translation>Es ist keine Reise unterwegs.</translation>
    </message>
    <message id="DOC_RECORD_GONE">
        <source>The record is no longer in the logbook; nothing was written.</source>
        <translation>Der Datensatz ist nicht mehr im Logbuch; es wurde nichts gespeichert.</translation>
    </message>
    <message id="DOC_NO_TIME">
        <source>An entry needs its date and time; nothing was written.</source>
        <translation>Ein Eintrag braucht Datum und Uhrzeit; es wurde nichts gespeichert.</translation>
    </message>
    <message id="DOC_OUT_OF_RANGE">
        <source>The value of %1 is outside what the logbook takes; nothing was written.</source>
        <translation>Der Wert von %1 liegt außerhalb dessen, was das Logbuch aufnimmt; es wurde nichts gespeichert.</translation>
    </message>
    <message id="DOC_TRACK_WRITTEN">
        <source>%s track points written to %s.</source>
        <translation>%s Trackpunkte nach %s geschrieben.</translation>
    </message>
    <message id="DOC_TRACK_EMPTY">
        <source>The trip %s has no track points; no file was written.</source>
        <translation>Die Reise %s hat keine Trackpunkte; es wurde keine Datei geschrieben.</translation>
    </message>
    <message id="DOC_TRACK_FAILED">
        <source>The track could not be written to %s:
%s</source>
        <translation>Der Track konnte nicht nach %s geschrieben werden:
%s</translation>
    </message>
    <message id="30041">
        <source>Open or create a waypoint list</source>
        <translation>Wegpunktliste öffnen oder anlegen</translation>
    </message>
    <message id="WPT_FILTER_MDB">
        <source>Waypoint lists (*.mdb);;All files (*)</source>
        <translation>Wegpunktlisten (*.mdb);;Alle Dateien (*)</translation>
    </message>
    <message id="WPT_FILTER_GPX">
        <source>GPX files (*.gpx);;All files (*)</source>
        <translation>GPX-Dateien (*.gpx);;Alle Dateien (*)</translation>
    </message>
    <message id="WPT_OPEN_FAILED">
        <source>The waypoint list %s could not be opened; it is not a waypoint list of this program, or it is damaged. It has been left unchanged.
%s</source>
        <translation>Die Wegpunktliste %s konnte nicht geöffnet werden; sie ist keine Wegpunktliste dieses Programms oder sie ist beschädigt. Sie wurde nicht verändert.
%s</translation>
    </message>
    <message id="WPT_STD_COPY_FAILED">
        <source>The standard waypoint database %s could not be copied to %s. The waypoint list cannot be created.</source>
        <translation>Die Standard-Wegpunktdatenbank %s konnte nicht nach %s kopiert werden. Die Wegpunktliste kann nicht angelegt werden.</translation>
    </message>
    <message id="WPT_UPGRADE_NOTICE">
        <source>The waypoint list %s was made by an earlier version of the program and will now be converted. A copy of it is kept beside it with the extension &quot;.sik&quot;.</source>
        <translation>Die Wegpunktliste %s stammt aus einer früheren Programmversion und wird jetzt umgewandelt. Eine Kopie bleibt daneben mit der Endung &quot;.sik&quot; erhalten.</translation>
    </message>
    <message id="WPT_UPGRADING">
        <source>Converting the waypoint list, please wait...</source>
        <translation>Die Wegpunktliste wird umgewandelt, bitte warten...</translation>
    </message>
    <message id="WPT_GPX_UNREADABLE">
        <source>The file cannot be read: %s</source>
        <translation>Die Datei kann nicht gelesen werden: %s</translation>
    </message>
    <message id="WPT_GPX_MALFORMED">
        <source>Line %s: the file is not readable as XML from here on (%s).</source>
        <translation>Zeile %s: die Datei ist ab hier nicht als XML lesbar (%s).</translation>
    </message>
    <message id="WPT_GPX_NOT_GPX">
        <source>Line %s: this is not a GPX file (its main element is &lt;%s&gt;).</source>
        <translation>Zeile %s: dies ist keine GPX-Datei (ihr Hauptelement ist &lt;%s&gt;).</translation>
    </message>
    <message id="WPT_GPX_BAD_LAT">
        <source>Line %s: the latitude &quot;%s&quot; is missing or not between -90 and 90 degrees.</source>
        <translation>Zeile %s: die Breite &quot;%s&quot; fehlt oder liegt nicht zwischen -90 und 90 Grad.</translation>
    </message>
    <message id="WPT_GPX_BAD_LON">
        <source>Line %s: the longitude &quot;%s&quot; is missing or not between -180 and 180 degrees.</source>
        <translation>Zeile %s: die Länge &quot;%s&quot; fehlt oder liegt nicht zwischen -180 und 180 Grad.</translation>
    </message>
    <message id="WPT_GPX_NAME_LONG">
        <source>Line %s: the name has %s characters; at most 255 are allowed.</source>
        <translation>Zeile %s: der Name hat %s Zeichen; höchstens 255 sind erlaubt.</translation>
    </message>
    <message id="WPT_GPX_SYM_LONG">
        <source>Line %s: the symbol has %s characters; at most 255 are allowed.</source>
        <translation>Zeile %s: das Symbol hat %s Zeichen; höchstens 255 sind erlaubt.</translation>
    </message>
    <message id="WPT_GPX_BAD_TEXT">
        <source>Line %s: the text is not in UTF-8 or holds control characters.</source>
        <translation>Zeile %s: der Text ist nicht in UTF-8 oder enthält Steuerzeichen.</translation>
    </message>
    <message id="WPT_GPX_INCOMPLETE">
        <source>Line %s: the waypoint is cut off.</source>
        <translation>Zeile %s: der Wegpunkt ist abgeschnitten.</translation>
    </message>
    <message id="WPT_GPX_MORE">
        <source>... and %s more problems.</source>
        <translation>... und %s weitere Probleme.</translation>
    </message>
    <message id="WPT_IMPORT_EMPTY">
        <source>The file %s holds no waypoints.</source>
        <translation>Die Datei %s enthält keine Wegpunkte.</translation>
    </message>
    <message id="WPT_IMPORT_NOTHING_VALID">
        <source>Nothing was imported from %s:
%s</source>
        <translation>Aus %s wurde nichts importiert:
%s</translation>
    </message>
    <message id="WPT_IMPORT_PROBLEMS">
        <source>The file %s has problems:
%s
Valid waypoints: %s; waypoints that cannot be imported: %s. Import the valid waypoints, or nothing?</source>
        <translation>Die Datei %s hat Fehler:
%s
Gültige Wegpunkte: %s; nicht importierbare Wegpunkte: %s. Die gültigen Wegpunkte importieren oder nichts?</translation>
    </message>
    <message id="WPT_IMPORT_VALID_ONLY">
        <source>Import the valid waypoints (%s)</source>
        <translation>Die gültigen Wegpunkte importieren (%s)</translation>
    </message>
    <message id="WPT_IMPORT_NONE">
        <source>Import nothing</source>
        <translation>Nichts importieren</translation>
    </message>
    <message id="WPT_IMPORT_CANCELLED">
        <source>Nothing was imported from %s.</source>
        <translation>Aus %s wurde nichts importiert.</translation>
    </message>
    <message id="WPT_IMPORT_FAILED">
        <source>The waypoints of %s could not be stored; nothing was imported:
%s</source>
        <translation>Die Wegpunkte aus %s konnten nicht gespeichert werden; nichts wurde importiert:
%s</translation>
    </message>
    <message id="WPT_IMPORTED">
        <source>Waypoints imported: %s; skipped: %s; from %s.</source>
        <translation>Importierte Wegpunkte: %s; übersprungen: %s; aus %s.</translation>
    </message>
    <message id="WPT_EXPORT_FAILED">
        <source>The waypoints could not be written to %s:
%s</source>
        <translation>Die Wegpunkte konnten nicht nach %s geschrieben werden:
%s</translation>
    </message>
    <message id="WPT_EXPORTED">
        <source>Waypoints written: %s, to %s. Left out for want of a position: %s.</source>
        <translation>Geschriebene Wegpunkte: %s, nach %s. Ohne Position ausgelassen: %s.</translation>
    </message>
    <message id="WPT_NEW">
        <source>N&amp;ew</source>
        <translation>N&amp;eu</translation>
    </message>
    <message id="WPT_EDIT">
        <source>E&amp;dit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message id="WPT_SAVE">
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message id="WPT_CANCEL">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="WPT_IMPORT">
        <source>&amp;Import GPX...</source>
        <translation>GPX &amp;importieren...</translation>
    </message>
    <message id="WPT_EXPORT">
        <source>Ex&amp;port GPX...</source>
        <translation>GPX ex&amp;portieren...</translation>
    </message>
    <message id="WPT_IMPORT_TITLE">
        <source>Import waypoints from a GPX file</source>
        <translation>Wegpunkte aus einer GPX-Datei importieren</translation>
    </message>
    <message id="WPT_EXPORT_TITLE">
        <source>Export the waypoints as a GPX file</source>
        <translation>Wegpunkte als GPX-Datei exportieren</translation>
    </message>
    <message id="WPT_NAME_LABEL">
        <source>Na&amp;me:</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message id="WPT_POSITION_LABEL">
        <source>Posi&amp;tion:</source>
        <translation>Posi&amp;tion:</translation>
    </message>
    <message id="WPT_COL_NAME">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="WPT_COL_POSITION">
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message id="WPT_REFUSED">
        <source>The waypoint could not be saved:
%s</source>
        <translation>Der Wegpunkt konnte nicht gespeichert werden:
%s</translation>
    </message>
    <message id="WPT_REFUSED_TEXT">
        <source>The name is longer than 255 characters or is not valid text.</source>
        <translation>Der Name ist länger als 255 Zeichen oder kein gültiger Text.</translation>
    </message>
    <message id="WPT_REFUSED_GONE">
        <source>The waypoint no longer exists.</source>
        <translation>Den Wegpunkt gibt es nicht mehr.</translation>
    </message>
    <message id="SET_ZONE_KEPT">
        <source>The system did not allow Brisval to change the computer's time zone. Brisval keeps %1 as its own ship's time zone: the clock in the status bar, new logbook entries and the navigation tools use it, also after a restart. The computer's clock stays as it is.</source>
        <translation>Das System hat Brisval nicht erlaubt, die Zeitzone des Computers zu ändern. Brisval führt %1 als eigene Bordzeitzone: die Uhr in der Statusleiste, neue Logbucheinträge und die Navigationswerkzeuge verwenden sie, auch nach einem Neustart. Die Uhr des Computers bleibt, wie sie ist.</translation>
    </message>
    <message id="NAVA_NEW_SERIES_ASK">
        <source>Start a new series? The %1 sights of this series will be discarded.</source>
        <translation>Eine neue Serie beginnen? Die %1 Beobachtungen dieser Serie werden verworfen.</translation>
    </message>
    <message id="NAVA_STARFINDER_REPLACE">
        <source>Line %1 holds a sight of %2. Name this sight %3 instead? (No adds %3 as a new line.)</source>
        <translation>Standlinie %1 enthält eine Beobachtung von %2. Diese Beobachtung stattdessen %3 zuordnen? (Nein fügt %3 als neue Standlinie an.)</translation>
    </message>
    <message id="NAVC_CONVENTION">
        <source>Times:</source>
        <translation>Zeiten:</translation>
    </message>
    <message id="NAVC_CONVENTION_ALMANAC">
        <source>As in the almanac (upper limb on the sea horizon)</source>
        <translation>Wie im Almanach (Oberrand im Seehorizont)</translation>
    </message>
    <message id="NAVC_CONVENTION_GEOMETRIC">
        <source>Geometric (centre on the true horizon)</source>
        <translation>Geometrisch (Mitte im wahren Horizont)</translation>
    </message>
    <message id="NAVC_CIVIL_TWILIGHT_SPAN">
        <source>Civil twilight (begins – ends):</source>
        <translation>Bürgerliche Dämmerung (Beginn – Ende):</translation>
    </message>
    <message id="NAVC_NAUTICAL_TWILIGHT_SPAN">
        <source>Nautical twilight (begins – ends):</source>
        <translation>Nautische Dämmerung (Beginn – Ende):</translation>
    </message>
    <message id="NAVC_RISESET_NOTE_ALMANAC">
        <source>Times of the chosen day, 00:00 to 24:00 ship's time, as almanacs print them: the upper limb of Sun and Moon on the sea horizon with 34' refraction, the Moon seen from the ship. Morning twilight begins and evening twilight ends with the Sun's centre 6° (civil) or 12° (nautical) below the horizon.</source>
        <translation>Zeiten des gewählten Tages von 00:00 bis 24:00 Bordzeit, wie Almanache sie drucken: der Oberrand von Sonne und Mond im Seehorizont mit 34' Refraktion, der Mond vom Schiff aus gesehen. Die Morgendämmerung beginnt und die Abenddämmerung endet mit der Sonnenmitte 6° (bürgerlich) bzw. 12° (nautisch) unter dem Horizont.</translation>
    </message>
    <message id="STAR_1">
        <source>Alpheratz</source>
        <translation>SIRRAH</translation>
    </message>
    <message id="STAR_2">
        <source>Ankaa</source>
        <translation>Ankaa</translation>
    </message>
    <message id="STAR_3">
        <source>Diphda</source>
        <translation>DENEB KAITOS</translation>
    </message>
    <message id="STAR_4">
        <source>Mirach</source>
        <translation>MIRACH</translation>
    </message>
    <message id="STAR_5">
        <source>Achernar</source>
        <translation>ACHERNAR</translation>
    </message>
    <message id="STAR_6">
        <source>Hamal</source>
        <translation>HAMEL</translation>
    </message>
    <message id="STAR_7">
        <source>Menkar</source>
        <translation>MENKAR</translation>
    </message>
    <message id="STAR_8">
        <source>Algol</source>
        <translation>ALGOL</translation>
    </message>
    <message id="STAR_9">
        <source>Mirfak</source>
        <translation>ALGENIB</translation>
    </message>
    <message id="STAR_10">
        <source>Alcyone</source>
        <translation>ALCYONE</translation>
    </message>
    <message id="STAR_11">
        <source>Aldebaran</source>
        <translation>ALDEBARAN</translation>
    </message>
    <message id="STAR_12">
        <source>Rigel</source>
        <translation>RIGEL</translation>
    </message>
    <message id="STAR_13">
        <source>Capella</source>
        <translation>CAPELIA</translation>
    </message>
    <message id="STAR_14">
        <source>Bellatrix</source>
        <translation>BELLATRIX</translation>
    </message>
    <message id="STAR_15">
        <source>Betelgeuse</source>
        <translation>BETEIGEUZE</translation>
    </message>
    <message id="STAR_16">
        <source>Menkalinan</source>
        <translation>Menkalinan</translation>
    </message>
    <message id="STAR_17">
        <source>Canopus</source>
        <translation>CANOPUS</translation>
    </message>
    <message id="STAR_18">
        <source>Alhena</source>
        <translation>Alhena</translation>
    </message>
    <message id="STAR_19">
        <source>Sirius</source>
        <translation>SIRIUS</translation>
    </message>
    <message id="STAR_20">
        <source>Adhara</source>
        <translation>Adhara</translation>
    </message>
    <message id="STAR_21">
        <source>Castor</source>
        <translation>CASTOR</translation>
    </message>
    <message id="STAR_22">
        <source>Procyon</source>
        <translation>PROCYON</translation>
    </message>
    <message id="STAR_23">
        <source>Pollux</source>
        <translation>POLLUX</translation>
    </message>
    <message id="STAR_24">
        <source>Avior</source>
        <translation>Avior</translation>
    </message>
    <message id="STAR_25">
        <source>Miaplacidus</source>
        <translation>Miaplacidus</translation>
    </message>
    <message id="STAR_26">
        <source>Alphard</source>
        <translation>ALPHARD</translation>
    </message>
    <message id="STAR_27">
        <source>Regulus</source>
        <translation>REGULUS</translation>
    </message>
    <message id="STAR_28">
        <source>Dubhe</source>
        <translation>DUBHE</translation>
    </message>
    <message id="STAR_29">
        <source>Denebola</source>
        <translation>DENEBOLA</translation>
    </message>
    <message id="STAR_30">
        <source>Acrux</source>
        <translation>Acrux</translation>
    </message>
    <message id="STAR_31">
        <source>Gacrux</source>
        <translation>Gacrux</translation>
    </message>
    <message id="STAR_32">
        <source>Mimosa</source>
        <translation>Mimosa</translation>
    </message>
    <message id="STAR_33">
        <source>Spica</source>
        <translation>SPICA</translation>
    </message>
    <message id="STAR_34">
        <source>Alkaid</source>
        <translation>BENETNASCN</translation>
    </message>
    <message id="STAR_35">
        <source>Hadar</source>
        <translation>Hadar</translation>
    </message>
    <message id="STAR_36">
        <source>Arcturus</source>
        <translation>ARCTURUS</translation>
    </message>
    <message id="STAR_37">
        <source>Rigil Kentaurus</source>
        <translation>Rigil Kentaurus</translation>
    </message>
    <message id="STAR_38">
        <source>Zubenelgenubi</source>
        <translation>ZUBENELGENUBI</translation>
    </message>
    <message id="STAR_39">
        <source>Kochab</source>
        <translation>KOCHAB</translation>
    </message>
    <message id="STAR_40">
        <source>Unukalhai</source>
        <translation>UNUK</translation>
    </message>
    <message id="STAR_41">
        <source>Antares</source>
        <translation>ANTARES</translation>
    </message>
    <message id="STAR_42">
        <source>Atria</source>
        <translation>Atria</translation>
    </message>
    <message id="STAR_43">
        <source>Shaula</source>
        <translation>Shaula</translation>
    </message>
    <message id="STAR_44">
        <source>Rasalhague</source>
        <translation>RAS ALHAGUE</translation>
    </message>
    <message id="STAR_45">
        <source>Sargas</source>
        <translation>Sargas</translation>
    </message>
    <message id="STAR_46">
        <source>Eltanin</source>
        <translation>ELTANIN</translation>
    </message>
    <message id="STAR_47">
        <source>Kaus Australis</source>
        <translation>Kaus Australis</translation>
    </message>
    <message id="STAR_48">
        <source>Vega</source>
        <translation>WEGA</translation>
    </message>
    <message id="STAR_49">
        <source>Altair</source>
        <translation>ATAIR</translation>
    </message>
    <message id="STAR_50">
        <source>Peacock</source>
        <translation>Peacock</translation>
    </message>
    <message id="STAR_51">
        <source>Deneb</source>
        <translation>DENEB</translation>
    </message>
    <message id="STAR_52">
        <source>Enif</source>
        <translation>ENIF</translation>
    </message>
    <message id="STAR_53">
        <source>Al Na'ir</source>
        <translation>Al Na'ir</translation>
    </message>
    <message id="STAR_54">
        <source>Tiaki</source>
        <translation>Tiaki</translation>
    </message>
    <message id="STAR_55">
        <source>Fomalhaut</source>
        <translation>FOMALHAUT</translation>
    </message>
    <message id="NAVC_WEST">
        <source>W</source>
        <translation>W</translation>
    </message>
    <message id="NAVC_EAST">
        <source>E</source>
        <translation>O</translation>
    </message>
    <message id="NAVC_NO_WAY">
        <source>No course to steer, speed over ground or arrival: against this current the boat cannot make way towards the destination (the current across the track is stronger than her speed, or sets her back faster than she sails).</source>
        <translation>Kein zu steuernder Kurs, keine Fahrt über Grund und keine Ankunft: gegen diesen Strom kommt das Boot zum Ziel nicht voran (der Strom quer zum Kurs ist stärker als ihre Fahrt, oder er versetzt sie schneller zurück, als sie segelt).</translation>
    </message>
    <message id="NAVC_NO_SPEED">
        <source>Course to steer, speed over ground and arrival need the speed through the water.</source>
        <translation>Zu steuernder Kurs, Fahrt über Grund und Ankunft brauchen die Fahrt durchs Wasser.</translation>
    </message>
    <message id="NAVC_NO_MODEL">
        <source>The magnetic model could not be read: no variation, magnetic or compass course.</source>
        <translation>Das Magnetfeldmodell konnte nicht gelesen werden: keine Missweisung, kein magnetischer und kein Kompasskurs.</translation>
    </message>
    <message id="NAVC_NO_POSITION">
        <source>Origin and destination must both be valid positions.</source>
        <translation>Start und Ziel müssen beide gültige Positionen sein.</translation>
    </message>
    <message id="NAVA_PRINT_SHEET">
        <source>&amp;Print sheet... (F5)</source>
        <translation>Blatt &amp;drucken... (F5)</translation>
    </message>
    <message id="NAVA_TABLE_NO">
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message id="NAVA_TABLE_BODY">
        <source>Body</source>
        <translation>Gestirn</translation>
    </message>
    <message id="NAVA_TABLE_UT">
        <source>Date, UT</source>
        <translation>Datum, UT</translation>
    </message>
    <message id="NAVA_TABLE_HS">
        <source>Sextant altitude</source>
        <translation>Kimmabstand</translation>
    </message>
    <message id="NAVA_TABLE_INTERCEPT">
        <source>Intercept</source>
        <translation>Höhendifferenz</translation>
    </message>
    <message id="NAVA_TABLE_AZIMUTH">
        <source>Azimuth</source>
        <translation>Azimut</translation>
    </message>
    <message id="CLI_NO_DATA_FOLDER">
        <source>The data folder %s does not exist.</source>
        <translation>Der Datenordner %s existiert nicht.</translation>
    </message>
    <message id="CLI_NO_LOGBOOK">
        <source>The data folder %s holds no logbook. &quot;brisval-cli logbook info --data %s --create&quot; makes a new, empty one.</source>
        <translation>Der Datenordner %s enthält kein Logbuch. &quot;brisval-cli logbook info --data %s --create&quot; legt ein neues, leeres an.</translation>
    </message>
    <message id="CLI_NO_OUTPUT_FOLDER">
        <source>The folder %s does not exist, so %s cannot be written.</source>
        <translation>Der Ordner %s existiert nicht, daher kann %s nicht geschrieben werden.</translation>
    </message>
    <message id="CLI_OUTPUT_IS_FOLDER">
        <source>%s is a folder, not a file.</source>
        <translation>%s ist ein Ordner, keine Datei.</translation>
    </message>
    <message id="CLI_ANSWERED">
        <source>(answered: %s)</source>
        <translation>(beantwortet mit: %s)</translation>
    </message>
    <message id="CLI_NO">
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message id="CLI_CANNOT_READ">
        <source>%s cannot be read: %s</source>
        <translation>%s kann nicht gelesen werden: %s</translation>
    </message>
    <message id="CLI_NO_SENTENCES">
        <source>%s holds no NMEA 0183 sentence that could be decoded.</source>
        <translation>%s enthält keinen NMEA-0183-Satz, der sich entschlüsseln ließe.</translation>
    </message>
    <message id="CLI_NO_ACTIVE_TRIP">
        <source>The logbook in %s has no trip under way, so nothing was written. &quot;brisval-cli logbook trip start&quot; starts one.</source>
        <translation>Im Logbuch in %s ist keine Reise im Gang, daher wurde nichts geschrieben. &quot;brisval-cli logbook trip start&quot; beginnt eine.</translation>
    </message>
    <message id="CLI_CANNOT_OPEN_LOGBOOK">
        <source>The logbook %s cannot be opened.</source>
        <translation>Das Logbuch %s kann nicht geöffnet werden.</translation>
    </message>
    <message id="CLI_USAGE">
        <source>usage: brisval-cli COMMAND ...
  magvar LAT LON DATE [ALTITUDE_KM]   magnetic variation in degrees (east positive)
                                      DATE is YYYY-MM-DD or a decimal year
  nmea decode SOURCE [--for SECONDS] [--json]
                                      replay a recorded NMEA log (a file) through a monitor,
                                      or read tcp://, udp://, gpsd://, signalk:// or
                                      signalks:// for SECONDS (10), and print every data item
  nmea ais FILE [--json]               the AIS messages of a recorded log, one a line
  nmea replay FILE --data DIR [--interval 0-4] [--persistent]
                                      replay a recorded log into the logbook of DIR and
                                      write its automatic entries and track
  logbook info [--data DIR] [--create]
                                      schema version, counts, active trip and current entry
                                      of the logbook in the data folder (upgraded when needed);
                                      --create makes a new, empty logbook when there is none
  logbook export-track [--data DIR] --trip ID FILE
                                      write the track of a trip as a text file
  logbook compact [--data DIR] [--clear-sounds]
                                      compact the logbook, optionally clearing voice notes
  logbook print [--data DIR] [--report NAME] [--all | --from DATE --to DATE | --since-last]
        --out FILE                    a logbook report as PDF (.pdf) or HTML (.htm, .html);
                                      never marks days as printed
  logbook find [--data DIR] [--from DATE] [--to DATE] [--remarks PATTERNS] [--sea PATTERN]
               [--wind PATTERN] [--json]
                                      the entries the find dialog would list, in time order
  logbook salvage [--data DIR]        copy every row that can still be read into a fresh
                                      logbook; the damaged file is kept beside it
  logbook backup --data DIR --to FILE a gzip backup of the logbook; an earlier FILE stays
                                      until the new one is complete
  logbook restore --data DIR --from FILE
                                      the logbook from a backup, once it has been checked;
                                      the replaced logbook is kept as Logbuch.mdb.sik
  logbook export [--data DIR] --trip ID --format gpx|csv FILE
                                      a trip's entries and track as GPX 1.1 or CSV
  logbook stats [--data DIR] --trip ID [--json]
                                      distance, times at sea and under engine, speeds
  logbook trip start --data DIR --name NAME [--from PLACE] [--to PLACE]
  logbook trip end --data DIR         start a trip, or end the active one
  course --from POSITION --to POSITION [--rhumb] [--set DEG --drift KN] [--stw KN]
         [--deviation DEG] [--leeway DEG] [--time ISO] [--json]
                                      courses, distance, variation, course to steer, speed
                                      over ground and arrival (great circle or rhumb line)
  waypoints import --file LIST --gpx FILE [--valid-only]
  waypoints export --file LIST --gpx FILE
                                      GPX waypoints into a waypoint list (new rows; a file
                                      with faults imports nothing without --valid-only), or out
  --help, --version

The data folder is the program's (in its settings) unless --data names one; it must hold a
logbook already, except for &quot;logbook trip start&quot;, &quot;nmea replay&quot; and &quot;logbook info --create&quot;.
FILE &quot;-&quot; is standard output; a FILE that is a link or a device is written through.
Exit status: 0 done, 1 failed, 2 unreadable arguments.
</source>
        <translation>Aufruf: brisval-cli BEFEHL ...
  magvar BREITE LÄNGE DATUM [HÖHE_KM] Missweisung in Grad (Ost positiv)
                                      DATUM als JJJJ-MM-TT oder Dezimaljahr
  nmea decode QUELLE [--for SEKUNDEN] [--json]
                                      spielt ein aufgezeichnetes NMEA-Log (eine Datei) durch
                                      einen Monitor ab oder liest tcp://, udp://, gpsd://,
                                      signalk:// oder signalks:// für SEKUNDEN (10) und gibt
                                      jeden Datenwert aus
  nmea ais DATEI [--json]              die AIS-Meldungen eines aufgezeichneten Logs, eine je Zeile
  nmea replay DATEI --data ORDNER [--interval 0-4] [--persistent]
                                      spielt ein Log in das Logbuch von ORDNER ab und schreibt
                                      dessen automatische Einträge und Track
  logbook info [--data ORDNER] [--create]
                                      Schemaversion, Anzahlen, aktive Reise und aktueller
                                      Eintrag des Logbuchs im Datenordner (bei Bedarf
                                      aktualisiert); --create legt ein neues, leeres Logbuch
                                      an, wenn keines da ist
  logbook export-track [--data ORDNER] --trip NR DATEI
                                      schreibt den Track einer Reise als Textdatei
  logbook compact [--data ORDNER] [--clear-sounds]
                                      komprimiert das Logbuch, auf Wunsch ohne Sprachnotizen
  logbook print [--data ORDNER] [--report NAME] [--all | --from DATUM --to DATUM | --since-last]
        --out DATEI                   ein Logbuchbericht als PDF (.pdf) oder HTML (.htm, .html);
                                      markiert nie Tage als gedruckt
  logbook find [--data ORDNER] [--from DATUM] [--to DATUM] [--remarks MUSTER] [--sea MUSTER]
               [--wind MUSTER] [--json]
                                      die Einträge, die der Suchdialog zeigen würde, nach Zeit
  logbook salvage [--data ORDNER]     kopiert jede noch lesbare Zeile in ein frisches Logbuch;
                                      die beschädigte Datei bleibt daneben erhalten
  logbook backup --data ORDNER --to DATEI
                                      eine gzip-Sicherung des Logbuchs; eine frühere DATEI
                                      bleibt, bis die neue vollständig ist
  logbook restore --data ORDNER --from DATEI
                                      das Logbuch aus einer geprüften Sicherung; das ersetzte
                                      Logbuch bleibt als Logbuch.mdb.sik erhalten
  logbook export [--data ORDNER] --trip NR --format gpx|csv DATEI
                                      Einträge und Track einer Reise als GPX 1.1 oder CSV
  logbook stats [--data ORDNER] --trip NR [--json]
                                      Strecke, Zeiten auf See und unter Motor, Geschwindigkeiten
  logbook trip start --data ORDNER --name NAME [--from ORT] [--to ORT]
  logbook trip end --data ORDNER      beginnt eine Reise oder beendet die aktive
  course --from POSITION --to POSITION [--rhumb] [--set GRAD --drift KN] [--stw KN]
         [--deviation GRAD] [--leeway GRAD] [--time ISO] [--json]
                                      Kurse, Distanz, Missweisung, zu steuernder Kurs, Fahrt
                                      über Grund und Ankunft (Großkreis oder Loxodrome)
  waypoints import --file LISTE --gpx DATEI [--valid-only]
  waypoints export --file LISTE --gpx DATEI
                                      GPX-Wegpunkte in eine Wegpunktliste (neue Zeilen; eine
                                      fehlerhafte Datei liest ohne --valid-only nichts ein),
                                      oder heraus
  --help, --version

Der Datenordner ist der des Programms (aus seinen Einstellungen), wenn --data keinen nennt; er
muss schon ein Logbuch enthalten, außer bei &quot;logbook trip start&quot;, &quot;nmea replay&quot; und
&quot;logbook info --create&quot;.
DATEI &quot;-&quot; ist die Standardausgabe; eine DATEI, die ein Link oder ein Gerät ist, wird
hindurch beschrieben.
Rückgabewert: 0 erledigt, 1 fehlgeschlagen, 2 unlesbare Argumente.
</translation>
    </message>
    <message id="CLI_USAGE_COURSE">
        <source>usage: brisval-cli course --from POSITION --to POSITION [--rhumb] [--set DEG --drift KN] [--stw KN]
                          [--deviation DEG] [--leeway DEG] [--time YYYY-MM-DDTHH:MM[:SS]] [--json]
  POSITION as &quot;54 12.3 N 10 45.6 E&quot; or &quot;54.205,10.76&quot;; great circle unless --rhumb;
  --set is where the current flows to, --leeway is positive when set to starboard,
  --deviation east positive; --time in UTC (default now)
</source>
        <translation>Aufruf: brisval-cli course --from POSITION --to POSITION [--rhumb] [--set GRAD --drift KN] [--stw KN]
                           [--deviation GRAD] [--leeway GRAD] [--time JJJJ-MM-TTTHH:MM[:SS]] [--json]
  POSITION als &quot;54 12.3 N 10 45.6 E&quot; oder &quot;54.205,10.76&quot;; Großkreis, außer mit --rhumb;
  --set ist die Richtung, in die der Strom setzt, --leeway ist positiv bei Versetzung nach
  Steuerbord, --deviation Ost positiv; --time in UTC (ohne Angabe: jetzt)
</translation>
    </message>
    <message id="CLI_USAGE_LOGBOOK">
        <source>usage: brisval-cli logbook info [--data DIR] [--create]
       brisval-cli logbook export-track [--data DIR] --trip ID FILE
       brisval-cli logbook compact [--data DIR] [--clear-sounds]
       brisval-cli logbook print [--data DIR] [--report NAME] [--all | --from DATE --to DATE |
                                 --since-last] --out FILE
       brisval-cli logbook find [--data DIR] [--from DATE] [--to DATE] [--remarks PATTERNS]
                                [--sea PATTERN] [--wind PATTERN] [--json]
       brisval-cli logbook salvage [--data DIR]
       brisval-cli logbook backup --data DIR --to FILE
       brisval-cli logbook restore --data DIR --from FILE
       brisval-cli logbook export [--data DIR] --trip ID --format gpx|csv FILE
       brisval-cli logbook stats [--data DIR] --trip ID [--json]
       brisval-cli logbook trip start --data DIR --name NAME [--from PLACE] [--to PLACE]
       brisval-cli logbook trip end --data DIR
</source>
        <translation>Aufruf: brisval-cli logbook info [--data ORDNER] [--create]
        brisval-cli logbook export-track [--data ORDNER] --trip NR DATEI
        brisval-cli logbook compact [--data ORDNER] [--clear-sounds]
        brisval-cli logbook print [--data ORDNER] [--report NAME] [--all | --from DATUM --to DATUM |
                                  --since-last] --out DATEI
        brisval-cli logbook find [--data ORDNER] [--from DATUM] [--to DATUM] [--remarks MUSTER]
                                 [--sea MUSTER] [--wind MUSTER] [--json]
        brisval-cli logbook salvage [--data ORDNER]
        brisval-cli logbook backup --data ORDNER --to DATEI
        brisval-cli logbook restore --data ORDNER --from DATEI
        brisval-cli logbook export [--data ORDNER] --trip NR --format gpx|csv DATEI
        brisval-cli logbook stats [--data ORDNER] --trip NR [--json]
        brisval-cli logbook trip start --data ORDNER --name NAME [--from ORT] [--to ORT]
        brisval-cli logbook trip end --data ORDNER
</translation>
    </message>
    <message id="CLI_USAGE_PRINT">
        <source>usage: brisval-cli logbook print [--data DIR] [--report NAME]
           [--all | --from YYYY-MM-DD --to YYYY-MM-DD | --since-last] --out FILE.pdf|FILE.html
</source>
        <translation>Aufruf: brisval-cli logbook print [--data ORDNER] [--report NAME]
           [--all | --from JJJJ-MM-TT --to JJJJ-MM-TT | --since-last] --out DATEI.pdf|DATEI.html
</translation>
    </message>
    <message id="CLI_USAGE_MAGVAR">
        <source>usage: brisval-cli magvar LAT LON DATE [ALTITUDE_KM]
  LAT, LON in decimal degrees (north and east positive), DATE as YYYY-MM-DD or a decimal year
</source>
        <translation>Aufruf: brisval-cli magvar BREITE LÄNGE DATUM [HÖHE_KM]
  BREITE, LÄNGE in Dezimalgrad (Nord und Ost positiv), DATUM als JJJJ-MM-TT oder Dezimaljahr
</translation>
    </message>
    <message id="CLI_USAGE_NMEA">
        <source>usage: brisval-cli nmea decode SOURCE [--for SECONDS] [--json]
  replays a recorded NMEA 0183 log (a file) through a monitor, or reads a live source
  (tcp://HOST:PORT, udp://:PORT, gpsd://[HOST[:PORT]], signalk://HOST:PORT,
  signalks://HOST:PORT) for SECONDS (default 10), and prints every data item
       brisval-cli nmea ais FILE [--json]
  prints the AIS messages of a recorded log, one a line (--json: one JSON object a line)
       brisval-cli nmea replay FILE --data DIR [--interval 0-4] [--persistent]
  replays it into the logbook of DIR: automatic entries and track as at sea
</source>
        <translation>Aufruf: brisval-cli nmea decode QUELLE [--for SEKUNDEN] [--json]
  spielt ein aufgezeichnetes NMEA-0183-Log (eine Datei) durch einen Monitor ab oder liest eine
  laufende Quelle (tcp://HOST:PORT, udp://:PORT, gpsd://[HOST[:PORT]], signalk://HOST:PORT,
  signalks://HOST:PORT) für SEKUNDEN (ohne Angabe 10) und gibt jeden Datenwert aus
        brisval-cli nmea ais DATEI [--json]
  gibt die AIS-Meldungen eines aufgezeichneten Logs aus, eine je Zeile (--json: ein JSON-Objekt je Zeile)
        brisval-cli nmea replay DATEI --data ORDNER [--interval 0-4] [--persistent]
  spielt es in das Logbuch von ORDNER ab: automatische Einträge und Track wie auf See
</translation>
    </message>
    <message id="CLI_USAGE_WAYPOINTS">
        <source>usage: brisval-cli waypoints import --file LIST --gpx FILE [--valid-only]
       brisval-cli waypoints export --file LIST --gpx FILE
</source>
        <translation>Aufruf: brisval-cli waypoints import --file LISTE --gpx DATEI [--valid-only]
        brisval-cli waypoints export --file LISTE --gpx DATEI
</translation>
    </message>
    <message id="CLI_USAGE_BACKUP">
        <source>usage: brisval-cli logbook backup --data DIR --to FILE
       brisval-cli logbook restore --data DIR --from FILE
</source>
        <translation>Aufruf: brisval-cli logbook backup --data ORDNER --to DATEI
        brisval-cli logbook restore --data ORDNER --from DATEI
</translation>
    </message>
    <message id="CLI_USAGE_FIND">
        <source>usage: brisval-cli logbook find [--data DIR] [--from DATE] [--to DATE] [--remarks PATTERNS]
                                [--sea PATTERN] [--wind PATTERN] [--json]
  DATE is YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS] in ship's time; bounds are included
  patterns: * any text, ? one character; PATTERNS are alternatives separated by |
</source>
        <translation>Aufruf: brisval-cli logbook find [--data ORDNER] [--from DATUM] [--to DATUM] [--remarks MUSTER]
                                 [--sea MUSTER] [--wind MUSTER] [--json]
  DATUM ist JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM[:SS] in Bordzeit; die Grenzen zählen mit
  Muster: * beliebiger Text, ? ein Zeichen; MUSTER sind Alternativen, getrennt durch |
</translation>
    </message>
    <message id="CLI_USAGE_EXPORT">
        <source>usage: brisval-cli logbook export [--data DIR] --trip ID --format gpx|csv FILE
</source>
        <translation>Aufruf: brisval-cli logbook export [--data ORDNER] --trip NR --format gpx|csv DATEI
</translation>
    </message>
    <message id="CLI_USAGE_STATS">
        <source>usage: brisval-cli logbook stats [--data DIR] --trip ID [--json]
</source>
        <translation>Aufruf: brisval-cli logbook stats [--data ORDNER] --trip NR [--json]
</translation>
    </message>
    <message id="CEL_USAGE_EPHEM">
        <source>  celvadra ephem --body sun|moon|venus|mars|jupiter|saturn|star [--star NAME]
                 --utc YYYY-MM-DDTHH:MM:SS [--json] [--precise]
      GHA, declination, horizontal parallax, GHA Aries (and SHA of a star)
      --precise (every command): ephemerides to 0.1' for 1900 to 2100 in place of the almanac formulae
</source>
        <translation>  celvadra ephem --body sun|moon|venus|mars|jupiter|saturn|star [--star NAME]
                 --utc JJJJ-MM-TTTHH:MM:SS [--json] [--precise]
      Greenwicher Stundenwinkel, Abweichung, Horizontalparallaxe, Stundenwinkel Widder
      (und Sternwinkel eines Sterns)
      --precise (bei jedem Befehl): Ephemeriden auf 0,1' für 1900 bis 2100 statt der Formeln
      des Jahrbuchs
</translation>
    </message>
    <message id="CEL_USAGE_MONTH">
        <source>  celvadra month --body ... [--star NAME] --month YYYY-MM --out FILE [--precise]
      writes the table of hourly GHA and declination for the month
</source>
        <translation>  celvadra month --body ... [--star NAME] --month JJJJ-MM --out DATEI [--precise]
      schreibt die Tafel der stündlichen Stundenwinkel und Abweichungen des Monats
</translation>
    </message>
    <message id="CEL_USAGE_STARS">
        <source>  celvadra stars [--json]
      lists the star catalogue in key order
</source>
        <translation>  celvadra stars [--json]
      listet den Sternkatalog nach Schlüssel
</translation>
    </message>
    <message id="CEL_USAGE_SIGHT">
        <source>  celvadra sight --body ... [--star NAME] --utc YYYY-MM-DDTHH:MM:SS --hs DEG [--ie ARCMIN] [--eye M]
                 [--limb lower|upper|centre] --dr LAT,LON [--run NM --course DEG] [--json] [--precise]
      observed altitude, total correction, Hc, intercept and azimuth of one sight
</source>
        <translation>  celvadra sight --body ... [--star NAME] --utc JJJJ-MM-TTTHH:MM:SS --hs GRAD [--ie BOGENMINUTEN] [--eye M]
                 [--limb lower|upper|centre] --dr BREITE,LÄNGE [--run SM --course GRAD] [--json] [--precise]
      beobachtete Höhe, Gesamtbeschickung, Hc, Höhendifferenz und Azimut einer Beobachtung
</translation>
    </message>
    <message id="CEL_USAGE_FIX">
        <source>  celvadra fix FILE.fix [--json] [--precise]
      computes a saved fix: each line, the fix, its offsets from the DR
</source>
        <translation>  celvadra fix DATEI.fix [--json] [--precise]
      rechnet einen gespeicherten Standort: jede Standlinie, den Standort, seinen Abstand vom Koppelort
</translation>
    </message>
    <message id="CEL_USAGE_RISESET">
        <source>  celvadra riseset --lat DEG --lon DEG --date YYYY-MM-DD [--tz HOURS] [--almanac] [--json] [--precise]
      sunrise, sunset, twilight durations, moonrise and moonset in local time (centre of the body
      on the true horizon); --almanac: the times almanacs print (upper limb on the sea horizon,
      34' refraction, Moon topocentric) and the begin and end of civil and nautical twilight
</source>
        <translation>  celvadra riseset --lat GRAD --lon GRAD --date JJJJ-MM-TT [--tz STUNDEN] [--almanac] [--json] [--precise]
      Sonnenaufgang, Sonnenuntergang, Dauer der Dämmerungen, Mondaufgang und Monduntergang in
      Ortszeit (Mitte des Gestirns am wahren Horizont); --almanac: die Zeiten der Jahrbücher
      (Oberrand an der Kimm, 34' Refraktion, Mond topozentrisch) und Beginn und Ende der
      bürgerlichen und nautischen Dämmerung
</translation>
    </message>
    <message id="CEL_USAGE_FINDSTAR">
        <source>  celvadra findstar --utc YYYY-MM-DDTHH:MM:SS --hs DEG --bearing DEG --dr LAT,LON [--eye M] [--ie ARCMIN]
                    [--json] [--precise]
      names the catalogue star seen at that altitude and compass bearing
</source>
        <translation>  celvadra findstar --utc JJJJ-MM-TTTHH:MM:SS --hs GRAD --bearing GRAD --dr BREITE,LÄNGE [--eye M]
                    [--ie BOGENMINUTEN] [--json] [--precise]
      nennt den Katalogstern, der in dieser Höhe und Kompasspeilung zu sehen ist
</translation>
    </message>
    <message id="CEL_USAGE_HEAD">
        <source>usage:
</source>
        <translation>Aufruf:
</translation>
    </message>
    <message id="CEL_USAGE_TAIL">
        <source>  Times are UT. FILE &quot;-&quot; is standard output. Exit status: 0 done, 1 computation error,
  2 unreadable arguments.
</source>
        <translation>  Zeiten sind UT. DATEI &quot;-&quot; ist die Standardausgabe. Rückgabewert: 0 erledigt,
  1 Rechenfehler, 2 unlesbare Argumente.
</translation>
    </message>
    <message id="ARC_USAGE_COMPRESS">
        <source>usage: brisval-compress -z SOURCE TARGET
  writes a compressed copy of SOURCE to TARGET (&quot;-&quot;: standard output)
  exit status: 0 done, 1 failed, 2 unreadable arguments
</source>
        <translation>Aufruf: brisval-compress -z QUELLE ZIEL
  schreibt eine komprimierte Kopie von QUELLE nach ZIEL (&quot;-&quot;: Standardausgabe)
  Rückgabewert: 0 erledigt, 1 fehlgeschlagen, 2 unlesbare Argumente
</translation>
    </message>
    <message id="ARC_USAGE_EXPAND">
        <source>usage: brisval-expand SOURCE TARGET
  restores the file that brisval-compress wrote to SOURCE into TARGET (&quot;-&quot;: standard output)
  exit status: 0 done, 1 failed, 2 unreadable arguments
</source>
        <translation>Aufruf: brisval-expand QUELLE ZIEL
  stellt die Datei, die brisval-compress nach QUELLE schrieb, in ZIEL wieder her
  (&quot;-&quot;: Standardausgabe)
  Rückgabewert: 0 erledigt, 1 fehlgeschlagen, 2 unlesbare Argumente
</translation>
    </message>
    <message id="CLI_UNKNOWN_COMMAND">
        <source>unknown command '%s'</source>
        <translation>unbekannter Befehl '%s'</translation>
    </message>
    <message id="CLI_UNKNOWN_OPTION">
        <source>unknown option %s</source>
        <translation>unbekannte Option %s</translation>
    </message>
    <message id="CLI_NEEDS_VALUE">
        <source>%s needs a value</source>
        <translation>%s braucht einen Wert</translation>
    </message>
    <message id="CLI_GIVEN_TWICE">
        <source>%s given twice</source>
        <translation>%s zweimal angegeben</translation>
    </message>
    <message id="CLI_UNEXPECTED">
        <source>unexpected '%s'</source>
        <translation>unerwartet: '%s'</translation>
    </message>
    <message id="CLI_REPEATED">
        <source>(the message above came %s more times)</source>
        <translation>(die Meldung oben kam noch %s-mal)</translation>
    </message>
    <message id="CLI_COURSE_FROM_REQUIRED">
        <source>--from POSITION is required</source>
        <translation>--from POSITION fehlt</translation>
    </message>
    <message id="CLI_COURSE_TO_REQUIRED">
        <source>--to POSITION is required</source>
        <translation>--to POSITION fehlt</translation>
    </message>
    <message id="CLI_COURSE_SET_DRIFT">
        <source>--set and --drift go together</source>
        <translation>--set und --drift gehören zusammen</translation>
    </message>
    <message id="CLI_NUMBER_RANGE">
        <source>%s must be a number from %s to %s</source>
        <translation>%s muss eine Zahl von %s bis %s sein</translation>
    </message>
    <message id="CLI_COURSE_TIME">
        <source>--time must be YYYY-MM-DDTHH:MM[:SS] (UTC)</source>
        <translation>--time muss JJJJ-MM-TTTHH:MM[:SS] sein (UTC)</translation>
    </message>
    <message id="CLI_COURSE_POSITIONS">
        <source>the positions cannot be used</source>
        <translation>mit diesen Positionen lässt sich nicht rechnen</translation>
    </message>
    <message id="CLI_NO_MAGNETIC_MODEL">
        <source>warning: the magnetic model %s cannot be read; no variation</source>
        <translation>Warnung: das Magnetfeldmodell %s kann nicht gelesen werden; keine Missweisung</translation>
    </message>
    <message id="CLI_MAGNETIC_MODEL_UNREADABLE">
        <source>the magnetic model cannot be read: %s</source>
        <translation>das Magnetfeldmodell kann nicht gelesen werden: %s</translation>
    </message>
    <message id="CLI_MAGVAR_EXTRAPOLATED">
        <source>warning: %s is outside the years of the model %s (%s to %s); the value is an extrapolation</source>
        <translation>Warnung: %s liegt außerhalb der Jahre des Modells %s (%s bis %s); der Wert ist hochgerechnet</translation>
    </message>
    <message id="CLI_REPLAYED">
        <source>%s sentence lines replayed
%s automatic entries written
%s track points written</source>
        <translation>%s Satzzeilen abgespielt
%s automatische Einträge geschrieben
%s Trackpunkte geschrieben</translation>
    </message>
    <message id="CLI_REPLAY_INCOMPLETE">
        <source>the replay could not write everything into the logbook</source>
        <translation>beim Abspielen konnte nicht alles ins Logbuch geschrieben werden</translation>
    </message>
    <message id="CLI_DECODED_LIVE">
        <source>%s sentences decoded in %s s</source>
        <translation>%s Sätze in %s s entschlüsselt</translation>
    </message>
    <message id="CLI_NO_LIVE_SOURCES">
        <source>%s: this build reads recorded files only</source>
        <translation>%s: diese Ausgabe des Programms liest nur aufgezeichnete Dateien</translation>
    </message>
    <message id="CLI_AIS_DECODED">
        <source>%s AIS messages decoded</source>
        <translation>%s AIS-Meldungen entschlüsselt</translation>
    </message>
    <message id="CLI_DECODED">
        <source>%s sentence lines, %s decoded</source>
        <translation>%s Satzzeilen, %s entschlüsselt</translation>
    </message>
    <message id="CLI_NO_TRIP">
        <source>there is no trip %s in the logbook</source>
        <translation>im Logbuch gibt es keine Reise %s</translation>
    </message>
    <message id="CLI_TRACK_NOT_WRITTEN">
        <source>the track could not be written to %s: %s</source>
        <translation>der Track konnte nicht nach %s geschrieben werden: %s</translation>
    </message>
    <message id="CLI_TRACK_EMPTY">
        <source>trip %s has no track points; nothing written</source>
        <translation>Reise %s hat keine Trackpunkte; nichts geschrieben</translation>
    </message>
    <message id="CLI_TRACK_WRITTEN">
        <source>%s track points written to %s</source>
        <translation>%s Trackpunkte nach %s geschrieben</translation>
    </message>
    <message id="CLI_NO_LOGBOOK_FILE">
        <source>there is no logbook %s</source>
        <translation>es gibt kein Logbuch %s</translation>
    </message>
    <message id="CLI_NOT_A_LOGBOOK">
        <source>%s is not a logbook; it was left unchanged</source>
        <translation>%s ist kein Logbuch; die Datei blieb unverändert</translation>
    </message>
    <message id="CLI_SALVAGE_HEALTHY">
        <source>the logbook %s is not damaged; it was left as it was</source>
        <translation>das Logbuch %s ist nicht beschädigt; es blieb, wie es war</translation>
    </message>
    <message id="CLI_SALVAGE_FAILED">
        <source>the logbook %s could not be salvaged: %s; it was left as it was</source>
        <translation>das Logbuch %s konnte nicht gerettet werden: %s; es blieb, wie es war</translation>
    </message>
    <message id="CLI_SALVAGE_COPY_KEPT">
        <source>a copy of it is kept as %s</source>
        <translation>eine Kopie davon liegt unter %s</translation>
    </message>
    <message id="CLI_REFUSAL_NONE">
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message id="CLI_REFUSAL_NOT_OPEN">
        <source>the logbook is not open</source>
        <translation>das Logbuch ist nicht geöffnet</translation>
    </message>
    <message id="CLI_REFUSAL_NO_ACTIVE_TRIP">
        <source>no trip is under way</source>
        <translation>keine Reise ist im Gang</translation>
    </message>
    <message id="CLI_REFUSAL_NO_RECORD">
        <source>the record is gone</source>
        <translation>der Datensatz ist nicht mehr da</translation>
    </message>
    <message id="CLI_REFUSAL_NO_TIME">
        <source>the time is missing</source>
        <translation>die Zeit fehlt</translation>
    </message>
    <message id="CLI_REFUSAL_RESERVED_TIME">
        <source>23:59 belongs to the end-of-day entry</source>
        <translation>23:59 gehört dem Tagesabschluss-Eintrag</translation>
    </message>
    <message id="CLI_REFUSAL_OUT_OF_RANGE">
        <source>a value is out of range: %s</source>
        <translation>ein Wert liegt außerhalb seines Bereichs: %s</translation>
    </message>
    <message id="CLI_REFUSAL_DATABASE">
        <source>the database failed: %s</source>
        <translation>die Datenbank meldet einen Fehler: %s</translation>
    </message>
    <message id="CLI_TRIP_NOT_ENDED">
        <source>the trip cannot be ended: %s</source>
        <translation>die Reise kann nicht beendet werden: %s</translation>
    </message>
    <message id="CLI_TRIP_ENDED">
        <source>trip %s ended, %s nm</source>
        <translation>Reise %s beendet, %s sm</translation>
    </message>
    <message id="CLI_TRIP_UNDER_WAY">
        <source>trip %s is still under way; end it first</source>
        <translation>Reise %s ist noch im Gang; zuerst beenden</translation>
    </message>
    <message id="CLI_TRIP_NOT_STARTED">
        <source>the trip cannot be started: %s</source>
        <translation>die Reise kann nicht begonnen werden: %s</translation>
    </message>
    <message id="CLI_TRIP_STARTED">
        <source>trip %s &quot;%s&quot; started</source>
        <translation>Reise %s &quot;%s&quot; begonnen</translation>
    </message>
    <message id="CLI_NOT_COMPACTED">
        <source>the logbook %s could not be compacted; it was left as it was</source>
        <translation>das Logbuch %s konnte nicht komprimiert werden; es blieb, wie es war</translation>
    </message>
    <message id="CLI_COMPACTED">
        <source>compacted %s</source>
        <translation>%s komprimiert</translation>
    </message>
    <message id="CLI_COMPACTED_SOUNDS_CLEARED">
        <source>compacted %s (voice notes cleared)</source>
        <translation>%s komprimiert (Sprachnotizen gelöscht)</translation>
    </message>
    <message id="CLI_RESTORED">
        <source>the logbook %s has been restored from %s</source>
        <translation>das Logbuch %s wurde aus %s wiederhergestellt</translation>
    </message>
    <message id="CLI_BACKUP_UNREADABLE">
        <source>the logbook %s could not be read for its backup: %s</source>
        <translation>das Logbuch %s konnte für die Sicherung nicht gelesen werden: %s</translation>
    </message>
    <message id="CLI_BACKED_UP">
        <source>the logbook %s has been backed up to %s</source>
        <translation>das Logbuch %s wurde nach %s gesichert</translation>
    </message>
    <message id="CLI_NOT_A_DATE">
        <source>'%s' is not a date</source>
        <translation>'%s' ist kein Datum</translation>
    </message>
    <message id="CLI_SEARCH_FAILED">
        <source>the entries could not be searched</source>
        <translation>die Einträge konnten nicht durchsucht werden</translation>
    </message>
    <message id="CLI_SEARCH_FAILED_WHY">
        <source>the entries could not be searched: %s</source>
        <translation>die Einträge konnten nicht durchsucht werden: %s</translation>
    </message>
    <message id="CLI_HITS_UNREADABLE">
        <source>reading the hits failed: %s</source>
        <translation>die Treffer konnten nicht gelesen werden: %s</translation>
    </message>
    <message id="CLI_ENTRIES_FOUND">
        <source>%s entries found</source>
        <translation>%s Einträge gefunden</translation>
    </message>
    <message id="CLI_NO_PREVIEW">
        <source>no preview on the command line</source>
        <translation>keine Vorschau auf der Kommandozeile</translation>
    </message>
    <message id="CLI_NO_PRINTING">
        <source>no printing on the command line</source>
        <translation>kein Drucken auf der Kommandozeile</translation>
    </message>
    <message id="CLI_DATE_FORMAT">
        <source>dates are written YYYY-MM-DD</source>
        <translation>Daten werden JJJJ-MM-TT geschrieben</translation>
    </message>
    <message id="CLI_TO_BEFORE_FROM">
        <source>--to lies before --from</source>
        <translation>--to liegt vor --from</translation>
    </message>
    <message id="CLI_PRINT_EXTENSION">
        <source>the output file must end in .pdf, .htm or .html</source>
        <translation>die Ausgabedatei muss auf .pdf, .htm oder .html enden</translation>
    </message>
    <message id="CLI_NO_REPORT">
        <source>there is no report &quot;%s&quot; in %s; there are:</source>
        <translation>in %2$s gibt es keinen Bericht &quot;%1$s&quot;; es gibt:</translation>
    </message>
    <message id="CLI_PRINT_WRITTEN">
        <source>wrote %s (%s)</source>
        <translation>%s geschrieben (%s)</translation>
    </message>
    <message id="CLI_TRIP_NOT_EXPORTED">
        <source>the trip was not exported: %s</source>
        <translation>die Reise wurde nicht exportiert: %s</translation>
    </message>
    <message id="CLI_TRIP_EXPORTED">
        <source>%s entries and %s track points written to %s</source>
        <translation>%s Einträge und %s Trackpunkte nach %s geschrieben</translation>
    </message>
    <message id="CLI_ENTRIES_WITHOUT_POSITION">
        <source>%s entries without a position left out</source>
        <translation>%s Einträge ohne Position ausgelassen</translation>
    </message>
    <message id="CLI_TRIP_NO_ENTRIES">
        <source>the trip has no entries</source>
        <translation>die Reise hat keine Einträge</translation>
    </message>
    <message id="CLI_TRIP_NO_TRACK">
        <source>the trip has no track points</source>
        <translation>die Reise hat keine Trackpunkte</translation>
    </message>
    <message id="CLI_LOGBOOK_UNREADABLE">
        <source>the logbook could not be read: %s</source>
        <translation>das Logbuch konnte nicht gelesen werden: %s</translation>
    </message>
    <message id="CLI_WAYPOINTS_IMPORTED">
        <source>imported %s, skipped %s</source>
        <translation>%s eingelesen, %s übergangen</translation>
    </message>
    <message id="CLI_WAYPOINTS_EXPORTED">
        <source>exported %s, without a position %s</source>
        <translation>%s ausgegeben, %s ohne Position</translation>
    </message>
    <message id="CEL_BODY_REQUIRED">
        <source>--body is required</source>
        <translation>--body fehlt</translation>
    </message>
    <message id="CEL_STAR_NAME_REQUIRED">
        <source>--body star needs --star NAME</source>
        <translation>--body star braucht --star NAME</translation>
    </message>
    <message id="CEL_STAR_ONLY_FOR_STAR">
        <source>--star is only for --body star</source>
        <translation>--star gilt nur für --body star</translation>
    </message>
    <message id="CEL_UNKNOWN_BODY">
        <source>unknown body '%s' (bodies: sun, moon, venus, mars, jupiter, saturn, star)</source>
        <translation>unbekanntes Gestirn '%s' (Gestirne: sun, moon, venus, mars, jupiter, saturn, star)</translation>
    </message>
    <message id="CEL_UNKNOWN_STAR">
        <source>star '%s' is not in the catalogue</source>
        <translation>der Stern '%s' steht nicht im Katalog</translation>
    </message>
    <message id="CEL_DID_YOU_MEAN">
        <source>; did you mean '%s'?</source>
        <translation>; gemeint ist vielleicht '%s'?</translation>
    </message>
    <message id="CEL_SEE_STARS">
        <source> (see 'celvadra stars')</source>
        <translation> (siehe 'celvadra stars')</translation>
    </message>
    <message id="CEL_FILE_NOT_WRITTEN">
        <source>the file cannot be written</source>
        <translation>die Datei kann nicht geschrieben werden</translation>
    </message>
    <message id="CEL_LINES_PARALLEL">
        <source>the lines are parallel: no fix can be computed</source>
        <translation>die Standlinien sind parallel: kein Schnittpunkt berechenbar</translation>
    </message>
    <message id="CEL_TOO_FEW_LINES">
        <source>a fix needs at least two lines</source>
        <translation>ein Standort braucht mindestens zwei Standlinien</translation>
    </message>
    <message id="CEL_COMPUTATION_FAILED">
        <source>the computation failed</source>
        <translation>die Rechnung ist fehlgeschlagen</translation>
    </message>
    <message id="CEL_UTC_REQUIRED">
        <source>--utc YYYY-MM-DDTHH:MM:SS is required</source>
        <translation>--utc JJJJ-MM-TTTHH:MM:SS fehlt</translation>
    </message>
    <message id="CEL_MONTH_REQUIRED">
        <source>--month YYYY-MM is required</source>
        <translation>--month JJJJ-MM fehlt</translation>
    </message>
    <message id="CEL_OUT_REQUIRED">
        <source>--out FILE is required</source>
        <translation>--out DATEI fehlt</translation>
    </message>
    <message id="CEL_WRITTEN">
        <source>written %s</source>
        <translation>%s geschrieben</translation>
    </message>
    <message id="CEL_HS_REQUIRED">
        <source>--hs DEG (sextant altitude, 0 to 90) is required</source>
        <translation>--hs GRAD (Kimmabstand, 0 bis 90) fehlt</translation>
    </message>
    <message id="CEL_FINDSTAR_HS_REQUIRED">
        <source>--hs DEG (0 to 90) is required</source>
        <translation>--hs GRAD (0 bis 90) fehlt</translation>
    </message>
    <message id="CEL_DR_REQUIRED">
        <source>--dr LAT,LON (decimal degrees) is required</source>
        <translation>--dr BREITE,LÄNGE (Dezimalgrad) fehlt</translation>
    </message>
    <message id="CEL_IE_RANGE">
        <source>--ie ARCMIN must be -60 to 60</source>
        <translation>--ie BOGENMINUTEN muss zwischen -60 und 60 liegen</translation>
    </message>
    <message id="CEL_EYE_RANGE">
        <source>--eye M must be 0 to 1000</source>
        <translation>--eye M muss zwischen 0 und 1000 liegen</translation>
    </message>
    <message id="CEL_RUN_RANGE">
        <source>--run NM must be 0 to 1000</source>
        <translation>--run SM muss zwischen 0 und 1000 liegen</translation>
    </message>
    <message id="CEL_COURSE_RANGE">
        <source>--course DEG must be 0 to 360</source>
        <translation>--course GRAD muss zwischen 0 und 360 liegen</translation>
    </message>
    <message id="CEL_RUN_COURSE">
        <source>--run and --course go together</source>
        <translation>--run und --course gehören zusammen</translation>
    </message>
    <message id="CEL_LIMB">
        <source>--limb is lower, upper or centre</source>
        <translation>--limb ist lower, upper oder centre</translation>
    </message>
    <message id="CEL_FIX_FILE_REQUIRED">
        <source>one fix file is required</source>
        <translation>eine Standortdatei wird gebraucht</translation>
    </message>
    <message id="CEL_FIX_FILE_UNREADABLE">
        <source>the fix file '%s' cannot be read</source>
        <translation>die Standortdatei '%s' kann nicht gelesen werden</translation>
    </message>
    <message id="CEL_LAT_LON_REQUIRED">
        <source>--lat DEG and --lon DEG (decimal, north and east positive) are required</source>
        <translation>--lat GRAD und --lon GRAD (dezimal, Nord und Ost positiv) fehlen</translation>
    </message>
    <message id="CEL_DATE_REQUIRED">
        <source>--date YYYY-MM-DD is required</source>
        <translation>--date JJJJ-MM-TT fehlt</translation>
    </message>
    <message id="CEL_TZ_RANGE">
        <source>--tz HOURS must be -14 to 14</source>
        <translation>--tz STUNDEN muss zwischen -14 und 14 liegen</translation>
    </message>
    <message id="CEL_BEARING_REQUIRED">
        <source>--bearing DEG (0 to 360) is required</source>
        <translation>--bearing GRAD (0 bis 360) fehlt</translation>
    </message>
    <message id="ARC_DISK_FULL">
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message id="ARC_NOT_CHANGED">
        <source>%s; %s was not changed</source>
        <translation>%s; %s wurde nicht verändert</translation>
    </message>
    <message id="ARC_COPY_NOT_WRITTEN">
        <source>the compressed copy could not be written to %s: %s; %1$s was not changed</source>
        <translation>die komprimierte Kopie konnte nicht nach %s geschrieben werden: %s; %1$s wurde nicht verändert</translation>
    </message>
    <message id="ARC_COMPRESSION_FAILED">
        <source>compression failed</source>
        <translation>das Komprimieren ist fehlgeschlagen</translation>
    </message>
    <message id="ARC_NOT_A_BACKUP">
        <source>%s is not a logbook backup (neither gzip nor made by an earlier brisval-compress)</source>
        <translation>%s ist keine Logbuchsicherung (weder gzip noch von einem früheren brisval-compress)</translation>
    </message>
    <message id="ARC_NO_ROOM">
        <source>the disk is full: %s holds %s bytes, only %s are free beside %s; %4$s was not changed</source>
        <translation>der Datenträger ist voll: %s enthält %s Bytes, neben %4$s sind nur %3$s frei; %4$s wurde nicht verändert</translation>
    </message>
    <message id="ARC_NO_ROOM_UNSTATED">
        <source>the disk is full: %s holds more than the %s bytes that are free beside %s; %3$s was not changed</source>
        <translation>der Datenträger ist voll: %s enthält mehr als die %s Bytes, die neben %s frei sind; %3$s wurde nicht verändert</translation>
    </message>
    <message id="ARC_MORE_THAN_STATED">
        <source>%s holds more than the %s bytes it states; %s was not changed</source>
        <translation>%s enthält mehr als die %s Bytes, die es angibt; %s wurde nicht verändert</translation>
    </message>
    <message id="ARC_WRITE_FAILED">
        <source>%s: %s; %s may be sound, %1$s was not changed</source>
        <translation>%s: %s; %s kann in Ordnung sein, %1$s wurde nicht verändert</translation>
    </message>
    <message id="ARC_DAMAGED">
        <source>%s is damaged (size or checksum do not match); %s was not changed</source>
        <translation>%s ist beschädigt (Größe oder Prüfsumme stimmen nicht); %s wurde nicht verändert</translation>
    </message>
    <message id="CEL_NO_STAR_FITS">
        <source>No catalogue star fits (bearing within 5°, altitude within 2°); perhaps a planet.</source>
        <translation>Kein Katalogstern passt (Peilung auf 5°, Höhe auf 2° genau); vielleicht ein Planet.</translation>
    </message>
    <message id="CLI_REFUSAL_ID_IN_USE">
        <source>another record has this ID</source>
        <translation>ein anderer Datensatz hat diese ID</translation>
    </message>
    <message id="CLI_REFUSAL_TOO_LONG">
        <source>the text of %s is too long</source>
        <translation>der Text von %s ist zu lang</translation>
    </message>
    <message id="CLI_REFUSAL_BAD_TEXT">
        <source>the text of %s is not valid UTF-8</source>
        <translation>der Text von %s ist kein gültiges UTF-8</translation>
    </message>
    <message id="LANG_TITLE">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="LANG_PROMPT">
        <source>Choose program language here:</source>
        <translation>Programmsprache hier wählen:</translation>
    </message>
    <message id="BUSY_TITLE">
        <source>Waiting ...</source>
        <translation>Bitte warten ...</translation>
    </message>
    <message id="BACKUP_TITLE">
        <source>Back up logbook</source>
        <translation>Logbuch sichern</translation>
    </message>
    <message id="RESTORE_TITLE">
        <source>Restore logbook from backup</source>
        <translation>Logbuch aus einer Sicherung wiederherstellen</translation>
    </message>
    <message id="BACKUP_FILTER">
        <source>Logbook backups (*.gz *.cab);;All files (*)</source>
        <translation>Logbuch-Sicherungen (*.gz *.cab);;Alle Dateien (*)</translation>
    </message>
    <message id="TRIP_REPORT_FILTER">
        <source>Word files (*.doc);;All files (*)</source>
        <translation>Word-Dateien (*.doc);;Alle Dateien (*)</translation>
    </message>
    <message id="GRID_ENTRIES">
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message id="GRID_HISTORY">
        <source>Earlier versions of the entry</source>
        <translation>Frühere Fassungen des Eintrags</translation>
    </message>
    <message id="GRID_HITS">
        <source>Entries found</source>
        <translation>Gefundene Einträge</translation>
    </message>
    <message id="GRID_TRIPS">
        <source>Trips</source>
        <translation>Reisen</translation>
    </message>
    <message id="GRID_DAYS">
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message id="GRID_MONITORS">
        <source>NMEA monitors</source>
        <translation>NMEA-Monitore</translation>
    </message>
    <message id="GRID_CATEGORIES">
        <source>Check categories</source>
        <translation>Prüfkategorien</translation>
    </message>
    <message id="GRID_RESULTS">
        <source>Check results</source>
        <translation>Prüfergebnisse</translation>
    </message>
    <message id="GRID_EQUIPMENT">
        <source>Equipment</source>
        <translation>Ausrüstung</translation>
    </message>
    <message id="GRID_CREW">
        <source>Crew</source>
        <translation>Crew</translation>
    </message>
    <message id="GRID_CHARTS">
        <source>Charts</source>
        <translation>Seekarten</translation>
    </message>
    <message id="GRID_WAYPOINTS">
        <source>Waypoints</source>
        <translation>Wegpunkte</translation>
    </message>
    <message id="MENU_WATCHES">
        <source>&amp;Watches</source>
        <translation>&amp;Wachen</translation>
    </message>
    <message id="M40101">
        <source>&amp;AIS targets</source>
        <translation>&amp;AIS-Ziele</translation>
    </message>
    <message id="M40102">
        <source>A&amp;nchor watch</source>
        <translation>A&amp;nkerwache</translation>
    </message>
    <message id="M40103">
        <source>&amp;Barograph</source>
        <translation>&amp;Barograph</translation>
    </message>
    <message id="M40104">
        <source>A&amp;cknowledge alarms</source>
        <translation>Alarme &amp;quittieren</translation>
    </message>
    <message id="M40105">
        <source>&amp;Silence alarm sound for 10 minutes</source>
        <translation>Alarmton 10 Minuten &amp;stumm</translation>
    </message>
    <message id="SET_PAGE_WATCHES">
        <source>Watches</source>
        <translation>Wachen</translation>
    </message>
    <message id="SET_CPA_LIMIT">
        <source>Collision alarm when the closest approach (CPA) is below:</source>
        <translation>Kollisionsalarm, wenn die dichteste Annäherung (CPA) unter:</translation>
    </message>
    <message id="SET_TCPA_LIMIT">
        <source>and it is nearer in time (TCPA) than:</source>
        <translation>und sie zeitlich näher (TCPA) ist als:</translation>
    </message>
    <message id="SET_AIS_TIMEOUT">
        <source>An AIS target not heard for this long is dropped:</source>
        <translation>Ein AIS-Ziel, so lange nicht gehört, wird gestrichen nach:</translation>
    </message>
    <message id="SET_SHALLOW_LIMIT">
        <source>Shallow-water alarm below (keel, else transducer):</source>
        <translation>Flachwasseralarm unter (Kiel, sonst Geber):</translation>
    </message>
    <message id="SET_SHALLOW_OFF">
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message id="SET_ANCHOR_RADIUS">
        <source>Swinging radius of a new anchor watch:</source>
        <translation>Schwojkreis einer neuen Ankerwache:</translation>
    </message>
    <message id="SET_ANCHOR_FIX_LOST">
        <source>Anchor alarm when the GPS fix is lost for:</source>
        <translation>Ankeralarm, wenn das GPS keine Position liefert seit:</translation>
    </message>
    <message id="UNIT_NM">
        <source> nm</source>
        <translation> sm</translation>
    </message>
    <message id="UNIT_MIN">
        <source> min</source>
        <translation> min</translation>
    </message>
    <message id="UNIT_M">
        <source> m</source>
        <translation> m</translation>
    </message>
    <message id="UNIT_S">
        <source> s</source>
        <translation> s</translation>
    </message>
    <message id="ALARM_COLLISION">
        <source>Collision danger: %1 passes %2 nm off in %3 min</source>
        <translation>Kollisionsgefahr: %1 passiert in %3 min mit %2 sm Abstand</translation>
    </message>
    <message id="ALARM_ANCHOR_DRAG">
        <source>Anchor alarm: %1 m from the anchor, the circle is %2 m</source>
        <translation>Ankeralarm: %1 m vom Anker, der Kreis ist %2 m</translation>
    </message>
    <message id="ALARM_ANCHOR_FIX_LOST">
        <source>Anchor alarm: no GPS position for more than %1 s</source>
        <translation>Ankeralarm: seit über %1 s keine GPS-Position</translation>
    </message>
    <message id="ALARM_SHALLOW_WATER">
        <source>Shallow water: %1 m under the keel, the limit is %2 m</source>
        <translation>Flachwasser: %1 m unter dem Kiel, die Grenze ist %2 m</translation>
    </message>
    <message id="ALARM_PRESSURE_FALL">
        <source>Barometer falling: %1 hPa in three hours, wind is coming</source>
        <translation>Barometer fällt: %1 hPa in drei Stunden, Wind kommt auf</translation>
    </message>
    <message id="ALARM_ACKNOWLEDGE">
        <source>&amp;Acknowledge</source>
        <translation>&amp;Quittieren</translation>
    </message>
    <message id="ALARM_SILENCE">
        <source>&amp;Silence %1 min</source>
        <translation>%1 min &amp;stumm</translation>
    </message>
    <message id="ALARM_SOUND_ON">
        <source>&amp;Sound on</source>
        <translation>&amp;Ton an</translation>
    </message>
    <message id="ALARM_STATE_ACKNOWLEDGED">
        <source>(acknowledged)</source>
        <translation>(quittiert)</translation>
    </message>
    <message id="ALARM_STATE_PASSED">
        <source>(passed, not yet acknowledged)</source>
        <translation>(vorbei, noch nicht quittiert)</translation>
    </message>
    <message id="AIS_TITLE">
        <source>AIS targets</source>
        <translation>AIS-Ziele</translation>
    </message>
    <message id="AIS_OWN_SHIP">
        <source>Own ship %1, %2 kn over ground, course %3°; %4 targets</source>
        <translation>Eigenes Schiff %1, %2 kn über Grund, Kurs %3°; %4 Ziele</translation>
    </message>
    <message id="AIS_NO_OWN_FIX">
        <source>No GPS position of the own ship: CPA and TCPA cannot be worked out; %1 targets</source>
        <translation>Keine GPS-Position des eigenen Schiffs: CPA und TCPA sind nicht zu berechnen; %1 Ziele</translation>
    </message>
    <message id="AIS_COL_NAME">
        <source>Name or MMSI</source>
        <translation>Name oder MMSI</translation>
    </message>
    <message id="AIS_COL_DISTANCE">
        <source>Distance (nm)</source>
        <translation>Abstand (sm)</translation>
    </message>
    <message id="AIS_COL_BEARING">
        <source>Bearing (°)</source>
        <translation>Peilung (°)</translation>
    </message>
    <message id="AIS_COL_SPEED">
        <source>Speed (kn)</source>
        <translation>Fahrt (kn)</translation>
    </message>
    <message id="AIS_COL_COURSE">
        <source>Course (°)</source>
        <translation>Kurs (°)</translation>
    </message>
    <message id="AIS_COL_CPA">
        <source>CPA (nm)</source>
        <translation>CPA (sm)</translation>
    </message>
    <message id="AIS_COL_TCPA">
        <source>TCPA (min)</source>
        <translation>TCPA (min)</translation>
    </message>
    <message id="AIS_COL_AGE">
        <source>Age (s)</source>
        <translation>Alter (s)</translation>
    </message>
    <message id="ANCHOR_TITLE">
        <source>Anchor watch</source>
        <translation>Ankerwache</translation>
    </message>
    <message id="ANCHOR_OFF">
        <source>No anchor watch. Drop the anchor at the GPS position or at a typed one.</source>
        <translation>Keine Ankerwache. Anker an der GPS-Position oder an einer eingegebenen fallen lassen.</translation>
    </message>
    <message id="ANCHOR_STATUS">
        <source>Anchored at %1, circle %2 m; now %3 m from the anchor</source>
        <translation>Vor Anker bei %1, Kreis %2 m; jetzt %3 m vom Anker</translation>
    </message>
    <message id="ANCHOR_STATUS_PANE">
        <source>Anchor %1 m (circle %2 m)</source>
        <translation>Anker %1 m (Kreis %2 m)</translation>
    </message>
    <message id="ANCHOR_RADIUS">
        <source>Swinging radius:</source>
        <translation>Schwojkreis:</translation>
    </message>
    <message id="ANCHOR_POSITION">
        <source>Anchor position:</source>
        <translation>Ankerposition:</translation>
    </message>
    <message id="ANCHOR_POSITION_HINT">
        <source>e.g. 54°30.125'N 010°15.500'E</source>
        <translation>z. B. 54°30,125'N 010°15,500'O</translation>
    </message>
    <message id="ANCHOR_DROP_HERE">
        <source>Drop anchor &amp;here (GPS)</source>
        <translation>Anker &amp;hier (GPS)</translation>
    </message>
    <message id="ANCHOR_DROP_AT">
        <source>Drop anchor at &amp;typed position</source>
        <translation>Anker an &amp;eingegebener Position</translation>
    </message>
    <message id="ANCHOR_WEIGH">
        <source>&amp;Weigh anchor</source>
        <translation>Anker &amp;auf</translation>
    </message>
    <message id="ANCHOR_NO_FIX">
        <source>There is no GPS position from the monitors: type the anchor's position.</source>
        <translation>Die Monitore liefern keine GPS-Position: bitte die Ankerposition eingeben.</translation>
    </message>
    <message id="ANCHOR_POSITION_UNREADABLE">
        <source>The typed position cannot be read, or the radius is outside 5 m to 5 nm.</source>
        <translation>Die eingegebene Position ist nicht lesbar oder der Radius liegt nicht zwischen 5 m und 5 sm.</translation>
    </message>
    <message id="BARO_TITLE">
        <source>Barograph</source>
        <translation>Barograph</translation>
    </message>
    <message id="BARO_AXIS_HPA">
        <source>hPa</source>
        <translation>hPa</translation>
    </message>
    <message id="BARO_NO_DATA">
        <source>No air pressure from the monitors yet (XDR, MDA or MMB).</source>
        <translation>Noch kein Luftdruck von den Monitoren (XDR, MDA oder MMB).</translation>
    </message>
    <message id="BARO_TENDENCY">
        <source>%1 hPa, %2 hPa in the last three hours</source>
        <translation>%1 hPa, %2 hPa in den letzten drei Stunden</translation>
    </message>
    <message id="BARO_TENDENCY_UNKNOWN">
        <source>%1 hPa; the tendency needs three hours of record</source>
        <translation>%1 hPa; die Tendenz braucht drei Stunden Aufzeichnung</translation>
    </message>
</context>
</TS>
