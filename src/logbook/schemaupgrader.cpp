#include "schemaupgrader.h"

#include "base/application.h"
#include "base/errors.h"
#include "db/connection.h"
#include "logbook/columns.h"
#include "outside/versioncompare.h"

#include <functional>

namespace logbook {

namespace {

base::ErrorInfo Classified() {
    platform::Ui* ui = base::Application() ? base::GetApplication().GetUi() : nullptr;
    return base::ClassifyException(std::current_exception(), ui);
}

}  // namespace

int CSchemaUpgrader::UpgradeFrom09() {
    for (const char* table : {tables::History, tables::Eintraege}) {
        try {
            m_c.RenameColumn(table, "Bewölkung", "Bewoelkung");
        } catch (...) {
            // A 0.9 logbook written by a later build may carry the new name already.
            base::LogTraceError("Renaming Bewölkung in " + std::string(table), Classified());
        }
    }
    try {
        m_c.AddColumn(tables::Settings, col::DbVersion, "VARCHAR(5)");
    } catch (...) {
        base::LogContextError("Exception while appending Version Field in Settings table", Classified());
        return 3;
    }
    try {
        // Yes/no columns are never NULL: an entry without history reads false.
        m_c.AddColumn(tables::Eintraege, col::Bearbeitet, "BOOLEAN DEFAULT 0");
        m_c.Execute("UPDATE Eintraege SET Bearbeitet = 1 WHERE ID IN "
                    "(SELECT Aktuell FROM History WHERE Aktuell IS NOT NULL)");
    } catch (...) {
        base::LogContextError("Exception during insert Edited Field into V 0.9 database", Classified());
        return 5;
    }
    return 0;
}

int CSchemaUpgrader::Run(const std::string& v) {
    db::Connection& c = m_c;
    const auto below = [&v](const char* x) { return outside::CompareVersions(v, x) < 0; };
    const auto step = [&](const char* version, const std::function<void()>& work) -> int {
        if (!below(version)) return 0;
        try {
            work();
            return 0;
        } catch (...) {
            base::LogContextError(std::string("Exception while updating to version ") + version, Classified());
            return 7;
        }
    };

    if (below("1.0")) {
        if (const int rc = UpgradeFrom09(); rc != 0) return rc;
    }
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"1.2",
         [&] {
             c.AddColumn(tables::History, col::See, "VARCHAR(15)");
             c.AddColumn(tables::History, col::Luftdruck, "DOUBLE");
             c.AddColumn(tables::History, col::Eintragszeit, "DATETIME");
         }},
        {"1.3",
         [&] {
             for (const char* column : {col::Diesel, col::Wasser, col::BilgeCheck, col::OelCheck, col::LichtCheck, col::BatterieCheck,
                                     col::GasCheck, col::VentileCheck})
                 c.AddColumn(tables::Tage, column, "VARCHAR(15)");
             c.AddColumn(tables::Reisen, col::Schiffsname, "VARCHAR(50)");
         }},
        {"1.4", [&] { c.DropIndex("Zeit"); }},
        {"1.5", [&] { c.AddColumn(tables::Eintraege, col::Sound, "BLOB"); }},
        {"1.6",
         [&] {
             c.AddColumn(tables::Tage, col::EndDayPosition, "VARCHAR(20)");
             c.AddColumn(tables::Tage, col::Remark, "TEXT");
             for (const char* table : {tables::Eintraege, tables::History}) {
                 c.AddColumn(table, col::Segel, "VARCHAR(50)");
                 c.AddColumn(table, col::Maschine, "INTEGER");
             }
         }},
        {"1.7",
         [&] {
             for (const char* table : {tables::Eintraege, tables::History}) {
                 c.AddColumn(table, col::Wetterbericht, "TEXT");
                 c.AddColumn(table, col::Bild, "VARCHAR(250)");
                 c.AddColumn(table, col::Diesel, "VARCHAR(15)");
                 c.AddColumn(table, col::Motorstunden, "FLOAT");
             }
         }},
        {"1.8", [&] { for (const char* table : {tables::Eintraege, tables::History}) c.AddColumn(table, col::MotorBemerkungen, "TEXT"); }},
        {"1.9",
         [&] {
             c.Execute("CREATE TABLE Track (Zeit DATETIME PRIMARY KEY, Reise INTEGER, Latitude FLOAT, Longitude FLOAT)");
         }},
    };
    for (const auto& [version, work] : steps) {
        if (const int rc = step(version, work); rc != 0) return rc;
    }
    // A logbook of a later version keeps its version.
    if (outside::CompareVersions(v, kCurrentVersion) > 0) return 0;
    try {
        c.Execute("UPDATE Settings SET DbVersion = ? WHERE rowid = (SELECT min(rowid) FROM Settings)",
                  {db::Value(std::string(kCurrentVersion))});
    } catch (...) {
        base::LogContextError("Exception while writing new version in Settings table", Classified());
        return 8;
    }
    return 0;
}

}  // namespace logbook
