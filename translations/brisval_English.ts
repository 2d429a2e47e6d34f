<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name></name>
    <message id="30037">
        <source>no data</source>
        <translation>no data</translation>
    </message>
    <message id="NMEA_SOURCE_ACCESS_ASKED">
        <source>NMEA source %s asked its server for access: approve it on the server</source>
        <translation>NMEA source %s asked its server for access: approve it on the server</translation>
    </message>
    <message id="NMEA_SOURCE_ACCESS_GRANTED">
        <source>NMEA source %s: access granted</source>
        <translation>NMEA source %s: access granted</translation>
    </message>
    <message id="NMEA_SOURCE_ACCESS_DENIED">
        <source>NMEA source %s: the server refused access</source>
        <translation>NMEA source %s: the server refused access</translation>
    </message>
    <message id="NMEA_SOURCE_LOST">
        <source>NMEA source %s lost: trying again in %s s</source>
        <translation>NMEA source %s lost: trying again in %s s</translation>
    </message>
    <message id="NMEA_SOURCE_BACK">
        <source>NMEA source %s is back</source>
        <translation>NMEA source %s is back</translation>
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
    <message id="MENU_FILE">
        <source>&amp;File</source>
        <translation>&amp;File</translation>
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
        <translation>&amp;View</translation>
    </message>
    <message id="MENU_WINDOW">
        <source>&amp;Window</source>
        <translation>&amp;Window</translation>
    </message>
    <message id="MENU_HELP">
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message id="MENU_TOOLBAR">
        <source>Toolbar</source>
        <translation>Toolbar</translation>
    </message>
    <message id="M40005">
        <source>&amp;New NMEA monitor</source>
        <translation>&amp;New NMEA monitor</translation>
    </message>
    <message id="M40001">
        <source>&amp;Logbook</source>
        <translation>&amp;Logbook</translation>
    </message>
    <message id="M32829">
        <source>E&amp;quipment</source>
        <translation>E&amp;quipment</translation>
    </message>
    <message id="M32821">
        <source>&amp;Waypoints...</source>
        <translation>&amp;Waypoints...</translation>
    </message>
    <message id="M32834">
        <source>S&amp;towage plan</source>
        <translation>S&amp;towage plan</translation>
    </message>
    <message id="M32826">
        <source>Print pre&amp;view</source>
        <translation>Print pre&amp;view</translation>
    </message>
    <message id="M32827">
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message id="M40015">
        <source>&amp;Back up logbook...</source>
        <translation>&amp;Back up logbook...</translation>
    </message>
    <message id="M40016">
        <source>&amp;Restore logbook...</source>
        <translation>&amp;Restore logbook...</translation>
    </message>
    <message id="M32815">
        <source>&amp;Compact and repair logbook...</source>
        <translation>&amp;Compact and repair logbook...</translation>
    </message>
    <message id="M32831">
        <source>Back up equip&amp;ment database</source>
        <translation>Back up equip&amp;ment database</translation>
    </message>
    <message id="M32832">
        <source>Re&amp;store equipment database</source>
        <translation>Re&amp;store equipment database</translation>
    </message>
    <message id="M32833">
        <source>C&amp;ompact equipment database</source>
        <translation>C&amp;ompact equipment database</translation>
    </message>
    <message id="M57665">
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message id="M32773">
        <source>&amp;Ephemerides</source>
        <translation>&amp;Ephemerides</translation>
    </message>
    <message id="M32774">
        <source>&amp;Total correction</source>
        <translation>&amp;Total correction</translation>
    </message>
    <message id="M40011">
        <source>&amp;Fix</source>
        <translation>&amp;Fix</translation>
    </message>
    <message id="30025">
        <source>The file %s could not be saved. Check that the folder exists and that you may write to it.</source>
        <translation>The file %s could not be saved. Check that the folder exists and that you may write to it.</translation>
    </message>
    <message id="30026">
        <source>The file %s is not a readable fix file (damaged, empty or of another kind). The open series is unchanged.</source>
        <translation>The file %s is not a readable fix file (damaged, empty or of another kind). The open series is unchanged.</translation>
    </message>
    <message id="30856">
        <source>Line %d</source>
        <translation>Line %d</translation>
    </message>
    <message id="30857">
        <source>Please enter the dead-reckoning position first.</source>
        <translation>Please enter the dead-reckoning position first.</translation>
    </message>
    <message id="30859">
        <source>&amp;New line</source>
        <translation>&amp;New line</translation>
    </message>
    <message id="30860">
        <source>&amp;Next line</source>
        <translation>&amp;Next line</translation>
    </message>
    <message id="NAVA_EPHEM_TITLE">
        <source>Ephemerides</source>
        <translation>Ephemerides</translation>
    </message>
    <message id="NAVA_GB_TITLE">
        <source>Total correction</source>
        <translation>Total correction</translation>
    </message>
    <message id="NAVA_FIX_TITLE">
        <source>Astro fix</source>
        <translation>Astro fix</translation>
    </message>
    <message id="NAVA_STARFINDER_TITLE">
        <source>Star finder</source>
        <translation>Star finder</translation>
    </message>
    <message id="NAVA_RESULTS">
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message id="NAVA_DECLINATION">
        <source>Declination</source>
        <translation>Declination</translation>
    </message>
    <message id="NAVA_GHA">
        <source>Greenwich hour angle</source>
        <translation>Greenwich hour angle</translation>
    </message>
    <message id="NAVA_HP">
        <source>Horizontal parallax</source>
        <translation>Horizontal parallax</translation>
    </message>
    <message id="NAVA_GHA_ARIES">
        <source>GHA Aries</source>
        <translation>GHA Aries</translation>
    </message>
    <message id="NAVA_SHA">
        <source>Sidereal hour angle</source>
        <translation>Sidereal hour angle</translation>
    </message>
    <message id="NAVA_COMPUTE">
        <source>&amp;Compute</source>
        <translation>&amp;Compute</translation>
    </message>
    <message id="NAVA_SUN">
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
    <message id="NAVA_MOON">
        <source>Moon</source>
        <translation>Moon</translation>
    </message>
    <message id="NAVA_PLANET">
        <source>Planet</source>
        <translation>Planet</translation>
    </message>
    <message id="NAVA_STAR">
        <source>Star</source>
        <translation>Star</translation>
    </message>
    <message id="NAVA_BODY">
        <source>Body</source>
        <translation>Body</translation>
    </message>
    <message id="NAVA_TIME_UT">
        <source>Time (UT)</source>
        <translation>Time (UT)</translation>
    </message>
    <message id="NAVA_DATE">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="NAVA_TIME">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="NAVA_UT">
        <source>UT</source>
        <translation>UT</translation>
    </message>
    <message id="NAVA_DATE_UT">
        <source>Date (UT)</source>
        <translation>Date (UT)</translation>
    </message>
    <message id="NAVA_TIME_OF_SIGHT">
        <source>Time of sight (UT)</source>
        <translation>Time of sight (UT)</translation>
    </message>
    <message id="NAVA_EPHEM_WRITTEN">
        <source>In addition to the current computation, an ephemeris table for the selected month and star type has been written to %1
The row-format of the text file is: "hour - GRT - Declination"</source>
        <translation>In addition to the current computation, an ephemeris table for the selected month and star type has been written to %1
