// The typed arguments and the result of the logbook document's writing
// operations (StartTrip, SaveTrip, EndTrip, SaveDay, SaveEntry, DeleteEntry).
//
// Windows, pages and the command line fill these and hand them to the
// document, which validates them, writes the record sets and tells the views.
// An empty std::optional stores NULL; every member is written, so a caller
// that edits a record loads all of it first.
//
// Units as in the logbook: nautical miles, knots, degrees; times are ship's time.
#pragma once

#include "base/opresult.h"

#include "outside/systemtime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace logbook {

// A row of "Reisen".
struct TripFields {
    std::string name;       // Reise
    std::string remarks;    // Bemerkungen
    std::string report;     // Reisebericht: path of the trip report document
    std::string shipsName;  // Schiffsname
    // GesamtStrecke and "Durchschnitts Etmal": an empty value leaves the stored one.
    std::optional<double> totalNm;
    std::optional<double> averageRunNm;
};

// A row of "Tage".
struct DayFields {
    // Datum: the date with the end-of-day clock; empty leaves the stored one.
    std::optional<outside::CSystemTime> datum;
    std::optional<double> runNm;   // Etmal
    std::optional<double> toGoNm;  // Strecke bis Ziel
    std::string diesel, water;     // Diesel, Wasser
    std::string bilge, lights, oil, battery, gas, valves;  // the six daily checks
    std::optional<std::string> endPosition;                 // EndDayPosition
    std::optional<std::string> remark;                      // Remark
};

// The columns of "Eintraege" the skipper edits; Tag, Benutzer, Eintragszeit,
// Bearbeitet and Sound are the document's.
struct EntryFields {
    std::optional<outside::CSystemTime> time;  // Zeit, required
    std::optional<std::string> position;       // Position, as the position formatter writes it
    std::optional<double> log;                 // Logge
    std::optional<double> cog;                 // KueG
    std::optional<double> sog;                 // FueG
    std::optional<double> stw;                 // FdW
    std::optional<double> trueCourse;          // RwK
    std::optional<double> magneticCourse;      // MgK
    std::optional<double> variation;           // Mw, east positive
    std::optional<double> deviation;           // Dev, east positive
    std::optional<double> leeway;              // Abtrift
    std::optional<double> pressure;            // Luftdruck, hPa
    std::optional<std::string> current;        // Strom
    std::optional<std::string> wind;           // Wind
    std::optional<std::string> weather;        // Wetter
    std::optional<std::string> sea;            // See
    std::optional<std::string> clouds;         // Bewoelkung
    std::optional<std::string> sails;          // Segel
    std::optional<std::string> remarks;        // Bemerkungen
    std::optional<std::int64_t> engine;        // Maschine, 0 ... 10000
    std::optional<double> engineHours;         // Motorstunden
    std::optional<std::string> diesel;         // Diesel
    std::optional<std::string> engineRemarks;  // MotorBemerkungen
    std::optional<std::string> weatherReport;  // Wetterbericht
    std::optional<std::string> picture;        // Bild: path of a picture file
};

// Whether ending a trip computes its totals from its days or keeps those
// the skipper has just confirmed.
enum class TripTotals { Recompute, AsStored };

// The result of the document's operations, shared with the other documents.
using Refusal = base::Refusal;
using OpResult = base::OpResult;

}  // namespace logbook