The row-format of the text file is: "hour - GRT - Declination"</translation>
    </message>
    <message id="NAVA_DATE_DAY_MONTH">
        <source>Date (day.month)</source>
        <translation>Date (day.month)</translation>
    </message>
    <message id="NAVA_SEXTANT_ALTITUDE">
        <source>Sextant altitude (°)</source>
        <translation>Sextant altitude (°)</translation>
    </message>
    <message id="NAVA_LIMB">
        <source>Limb</source>
        <translation>Limb</translation>
    </message>
    <message id="NAVA_LIMB_LOWER">
        <source>Lower limb</source>
        <translation>Lower limb</translation>
    </message>
    <message id="NAVA_LIMB_UPPER">
        <source>Upper limb</source>
        <translation>Upper limb</translation>
    </message>
    <message id="NAVA_LIMB_CENTRE">
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message id="NAVA_EYE_HEIGHT">
        <source>Height of eye (m)</source>
        <translation>Height of eye (m)</translation>
    </message>
    <message id="NAVA_INDEX_ERROR">
        <source>Index error (', + on the arc)</source>
        <translation>Index error (', + on the arc)</translation>
    </message>
    <message id="NAVA_HP_ARCMIN">
        <source>Horizontal parallax (')</source>
        <translation>Horizontal parallax (')</translation>
    </message>
    <message id="NAVA_OBSERVED_ALTITUDE">
        <source>Observed altitude</source>
        <translation>Observed altitude</translation>
    </message>
    <message id="NAVA_TOTAL_CORRECTION">
        <source>Total correction</source>
        <translation>Total correction</translation>
    </message>
    <message id="NAVA_BEARING">
        <source>Compass bearing, true (°)</source>
        <translation>Compass bearing, true (°)</translation>
    </message>
    <message id="NAVA_DR_POSITION">
        <source>Dead-reckoning position</source>
        <translation>Dead-reckoning position</translation>
    </message>
    <message id="NAVA_FIND">
        <source>&amp;Find</source>
        <translation>&amp;Find</translation>
    </message>
    <message id="NAVA_STAR_NOT_FOUND">
        <source>No catalogue star fits this altitude and bearing; perhaps it is a planet.</source>
        <translation>No catalogue star fits this altitude and bearing; perhaps it is a planet.</translation>
    </message>
    <message id="NAVA_PREVIOUS">
        <source>&amp;Previous line</source>
        <translation>&amp;Previous line</translation>
    </message>
    <message id="NAVA_REMOVE">
        <source>&amp;Remove line</source>
        <translation>&amp;Remove line</translation>
    </message>
    <message id="NAVA_NEW_SERIES">
        <source>New &amp;series</source>
        <translation>New &amp;series</translation>
    </message>
    <message id="NAVA_STARFINDER">
        <source>Star &amp;finder...</source>
        <translation>Star &amp;finder...</translation>
    </message>
    <message id="NAVA_LOAD">
        <source>&amp;Load...</source>
        <translation>&amp;Load...</translation>
    </message>
    <message id="NAVA_SAVE">
        <source>S&amp;ave...</source>
        <translation>S&amp;ave...</translation>
    </message>
    <message id="NAVA_SAVE_SHEET">
        <source>Save s&amp;heet as PDF or PNG...</source>
        <translation>Save s&amp;heet as PDF or PNG...</translation>
    </message>
    <message id="NAVA_CLOSE">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="NAVA_LINE_COUNT">
        <source>Lines:</source>
        <translation>Lines:</translation>
    </message>
    <message id="NAVA_RUN_DISTANCE">
        <source>Run since sight (nm)</source>
        <translation>Run since sight (nm)</translation>
    </message>
    <message id="NAVA_RUN_COURSE">
        <source>Course of run (°)</source>
        <translation>Course of run (°)</translation>
    </message>
    <message id="NAVA_HC">
        <source>Computed altitude Hc</source>
        <translation>Computed altitude Hc</translation>
    </message>
    <message id="NAVA_INTERCEPT">
        <source>Intercept</source>
        <translation>Intercept</translation>
    </message>
    <message id="NAVA_AZIMUTH">
        <source>Azimuth (°)</source>
        <translation>Azimuth (°)</translation>
    </message>
    <message id="NAVA_POLARIS">
        <source>Polaris</source>
        <translation>Polaris</translation>
    </message>
    <message id="NAVA_POLARIS_LATITUDE">
        <source>Latitude by Polaris</source>
        <translation>Latitude by Polaris</translation>
    </message>
    <message id="NAVA_FIX">
        <source>Fix</source>
        <translation>Fix</translation>
    </message>
    <message id="NAVA_FIX_POSITION">
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message id="NAVA_FIX_TIME">
        <source>Time of fix</source>
        <translation>Time of fix</translation>
    </message>
    <message id="NAVA_MESSAGES">
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message id="NAVA_LOAD_TITLE">
        <source>Load fix</source>
        <translation>Load fix</translation>
    </message>
    <message id="NAVA_SAVE_TITLE">
        <source>Save fix</source>
        <translation>Save fix</translation>
    </message>
    <message id="NAVA_SAVE_SHEET_TITLE">
        <source>Save plotting sheet</source>
        <translation>Save plotting sheet</translation>
    </message>
    <message id="NAVA_FIX_FILTER">
        <source>Fix files (*.fix);;All files (*)</source>
        <translation>Fix files (*.fix);;All files (*)</translation>
    </message>
    <message id="NAVA_PNG_FILTER">
        <source>PDF documents (*.pdf);;PNG images (*.png)</source>
        <translation>PDF documents (*.pdf);;PNG images (*.png)</translation>
    </message>
    <message id="NAVA_PLOT_NO_DR">
        <source>Enter the dead-reckoning position to see the lines of position.</source>
        <translation>Enter the dead-reckoning position to see the lines of position.</translation>
    </message>
    <message id="NAVA_PLOT_DR">
        <source>DR</source>
        <translation>DR</translation>
    </message>
    <message id="NAVA_PLOT_FIX">
        <source>Fix</source>
        <translation>Fix</translation>
    </message>
    <message id="NAVA_TOWARD">
        <source>toward</source>
        <translation>toward</translation>
    </message>
    <message id="NAVA_AWAY">
        <source>away</source>
        <translation>away</translation>
    </message>
    <message id="NAVA_RUN_TRANSFERRED">
        <source>(run)</source>
        <translation>(run)</translation>
    </message>
    <message id="NAVA_NM">
        <source>%1 nm</source>
        <translation>%1 nm</translation>
    </message>
    <message id="NAVA_FIX_200">
        <source>No fix: the lines of position are parallel, the equations have no solution.</source>
        <translation>No fix: the lines of position are parallel, the equations have no solution.</translation>
    </message>
    <message id="CEL_OUT_OF_RANGE">
        <source>The precise ephemerides cover 1900 to 2100 UT only; choose a time in those years, or the almanac-formula engine (Engine=designed in section Celvadra).</source>
        <translation>The precise ephemerides cover 1900 to 2100 UT only; choose a time in those years, or the almanac-formula engine (Engine=designed in section Celvadra).</translation>
    </message>
    <message id="NAVA_FIX_201">
        <source>No fix: at least two lines of position must be entered.</source>
        <translation>No fix: at least two lines of position must be entered.</translation>
    </message>
    <message id="NAVA_FIX_204">
        <source>The body could not be found; perhaps it is a planet.</source>
        <translation>The body could not be found; perhaps it is a planet.</translation>
    </message>
    <message id="M32813">
        <source>&amp;Course computer</source>
        <translation>&amp;Course computer</translation>
    </message>
    <message id="M32814">
        <source>Sun and moon rise and &amp;set</source>
        <translation>Sun and moon rise and &amp;set</translation>
    </message>
    <message id="M40000">
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message id="M40013">
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message id="M40028">
        <source>&amp;Reset column layouts</source>
        <translation>&amp;Reset column layouts</translation>
    </message>
    <message id="M32837">
        <source>&amp;Watch leader...</source>
        <translation>&amp;Watch leader...</translation>
    </message>
    <message id="M59392">
        <source>&amp;Toolbar</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message id="M59393">
        <source>&amp;Status bar</source>
        <translation>&amp;Status bar</translation>
    </message>
    <message id="M40024">
        <source>&amp;Day colour scheme</source>
        <translation>&amp;Day colour scheme</translation>
    </message>
    <message id="M40025">
        <source>&amp;Night colour scheme</source>
        <translation>&amp;Night colour scheme</translation>
    </message>
    <message id="M57650">
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message id="M57651">
        <source>Tile &amp;horizontally</source>
        <translation>Tile &amp;horizontally</translation>
    </message>
    <message id="M57652">
        <source>Tile &amp;vertically</source>
        <translation>Tile &amp;vertically</translation>
    </message>
    <message id="M57649">
        <source>&amp;Arrange icons</source>
        <translation>&amp;Arrange icons</translation>
    </message>
    <message id="M57666">
        <source>&amp;Contents</source>
        <translation>&amp;Contents</translation>
    </message>
    <message id="M57664">
        <source>&amp;About Brisval...</source>
        <translation>&amp;About Brisval...</translation>
    </message>
    <message id="M40012">
        <source>Show &amp;readme file</source>
        <translation>Show &amp;readme file</translation>
    </message>
    <message id="M40014">
        <source>&amp;Tips &amp;&amp; tricks</source>
        <translation>&amp;Tips &amp;&amp; tricks</translation>
    </message>
    <message id="M32820">
        <source>Brisval &amp;home page</source>
        <translation>Brisval &amp;home page</translation>
    </message>
    <message id="TIPS_TITLE">
        <source>Tips &amp; tricks</source>
        <translation>Tips &amp; tricks</translation>
    </message>
    <message id="TIPS_AT_START">
        <source>Show tips at start-up</source>
        <translation>Show tips at start-up</translation>
    </message>
    <message id="TIPS_NEXT">
        <source>&amp;Next tip</source>
        <translation>&amp;Next tip</translation>
    </message>
    <message id="ABOUT_TITLE">
        <source>About Brisval</source>
        <translation>About Brisval</translation>
    </message>
    <message id="ABOUT_TEXT">
        <source>Logbook, instruments and celestial navigation for the skipper.</source>
        <translation>Logbook, instruments and celestial navigation for the skipper.</translation>
    </message>
    <message id="USER_TITLE">
        <source>Watch leader</source>
        <translation>Watch leader</translation>
    </message>
    <message id="USER_NAME">
        <source>Name of the watch leader:</source>
        <translation>Name of the watch leader:</translation>
    </message>
    <message id="30027">
        <source>The help file could not be opened.</source>
        <translation>The help file could not be opened.</translation>
    </message>
    <message id="LBM_32823">
        <source>F&amp;ind entries...</source>
        <translation>F&amp;ind entries...</translation>
    </message>
    <message id="30800">
        <source>%d entries found</source>
        <translation>%d entries found</translation>
    </message>
    <message id="30035">
        <source>There are no days to print in the chosen range.</source>
        <translation>There are no days to print in the chosen range.</translation>
    </message>
    <message id="30053">
        <source>The printer reported an error:
%s</source>
        <translation>The printer reported an error:
%s</translation>
    </message>
    <message id="30863">
        <source>Have all pages been printed correctly?
Yes marks the printed days as printed out; with No they stay in the range since the last printout.</source>
        <translation>Have all pages been printed correctly?
Yes marks the printed days as printed out; with No they stay in the range since the last printout.</translation>
    </message>
    <message id="PRN_FIND_TITLE">
        <source>Find entries</source>
        <translation>Find entries</translation>
    </message>
    <message id="PRN_FROM_DATE">
        <source>Start date:</source>
        <translation>Start date:</translation>
    </message>
    <message id="PRN_TO_DATE">
        <source>End date:</source>
        <translation>End date:</translation>
    </message>
    <message id="PRN_FIND_REMARKS">
        <source>Remarks</source>
        <translation>Remarks</translation>
    </message>
    <message id="PRN_FIND_SEA">
        <source>Sea state</source>
        <translation>Sea state</translation>
    </message>
    <message id="PRN_FIND_WIND">
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message id="PRN_FIND_SEARCH">
        <source>&amp;Search</source>
        <translation>&amp;Search</translation>
    </message>
    <message id="PRN_FIND_PATTERN_HINT">
        <source>* stands for any text, ? for one character; alternatives for the remarks are separated by |</source>
        <translation>* stands for any text, ? for one character; alternatives for the remarks are separated by |</translation>
    </message>
    <message id="PRN_HELP">
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message id="PRN_CANCEL">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="PRN_PRINT_TITLE">
        <source>Print logbook ...</source>
        <translation>Print logbook ...</translation>
    </message>
    <message id="PRN_FORMAT">
        <source>Report:</source>
        <translation>Report:</translation>
    </message>
    <message id="PRN_RANGE">
        <source>Range:</source>
        <translation>Range:</translation>
    </message>
    <message id="PRN_RANGE_ALL">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="PRN_RANGE_DATES">
        <source>By date</source>
        <translation>By date</translation>
    </message>
    <message id="PRN_RANGE_SINCE">
        <source>Since the last printout</source>
        <translation>Since the last printout</translation>
    </message>
    <message id="PRN_PRINTER_CHOICE">
        <source>Choose the printer</source>
        <translation>Choose the printer</translation>
    </message>
    <message id="PRN_COPIES">
        <source>Copies:</source>
        <translation>Copies:</translation>
    </message>
    <message id="PRN_SHOW_PREVIEW">
        <source>Show preview</source>
        <translation>Show preview</translation>
    </message>
    <message id="PRN_PRINT">
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message id="PRN_EXPORT">
        <source>&amp;Export</source>
        <translation>&amp;Export</translation>
    </message>
    <message id="PRN_REFRESH">
        <source>&amp;Refresh</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message id="PRN_EXPORT_TITLE">
        <source>Export the logbook</source>
        <translation>Export the logbook</translation>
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
        <translation>Preparing the report ...</translation>
    </message>
    <message id="PRN_NO_REPORTS">
        <source>No logbook reports were found in %1.</source>
        <translation>No logbook reports were found in %1.</translation>
    </message>
    <message id="30033">
        <source>Backing up the logbook ...</source>
        <translation>Backing up the logbook ...</translation>
    </message>
    <message id="30034">
        <source>Restoring the logbook ...</source>
        <translation>Restoring the logbook ...</translation>
    </message>
    <message id="30039">
        <source>https://brisval.example.org/</source>
        <translation>https://brisval.example.org/</translation>
    </message>
    <message id="30042">
        <source>The column layouts have been reset to their defaults.</source>
        <translation>The column layouts have been reset to their defaults.</translation>
    </message>
    <message id="30054">
        <source>Please enter the ship's name in the options first: the equipment database is kept per ship.</source>
        <translation>Please enter the ship's name in the options first: the equipment database is kept per ship.</translation>
    </message>
    <message id="30868">
        <source>Language changed
Change will be applied on next program start.</source>
        <translation>Language changed
Change will be applied on next program start.</translation>
    </message>
    <message id="32791">
        <source>The backup cannot be written to
%s
The file is write-protected or the folder does not exist.</source>
        <translation>The backup cannot be written to
%s
The file is write-protected or the folder does not exist.</translation>
    </message>
    <message id="32792">
        <source>The backup of the logbook failed.</source>
        <translation>The backup of the logbook failed.</translation>
    </message>
    <message id="32794">
        <source>The logbook could not be restored. The previous logbook has been kept.</source>
        <translation>The logbook could not be restored. The previous logbook has been kept.</translation>
    </message>
    <message id="32795">
        <source>Restore the logbook from
%s?
The current logbook will be replaced; a copy is kept as Logbuch.mdb.sik.</source>
        <translation>Restore the logbook from
%s?
The current logbook will be replaced; a copy is kept as Logbuch.mdb.sik.</translation>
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
        <source>The logbook %s cannot be read completely:
%s

Salvage copies every entry, day, trip and track point that can still be read into a fresh logbook. Restore replaces the logbook by %s. Either way the damaged file is first kept beside it as %s.

Leave it changes nothing and does not open the logbook.</source>
        <translation>The logbook %s cannot be read completely:
%s

Salvage copies every entry, day, trip and track point that can still be read into a fresh logbook. Restore replaces the logbook by %s. Either way the damaged file is first kept beside it as %s.

Leave it changes nothing and does not open the logbook.</translation>
    </message>
    <message id="32797">
        <source>The logbook could not be converted or restored. See the diagnostic log for details.</source>
        <translation>The logbook could not be converted or restored. See the diagnostic log for details.</translation>
    </message>
    <message id="32798">
        <source>Please save or cancel the entry you are editing first.</source>
        <translation>Please save or cancel the entry you are editing first.</translation>
    </message>
    <message id="32799">
        <source>The restore of the logbook failed. The previous logbook has been put back.</source>
        <translation>The restore of the logbook failed. The previous logbook has been put back.</translation>
    </message>
    <message id="NMEA_PAUSE">
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message id="M57607">
        <source>Print p&amp;age...</source>
        <translation>Print p&amp;age...</translation>
    </message>
    <message id="M57608">
        <source>Print page &amp;directly</source>
        <translation>Print page &amp;directly</translation>
    </message>
    <message id="M57609">
        <source>Page pr&amp;eview</source>
        <translation>Page pr&amp;eview</translation>
    </message>
    <message id="MON_PRINT_FAILED">
        <source>The monitor page could not be printed.</source>
        <translation>The monitor page could not be printed.</translation>
    </message>
    <message id="MON_NO_PRINTER">
        <source>No printer is set up on this computer. Print Page... can print into a PDF file.</source>
        <translation>No printer is set up on this computer. Print Page... can print into a PDF file.</translation>
    </message>
    <message id="NMEA_SENTENCES">
        <source>Sentences</source>
        <translation>Sentences</translation>
    </message>
    <message id="NEWMON_TITLE">
        <source>New NMEA monitor</source>
        <translation>New NMEA monitor</translation>
    </message>
    <message id="NEWMON_TEMPLATE">
        <source>Display template:</source>
        <translation>Display template:</translation>
    </message>
    <message id="NEWMON_PORT">
        <source>Source:</source>
        <translation>Source:</translation>
    </message>
    <message id="NEWMON_PORT_HINT">
        <source>A serial port such as /dev/ttyUSB0, a network source tcp://host:port or udp://:port, the GPS daemon gpsd://host:port (gpsd:// on this computer), a Signal K server signalk://host:port (signalks:// over TLS), or a recorded log file:///path.</source>
        <translation>A serial port such as /dev/ttyUSB0, a network source tcp://host:port or udp://:port, the GPS daemon gpsd://host:port (gpsd:// on this computer), a Signal K server signalk://host:port (signalks:// over TLS), or a recorded log file:///path.</translation>
    </message>
    <message id="NEWMON_MISSING">
        <source>Please choose a display template and a source.</source>
        <translation>Please choose a display template and a source.</translation>
    </message>
    <message id="32801">
        <source>The NMEA port is shared with another program on this computer.</source>
        <translation>The NMEA port is shared with another program on this computer.</translation>
    </message>
    <message id="30029">
        <source>Edited</source>
        <translation>Edited</translation>
    </message>
    <message id="30501">
        <source>Ship's name</source>
        <translation>Ship's name</translation>
    </message>
    <message id="30502">
        <source>Diesel</source>
        <translation>Diesel</translation>
    </message>
    <message id="30503">
        <source>Batteries</source>
        <translation>Batteries</translation>
    </message>
    <message id="30504">
        <source>Bilge</source>
        <translation>Bilge</translation>
    </message>
    <message id="30505">
        <source>Lights</source>
        <translation>Lights</translation>
    </message>
    <message id="30506">
        <source>Oil</source>
        <translation>Oil</translation>
    </message>
    <message id="30507">
        <source>Gas</source>
        <translation>Gas</translation>
    </message>
    <message id="30508">
        <source>Valves</source>
        <translation>Valves</translation>
    </message>
    <message id="30509">
        <source>Water</source>
        <translation>Water</translation>
    </message>
    <message id="30510">
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message id="30511">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="30512">
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message id="30513">
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message id="30514">
        <source>Engine</source>
        <translation>Engine</translation>
    </message>
    <message id="30515">
        <source>Picture/Sound</source>
        <translation>Picture/Sound</translation>
    </message>
    <message id="30516">
        <source>Weather</source>
        <translation>Weather</translation>
    </message>
    <message id="30517">
        <source>Remark</source>
        <translation>Remark</translation>
    </message>
    <message id="30518">
        <source>End-of-day position</source>
        <translation>End-of-day position</translation>
    </message>
    <message id="30790">
        <source>No automatic entries</source>
        <translation>No automatic entries</translation>
    </message>
    <message id="30791">
        <source>Every quarter hour</source>
        <translation>Every quarter hour</translation>
    </message>
    <message id="30792">
        <source>Every half hour</source>
        <translation>Every half hour</translation>
    </message>
    <message id="30793">
        <source>Every full hour</source>
        <translation>Every full hour</translation>
    </message>
    <message id="30794">
        <source>Every even full hour</source>
        <translation>Every even full hour</translation>
    </message>
    <message id="30795">
        <source>There is no active trip. Start a trip before you write an entry.</source>
        <translation>There is no active trip. Start a trip before you write an entry.</translation>
    </message>
    <message id="30803">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="30804">
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message id="30805">
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message id="30806">
        <source>COG</source>
        <translation>COG</translation>
    </message>
    <message id="30808">
        <source>Current</source>
        <translation>Current</translation>
    </message>
    <message id="30809">
        <source>Leeway</source>
        <translation>Leeway</translation>
    </message>
    <message id="30810">
        <source>True course</source>
        <translation>True course</translation>
    </message>
    <message id="30811">
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message id="30813">
        <source>Deviation</source>
        <translation>Deviation</translation>
    </message>
    <message id="30814">
        <source>Magnetic course</source>
        <translation>Magnetic course</translation>
    </message>
    <message id="30815">
        <source>STW</source>
        <translation>STW</translation>
    </message>
    <message id="30816">
        <source>SOG</source>
        <translation>SOG</translation>
    </message>
    <message id="30817">
        <source>Cloud cover</source>
        <translation>Cloud cover</translation>
    </message>
    <message id="30818">
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message id="30819">
        <source>Weather</source>
        <translation>Weather</translation>
    </message>
    <message id="30820">
        <source>Distance to go</source>
        <translation>Distance to go</translation>
    </message>
    <message id="30821">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="30822">
        <source>Day's run</source>
        <translation>Day's run</translation>
    </message>
    <message id="30823">
        <source>Average day's run</source>
        <translation>Average day's run</translation>
    </message>
    <message id="30824">
        <source>Trip</source>
        <translation>Trip</translation>
    </message>
    <message id="30825">
        <source>Total distance</source>
        <translation>Total distance</translation>
    </message>
    <message id="30826">
        <source>Remarks</source>
        <translation>Remarks</translation>
    </message>
    <message id="30827">
        <source>Trip report</source>
        <translation>Trip report</translation>
    </message>
    <message id="30828">
        <source>Air pressure</source>
        <translation>Air pressure</translation>
    </message>
    <message id="30829">
        <source>Sea state</source>
        <translation>Sea state</translation>
    </message>
    <message id="30830">
        <source>Remarks</source>
        <translation>Remarks</translation>
    </message>
    <message id="30854">
        <source>The magnetic variation at this position is above 90 degrees; please check it.</source>
        <translation>The magnetic variation at this position is above 90 degrees; please check it.</translation>
    </message>
    <message id="30855">
        <source>The magnetic variation could not be computed.</source>
        <translation>The magnetic variation could not be computed.</translation>
    </message>
    <message id="30862">
        <source>Printed</source>
        <translation>Printed</translation>
    </message>
    <message id="30864">
        <source>An automatic logbook entry is due at %s. Please complete and save it.</source>
        <translation>An automatic logbook entry is due at %s. Please complete and save it.</translation>
    </message>
    <message id="30867">
        <source>The minute 23:59 is kept for the automatic end-of-day entry. Please choose another time.</source>
        <translation>The minute 23:59 is kept for the automatic end-of-day entry. Please choose another time.</translation>
    </message>
    <message id="30870">
        <source>Written by</source>
        <translation>Written by</translation>
    </message>
    <message id="30872">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="30873">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="30874">
        <source>Save day</source>
        <translation>Save day</translation>
    </message>
    <message id="30875">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="30876">
        <source>Trip data</source>
        <translation>Trip data</translation>
    </message>
    <message id="30877">
        <source>Delete the current entry?</source>
        <translation>Delete the current entry?</translation>
    </message>
    <message id="30878">
        <source>Deleting failed. See the diagnostic log for details.</source>
        <translation>Deleting failed. See the diagnostic log for details.</translation>
    </message>
    <message id="30879">
        <source>Delete the selected trip with all its days and entries?</source>
        <translation>Delete the selected trip with all its days and entries?</translation>
    </message>
    <message id="30880">
        <source>Delete the selected day with all its entries?</source>
        <translation>Delete the selected day with all its entries?</translation>
    </message>
    <message id="30881">
        <source>Written at</source>
        <translation>Written at</translation>
    </message>
    <message id="30883">
        <source>Sails</source>
        <translation>Sails</translation>
    </message>
    <message id="30884">
        <source>Engine rpm</source>
        <translation>Engine rpm</translation>
    </message>
    <message id="30889">
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message id="30890">
        <source>Fuel</source>
        <translation>Fuel</translation>
    </message>
    <message id="30891">
        <source>Weather report</source>
        <translation>Weather report</translation>
    </message>
    <message id="30892">
        <source>Engine hours</source>
        <translation>Engine hours</translation>
    </message>
    <message id="30893">
        <source>Engine remarks</source>
        <translation>Engine remarks</translation>
    </message>
    <message id="32782">
        <source>%s:
%s</source>
        <translation>%s:
%s</translation>
    </message>
    <message id="32783">
        <source>The column layout %s could not be saved.</source>
        <translation>The column layout %s could not be saved.</translation>
    </message>
    <message id="32784">
        <source>The column layout %s could not be loaded.</source>
        <translation>The column layout %s could not be loaded.</translation>
    </message>
    <message id="LB_CALC_RUN">
        <source>Compute day's run</source>
        <translation>Compute day's run</translation>
    </message>
    <message id="LB_CANCEL">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="LB_CHECK_NOT_DONE">
        <source>not checked</source>
        <translation>not checked</translation>
    </message>
    <message id="LB_CHECK_NOT_OK">
        <source>not OK</source>
        <translation>not OK</translation>
    </message>
    <message id="LB_CHECK_OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="LB_DATE">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="LB_DAY">
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message id="LB_DAYS_TITLE">
        <source>Days</source>
        <translation>Days</translation>
    </message>
    <message id="LB_DAY_END_TIME">
        <source>End of day</source>
        <translation>End of day</translation>
    </message>
    <message id="LB_DELETE">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="LB_DELETE_TRIP">
        <source>Delete trip</source>
        <translation>Delete trip</translation>
    </message>
    <message id="LB_EDIT">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="LB_EDIT_TRIP">
        <source>Edit trip</source>
        <translation>Edit trip</translation>
    </message>
    <message id="LB_END_TRIP">
        <source>End trip</source>
        <translation>End trip</translation>
    </message>
    <message id="LB_EXPORT_TRACK">
        <source>Export track</source>
        <translation>Export track</translation>
    </message>
    <message id="LB_NEW">
        <source>New</source>
        <translation>New</translation>
    </message>
    <message id="LB_NEW_TRIP">
        <source>New trip</source>
        <translation>New trip</translation>
    </message>
    <message id="LB_NEW_TRIP_TITLE">
        <source>New trip</source>
        <translation>New trip</translation>
    </message>
    <message id="LB_PICTURE_CHOOSE">
        <source>Choose picture</source>
        <translation>Choose picture</translation>
    </message>
    <message id="LB_PICTURE_REMOVE">
        <source>Remove picture</source>
        <translation>Remove picture</translation>
    </message>
    <message id="LB_PROJECT_END">
        <source>Dead-reckon to the end time</source>
        <translation>Dead-reckon to the end time</translation>
    </message>
    <message id="LB_PROJECT_START">
        <source>Dead-reckon from the start time</source>
        <translation>Dead-reckon from the start time</translation>
    </message>
    <message id="LB_SAVE">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="LB_SHIPS_TIME">
        <source>ship's time</source>
        <translation>ship's time</translation>
    </message>
    <message id="LB_TRIPS_TITLE">
        <source>Trips</source>
        <translation>Trips</translation>
    </message>
    <message id="LB_TRIP_REPORT">
        <source>Trip report</source>
        <translation>Trip report</translation>
    </message>
    <message id="LB_VOICE_NOTE">
        <source>Voice note</source>
        <translation>Voice note</translation>
    </message>
    <message id="ENT_REQUIRED">
        <source>This field must not be empty.</source>
        <translation>This field must not be empty.</translation>
    </message>
    <message id="ENT_ALLOWED_NUMBER">
        <source>A number from %1 to %2 with at most %3 decimals</source>
        <translation>A number from %1 to %2 with at most %3 decimals</translation>
    </message>
    <message id="ENT_ALLOWED_WHOLE">
        <source>A whole number from %1 to %2</source>
        <translation>A whole number from %1 to %2</translation>
    </message>
    <message id="ENT_ALLOWED_ANY_NUMBER">
        <source>A number with at most %1 decimals</source>
        <translation>A number with at most %1 decimals</translation>
    </message>
    <message id="ENT_ALLOWED_ANY_WHOLE">
        <source>A whole number</source>
        <translation>A whole number</translation>
    </message>
    <message id="ENT_ALLOWED_TIME">
        <source>A time as hh:mm, for example 14:30</source>
        <translation>A time as hh:mm, for example 14:30</translation>
    </message>
    <message id="ENT_ALLOWED_TIME_SECONDS">
        <source>A time as hh:mm:ss, for example 14:30:05</source>
        <translation>A time as hh:mm:ss, for example 14:30:05</translation>
    </message>
    <message id="ENT_ALLOWED_DATE">
        <source>A date as dd.mm.yyyy, for example 01.06.2024</source>
        <translation>A date as dd.mm.yyyy, for example 01.06.2024</translation>
    </message>
    <message id="ENT_ALLOWED_POSITION">
        <source>A position in degrees and minutes with N/S and E/W, for example 54°12.3&apos;N 010°45.6&apos;E</source>
        <translation>A position in degrees and minutes with N/S and E/W, for example 54°12.3&apos;N 010°45.6&apos;E</translation>
    </message>
    <message id="ENT_REMARKS_KEYS">
        <source>Enter adds a line; Ctrl+Enter saves the entry.</source>
        <translation>Enter adds a line; Ctrl+Enter saves the entry.</translation>
    </message>
    <message id="ENT_VARIATION_NO_MODEL">
        <source>No variation: the geomagnetic model (wmm.cof) could not be read or gives no value here. Enter it from the chart.</source>
        <translation>No variation: the geomagnetic model (wmm.cof) could not be read or gives no value here. Enter it from the chart.</translation>
    </message>
    <message id="ENT_ETMAL_NO_END">
        <source>No day&apos;s run: no entry with a position up to the end of the day (to dead-reckon to the end time, also with course and speed).</source>
        <translation>No day&apos;s run: no entry with a position up to the end of the day (to dead-reckon to the end time, also with course and speed).</translation>
    </message>
    <message id="ENT_ETMAL_NO_START">
        <source>No day&apos;s run: no entry with a position 24 hours before the end of the day (to project it, also with course and speed). The first day of a trip has no day&apos;s run.</source>
        <translation>No day&apos;s run: no entry with a position 24 hours before the end of the day (to project it, also with course and speed). The first day of a trip has no day&apos;s run.</translation>
    </message>
    <message id="ENT_ETMAL_FROM_LOG">
        <source>Day&apos;s run from the log readings of the day&apos;s entries.</source>
        <translation>Day&apos;s run from the log readings of the day&apos;s entries.</translation>
    </message>
    <message id="ENT_ETMAL_FROM_TRACK">
        <source>Day&apos;s run from the track: the day&apos;s entries carry no log reading.</source>
        <translation>Day&apos;s run from the track: the day&apos;s entries carry no log reading.</translation>
    </message>
    <message id="ENT_ETMAL_FROM_POSITIONS">
        <source>Day&apos;s run from the positions of the day&apos;s entries (no log reading, no track).</source>
        <translation>Day&apos;s run from the positions of the day&apos;s entries (no log reading, no track).</translation>
    </message>
    <message id="ENT_ETMAL_FAILED">
        <source>No day&apos;s run: %1</source>
        <translation>No day&apos;s run: %1</translation>
    </message>
    <message id="LB_NMEA_TITLE">
        <source>NMEA sources of the logbook</source>
        <translation>NMEA sources of the logbook</translation>
    </message>
    <message id="LB_NMEA_MONITORS">
        <source>Monitors that feed the logbook</source>
        <translation>Monitors that feed the logbook</translation>
    </message>
    <message id="LB_NMEA_AUTO">
        <source>Automatic entries</source>
        <translation>Automatic entries</translation>
    </message>
    <message id="LB_NMEA_ASK">
        <source>Ask before an interval entry is written</source>
        <translation>Ask before an interval entry is written</translation>
    </message>
    <message id="LB_NMEA_COG">
        <source>Course change (degrees)</source>
        <translation>Course change (degrees)</translation>
    </message>
    <message id="LB_NMEA_SOG">
        <source>Speed change (knots)</source>
        <translation>Speed change (knots)</translation>
    </message>
    <message id="NMEAMON_DOCNAME">
        <source>NMEA Monitor</source>
        <translation>NMEA Monitor</translation>
    </message>
    <message id="PERF_OPENING_LOGBOOK">
        <source>Opening the logbook …</source>
        <translation>Opening the logbook …</translation>
    </message>
    <message id="SHL_LOGBOOK_DOCNAME">
        <source>Logbook</source>
        <translation>Logbook</translation>
    </message>
    <message id="SHL_BACKUP_DONE">
        <source>The logbook has been backed up to %s.</source>
        <translation>The logbook has been backed up to %s.</translation>
    </message>
    <message id="SHL_COMPACT_VOICE_NOTES">
        <source>Compacting deletes %s voice note(s) for good. Go on?</source>
        <translation>Compacting deletes %s voice note(s) for good. Go on?</translation>
    </message>
    <message id="SHL_COMPACT_ALL_VOICE_NOTES">
        <source>Compacting deletes all voice notes of the logbook for good. Go on?</source>
        <translation>Compacting deletes all voice notes of the logbook for good. Go on?</translation>
    </message>
    <message id="COMPACT_TITLE">
        <source>Compact and repair logbook</source>
        <translation>Compact and repair logbook</translation>
    </message>
    <message id="COMPACT_TEXT">
        <source>The logbook is closed, compacted and repaired, then opened again.</source>
        <translation>The logbook is closed, compacted and repaired, then opened again.</translation>
    </message>
    <message id="COMPACT_CLEAR_SOUNDS">
        <source>Remove the voice notes of all entries</source>
        <translation>Remove the voice notes of all entries</translation>
    </message>
    <message id="30040">
        <source>A current needs the boat's speed through the water: enter the speed through the water.</source>
        <translation>A current needs the boat's speed through the water: enter the speed through the water.</translation>
    </message>
    <message id="NAVC_RISESET_TITLE">
        <source>Sun and moon rise and set</source>
        <translation>Sun and moon rise and set</translation>
    </message>
    <message id="NAVC_POSITION">
        <source>&amp;Position:</source>
        <translation>&amp;Position:</translation>
    </message>
    <message id="NAVC_DAY">
        <source>&amp;Day (ship's time):</source>
        <translation>&amp;Day (ship's time):</translation>
    </message>
    <message id="NAVC_PREVIOUS_DAY">
        <source>Previous day (Down)</source>
        <translation>Previous day (Down)</translation>
    </message>
    <message id="NAVC_NEXT_DAY">
        <source>Next day (Up)</source>
        <translation>Next day (Up)</translation>
    </message>
    <message id="NAVC_SUNRISE">
        <source>Sunrise:</source>
        <translation>Sunrise:</translation>
    </message>
    <message id="NAVC_SUNSET">
        <source>Sunset:</source>
        <translation>Sunset:</translation>
    </message>
    <message id="NAVC_CIVIL_TWILIGHT">
        <source>Civil twilight (h:mm):</source>
        <translation>Civil twilight (h:mm):</translation>
    </message>
    <message id="NAVC_NAUTICAL_TWILIGHT">
        <source>Nautical twilight (h:mm):</source>
        <translation>Nautical twilight (h:mm):</translation>
    </message>
    <message id="NAVC_MOONRISE">
        <source>Moonrise:</source>
        <translation>Moonrise:</translation>
    </message>
    <message id="NAVC_MOONSET">
        <source>Moonset:</source>
        <translation>Moonset:</translation>
    </message>
    <message id="NAVC_RISESET_NOTE">
        <source>Times of the chosen day, 00:00 to 24:00 ship's time, for the centre of the body at the true horizon (no refraction). Twilight is the mean of morning and evening twilight.</source>
        <translation>Times of the chosen day, 00:00 to 24:00 ship's time, for the centre of the body at the true horizon (no refraction). Twilight is the mean of morning and evening twilight.</translation>
    </message>
    <message id="NAVC_NONE">
        <source>none</source>
        <translation>none</translation>
    </message>
    <message id="NAVC_ABOVE_ALL_DAY">
        <source>above the horizon all day</source>
        <translation>above the horizon all day</translation>
    </message>
    <message id="NAVC_BELOW_ALL_DAY">
        <source>below the horizon all day</source>
        <translation>below the horizon all day</translation>
    </message>
    <message id="NAVC_COURSE_TITLE">
        <source>Course computer</source>
        <translation>Course computer</translation>
    </message>
    <message id="NAVC_ROUTE">
        <source>Route</source>
        <translation>Route</translation>
    </message>
    <message id="NAVC_ORIGIN">
        <source>&amp;From:</source>
        <translation>&amp;From:</translation>
    </message>
    <message id="NAVC_DESTINATION">
        <source>&amp;To:</source>
        <translation>&amp;To:</translation>
    </message>
    <message id="NAVC_GREAT_CIRCLE">
        <source>&amp;Great circle (unchecked: rhumb line)</source>
        <translation>&amp;Great circle (unchecked: rhumb line)</translation>
    </message>
    <message id="NAVC_BOAT_AND_CURRENT">
        <source>Boat and current</source>
        <translation>Boat and current</translation>
    </message>
    <message id="NAVC_SPEED_THROUGH_WATER">
        <source>&amp;Speed through the water (kn):</source>
        <translation>&amp;Speed through the water (kn):</translation>
    </message>
    <message id="NAVC_CURRENT_SET">
        <source>Current s&amp;et, flowing to (°):</source>
        <translation>Current s&amp;et, flowing to (°):</translation>
    </message>
    <message id="NAVC_CURRENT_DRIFT">
        <source>Current &amp;rate (kn):</source>
        <translation>Current &amp;rate (kn):</translation>
    </message>
    <message id="NAVC_LEEWAY">
        <source>&amp;Leeway, + to starboard (°):</source>
        <translation>&amp;Leeway, + to starboard (°):</translation>
    </message>
    <message id="NAVC_DEVIATION">
        <source>&amp;Deviation, + east (°):</source>
        <translation>&amp;Deviation, + east (°):</translation>
    </message>
    <message id="NAVC_RESULTS">
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message id="NAVC_DISTANCE">
        <source>Distance:</source>
        <translation>Distance:</translation>
    </message>
    <message id="NAVC_COURSE_ORIGIN">
        <source>True course at start:</source>
        <translation>True course at start:</translation>
    </message>
    <message id="NAVC_COURSE_DEST">
        <source>True course at destination:</source>
        <translation>True course at destination:</translation>
    </message>
    <message id="NAVC_COURSE_CHANGE">
        <source>Course change:</source>
        <translation>Course change:</translation>
    </message>
    <message id="NAVC_VAR_ORIGIN">
        <source>Variation at start:</source>
        <translation>Variation at start:</translation>
    </message>
    <message id="NAVC_VAR_DEST">
        <source>Variation at destination:</source>
        <translation>Variation at destination:</translation>
    </message>
    <message id="NAVC_MAGNETIC_COURSE">
        <source>Magnetic course:</source>
        <translation>Magnetic course:</translation>
    </message>
    <message id="NAVC_COURSE_TO_STEER">
        <source>Course to steer (true):</source>
        <translation>Course to steer (true):</translation>
    </message>
    <message id="NAVC_COMPASS_COURSE">
        <source>Compass course to steer:</source>
        <translation>Compass course to steer:</translation>
    </message>
    <message id="NAVC_SOG">
        <source>Speed over ground:</source>
        <translation>Speed over ground:</translation>
    </message>
    <message id="NAVC_ARRIVAL">
        <source>Arrival:</source>
        <translation>Arrival:</translation>
    </message>
    <message id="NAVC_UNIT_NM">
        <source>nm</source>
        <translation>nm</translation>
    </message>
    <message id="NAVC_UNIT_KN">
        <source>kn</source>
        <translation>kn</translation>
    </message>
    <message id="LBM_MENU">
        <source>&amp;Logbook</source>
        <translation>&amp;Logbook</translation>
    </message>
    <message id="LBM_40006">
        <source>NMEA &amp;source...</source>
        <translation>NMEA &amp;source...</translation>
    </message>
    <message id="LBM_40017">
        <source>&amp;No automatic entries</source>
        <translation>&amp;No automatic entries</translation>
    </message>
    <message id="LBM_40018">
        <source>Every &amp;quarter hour</source>
        <translation>Every &amp;quarter hour</translation>
    </message>
    <message id="LBM_40019">
        <source>Every &amp;half hour</source>
        <translation>Every &amp;half hour</translation>
    </message>
    <message id="LBM_40020">
        <source>Every &amp;full hour</source>
        <translation>Every &amp;full hour</translation>
    </message>
    <message id="LBM_40021">
        <source>Every &amp;even full hour</source>
        <translation>Every &amp;even full hour</translation>
    </message>
    <message id="LBM_40022">
        <source>&amp;Propose interval entries</source>
        <translation>&amp;Propose interval entries</translation>
    </message>
    <message id="LBM_32824">
        <source>&amp;Voice entry</source>
        <translation>&amp;Voice entry</translation>
    </message>
    <message id="LBM_40007">
        <source>&amp;Trips...</source>
        <translation>&amp;Trips...</translation>
    </message>
    <message id="LBM_40008">
        <source>&amp;Days...</source>
        <translation>&amp;Days...</translation>
    </message>
    <message id="LBM_AUTO_ENTRIES">
        <source>Automatic entries</source>
        <translation>Automatic entries</translation>
    </message>
    <message id="LBM_ATTACH_NEW_MONITOR">
        <source>The logbook takes no NMEA data yet. Shall it take time, position, course, speed and wind from the new monitor on %1?</source>
        <translation>The logbook takes no NMEA data yet. Shall it take time, position, course, speed and wind from the new monitor on %1?</translation>
    </message>
    <message id="30050">
        <source>The report could not be made:
%s</source>
        <translation>The report could not be made:
%s</translation>
    </message>
    <message id="30801">
        <source>Error in %s:
%s</source>
        <translation>Error in %s:
%s</translation>
    </message>
    <message id="RPT_NO_PRINTER">
        <source>No printer is installed on this computer. The preview and the export to a PDF or HTML file still work.</source>
        <translation>No printer is installed on this computer. The preview and the export to a PDF or HTML file still work.</translation>
    </message>
    <message id="RPT_PRINT_CANCELLED">
        <source>Printing was cancelled.</source>
        <translation>Printing was cancelled.</translation>
    </message>
    <message id="RPT_EXPORT_CANCELLED">
        <source>The export was cancelled.</source>
        <translation>The export was cancelled.</translation>
    </message>
    <message id="RPT_PRINTER_ERROR">
        <source>The printer reported an error.</source>
        <translation>The printer reported an error.</translation>
    </message>
    <message id="RPT_BUSY">
        <source>The report is still being prepared.</source>
        <translation>The report is still being prepared.</translation>
    </message>
    <message id="SAFE_RESTORE_FROM_SIK">
        <source>the backup copy %s of %s</source>
        <translation>the backup copy %s of %s</translation>
    </message>
    <message id="SAFE_SIK_OLDER">
        <source> (older than the damaged logbook, last changed %s: what was written since then is not in it)</source>
        <translation> (older than the damaged logbook, last changed %s: what was written since then is not in it)</translation>
    </message>
    <message id="SAFE_RESTORE_FROM_TEMPLATE">
        <source>an empty logbook (there is no backup copy)</source>
        <translation>an empty logbook (there is no backup copy)</translation>
    </message>
    <message id="SAFE_BUTTON_SALVAGE">
        <source>&amp;Salvage</source>
        <translation>&amp;Salvage</translation>
    </message>
    <message id="SAFE_BUTTON_RESTORE">
        <source>&amp;Restore</source>
        <translation>&amp;Restore</translation>
    </message>
    <message id="SAFE_BUTTON_LEAVE">
        <source>&amp;Leave it</source>
        <translation>&amp;Leave it</translation>
    </message>
    <message id="SAFE_KEEP_FAILED">
        <source>The damaged logbook could not be copied to %s, so it has not been replaced. Make room in the data folder and try again.</source>
        <translation>The damaged logbook could not be copied to %s, so it has not been replaced. Make room in the data folder and try again.</translation>
    </message>
    <message id="SAFE_IN_USE">
        <source>The logbook %s is open in another program (for example brisval-cli). It can only be replaced once that program has closed it.</source>
        <translation>The logbook %s is open in another program (for example brisval-cli). It can only be replaced once that program has closed it.</translation>
    </message>
    <message id="SAFE_SALVAGE_FAILED">
        <source>The logbook could not be salvaged:
%s

It has been left as it was; a copy of it is also kept as %s.</source>
        <translation>The logbook could not be salvaged:
%s

It has been left as it was; a copy of it is also kept as %s.</translation>
    </message>
    <message id="SAFE_SALVAGED">
        <source>The logbook has been salvaged into a fresh logbook. Rows saved:
%s
The damaged file is kept as %s.</source>
        <translation>The logbook has been salvaged into a fresh logbook. Rows saved:
%s
The damaged file is kept as %s.</translation>
    </message>
    <message id="SAFE_SALVAGED_ROW">
        <source>%s: %s</source>
        <translation>%s: %s</translation>
    </message>
    <message id="SAFE_SALVAGED_ROW_PART">
        <source>%s: %s (unreadable parts skipped)</source>
        <translation>%s: %s (unreadable parts skipped)</translation>
    </message>
    <message id="SAFE_TABLE_ENTRIES">
        <source>Entries</source>
        <translation>Entries</translation>
    </message>
    <message id="SAFE_TABLE_HISTORY">
        <source>Earlier versions of entries</source>
        <translation>Earlier versions of entries</translation>
    </message>
    <message id="SAFE_TABLE_DAYS">
        <source>Days</source>
        <translation>Days</translation>
    </message>
    <message id="SAFE_TABLE_TRIPS">
        <source>Trips</source>
        <translation>Trips</translation>
    </message>
    <message id="SAFE_TABLE_SETTINGS">
        <source>Logbook settings</source>
        <translation>Logbook settings</translation>
    </message>
    <message id="SAFE_TABLE_TRACK">
        <source>Track points</source>
        <translation>Track points</translation>
    </message>
    <message id="SAFE_NOT_A_LOGBOOK">
        <source>The file %s is a database of some other kind, not a logbook. It has been left unchanged; move it away or choose another data folder.</source>
        <translation>The file %s is a database of some other kind, not a logbook. It has been left unchanged; move it away or choose another data folder.</translation>
    </message>
    <message id="DB_FOREIGN_SCHEMA">
        <source>The file carries triggers or views that this program did not make; they are never run, and the file is not used as it is: %s</source>
        <translation>The file carries triggers or views that this program did not make; they are never run, and the file is not used as it is: %s</translation>
    </message>
    <message id="SAFE_NEWER_VERSION">
        <source>The logbook %s was written by a later version of the program (logbook version %s; this program knows up to %s). It is opened read-only: nothing in it is changed, converted or compacted.</source>
        <translation>The logbook %s was written by a later version of the program (logbook version %s; this program knows up to %s). It is opened read-only: nothing in it is changed, converted or compacted.</translation>
    </message>
    <message id="BACKUP_TARGET_IS_LOGBOOK">
        <source>%s is one of the logbook's own files and cannot hold its backup. Choose another name or folder; nothing has been written.</source>
        <translation>%s is one of the logbook's own files and cannot hold its backup. Choose another name or folder; nothing has been written.</translation>
    </message>
    <message id="BACKUP_FAILED">
        <source>The backup of the logbook to %s failed: %s. An earlier file of that name has been left as it was.</source>
        <translation>The backup of the logbook to %s failed: %s. An earlier file of that name has been left as it was.</translation>
    </message>
    <message id="RESTORE_FAILED">
        <source>The logbook could not be restored from %s: %s. The logbook has been left as it was.</source>
        <translation>The logbook could not be restored from %s: %s. The logbook has been left as it was.</translation>
    </message>
    <message id="RESTORE_NOT_A_LOGBOOK">
        <source>%s does not hold a sound logbook (%s). Nothing has been restored; the logbook has been left as it was.</source>
        <translation>%s does not hold a sound logbook (%s). Nothing has been restored; the logbook has been left as it was.</translation>
    </message>
    <message id="ARCHIVE_WHY_START">
        <source>the program %s could not be started</source>
        <translation>the program %s could not be started</translation>
    </message>
    <message id="ARCHIVE_WHY_STATUS">
        <source>the program %s ended with status %s</source>
        <translation>the program %s ended with status %s</translation>
    </message>
    <message id="ARCHIVE_WHY_CRASHED">
        <source>the program %s ended without a status</source>
        <translation>the program %s ended without a status</translation>
    </message>
    <message id="ARCHIVE_WHY_NO_FILE">
        <source>the program %s wrote no file</source>
        <translation>the program %s wrote no file</translation>
    </message>
    <message id="SAFE_HEALTHY">
        <source>The logbook %s is not damaged: every page of it can be read. It has not been salvaged and is unchanged.</source>
        <translation>The logbook %s is not damaged: every page of it can be read. It has not been salvaged and is unchanged.</translation>
    </message>
    <message id="SAFE_SALVAGED_LOST">
        <source>    lost: %s unreadable rows, %s unreadable pages; %s rows saved without their later columns</source>
        <translation>    lost: %s unreadable rows, %s unreadable pages; %s rows saved without their later columns</translation>
    </message>
    <message id="SAFE_SALVAGED_EXTRA">
        <source>    column %s of %s is not one of this program's and was not copied</source>
        <translation>    column %s of %s is not one of this program's and was not copied</translation>
    </message>
    <message id="SAFE_NO_VERSION">
        <source>The logbook %s carries no version number (its DbVersion is empty), so this program cannot tell how to read it. It has been left as it was; a backup can be restored, or the version set with a database tool.</source>
        <translation>The logbook %s carries no version number (its DbVersion is empty), so this program cannot tell how to read it. It has been left as it was; a backup can be restored, or the version set with a database tool.</translation>
    </message>
    <message id="DISK_FULL_NOTICE">
        <source>The disk is full: the logbook cannot store what it receives until there is room again. Nothing stored earlier is lost.</source>
        <translation>The disk is full: the logbook cannot store what it receives until there is room again. Nothing stored earlier is lost.</translation>
    </message>
    <message id="COMPACT_NO_ROOM">
        <source>The logbook could not be compacted: there is not room enough on the disk for the compacted copy. The logbook has been left as it was, voice notes included.</source>
        <translation>The logbook could not be compacted: there is not room enough on the disk for the compacted copy. The logbook has been left as it was, voice notes included.</translation>
    </message>
    <message id="EXP_BUTTON">
        <source>Export GPX/CSV…</source>
        <translation>Export GPX/CSV…</translation>
    </message>
    <message id="EXP_TITLE">
        <source>Export trip</source>
        <translation>Export trip</translation>
    </message>
    <message id="EXP_FILTER">
        <source>GPX track and waypoints (*.gpx);;CSV table of the entries (*.csv)</source>
        <translation>GPX track and waypoints (*.gpx);;CSV table of the entries (*.csv)</translation>
    </message>
    <message id="EXP_DONE">
        <source>%1 entries and %2 track points written to %3.</source>
        <translation>%1 entries and %2 track points written to %3.</translation>
    </message>
    <message id="EXP_LEFT_OUT">
        <source>%1 entries without a position were left out.</source>
        <translation>%1 entries without a position were left out.</translation>
    </message>
    <message id="EXP_NO_ENTRIES">
        <source>The trip has no entries.</source>
        <translation>The trip has no entries.</translation>
    </message>
    <message id="EXP_NO_TRACK">
        <source>The trip has no track points.</source>
        <translation>The trip has no track points.</translation>
    </message>
    <message id="EXP_FAILED">
        <source>The trip could not be exported to %1: %2
No file was written.</source>
        <translation>The trip could not be exported to %1: %2
No file was written.</translation>
    </message>
    <message id="STAT_BUTTON">
        <source>Statistics…</source>
        <translation>Statistics…</translation>
    </message>
    <message id="STAT_TITLE">
        <source>Trip statistics: %1</source>
        <translation>Trip statistics: %1</translation>
    </message>
    <message id="STAT_COMPUTING">
        <source>Computing the statistics…</source>
        <translation>Computing the statistics…</translation>
    </message>
    <message id="STAT_NO_TRIP">
        <source>The trip no longer exists.</source>
        <translation>The trip no longer exists.</translation>
    </message>
    <message id="STAT_FAILED">
        <source>The statistics could not be computed: %1</source>
        <translation>The statistics could not be computed: %1</translation>
    </message>
    <message id="STAT_NONE">
        <source>–</source>
        <translation>–</translation>
    </message>
    <message id="STAT_DAYS">
        <source>Days</source>
        <translation>Days</translation>
    </message>
    <message id="STAT_TIME_AT_SEA">
        <source>Time at sea</source>
        <translation>Time at sea</translation>
    </message>
    <message id="STAT_NIGHTS">
        <source>Nights at sea</source>
        <translation>Nights at sea</translation>
    </message>
    <message id="STAT_DOG">
        <source>Distance over ground (track)</source>
        <translation>Distance over ground (track)</translation>
    </message>
    <message id="STAT_DTW">
        <source>Distance through the water (log)</source>
        <translation>Distance through the water (log)</translation>
    </message>
    <message id="STAT_AVG_SOG">
        <source>Average speed over ground</source>
        <translation>Average speed over ground</translation>
    </message>
    <message id="STAT_MAX_SOG">
        <source>Greatest speed over ground</source>
        <translation>Greatest speed over ground</translation>
    </message>
    <message id="STAT_ENGINE_HOURS">
        <source>Engine hours</source>
        <translation>Engine hours</translation>
    </message>
    <message id="STAT_SHARE_ENGINE">
        <source>Under engine</source>
        <translation>Under engine</translation>
    </message>
    <message id="STAT_SHARE_SAIL">
        <source>Under sail</source>
        <translation>Under sail</translation>
    </message>
    <message id="STAT_ENTRIES">
        <source>Entries</source>
        <translation>Entries</translation>
    </message>
    <message id="STAT_EDITED">
        <source>Edited entries</source>
        <translation>Edited entries</translation>
    </message>
    <message id="STAT_TRACK_POINTS">
        <source>Track points</source>
        <translation>Track points</translation>
    </message>
    <message id="STAT_NO_TRACK">
        <source>The trip has no track points: distances over ground, times at sea and the track cannot be shown.</source>
        <translation>The trip has no track points: distances over ground, times at sea and the track cannot be shown.</translation>
    </message>
    <message id="STAT_NO_ENTRIES">
        <source>The trip has no entries.</source>
        <translation>The trip has no entries.</translation>
    </message>
    <message id="STAT_UNIT_HOURS">
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message id="STAT_UNIT_NM">
        <source>%1 nm</source>
        <translation>%1 nm</translation>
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
        <translation>Speed and wind</translation>
    </message>
    <message id="STAT_SERIES_SOG">
        <source>Speed over ground</source>
        <translation>Speed over ground</translation>
    </message>
    <message id="STAT_SERIES_WIND">
        <source>Wind speed</source>
        <translation>Wind speed</translation>
    </message>
    <message id="STAT_AXIS_TIME">
        <source>Ship's time (%1)</source>
        <translation>Ship's time (%1)</translation>
    </message>
    <message id="STAT_AXIS_KNOTS">
        <source>Knots</source>
        <translation>Knots</translation>
    </message>
    <message id="STAT_CHART_DAYS">
        <source>Distance per day</source>
        <translation>Distance per day</translation>
    </message>
    <message id="STAT_SERIES_TRACK_NM">
        <source>Over ground (track)</source>
        <translation>Over ground (track)</translation>
    </message>
    <message id="STAT_SERIES_LOG_NM">
        <source>Through the water (log)</source>
        <translation>Through the water (log)</translation>
    </message>
    <message id="STAT_AXIS_NM">
        <source>Nautical miles</source>
        <translation>Nautical miles</translation>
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
        <translation>Logbook entries</translation>
    </message>
    <message id="STAT_AXIS_EAST">
        <source>Nautical miles east</source>
        <translation>Nautical miles east</translation>
    </message>
    <message id="STAT_AXIS_NORTH">
        <source>Nautical miles north</source>
        <translation>Nautical miles north</translation>
    </message>
    <message id="STAT_SAVE_PNG">
        <source>Save as PNG…</source>
        <translation>Save as PNG…</translation>
    </message>
    <message id="STAT_PNG_FILTER">
        <source>PNG images (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message id="STAT_SAVE_FAILED">
        <source>The chart could not be saved as %1.</source>
        <translation>The chart could not be saved as %1.</translation>
    </message>
    <message id="SET_SHEET_CAPTION">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="SET_PAGE_GENERAL">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="SET_PAGE_LOGBOOK">
        <source>Logbook</source>
        <translation>Logbook</translation>
    </message>
    <message id="SET_PAGE_PRINTOUT">
        <source>Logbook printout</source>
        <translation>Logbook printout</translation>
    </message>
    <message id="SET_ZONE">
        <source>Ship's time zone (hours from UTC):</source>
        <translation>Ship's time zone (hours from UTC):</translation>
    </message>
    <message id="SET_ZONE_UTC">
        <source>0 (UTC)</source>
        <translation>0 (UTC)</translation>
    </message>
    <message id="SET_SHIPSNAME">
        <source>Ship's name:</source>
        <translation>Ship's name:</translation>
    </message>
    <message id="SET_TEMPLATE">
        <source>Display template of new NMEA monitors:</source>
        <translation>Display template of new NMEA monitors:</translation>
    </message>
    <message id="SET_PORT">
        <source>NMEA source:</source>
        <translation>NMEA source:</translation>
    </message>
    <message id="SET_PORT_HINT">
        <source>A serial port present now, or typed: /dev/ttyUSB0, tcp://host:port, udp://:port, gpsd://host:port, file:///path/to/recorded.log</source>
        <translation>A serial port present now, or typed: /dev/ttyUSB0, tcp://host:port, udp://:port, gpsd://host:port, file:///path/to/recorded.log</translation>
    </message>
    <message id="SET_BAUD">
        <source>Baud rate:</source>
        <translation>Baud rate:</translation>
    </message>
    <message id="SET_MULTILINE">
        <source>Grid rows may show several lines</source>
        <translation>Grid rows may show several lines</translation>
    </message>
    <message id="SET_ATTACH">
        <source>Start a navigation program with Brisval</source>
        <translation>Start a navigation program with Brisval</translation>
    </message>
    <message id="SET_PRECISE_ENGINE">
        <source>Precise ephemerides for celestial navigation (1900–2100)</source>
        <translation>Precise ephemerides for celestial navigation (1900–2100)</translation>
    </message>
    <message id="SET_PRECISE_ENGINE_HINT">
        <source>Sun, Moon, planets and stars to 0.1′ from modern theories; otherwise the almanac formulae are used</source>
        <translation>Sun, Moon, planets and stars to 0.1′ from modern theories; otherwise the almanac formulae are used</translation>
    </message>
    <message id="SET_COLOURS">
        <source>Colour schemes</source>
        <translation>Colour schemes</translation>
    </message>
    <message id="SET_DAY_SCHEME">
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message id="SET_NIGHT_SCHEME">
        <source>Night</source>
        <translation>Night</translation>
    </message>
    <message id="SET_CHOOSE_COLOUR">
        <source>Colour...</source>
        <translation>Colour...</translation>
    </message>
    <message id="SET_FROM_SYSTEM">
        <source>Current system colours</source>
        <translation>Current system colours</translation>
    </message>
    <message id="SET_BAD_SOURCE">
        <source>%s is not an NMEA source Brisval can open. Choose a serial port or type one of: /dev/..., tcp://HOST:PORT, udp://[HOST]:PORT, gpsd://[HOST[:PORT]], file://PATH.</source>
        <translation>%s is not an NMEA source Brisval can open. Choose a serial port or type one of: /dev/..., tcp://HOST:PORT, udp://[HOST]:PORT, gpsd://[HOST[:PORT]], file://PATH.</translation>
    </message>
    <message id="SET_BROWSE">
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message id="SET_NAVSOFT_TITLE">
        <source>Navigation program</source>
        <translation>Navigation program</translation>
    </message>
    <message id="SET_NAVSOFT_TEXT">
        <source>Program or file opened when Brisval starts (empty: none):</source>
        <translation>Program or file opened when Brisval starts (empty: none):</translation>
    </message>
    <message id="SET_NAVSOFT_FILTER">
        <source>Programs (*)</source>
        <translation>Programs (*)</translation>
    </message>
    <message id="SET_NAVSOFT_MISSING">
        <source>There is no such file.</source>
        <translation>There is no such file.</translation>
    </message>
    <message id="SET_END_OF_DAY">
        <source>Logbook day ends at (hour, 0-23):</source>
        <translation>Logbook day ends at (hour, 0-23):</translation>
    </message>
    <message id="SET_DATA_DIR">
        <source>Data folder:</source>
        <translation>Data folder:</translation>
    </message>
    <message id="SET_USE_DEFAULT_DIR">
        <source>Use the default data folder</source>
        <translation>Use the default data folder</translation>
    </message>
    <message id="SET_AUTO_GROUP">
        <source>Automatic entries</source>
        <translation>Automatic entries</translation>
    </message>
    <message id="SET_AUTO_ENTRIES">
        <source>Write automatic entries</source>
        <translation>Write automatic entries</translation>
    </message>
    <message id="SET_AUTO_ASK">
        <source>Ask again at every start</source>
        <translation>Ask again at every start</translation>
    </message>
    <message id="SET_COG_CHANGE">
        <source>Course change for an entry (degrees):</source>
        <translation>Course change for an entry (degrees):</translation>
    </message>
    <message id="SET_SOG_CHANGE">
        <source>Speed change for an entry (knots):</source>
        <translation>Speed change for an entry (knots):</translation>
    </message>
    <message id="SET_MIN_MOVEMENT">
        <source>Least distance moved for an entry (nm):</source>
        <translation>Least distance moved for an entry (nm):</translation>
    </message>
    <message id="SET_TRACK_GROUP">
        <source>Track</source>
        <translation>Track</translation>
    </message>
    <message id="SET_TRACKING">
        <source>Record the track</source>
        <translation>Record the track</translation>
    </message>
    <message id="SET_TRACK_MOVEMENT">
        <source>Least distance between track points:</source>
        <translation>Least distance between track points:</translation>
    </message>
    <message id="SET_PRINT_RANGE">
        <source>Print by default:</source>
        <translation>Print by default:</translation>
    </message>
    <message id="SET_RANGE_ALL">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="SET_RANGE_DATE">
        <source>By date</source>
        <translation>By date</translation>
    </message>
    <message id="SET_RANGE_SINCE_LAST">
        <source>Since the last printout</source>
        <translation>Since the last printout</translation>
    </message>
    <message id="SET_PRINTER_CHOICE">
        <source>Choose the printer</source>
        <translation>Choose the printer</translation>
    </message>
    <message id="SET_PRINT_HISTORY">
        <source>Print the edit history</source>
        <translation>Print the edit history</translation>
    </message>
    <message id="SET_PRINT_CHECKS">
        <source>Print the daily checks</source>
        <translation>Print the daily checks</translation>
    </message>
    <message id="SET_PRINT_PREVIEW">
        <source>Show the preview</source>
        <translation>Show the preview</translation>
    </message>
    <message id="SET_NOTICE_CHOOSE">
        <source>The logbook opened without NMEA data. Click here to choose a source.</source>
        <translation>The logbook opened without NMEA data. Click here to choose a source.</translation>
    </message>
    <message id="30871">
        <source>The data folder changes: the logbook is closed and opened again from the new folder. Change it?</source>
        <translation>The data folder changes: the logbook is closed and opened again from the new folder. Change it?</translation>
    </message>
    <message id="32800">
        <source>Choose the navigation program that Brisval starts. Brisval and that program cannot share one serial port: give Brisval the data through a multiplexer or a network source (tcp://, udp://, gpsd://).</source>
        <translation>Choose the navigation program that Brisval starts. Brisval and that program cannot share one serial port: give Brisval the data through a multiplexer or a network source (tcp://, udp://, gpsd://).</translation>
    </message>
    <message id="30000">
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message id="30001">
        <source>Active title bar</source>
        <translation>Active title bar</translation>
    </message>
    <message id="30002">
        <source>Inactive title bar</source>
        <translation>Inactive title bar</translation>
    </message>
    <message id="30003">
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message id="30004">
        <source>Window background</source>
        <translation>Window background</translation>
    </message>
    <message id="30005">
        <source>Window frame</source>
        <translation>Window frame</translation>
    </message>
    <message id="30006">
        <source>Menu text</source>
        <translation>Menu text</translation>
    </message>
    <message id="30007">
        <source>Window text</source>
        <translation>Window text</translation>
    </message>
    <message id="30008">
        <source>Title bar text</source>
        <translation>Title bar text</translation>
    </message>
    <message id="30009">
        <source>Active border</source>
        <translation>Active border</translation>
    </message>
    <message id="30010">
        <source>Inactive border</source>
        <translation>Inactive border</translation>
    </message>
    <message id="30011">
        <source>Application background</source>
        <translation>Application background</translation>
    </message>
    <message id="30012">
        <source>Selection</source>
        <translation>Selection</translation>
    </message>
    <message id="30013">
        <source>Selected text</source>
        <translation>Selected text</translation>
    </message>
    <message id="30014">
        <source>Button face</source>
        <translation>Button face</translation>
    </message>
    <message id="30015">
        <source>Button shadow</source>
        <translation>Button shadow</translation>
    </message>
    <message id="30016">
        <source>Disabled text</source>
        <translation>Disabled text</translation>
    </message>
    <message id="30017">
        <source>Button text</source>
        <translation>Button text</translation>
    </message>
    <message id="30018">
        <source>Inactive title bar text</source>
        <translation>Inactive title bar text</translation>
    </message>
    <message id="30019">
        <source>Button highlight</source>
        <translation>Button highlight</translation>
    </message>
    <message id="30020">
        <source>Background of wrong input</source>
        <translation>Background of wrong input</translation>
    </message>
    <message id="30045">
        <source>(filtered)</source>
        <translation>(filtered)</translation>
    </message>
    <message id="30046">
        <source>The number %s is already used by another check category.</source>
        <translation>The number %s is already used by another check category.</translation>
    </message>
    <message id="30051">
        <source>There is equipment in check category %s. Delete that equipment?
(No keeps the category's number unchanged.)</source>
        <translation>There is equipment in check category %s. Delete that equipment?
(No keeps the category's number unchanged.)</translation>
    </message>
    <message id="30052">
        <source>The equipment of check category %s could not be deleted. The number stays unchanged.</source>
        <translation>The equipment of check category %s could not be deleted. The number stays unchanged.</translation>
    </message>
    <message id="30775">
        <source>The test plan %s does not exist. Please choose the file again: empty the cell and press the test-plan button.</source>
        <translation>The test plan %s does not exist. Please choose the file again: empty the cell and press the test-plan button.</translation>
    </message>
    <message id="30882">
        <source>Delete the %s selected check categories? Their equipment keeps its entries.</source>
        <translation>Delete the %s selected check categories? Their equipment keeps its entries.</translation>
    </message>
    <message id="32785">
        <source>&quot;%s&quot; is not a date. Please enter a date such as 31.12.2026; the cell keeps its old value.</source>
        <translation>&quot;%s&quot; is not a date. Please enter a date such as 31.12.2026; the cell keeps its old value.</translation>
    </message>
    <message id="EQ_STD_COPY_FAILED">
        <source>The standard equipment database %s could not be copied to %s. The equipment register cannot be opened.</source>
        <translation>The standard equipment database %s could not be copied to %s. The equipment register cannot be opened.</translation>
    </message>
    <message id="EQ_OPEN_FAILED">
        <source>The equipment database %s could not be opened; it is not an equipment database of this program, or it is damaged. It has been left unchanged.
%s</source>
        <translation>The equipment database %s could not be opened; it is not an equipment database of this program, or it is damaged. It has been left unchanged.
%s</translation>
    </message>
    <message id="EQ_UPGRADE_NOTICE">
        <source>The equipment database %s was made by an earlier version of the program and will now be converted. A copy of it is kept beside it with the extension &quot;.sik&quot;.</source>
        <translation>The equipment database %s was made by an earlier version of the program and will now be converted. A copy of it is kept beside it with the extension &quot;.sik&quot;.</translation>
    </message>
    <message id="EQ_UPGRADING">
        <source>Converting the equipment database, please wait...</source>
        <translation>Converting the equipment database, please wait...</translation>
    </message>
    <message id="EQ_DOCNAME">
        <source>Equipment</source>
        <translation>Equipment</translation>
    </message>
    <message id="EQ_LIST_CHARTS">
        <source>C&amp;harts</source>
        <translation>C&amp;harts</translation>
    </message>
    <message id="EQ_LIST_EQUIPMENT">
        <source>&amp;Equipment</source>
        <translation>&amp;Equipment</translation>
    </message>
    <message id="EQ_LIST_CREW">
        <source>C&amp;rew</source>
        <translation>C&amp;rew</translation>
    </message>
    <message id="EQ_NEW_ROW">
        <source>&amp;New row</source>
        <translation>&amp;New row</translation>
    </message>
    <message id="EQ_DELETE_ROWS">
        <source>&amp;Delete rows</source>
        <translation>&amp;Delete rows</translation>
    </message>
    <message id="EQ_DELETE_ROWS_QUESTION">
        <source>Delete the %1 selected rows?</source>
        <translation>Delete the %1 selected rows?</translation>
    </message>
    <message id="EQ_CONFIGURE">
        <source>Check &amp;categories...</source>
        <translation>Check &amp;categories...</translation>
    </message>
    <message id="EQ_PRINT">
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message id="EQ_DUE_STATUS">
        <source>Equipment checks: %s due now, %s more due within 30 days.</source>
        <translation>Equipment checks: %s due now, %s more due within 30 days.</translation>
    </message>
    <message id="EQ_CONFIG_TITLE">
        <source>Check categories and results</source>
        <translation>Check categories and results</translation>
    </message>
    <message id="EQ_CATEGORIES_LABEL">
        <source>Check &amp;categories (Enter edits, Space ticks, Delete removes):</source>
        <translation>Check &amp;categories (Enter edits, Space ticks, Delete removes):</translation>
    </message>
    <message id="EQ_RESULTS_LABEL">
        <source>Check &amp;results:</source>
        <translation>Check &amp;results:</translation>
    </message>
    <message id="EQ_NEW_CATEGORY">
        <source>&amp;New category</source>
        <translation>&amp;New category</translation>
    </message>
    <message id="EQ_DELETE_CATEGORIES">
        <source>&amp;Delete selected</source>
        <translation>&amp;Delete selected</translation>
    </message>
    <message id="EQ_TEST_PLAN">
        <source>&amp;Test plan...</source>
        <translation>&amp;Test plan...</translation>
    </message>
    <message id="EQ_TEST_PLAN_TITLE">
        <source>Choose the test plan</source>
        <translation>Choose the test plan</translation>
    </message>
    <message id="EQ_FILTER_WORD">
        <source>Word files (*.doc)</source>
        <translation>Word files (*.doc)</translation>
    </message>
    <message id="EQ_FILTER_ALL">
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message id="EQ_PRINT_TITLE">
        <source>Print the equipment register</source>
        <translation>Print the equipment register</translation>
    </message>
    <message id="EQ_PRINT_NOW">
        <source>P&amp;rint...</source>
        <translation>P&amp;rint...</translation>
    </message>
    <message id="EQ_EXPORT">
        <source>E&amp;xport...</source>
        <translation>E&amp;xport...</translation>
    </message>
    <message id="EQ_EXPORT_TITLE">
        <source>Export the list</source>
        <translation>Export the list</translation>
    </message>
    <message id="EQ_REPORT_LABEL">
        <source>Re&amp;port:</source>
        <translation>Re&amp;port:</translation>
    </message>
    <message id="DOC_NOT_OPEN">
        <source>The logbook is not open; nothing was written.</source>
        <translation>The logbook is not open; nothing was written.</translation>
    </message>
    <message id="DOC_NO_ACTIVE_TRIP">
        <source>No trip is under way.</source>
        <translation>No trip is under way.</translation>
    </message>
    <message id="DOC_RECORD_GONE">
        <source>The record is no longer in the logbook; nothing was written.</source>
        <translation>The record is no longer in the logbook; nothing was written.</translation>
    </message>
    <message id="DOC_NO_TIME">
        <source>An entry needs its date and time; nothing was written.</source>
        <translation>An entry needs its date and time; nothing was written.</translation>
    </message>
    <message id="DOC_OUT_OF_RANGE">
        <source>The value of %1 is outside what the logbook takes; nothing was written.</source>
        <translation>The value of %1 is outside what the logbook takes; nothing was written.</translation>
    </message>
    <message id="DOC_TRACK_WRITTEN">
        <source>%s track points written to %s.</source>
        <translation>%s track points written to %s.</translation>
    </message>
    <message id="DOC_TRACK_EMPTY">
        <source>The trip %s has no track points; no file was written.</source>
        <translation>The trip %s has no track points; no file was written.</translation>
    </message>
    <message id="DOC_TRACK_FAILED">
        <source>The track could not be written to %s:
%s</source>
        <translation>The track could not be written to %s:
%s</translation>
    </message>
    <message id="30041">
        <source>Open or create a waypoint list</source>
        <translation>Open or create a waypoint list</translation>
    </message>
    <message id="WPT_FILTER_MDB">
        <source>Waypoint lists (*.mdb);;All files (*)</source>
        <translation>Waypoint lists (*.mdb);;All files (*)</translation>
    </message>
    <message id="WPT_FILTER_GPX">
        <source>GPX files (*.gpx);;All files (*)</source>
        <translation>GPX files (*.gpx);;All files (*)</translation>
    </message>
    <message id="WPT_OPEN_FAILED">
        <source>The waypoint list %s could not be opened; it is not a waypoint list of this program, or it is damaged. It has been left unchanged.
%s</source>
        <translation>The waypoint list %s could not be opened; it is not a waypoint list of this program, or it is damaged. It has been left unchanged.
%s</translation>
    </message>
    <message id="WPT_STD_COPY_FAILED">
        <source>The standard waypoint database %s could not be copied to %s. The waypoint list cannot be created.</source>
        <translation>The standard waypoint database %s could not be copied to %s. The waypoint list cannot be created.</translation>
    </message>
    <message id="WPT_UPGRADE_NOTICE">
        <source>The waypoint list %s was made by an earlier version of the program and will now be converted. A copy of it is kept beside it with the extension &quot;.sik&quot;.</source>
        <translation>The waypoint list %s was made by an earlier version of the program and will now be converted. A copy of it is kept beside it with the extension &quot;.sik&quot;.</translation>
    </message>
    <message id="WPT_UPGRADING">
        <source>Converting the waypoint list, please wait...</source>
        <translation>Converting the waypoint list, please wait...</translation>
    </message>
    <message id="WPT_GPX_UNREADABLE">
        <source>The file cannot be read: %s</source>
        <translation>The file cannot be read: %s</translation>
    </message>
    <message id="WPT_GPX_MALFORMED">
        <source>Line %s: the file is not readable as XML from here on (%s).</source>
        <translation>Line %s: the file is not readable as XML from here on (%s).</translation>
    </message>
    <message id="WPT_GPX_NOT_GPX">
        <source>Line %s: this is not a GPX file (its main element is &lt;%s&gt;).</source>
        <translation>Line %s: this is not a GPX file (its main element is &lt;%s&gt;).</translation>
    </message>
    <message id="WPT_GPX_BAD_LAT">
        <source>Line %s: the latitude &quot;%s&quot; is missing or not between -90 and 90 degrees.</source>
        <translation>Line %s: the latitude &quot;%s&quot; is missing or not between -90 and 90 degrees.</translation>
    </message>
    <message id="WPT_GPX_BAD_LON">
        <source>Line %s: the longitude &quot;%s&quot; is missing or not between -180 and 180 degrees.</source>
        <translation>Line %s: the longitude &quot;%s&quot; is missing or not between -180 and 180 degrees.</translation>
    </message>
    <message id="WPT_GPX_NAME_LONG">
        <source>Line %s: the name has %s characters; at most 255 are allowed.</source>
        <translation>Line %s: the name has %s characters; at most 255 are allowed.</translation>
    </message>
    <message id="WPT_GPX_SYM_LONG">
        <source>Line %s: the symbol has %s characters; at most 255 are allowed.</source>
        <translation>Line %s: the symbol has %s characters; at most 255 are allowed.</translation>
    </message>
    <message id="WPT_GPX_BAD_TEXT">
        <source>Line %s: the text is not in UTF-8 or holds control characters.</source>
        <translation>Line %s: the text is not in UTF-8 or holds control characters.</translation>
    </message>
    <message id="WPT_GPX_INCOMPLETE">
        <source>Line %s: the waypoint is cut off.</source>
        <translation>Line %s: the waypoint is cut off.</translation>
    </message>
    <message id="WPT_GPX_MORE">
        <source>... and %s more problems.</source>
        <translation>... and %s more problems.</translation>
    </message>
    <message id="WPT_IMPORT_EMPTY">
        <source>The file %s holds no waypoints.</source>
        <translation>The file %s holds no waypoints.</translation>
    </message>
    <message id="WPT_IMPORT_NOTHING_VALID">
        <source>Nothing was imported from %s:
%s</source>
        <translation>Nothing was imported from %s:
%s</translation>
    </message>
    <message id="WPT_IMPORT_PROBLEMS">
        <source>The file %s has problems:
%s
Valid waypoints: %s; waypoints that cannot be imported: %s. Import the valid waypoints, or nothing?</source>
        <translation>The file %s has problems:
%s
Valid waypoints: %s; waypoints that cannot be imported: %s. Import the valid waypoints, or nothing?</translation>
    </message>
    <message id="WPT_IMPORT_VALID_ONLY">
        <source>Import the valid waypoints (%s)</source>
        <translation>Import the valid waypoints (%s)</translation>
    </message>
    <message id="WPT_IMPORT_NONE">
        <source>Import nothing</source>
        <translation>Import nothing</translation>
    </message>
    <message id="WPT_IMPORT_CANCELLED">
        <source>Nothing was imported from %s.</source>
        <translation>Nothing was imported from %s.</translation>
    </message>
    <message id="WPT_IMPORT_FAILED">
        <source>The waypoints of %s could not be stored; nothing was imported:
%s</source>
        <translation>The waypoints of %s could not be stored; nothing was imported:
%s</translation>
    </message>
    <message id="WPT_IMPORTED">
        <source>Waypoints imported: %s; skipped: %s; from %s.</source>
        <translation>Waypoints imported: %s; skipped: %s; from %s.</translation>
    </message>
    <message id="WPT_EXPORT_FAILED">
        <source>The waypoints could not be written to %s:
%s</source>
        <translation>The waypoints could not be written to %s:
%s</translation>
    </message>
    <message id="WPT_EXPORTED">
        <source>Waypoints written: %s, to %s. Left out for want of a position: %s.</source>
        <translation>Waypoints written: %s, to %s. Left out for want of a position: %s.</translation>
    </message>
    <message id="WPT_NEW">
        <source>N&amp;ew</source>
        <translation>N&amp;ew</translation>
    </message>
    <message id="WPT_EDIT">
        <source>E&amp;dit</source>
        <translation>E&amp;dit</translation>
    </message>
    <message id="WPT_SAVE">
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message id="WPT_CANCEL">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="WPT_IMPORT">
        <source>&amp;Import GPX...</source>
        <translation>&amp;Import GPX...</translation>
    </message>
    <message id="WPT_EXPORT">
        <source>Ex&amp;port GPX...</source>
        <translation>Ex&amp;port GPX...</translation>
    </message>
    <message id="WPT_IMPORT_TITLE">
        <source>Import waypoints from a GPX file</source>
        <translation>Import waypoints from a GPX file</translation>
    </message>
    <message id="WPT_EXPORT_TITLE">
        <source>Export the waypoints as a GPX file</source>
        <translation>Export the waypoints as a GPX file</translation>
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
        <translation>The waypoint could not be saved:
%s</translation>
    </message>
    <message id="WPT_REFUSED_TEXT">
        <source>The name is longer than 255 characters or is not valid text.</source>
        <translation>The name is longer than 255 characters or is not valid text.</translation>
    </message>
    <message id="WPT_REFUSED_GONE">
        <source>The waypoint no longer exists.</source>
        <translation>The waypoint no longer exists.</translation>
    </message>
    <message id="SET_ZONE_KEPT">
        <source>The system did not allow Brisval to change the computer's time zone. Brisval keeps %1 as its own ship's time zone: the clock in the status bar, new logbook entries and the navigation tools use it, also after a restart. The computer's clock stays as it is.</source>
        <translation>The system did not allow Brisval to change the computer's time zone. Brisval keeps %1 as its own ship's time zone: the clock in the status bar, new logbook entries and the navigation tools use it, also after a restart. The computer's clock stays as it is.</translation>
    </message>
    <message id="NAVA_NEW_SERIES_ASK">
        <source>Start a new series? The %1 sights of this series will be discarded.</source>
        <translation>Start a new series? The %1 sights of this series will be discarded.</translation>
    </message>
    <message id="NAVA_STARFINDER_REPLACE">
        <source>Line %1 holds a sight of %2. Name this sight %3 instead? (No adds %3 as a new line.)</source>
        <translation>Line %1 holds a sight of %2. Name this sight %3 instead? (No adds %3 as a new line.)</translation>
    </message>
    <message id="NAVC_CONVENTION">
        <source>Times:</source>
        <translation>Times:</translation>
    </message>
    <message id="NAVC_CONVENTION_ALMANAC">
        <source>As in the almanac (upper limb on the sea horizon)</source>
        <translation>As in the almanac (upper limb on the sea horizon)</translation>
    </message>
    <message id="NAVC_CONVENTION_GEOMETRIC">
        <source>Geometric (centre on the true horizon)</source>
        <translation>Geometric (centre on the true horizon)</translation>
    </message>
    <message id="NAVC_CIVIL_TWILIGHT_SPAN">
        <source>Civil twilight (begins – ends):</source>
        <translation>Civil twilight (begins – ends):</translation>
    </message>
    <message id="NAVC_NAUTICAL_TWILIGHT_SPAN">
        <source>Nautical twilight (begins – ends):</source>
        <translation>Nautical twilight (begins – ends):</translation>
    </message>
    <message id="NAVC_RISESET_NOTE_ALMANAC">
        <source>Times of the chosen day, 00:00 to 24:00 ship's time, as almanacs print them: the upper limb of Sun and Moon on the sea horizon with 34' refraction, the Moon seen from the ship. Morning twilight begins and evening twilight ends with the Sun's centre 6° (civil) or 12° (nautical) below the horizon.</source>
        <translation>Times of the chosen day, 00:00 to 24:00 ship's time, as almanacs print them: the upper limb of Sun and Moon on the sea horizon with 34' refraction, the Moon seen from the ship. Morning twilight begins and evening twilight ends with the Sun's centre 6° (civil) or 12° (nautical) below the horizon.</translation>
    </message>
    <message id="STAR_1">
        <source>Alpheratz</source>
        <translation>Alpheratz</translation>
    </message>
    <message id="STAR_2">
        <source>Ankaa</source>
        <translation>Ankaa</translation>
    </message>
    <message id="STAR_3">
        <source>Diphda</source>
        <translation>Diphda</translation>
    </message>
    <message id="STAR_4">
        <source>Mirach</source>
        <translation>Mirach</translation>
    </message>
    <message id="STAR_5">
        <source>Achernar</source>
        <translation>Achernar</translation>
    </message>
    <message id="STAR_6">
        <source>Hamal</source>
        <translation>Hamal</translation>
    </message>
    <message id="STAR_7">
        <source>Menkar</source>
        <translation>Menkar</translation>
    </message>
    <message id="STAR_8">
        <source>Algol</source>
        <translation>Algol</translation>
    </message>
    <message id="STAR_9">
        <source>Mirfak</source>
        <translation>Mirfak</translation>
    </message>
    <message id="STAR_10">
        <source>Alcyone</source>
        <translation>Alcyone</translation>
    </message>
    <message id="STAR_11">
        <source>Aldebaran</source>
        <translation>Aldebaran</translation>
    </message>
    <message id="STAR_12">
        <source>Rigel</source>
        <translation>Rigel</translation>
    </message>
    <message id="STAR_13">
        <source>Capella</source>
        <translation>Capella</translation>
    </message>
    <message id="STAR_14">
        <source>Bellatrix</source>
        <translation>Bellatrix</translation>
    </message>
    <message id="STAR_15">
        <source>Betelgeuse</source>
        <translation>Betelgeuse</translation>
    </message>
    <message id="STAR_16">
        <source>Menkalinan</source>
        <translation>Menkalinan</translation>
    </message>
    <message id="STAR_17">
        <source>Canopus</source>
        <translation>Canopus</translation>
    </message>
    <message id="STAR_18">
        <source>Alhena</source>
        <translation>Alhena</translation>
    </message>
    <message id="STAR_19">
        <source>Sirius</source>
        <translation>Sirius</translation>
    </message>
    <message id="STAR_20">
        <source>Adhara</source>
        <translation>Adhara</translation>
    </message>
    <message id="STAR_21">
        <source>Castor</source>
        <translation>Castor</translation>
    </message>
    <message id="STAR_22">
        <source>Procyon</source>
        <translation>Procyon</translation>
    </message>
    <message id="STAR_23">
        <source>Pollux</source>
        <translation>Pollux</translation>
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
        <translation>Alphard</translation>
    </message>
    <message id="STAR_27">
        <source>Regulus</source>
        <translation>Regulus</translation>
    </message>
    <message id="STAR_28">
        <source>Dubhe</source>
        <translation>Dubhe</translation>
    </message>
    <message id="STAR_29">
        <source>Denebola</source>
        <translation>Denebola</translation>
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
        <translation>Spica</translation>
    </message>
    <message id="STAR_34">
        <source>Alkaid</source>
        <translation>Alkaid</translation>
    </message>
    <message id="STAR_35">
        <source>Hadar</source>
        <translation>Hadar</translation>
    </message>
    <message id="STAR_36">
        <source>Arcturus</source>
        <translation>Arcturus</translation>
    </message>
    <message id="STAR_37">
        <source>Rigil Kentaurus</source>
        <translation>Rigil Kentaurus</translation>
    </message>
    <message id="STAR_38">
        <source>Zubenelgenubi</source>
        <translation>Zubenelgenubi</translation>
    </message>
    <message id="STAR_39">
        <source>Kochab</source>
        <translation>Kochab</translation>
    </message>
    <message id="STAR_40">
        <source>Unukalhai</source>
        <translation>Unukalhai</translation>
    </message>
    <message id="STAR_41">
        <source>Antares</source>
        <translation>Antares</translation>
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
        <translation>Rasalhague</translation>
    </message>
    <message id="STAR_45">
        <source>Sargas</source>
        <translation>Sargas</translation>
    </message>
    <message id="STAR_46">
        <source>Eltanin</source>
        <translation>Eltanin</translation>
    </message>
    <message id="STAR_47">
        <source>Kaus Australis</source>
        <translation>Kaus Australis</translation>
    </message>
    <message id="STAR_48">
        <source>Vega</source>
        <translation>Vega</translation>
    </message>
    <message id="STAR_49">
        <source>Altair</source>
        <translation>Altair</translation>
    </message>
    <message id="STAR_50">
        <source>Peacock</source>
        <translation>Peacock</translation>
    </message>
    <message id="STAR_51">
        <source>Deneb</source>
        <translation>Deneb</translation>
    </message>
    <message id="STAR_52">
        <source>Enif</source>
        <translation>Enif</translation>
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
        <translation>Fomalhaut</translation>
    </message>
    <message id="NAVC_WEST">
        <source>W</source>
        <translation>W</translation>
    </message>
    <message id="NAVC_EAST">
        <source>E</source>
        <translation>E</translation>
    </message>
    <message id="NAVC_NO_WAY">
        <source>No course to steer, speed over ground or arrival: against this current the boat cannot make way towards the destination (the current across the track is stronger than her speed, or sets her back faster than she sails).</source>
        <translation>No course to steer, speed over ground or arrival: against this current the boat cannot make way towards the destination (the current across the track is stronger than her speed, or sets her back faster than she sails).</translation>
    </message>
    <message id="NAVC_NO_SPEED">
        <source>Course to steer, speed over ground and arrival need the speed through the water.</source>
        <translation>Course to steer, speed over ground and arrival need the speed through the water.</translation>
    </message>
    <message id="NAVC_NO_MODEL">
        <source>The magnetic model could not be read: no variation, magnetic or compass course.</source>
        <translation>The magnetic model could not be read: no variation, magnetic or compass course.</translation>
    </message>
    <message id="NAVC_NO_POSITION">
        <source>Origin and destination must both be valid positions.</source>
        <translation>Origin and destination must both be valid positions.</translation>
    </message>
    <message id="NAVA_PRINT_SHEET">
        <source>&amp;Print sheet... (F5)</source>
        <translation>&amp;Print sheet... (F5)</translation>
    </message>
    <message id="NAVA_TABLE_NO">
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message id="NAVA_TABLE_BODY">
        <source>Body</source>
        <translation>Body</translation>
    </message>
    <message id="NAVA_TABLE_UT">
        <source>Date, UT</source>
        <translation>Date, UT</translation>
    </message>
    <message id="NAVA_TABLE_HS">
        <source>Sextant altitude</source>
        <translation>Sextant altitude</translation>
    </message>
    <message id="NAVA_TABLE_INTERCEPT">
        <source>Intercept</source>
        <translation>Intercept</translation>
    </message>
    <message id="NAVA_TABLE_AZIMUTH">
        <source>Azimuth</source>
        <translation>Azimuth</translation>
    </message>
    <message id="CLI_NO_DATA_FOLDER">
        <source>The data folder %s does not exist.</source>
        <translation>The data folder %s does not exist.</translation>
    </message>
    <message id="CLI_NO_LOGBOOK">
        <source>The data folder %s holds no logbook. &quot;brisval-cli logbook info --data %s --create&quot; makes a new, empty one.</source>
        <translation>The data folder %s holds no logbook. &quot;brisval-cli logbook info --data %s --create&quot; makes a new, empty one.</translation>
    </message>
    <message id="CLI_NO_OUTPUT_FOLDER">
        <source>The folder %s does not exist, so %s cannot be written.</source>
        <translation>The folder %s does not exist, so %s cannot be written.</translation>
    </message>
    <message id="CLI_OUTPUT_IS_FOLDER">
        <source>%s is a folder, not a file.</source>
        <translation>%s is a folder, not a file.</translation>
    </message>
    <message id="CLI_ANSWERED">
        <source>(answered: %s)</source>
        <translation>(answered: %s)</translation>
    </message>
    <message id="CLI_NO">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="CLI_CANNOT_READ">
        <source>%s cannot be read: %s</source>
        <translation>%s cannot be read: %s</translation>
    </message>
    <message id="CLI_NO_SENTENCES">
        <source>%s holds no NMEA 0183 sentence that could be decoded.</source>
        <translation>%s holds no NMEA 0183 sentence that could be decoded.</translation>
    </message>
    <message id="CLI_NO_ACTIVE_TRIP">
        <source>The logbook in %s has no trip under way, so nothing was written. &quot;brisval-cli logbook trip start&quot; starts one.</source>
        <translation>The logbook in %s has no trip under way, so nothing was written. &quot;brisval-cli logbook trip start&quot; starts one.</translation>
    </message>
    <message id="CLI_CANNOT_OPEN_LOGBOOK">
        <source>The logbook %s cannot be opened.</source>
        <translation>The logbook %s cannot be opened.</translation>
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
        <translation>usage: brisval-cli COMMAND ...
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
</translation>
    </message>
    <message id="CLI_USAGE_COURSE">
        <source>usage: brisval-cli course --from POSITION --to POSITION [--rhumb] [--set DEG --drift KN] [--stw KN]
                          [--deviation DEG] [--leeway DEG] [--time YYYY-MM-DDTHH:MM[:SS]] [--json]
  POSITION as &quot;54 12.3 N 10 45.6 E&quot; or &quot;54.205,10.76&quot;; great circle unless --rhumb;
  --set is where the current flows to, --leeway is positive when set to starboard,
  --deviation east positive; --time in UTC (default now)
</source>
        <translation>usage: brisval-cli course --from POSITION --to POSITION [--rhumb] [--set DEG --drift KN] [--stw KN]
                          [--deviation DEG] [--leeway DEG] [--time YYYY-MM-DDTHH:MM[:SS]] [--json]
  POSITION as &quot;54 12.3 N 10 45.6 E&quot; or &quot;54.205,10.76&quot;; great circle unless --rhumb;
  --set is where the current flows to, --leeway is positive when set to starboard,
  --deviation east positive; --time in UTC (default now)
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
        <translation>usage: brisval-cli logbook info [--data DIR] [--create]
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
</translation>
    </message>
    <message id="CLI_USAGE_PRINT">
        <source>usage: brisval-cli logbook print [--data DIR] [--report NAME]
           [--all | --from YYYY-MM-DD --to YYYY-MM-DD | --since-last] --out FILE.pdf|FILE.html
</source>
        <translation>usage: brisval-cli logbook print [--data DIR] [--report NAME]
           [--all | --from YYYY-MM-DD --to YYYY-MM-DD | --since-last] --out FILE.pdf|FILE.html
</translation>
    </message>
    <message id="CLI_USAGE_MAGVAR">
        <source>usage: brisval-cli magvar LAT LON DATE [ALTITUDE_KM]
  LAT, LON in decimal degrees (north and east positive), DATE as YYYY-MM-DD or a decimal year
</source>
        <translation>usage: brisval-cli magvar LAT LON DATE [ALTITUDE_KM]
  LAT, LON in decimal degrees (north and east positive), DATE as YYYY-MM-DD or a decimal year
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
        <translation>usage: brisval-cli nmea decode SOURCE [--for SECONDS] [--json]
  replays a recorded NMEA 0183 log (a file) through a monitor, or reads a live source
  (tcp://HOST:PORT, udp://:PORT, gpsd://[HOST[:PORT]], signalk://HOST:PORT,
  signalks://HOST:PORT) for SECONDS (default 10), and prints every data item
       brisval-cli nmea ais FILE [--json]
  prints the AIS messages of a recorded log, one a line (--json: one JSON object a line)
       brisval-cli nmea replay FILE --data DIR [--interval 0-4] [--persistent]
  replays it into the logbook of DIR: automatic entries and track as at sea
</translation>
    </message>
    <message id="CLI_USAGE_WAYPOINTS">
        <source>usage: brisval-cli waypoints import --file LIST --gpx FILE [--valid-only]
       brisval-cli waypoints export --file LIST --gpx FILE
</source>
        <translation>usage: brisval-cli waypoints import --file LIST --gpx FILE [--valid-only]
       brisval-cli waypoints export --file LIST --gpx FILE
</translation>
    </message>
    <message id="CLI_USAGE_BACKUP">
        <source>usage: brisval-cli logbook backup --data DIR --to FILE
       brisval-cli logbook restore --data DIR --from FILE
</source>
        <translation>usage: brisval-cli logbook backup --data DIR --to FILE
       brisval-cli logbook restore --data DIR --from FILE
</translation>
    </message>
    <message id="CLI_USAGE_FIND">
        <source>usage: brisval-cli logbook find [--data DIR] [--from DATE] [--to DATE] [--remarks PATTERNS]
                                [--sea PATTERN] [--wind PATTERN] [--json]
  DATE is YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS] in ship's time; bounds are included
  patterns: * any text, ? one character; PATTERNS are alternatives separated by |
</source>
        <translation>usage: brisval-cli logbook find [--data DIR] [--from DATE] [--to DATE] [--remarks PATTERNS]
                                [--sea PATTERN] [--wind PATTERN] [--json]
  DATE is YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS] in ship's time; bounds are included
  patterns: * any text, ? one character; PATTERNS are alternatives separated by |
</translation>
    </message>
    <message id="CLI_USAGE_EXPORT">
        <source>usage: brisval-cli logbook export [--data DIR] --trip ID --format gpx|csv FILE
</source>
        <translation>usage: brisval-cli logbook export [--data DIR] --trip ID --format gpx|csv FILE
</translation>
    </message>
    <message id="CLI_USAGE_STATS">
        <source>usage: brisval-cli logbook stats [--data DIR] --trip ID [--json]
</source>
        <translation>usage: brisval-cli logbook stats [--data DIR] --trip ID [--json]
</translation>
    </message>
    <message id="CEL_USAGE_EPHEM">
        <source>  celvadra ephem --body sun|moon|venus|mars|jupiter|saturn|star [--star NAME]
                 --utc YYYY-MM-DDTHH:MM:SS [--json] [--precise]
      GHA, declination, horizontal parallax, GHA Aries (and SHA of a star)
      --precise (every command): ephemerides to 0.1' for 1900 to 2100 in place of the almanac formulae
</source>
        <translation>  celvadra ephem --body sun|moon|venus|mars|jupiter|saturn|star [--star NAME]
                 --utc YYYY-MM-DDTHH:MM:SS [--json] [--precise]
      GHA, declination, horizontal parallax, GHA Aries (and SHA of a star)
      --precise (every command): ephemerides to 0.1' for 1900 to 2100 in place of the almanac formulae
</translation>
    </message>
    <message id="CEL_USAGE_MONTH">
        <source>  celvadra month --body ... [--star NAME] --month YYYY-MM --out FILE [--precise]
      writes the table of hourly GHA and declination for the month
</source>
        <translation>  celvadra month --body ... [--star NAME] --month YYYY-MM --out FILE [--precise]
      writes the table of hourly GHA and declination for the month
</translation>
    </message>
    <message id="CEL_USAGE_STARS">
        <source>  celvadra stars [--json]
      lists the star catalogue in key order
</source>
        <translation>  celvadra stars [--json]
      lists the star catalogue in key order
</translation>
    </message>
    <message id="CEL_USAGE_SIGHT">
        <source>  celvadra sight --body ... [--star NAME] --utc YYYY-MM-DDTHH:MM:SS --hs DEG [--ie ARCMIN] [--eye M]
                 [--limb lower|upper|centre] --dr LAT,LON [--run NM --course DEG] [--json] [--precise]
      observed altitude, total correction, Hc, intercept and azimuth of one sight
</source>
        <translation>  celvadra sight --body ... [--star NAME] --utc YYYY-MM-DDTHH:MM:SS --hs DEG [--ie ARCMIN] [--eye M]
                 [--limb lower|upper|centre] --dr LAT,LON [--run NM --course DEG] [--json] [--precise]
      observed altitude, total correction, Hc, intercept and azimuth of one sight
</translation>
    </message>
    <message id="CEL_USAGE_FIX">
        <source>  celvadra fix FILE.fix [--json] [--precise]
      computes a saved fix: each line, the fix, its offsets from the DR
</source>
        <translation>  celvadra fix FILE.fix [--json] [--precise]
      computes a saved fix: each line, the fix, its offsets from the DR
</translation>
    </message>
    <message id="CEL_USAGE_RISESET">
        <source>  celvadra riseset --lat DEG --lon DEG --date YYYY-MM-DD [--tz HOURS] [--almanac] [--json] [--precise]
      sunrise, sunset, twilight durations, moonrise and moonset in local time (centre of the body
      on the true horizon); --almanac: the times almanacs print (upper limb on the sea horizon,
      34' refraction, Moon topocentric) and the begin and end of civil and nautical twilight
</source>
        <translation>  celvadra riseset --lat DEG --lon DEG --date YYYY-MM-DD [--tz HOURS] [--almanac] [--json] [--precise]
      sunrise, sunset, twilight durations, moonrise and moonset in local time (centre of the body
      on the true horizon); --almanac: the times almanacs print (upper limb on the sea horizon,
      34' refraction, Moon topocentric) and the begin and end of civil and nautical twilight
</translation>
    </message>
    <message id="CEL_USAGE_FINDSTAR">
        <source>  celvadra findstar --utc YYYY-MM-DDTHH:MM:SS --hs DEG --bearing DEG --dr LAT,LON [--eye M] [--ie ARCMIN]
                    [--json] [--precise]
      names the catalogue star seen at that altitude and compass bearing
</source>
        <translation>  celvadra findstar --utc YYYY-MM-DDTHH:MM:SS --hs DEG --bearing DEG --dr LAT,LON [--eye M] [--ie ARCMIN]
                    [--json] [--precise]
      names the catalogue star seen at that altitude and compass bearing
</translation>
    </message>
    <message id="CEL_USAGE_HEAD">
        <source>usage:
</source>
        <translation>usage:
</translation>
    </message>
    <message id="CEL_USAGE_TAIL">
        <source>  Times are UT. FILE &quot;-&quot; is standard output. Exit status: 0 done, 1 computation error,
  2 unreadable arguments.
</source>
        <translation>  Times are UT. FILE &quot;-&quot; is standard output. Exit status: 0 done, 1 computation error,
  2 unreadable arguments.
</translation>
    </message>
    <message id="ARC_USAGE_COMPRESS">
        <source>usage: brisval-compress -z SOURCE TARGET
  writes a compressed copy of SOURCE to TARGET (&quot;-&quot;: standard output)
  exit status: 0 done, 1 failed, 2 unreadable arguments
</source>
        <translation>usage: brisval-compress -z SOURCE TARGET
  writes a compressed copy of SOURCE to TARGET (&quot;-&quot;: standard output)
  exit status: 0 done, 1 failed, 2 unreadable arguments
</translation>
    </message>
    <message id="ARC_USAGE_EXPAND">
        <source>usage: brisval-expand SOURCE TARGET
  restores the file that brisval-compress wrote to SOURCE into TARGET (&quot;-&quot;: standard output)
  exit status: 0 done, 1 failed, 2 unreadable arguments
</source>
        <translation>usage: brisval-expand SOURCE TARGET
  restores the file that brisval-compress wrote to SOURCE into TARGET (&quot;-&quot;: standard output)
  exit status: 0 done, 1 failed, 2 unreadable arguments
</translation>
    </message>
    <message id="CLI_UNKNOWN_COMMAND">
        <source>unknown command '%s'</source>
        <translation>unknown command '%s'</translation>
    </message>
    <message id="CLI_UNKNOWN_OPTION">
        <source>unknown option %s</source>
        <translation>unknown option %s</translation>
    </message>
    <message id="CLI_NEEDS_VALUE">
        <source>%s needs a value</source>
        <translation>%s needs a value</translation>
    </message>
    <message id="CLI_GIVEN_TWICE">
        <source>%s given twice</source>
        <translation>%s given twice</translation>
    </message>
    <message id="CLI_UNEXPECTED">
        <source>unexpected '%s'</source>
        <translation>unexpected '%s'</translation>
    </message>
    <message id="CLI_REPEATED">
        <source>(the message above came %s more times)</source>
        <translation>(the message above came %s more times)</translation>
    </message>
    <message id="CLI_COURSE_FROM_REQUIRED">
        <source>--from POSITION is required</source>
        <translation>--from POSITION is required</translation>
    </message>
    <message id="CLI_COURSE_TO_REQUIRED">
        <source>--to POSITION is required</source>
        <translation>--to POSITION is required</translation>
    </message>
    <message id="CLI_COURSE_SET_DRIFT">
        <source>--set and --drift go together</source>
        <translation>--set and --drift go together</translation>
    </message>
    <message id="CLI_NUMBER_RANGE">
        <source>%s must be a number from %s to %s</source>
        <translation>%s must be a number from %s to %s</translation>
    </message>
    <message id="CLI_COURSE_TIME">
        <source>--time must be YYYY-MM-DDTHH:MM[:SS] (UTC)</source>
        <translation>--time must be YYYY-MM-DDTHH:MM[:SS] (UTC)</translation>
    </message>
    <message id="CLI_COURSE_POSITIONS">
        <source>the positions cannot be used</source>
        <translation>the positions cannot be used</translation>
    </message>
    <message id="CLI_NO_MAGNETIC_MODEL">
        <source>warning: the magnetic model %s cannot be read; no variation</source>
        <translation>warning: the magnetic model %s cannot be read; no variation</translation>
    </message>
    <message id="CLI_MAGNETIC_MODEL_UNREADABLE">
        <source>the magnetic model cannot be read: %s</source>
        <translation>the magnetic model cannot be read: %s</translation>
    </message>
    <message id="CLI_MAGVAR_EXTRAPOLATED">
        <source>warning: %s is outside the years of the model %s (%s to %s); the value is an extrapolation</source>
        <translation>warning: %s is outside the years of the model %s (%s to %s); the value is an extrapolation</translation>
    </message>
    <message id="CLI_REPLAYED">
        <source>%s sentence lines replayed
%s automatic entries written
%s track points written</source>
        <translation>%s sentence lines replayed
%s automatic entries written
%s track points written</translation>
    </message>
    <message id="CLI_REPLAY_INCOMPLETE">
        <source>the replay could not write everything into the logbook</source>
        <translation>the replay could not write everything into the logbook</translation>
    </message>
    <message id="CLI_DECODED_LIVE">
        <source>%s sentences decoded in %s s</source>
        <translation>%s sentences decoded in %s s</translation>
    </message>
    <message id="CLI_NO_LIVE_SOURCES">
        <source>%s: this build reads recorded files only</source>
        <translation>%s: this build reads recorded files only</translation>
    </message>
    <message id="CLI_AIS_DECODED">
        <source>%s AIS messages decoded</source>
        <translation>%s AIS messages decoded</translation>
    </message>
    <message id="CLI_DECODED">
        <source>%s sentence lines, %s decoded</source>
        <translation>%s sentence lines, %s decoded</translation>
    </message>
    <message id="CLI_NO_TRIP">
        <source>there is no trip %s in the logbook</source>
        <translation>there is no trip %s in the logbook</translation>
    </message>
    <message id="CLI_TRACK_NOT_WRITTEN">
        <source>the track could not be written to %s: %s</source>
        <translation>the track could not be written to %s: %s</translation>
    </message>
    <message id="CLI_TRACK_EMPTY">
        <source>trip %s has no track points; nothing written</source>
        <translation>trip %s has no track points; nothing written</translation>
    </message>
    <message id="CLI_TRACK_WRITTEN">
        <source>%s track points written to %s</source>
        <translation>%s track points written to %s</translation>
    </message>
    <message id="CLI_NO_LOGBOOK_FILE">
        <source>there is no logbook %s</source>
        <translation>there is no logbook %s</translation>
    </message>
    <message id="CLI_NOT_A_LOGBOOK">
        <source>%s is not a logbook; it was left unchanged</source>
        <translation>%s is not a logbook; it was left unchanged</translation>
    </message>
    <message id="CLI_SALVAGE_HEALTHY">
        <source>the logbook %s is not damaged; it was left as it was</source>
        <translation>the logbook %s is not damaged; it was left as it was</translation>
    </message>
    <message id="CLI_SALVAGE_FAILED">
        <source>the logbook %s could not be salvaged: %s; it was left as it was</source>
        <translation>the logbook %s could not be salvaged: %s; it was left as it was</translation>
    </message>
    <message id="CLI_SALVAGE_COPY_KEPT">
        <source>a copy of it is kept as %s</source>
        <translation>a copy of it is kept as %s</translation>
    </message>
    <message id="CLI_REFUSAL_NONE">
        <source>done</source>
        <translation>done</translation>
    </message>
    <message id="CLI_REFUSAL_NOT_OPEN">
        <source>the logbook is not open</source>
        <translation>the logbook is not open</translation>
    </message>
    <message id="CLI_REFUSAL_NO_ACTIVE_TRIP">
        <source>no trip is under way</source>
        <translation>no trip is under way</translation>
    </message>
    <message id="CLI_REFUSAL_NO_RECORD">
        <source>the record is gone</source>
        <translation>the record is gone</translation>
    </message>
    <message id="CLI_REFUSAL_NO_TIME">
        <source>the time is missing</source>
        <translation>the time is missing</translation>
    </message>
    <message id="CLI_REFUSAL_RESERVED_TIME">
        <source>23:59 belongs to the end-of-day entry</source>
        <translation>23:59 belongs to the end-of-day entry</translation>
    </message>
    <message id="CLI_REFUSAL_OUT_OF_RANGE">
        <source>a value is out of range: %s</source>
        <translation>a value is out of range: %s</translation>
    </message>
    <message id="CLI_REFUSAL_DATABASE">
        <source>the database failed: %s</source>
        <translation>the database failed: %s</translation>
    </message>
    <message id="CLI_TRIP_NOT_ENDED">
        <source>the trip cannot be ended: %s</source>
        <translation>the trip cannot be ended: %s</translation>
    </message>
    <message id="CLI_TRIP_ENDED">
        <source>trip %s ended, %s nm</source>
        <translation>trip %s ended, %s nm</translation>
    </message>
    <message id="CLI_TRIP_UNDER_WAY">
        <source>trip %s is still under way; end it first</source>
        <translation>trip %s is still under way; end it first</translation>
    </message>
    <message id="CLI_TRIP_NOT_STARTED">
        <source>the trip cannot be started: %s</source>
        <translation>the trip cannot be started: %s</translation>
    </message>
    <message id="CLI_TRIP_STARTED">
        <source>trip %s &quot;%s&quot; started</source>
        <translation>trip %s &quot;%s&quot; started</translation>
    </message>
    <message id="CLI_NOT_COMPACTED">
        <source>the logbook %s could not be compacted; it was left as it was</source>
        <translation>the logbook %s could not be compacted; it was left as it was</translation>
    </message>
    <message id="CLI_COMPACTED">
        <source>compacted %s</source>
        <translation>compacted %s</translation>
    </message>
    <message id="CLI_COMPACTED_SOUNDS_CLEARED">
        <source>compacted %s (voice notes cleared)</source>
        <translation>compacted %s (voice notes cleared)</translation>
    </message>
    <message id="CLI_RESTORED">
        <source>the logbook %s has been restored from %s</source>
        <translation>the logbook %s has been restored from %s</translation>
    </message>
    <message id="CLI_BACKUP_UNREADABLE">
        <source>the logbook %s could not be read for its backup: %s</source>
        <translation>the logbook %s could not be read for its backup: %s</translation>
    </message>
    <message id="CLI_BACKED_UP">
        <source>the logbook %s has been backed up to %s</source>
        <translation>the logbook %s has been backed up to %s</translation>
    </message>
    <message id="CLI_NOT_A_DATE">
        <source>'%s' is not a date</source>
        <translation>'%s' is not a date</translation>
    </message>
    <message id="CLI_SEARCH_FAILED">
        <source>the entries could not be searched</source>
        <translation>the entries could not be searched</translation>
    </message>
    <message id="CLI_SEARCH_FAILED_WHY">
        <source>the entries could not be searched: %s</source>
        <translation>the entries could not be searched: %s</translation>
    </message>
    <message id="CLI_HITS_UNREADABLE">
        <source>reading the hits failed: %s</source>
        <translation>reading the hits failed: %s</translation>
    </message>
    <message id="CLI_ENTRIES_FOUND">
        <source>%s entries found</source>
        <translation>%s entries found</translation>
    </message>
    <message id="CLI_NO_PREVIEW">
        <source>no preview on the command line</source>
        <translation>no preview on the command line</translation>
    </message>
    <message id="CLI_NO_PRINTING">
        <source>no printing on the command line</source>
        <translation>no printing on the command line</translation>
    </message>
    <message id="CLI_DATE_FORMAT">
        <source>dates are written YYYY-MM-DD</source>
        <translation>dates are written YYYY-MM-DD</translation>
    </message>
    <message id="CLI_TO_BEFORE_FROM">
        <source>--to lies before --from</source>
        <translation>--to lies before --from</translation>
    </message>
    <message id="CLI_PRINT_EXTENSION">
        <source>the output file must end in .pdf, .htm or .html</source>
        <translation>the output file must end in .pdf, .htm or .html</translation>
    </message>
    <message id="CLI_NO_REPORT">
        <source>there is no report &quot;%s&quot; in %s; there are:</source>
        <translation>there is no report &quot;%s&quot; in %s; there are:</translation>
    </message>
    <message id="CLI_PRINT_WRITTEN">
        <source>wrote %s (%s)</source>
        <translation>wrote %s (%s)</translation>
    </message>
    <message id="CLI_TRIP_NOT_EXPORTED">
        <source>the trip was not exported: %s</source>
        <translation>the trip was not exported: %s</translation>
    </message>
    <message id="CLI_TRIP_EXPORTED">
        <source>%s entries and %s track points written to %s</source>
        <translation>%s entries and %s track points written to %s</translation>
    </message>
    <message id="CLI_ENTRIES_WITHOUT_POSITION">
        <source>%s entries without a position left out</source>
        <translation>%s entries without a position left out</translation>
    </message>
    <message id="CLI_TRIP_NO_ENTRIES">
        <source>the trip has no entries</source>
        <translation>the trip has no entries</translation>
    </message>
    <message id="CLI_TRIP_NO_TRACK">
        <source>the trip has no track points</source>
        <translation>the trip has no track points</translation>
    </message>
    <message id="CLI_LOGBOOK_UNREADABLE">
        <source>the logbook could not be read: %s</source>
        <translation>the logbook could not be read: %s</translation>
    </message>
    <message id="CLI_WAYPOINTS_IMPORTED">
        <source>imported %s, skipped %s</source>
        <translation>imported %s, skipped %s</translation>
    </message>
    <message id="CLI_WAYPOINTS_EXPORTED">
        <source>exported %s, without a position %s</source>
        <translation>exported %s, without a position %s</translation>
    </message>
    <message id="CEL_BODY_REQUIRED">
        <source>--body is required</source>
        <translation>--body is required</translation>
    </message>
    <message id="CEL_STAR_NAME_REQUIRED">
        <source>--body star needs --star NAME</source>
        <translation>--body star needs --star NAME</translation>
    </message>
    <message id="CEL_STAR_ONLY_FOR_STAR">
        <source>--star is only for --body star</source>
        <translation>--star is only for --body star</translation>
    </message>
    <message id="CEL_UNKNOWN_BODY">
        <source>unknown body '%s' (bodies: sun, moon, venus, mars, jupiter, saturn, star)</source>
        <translation>unknown body '%s' (bodies: sun, moon, venus, mars, jupiter, saturn, star)</translation>
    </message>
    <message id="CEL_UNKNOWN_STAR">
        <source>star '%s' is not in the catalogue</source>
        <translation>star '%s' is not in the catalogue</translation>
    </message>
    <message id="CEL_DID_YOU_MEAN">
        <source>; did you mean '%s'?</source>
        <translation>; did you mean '%s'?</translation>
    </message>
    <message id="CEL_SEE_STARS">
        <source> (see 'celvadra stars')</source>
        <translation> (see 'celvadra stars')</translation>
    </message>
    <message id="CEL_FILE_NOT_WRITTEN">
        <source>the file cannot be written</source>
        <translation>the file cannot be written</translation>
    </message>
    <message id="CEL_LINES_PARALLEL">
        <source>the lines are parallel: no fix can be computed</source>
        <translation>the lines are parallel: no fix can be computed</translation>
    </message>
    <message id="CEL_TOO_FEW_LINES">
        <source>a fix needs at least two lines</source>
        <translation>a fix needs at least two lines</translation>
    </message>
    <message id="CEL_COMPUTATION_FAILED">
        <source>the computation failed</source>
        <translation>the computation failed</translation>
    </message>
    <message id="CEL_UTC_REQUIRED">
        <source>--utc YYYY-MM-DDTHH:MM:SS is required</source>
        <translation>--utc YYYY-MM-DDTHH:MM:SS is required</translation>
    </message>
    <message id="CEL_MONTH_REQUIRED">
        <source>--month YYYY-MM is required</source>
        <translation>--month YYYY-MM is required</translation>
    </message>
    <message id="CEL_OUT_REQUIRED">
        <source>--out FILE is required</source>
        <translation>--out FILE is required</translation>
    </message>
    <message id="CEL_WRITTEN">
        <source>written %s</source>
        <translation>written %s</translation>
    </message>
    <message id="CEL_HS_REQUIRED">
        <source>--hs DEG (sextant altitude, 0 to 90) is required</source>
        <translation>--hs DEG (sextant altitude, 0 to 90) is required</translation>
    </message>
    <message id="CEL_FINDSTAR_HS_REQUIRED">
        <source>--hs DEG (0 to 90) is required</source>
        <translation>--hs DEG (0 to 90) is required</translation>
    </message>
    <message id="CEL_DR_REQUIRED">
        <source>--dr LAT,LON (decimal degrees) is required</source>
        <translation>--dr LAT,LON (decimal degrees) is required</translation>
    </message>
    <message id="CEL_IE_RANGE">
        <source>--ie ARCMIN must be -60 to 60</source>
        <translation>--ie ARCMIN must be -60 to 60</translation>
    </message>
    <message id="CEL_EYE_RANGE">
        <source>--eye M must be 0 to 1000</source>
        <translation>--eye M must be 0 to 1000</translation>
    </message>
    <message id="CEL_RUN_RANGE">
        <source>--run NM must be 0 to 1000</source>
        <translation>--run NM must be 0 to 1000</translation>
    </message>
    <message id="CEL_COURSE_RANGE">
        <source>--course DEG must be 0 to 360</source>
        <translation>--course DEG must be 0 to 360</translation>
    </message>
    <message id="CEL_RUN_COURSE">
        <source>--run and --course go together</source>
        <translation>--run and --course go together</translation>
    </message>
    <message id="CEL_LIMB">
        <source>--limb is lower, upper or centre</source>
        <translation>--limb is lower, upper or centre</translation>
    </message>
    <message id="CEL_FIX_FILE_REQUIRED">
        <source>one fix file is required</source>
        <translation>one fix file is required</translation>
    </message>
    <message id="CEL_FIX_FILE_UNREADABLE">
        <source>the fix file '%s' cannot be read</source>
        <translation>the fix file '%s' cannot be read</translation>
    </message>
    <message id="CEL_LAT_LON_REQUIRED">
        <source>--lat DEG and --lon DEG (decimal, north and east positive) are required</source>
        <translation>--lat DEG and --lon DEG (decimal, north and east positive) are required</translation>
    </message>
    <message id="CEL_DATE_REQUIRED">
        <source>--date YYYY-MM-DD is required</source>
        <translation>--date YYYY-MM-DD is required</translation>
    </message>
    <message id="CEL_TZ_RANGE">
        <source>--tz HOURS must be -14 to 14</source>
        <translation>--tz HOURS must be -14 to 14</translation>
    </message>
    <message id="CEL_BEARING_REQUIRED">
        <source>--bearing DEG (0 to 360) is required</source>
        <translation>--bearing DEG (0 to 360) is required</translation>
    </message>
    <message id="ARC_DISK_FULL">
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message id="ARC_NOT_CHANGED">
        <source>%s; %s was not changed</source>
        <translation>%s; %s was not changed</translation>
    </message>
    <message id="ARC_COPY_NOT_WRITTEN">
        <source>the compressed copy could not be written to %s: %s; %1$s was not changed</source>
        <translation>the compressed copy could not be written to %s: %s; %1$s was not changed</translation>
    </message>
    <message id="ARC_COMPRESSION_FAILED">
        <source>compression failed</source>
        <translation>compression failed</translation>
    </message>
    <message id="ARC_NOT_A_BACKUP">
        <source>%s is not a logbook backup (neither gzip nor made by an earlier brisval-compress)</source>
        <translation>%s is not a logbook backup (neither gzip nor made by an earlier brisval-compress)</translation>
    </message>
    <message id="ARC_NO_ROOM">
        <source>the disk is full: %s holds %s bytes, only %s are free beside %s; %4$s was not changed</source>
        <translation>the disk is full: %s holds %s bytes, only %s are free beside %s; %4$s was not changed</translation>
    </message>
    <message id="ARC_NO_ROOM_UNSTATED">
        <source>the disk is full: %s holds more than the %s bytes that are free beside %s; %3$s was not changed</source>
        <translation>the disk is full: %s holds more than the %s bytes that are free beside %s; %3$s was not changed</translation>
    </message>
    <message id="ARC_MORE_THAN_STATED">
        <source>%s holds more than the %s bytes it states; %s was not changed</source>
        <translation>%s holds more than the %s bytes it states; %s was not changed</translation>
    </message>
    <message id="ARC_WRITE_FAILED">
        <source>%s: %s; %s may be sound, %1$s was not changed</source>
        <translation>%s: %s; %s may be sound, %1$s was not changed</translation>
    </message>
    <message id="ARC_DAMAGED">
        <source>%s is damaged (size or checksum do not match); %s was not changed</source>
        <translation>%s is damaged (size or checksum do not match); %s was not changed</translation>
    </message>
    <message id="CEL_NO_STAR_FITS">
        <source>No catalogue star fits (bearing within 5°, altitude within 2°); perhaps a planet.</source>
        <translation>No catalogue star fits (bearing within 5°, altitude within 2°); perhaps a planet.</translation>
    </message>
    <message id="CLI_REFUSAL_ID_IN_USE">
        <source>another record has this ID</source>
        <translation>another record has this ID</translation>
    </message>
    <message id="CLI_REFUSAL_TOO_LONG">
        <source>the text of %s is too long</source>
        <translation>the text of %s is too long</translation>
    </message>
    <message id="CLI_REFUSAL_BAD_TEXT">
        <source>the text of %s is not valid UTF-8</source>
        <translation>the text of %s is not valid UTF-8</translation>
    </message>
    <message id="LANG_TITLE">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="LANG_PROMPT">
        <source>Choose program language here:</source>
        <translation>Choose program language here:</translation>
    </message>
    <message id="BUSY_TITLE">
        <source>Waiting ...</source>
        <translation>Waiting ...</translation>
    </message>
    <message id="BACKUP_TITLE">
        <source>Back up logbook</source>
        <translation>Back up logbook</translation>
    </message>
    <message id="RESTORE_TITLE">
        <source>Restore logbook from backup</source>
        <translation>Restore logbook from backup</translation>
    </message>
    <message id="BACKUP_FILTER">
        <source>Logbook backups (*.gz *.cab);;All files (*)</source>
        <translation>Logbook backups (*.gz *.cab);;All files (*)</translation>
    </message>
    <message id="TRIP_REPORT_FILTER">
        <source>Word files (*.doc);;All files (*)</source>
        <translation>Word files (*.doc);;All files (*)</translation>
    </message>
    <message id="GRID_ENTRIES">
        <source>Entries</source>
        <translation>Entries</translation>
    </message>
    <message id="GRID_HISTORY">
        <source>Earlier versions of the entry</source>
        <translation>Earlier versions of the entry</translation>
    </message>
    <message id="GRID_HITS">
        <source>Entries found</source>
        <translation>Entries found</translation>
    </message>
    <message id="GRID_TRIPS">
        <source>Trips</source>
        <translation>Trips</translation>
    </message>
    <message id="GRID_DAYS">
        <source>Days</source>
        <translation>Days</translation>
    </message>
    <message id="GRID_MONITORS">
        <source>NMEA monitors</source>
        <translation>NMEA monitors</translation>
    </message>
    <message id="GRID_CATEGORIES">
        <source>Check categories</source>
        <translation>Check categories</translation>
    </message>
    <message id="GRID_RESULTS">
        <source>Check results</source>
        <translation>Check results</translation>
    </message>
    <message id="GRID_EQUIPMENT">
        <source>Equipment</source>
        <translation>Equipment</translation>
    </message>
    <message id="GRID_CREW">
        <source>Crew</source>
        <translation>Crew</translation>
    </message>
    <message id="GRID_CHARTS">
        <source>Charts</source>
        <translation>Charts</translation>
    </message>
    <message id="GRID_WAYPOINTS">
        <source>Waypoints</source>
        <translation>Waypoints</translation>
    </message>
    <message id="MENU_WATCHES">
        <source>&amp;Watches</source>
        <translation>&amp;Watches</translation>
    </message>
    <message id="M40101">
        <source>&amp;AIS targets</source>
        <translation>&amp;AIS targets</translation>
    </message>
    <message id="M40102">
        <source>A&amp;nchor watch</source>
        <translation>A&amp;nchor watch</translation>
    </message>
    <message id="M40103">
        <source>&amp;Barograph</source>
        <translation>&amp;Barograph</translation>
    </message>
    <message id="M40104">
        <source>A&amp;cknowledge alarms</source>
        <translation>A&amp;cknowledge alarms</translation>
    </message>
    <message id="M40105">
        <source>&amp;Silence alarm sound for 10 minutes</source>
        <translation>&amp;Silence alarm sound for 10 minutes</translation>
    </message>
    <message id="SET_PAGE_WATCHES">
        <source>Watches</source>
        <translation>Watches</translation>
    </message>
    <message id="SET_CPA_LIMIT">
        <source>Collision alarm when the closest approach (CPA) is below:</source>
        <translation>Collision alarm when the closest approach (CPA) is below:</translation>
    </message>
    <message id="SET_TCPA_LIMIT">
        <source>and it is nearer in time (TCPA) than:</source>
        <translation>and it is nearer in time (TCPA) than:</translation>
    </message>
    <message id="SET_AIS_TIMEOUT">
        <source>An AIS target not heard for this long is dropped:</source>
        <translation>An AIS target not heard for this long is dropped:</translation>
    </message>
    <message id="SET_SHALLOW_LIMIT">
        <source>Shallow-water alarm below (keel, else transducer):</source>
        <translation>Shallow-water alarm below (keel, else transducer):</translation>
    </message>
    <message id="SET_SHALLOW_OFF">
        <source>off</source>
        <translation>off</translation>
    </message>
    <message id="SET_ANCHOR_RADIUS">
        <source>Swinging radius of a new anchor watch:</source>
        <translation>Swinging radius of a new anchor watch:</translation>
    </message>
    <message id="SET_ANCHOR_FIX_LOST">
        <source>Anchor alarm when the GPS fix is lost for:</source>
        <translation>Anchor alarm when the GPS fix is lost for:</translation>
    </message>
    <message id="UNIT_NM">
        <source> nm</source>
        <translation> nm</translation>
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
        <translation>Collision danger: %1 passes %2 nm off in %3 min</translation>
    </message>
    <message id="ALARM_ANCHOR_DRAG">
        <source>Anchor alarm: %1 m from the anchor, the circle is %2 m</source>
        <translation>Anchor alarm: %1 m from the anchor, the circle is %2 m</translation>
    </message>
    <message id="ALARM_ANCHOR_FIX_LOST">
        <source>Anchor alarm: no GPS position for more than %1 s</source>
        <translation>Anchor alarm: no GPS position for more than %1 s</translation>
    </message>
    <message id="ALARM_SHALLOW_WATER">
        <source>Shallow water: %1 m under the keel, the limit is %2 m</source>
        <translation>Shallow water: %1 m under the keel, the limit is %2 m</translation>
    </message>
    <message id="ALARM_PRESSURE_FALL">
        <source>Barometer falling: %1 hPa in three hours, wind is coming</source>
        <translation>Barometer falling: %1 hPa in three hours, wind is coming</translation>
    </message>
    <message id="ALARM_ACKNOWLEDGE">
        <source>&amp;Acknowledge</source>
        <translation>&amp;Acknowledge</translation>
    </message>
    <message id="ALARM_SILENCE">
        <source>&amp;Silence %1 min</source>
        <translation>&amp;Silence %1 min</translation>
    </message>
    <message id="ALARM_SOUND_ON">
        <source>&amp;Sound on</source>
        <translation>&amp;Sound on</translation>
    </message>
    <message id="ALARM_STATE_ACKNOWLEDGED">
        <source>(acknowledged)</source>
        <translation>(acknowledged)</translation>
    </message>
    <message id="ALARM_STATE_PASSED">
        <source>(passed, not yet acknowledged)</source>
        <translation>(passed, not yet acknowledged)</translation>
    </message>
    <message id="AIS_TITLE">
        <source>AIS targets</source>
        <translation>AIS targets</translation>
    </message>
    <message id="AIS_OWN_SHIP">
        <source>Own ship %1, %2 kn over ground, course %3°; %4 targets</source>
        <translation>Own ship %1, %2 kn over ground, course %3°; %4 targets</translation>
    </message>
    <message id="AIS_NO_OWN_FIX">
        <source>No GPS position of the own ship: CPA and TCPA cannot be worked out; %1 targets</source>
        <translation>No GPS position of the own ship: CPA and TCPA cannot be worked out; %1 targets</translation>
    </message>
    <message id="AIS_COL_NAME">
        <source>Name or MMSI</source>
        <translation>Name or MMSI</translation>
    </message>
    <message id="AIS_COL_DISTANCE">
        <source>Distance (nm)</source>
        <translation>Distance (nm)</translation>
    </message>
    <message id="AIS_COL_BEARING">
        <source>Bearing (°)</source>
        <translation>Bearing (°)</translation>
    </message>
    <message id="AIS_COL_SPEED">
        <source>Speed (kn)</source>
        <translation>Speed (kn)</translation>
    </message>
    <message id="AIS_COL_COURSE">
        <source>Course (°)</source>
        <translation>Course (°)</translation>
    </message>
    <message id="AIS_COL_CPA">
        <source>CPA (nm)</source>
        <translation>CPA (nm)</translation>
    </message>
    <message id="AIS_COL_TCPA">
        <source>TCPA (min)</source>
        <translation>TCPA (min)</translation>
    </message>
    <message id="AIS_COL_AGE">
        <source>Age (s)</source>
        <translation>Age (s)</translation>
    </message>
    <message id="ANCHOR_TITLE">
        <source>Anchor watch</source>
        <translation>Anchor watch</translation>
    </message>
    <message id="ANCHOR_OFF">
        <source>No anchor watch. Drop the anchor at the GPS position or at a typed one.</source>
        <translation>No anchor watch. Drop the anchor at the GPS position or at a typed one.</translation>
    </message>
    <message id="ANCHOR_STATUS">
        <source>Anchored at %1, circle %2 m; now %3 m from the anchor</source>
        <translation>Anchored at %1, circle %2 m; now %3 m from the anchor</translation>
    </message>
    <message id="ANCHOR_STATUS_PANE">
        <source>Anchor %1 m (circle %2 m)</source>
        <translation>Anchor %1 m (circle %2 m)</translation>
    </message>
    <message id="ANCHOR_RADIUS">
        <source>Swinging radius:</source>
        <translation>Swinging radius:</translation>
    </message>
    <message id="ANCHOR_POSITION">
        <source>Anchor position:</source>
        <translation>Anchor position:</translation>
    </message>
    <message id="ANCHOR_POSITION_HINT">
        <source>e.g. 54°30.125'N 010°15.500'E</source>
        <translation>e.g. 54°30.125'N 010°15.500'E</translation>
    </message>
    <message id="ANCHOR_DROP_HERE">
        <source>Drop anchor &amp;here (GPS)</source>
        <translation>Drop anchor &amp;here (GPS)</translation>
    </message>
    <message id="ANCHOR_DROP_AT">
        <source>Drop anchor at &amp;typed position</source>
        <translation>Drop anchor at &amp;typed position</translation>
    </message>
    <message id="ANCHOR_WEIGH">
        <source>&amp;Weigh anchor</source>
        <translation>&amp;Weigh anchor</translation>
    </message>
    <message id="ANCHOR_NO_FIX">
        <source>There is no GPS position from the monitors: type the anchor's position.</source>
        <translation>There is no GPS position from the monitors: type the anchor's position.</translation>
    </message>
    <message id="ANCHOR_POSITION_UNREADABLE">
        <source>The typed position cannot be read, or the radius is outside 5 m to 5 nm.</source>
        <translation>The typed position cannot be read, or the radius is outside 5 m to 5 nm.</translation>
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
        <translation>No air pressure from the monitors yet (XDR, MDA or MMB).</translation>
    </message>
    <message id="BARO_TENDENCY">
        <source>%1 hPa, %2 hPa in the last three hours</source>
        <translation>%1 hPa, %2 hPa in the last three hours</translation>
    </message>
    <message id="BARO_TENDENCY_UNKNOWN">
        <source>%1 hPa; the tendency needs three hours of record</source>
        <translation>%1 hPa; the tendency needs three hours of record</translation>
    </message>
</context>
</TS>
