// CEquipmentDoc: the equipment register of one ship, a database file in the
// data folder ("<ship>_equipment.mdb", or "equipment.mdb" without a ship's
// name) made from the standard equipment database when it is missing.
//
// It opens the file (and brings an older one to version 1.9), keeps the seven
// record sets the views read (categories, check categories, equipment, crew,
// check results, charts, settings), filters the equipment by the check
// categories the skipper has switched off, answers the check-planning
// questions and is the only writer of the register: every change goes through
// one of the typed operations below, which report failure as an OpResult and
// tell the views with an EquipmentHint.
//
// States: created -> open (all record sets open) -> closed. A file that is not
// an equipment database, is damaged or cannot be upgraded is never written:
// the document stays closed and says why. Versions: "1.9" is current; an empty
// version (never stamped) and "1.0" open as they are; any other older one is
// compacted, backed up as ".sik" and stamped "1.9". Rows of Categories,
// CheckCategories and CheckResults are those of the current language.
#pragma once

#include "base/document.h"
#include "db/databasefiledoc.h"
#include "db/recordset.h"
#include "equipment/checkplan.h"
#include "equipment/equipmentfields.h"
#include "equipment/equipmenthints.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace equipment {

class CEquipmentDoc : public db::CDatabaseFileDoc, public base::CViewList<EquipmentHint> {
public:
    static constexpr const char* kCurrentVersion = "1.9";

    CEquipmentDoc();
    ~CEquipmentDoc() override;

    // ---- Opening (OnOpenDocument, CompactDatabase: see CDatabaseFileDoc) ----
    // Whether a database stamped version is brought to 1.9 when it opens.
    static bool NeedsUpgrade(const std::string& version);
    // Backs the file up as ".sik" and stamps 1.9; 0, 2 (backup failed) or 8 (stamp failed).
    int DbReorg(const std::string& oldVersion);

    // The language whose rows are used; from General/Language, "English" when empty.
    void SetLanguage(const std::string& language) { m_language = language; }
    const std::string& GetLanguage() const { return m_language; }
    // The document name of the user's language that begins the title.
    void SetDocumentName(const std::string& name) { m_documentName = name; }
    // The ship's name of the title; from General/DefaultShipsName unless set here.
    void SetShipsName(const std::string& name) { m_shipsName = name; }
    // The text appended to the title while categories are hidden (text 30045).
    void SetFilterMark(const std::string& mark) { m_filterMark = mark; }
    // "<document name> - "<ship>"", and the filter mark while categories are hidden.
    void SetTitle(const std::string& ignored = std::string()) override;

    // ---- Record sets (read by the views; written only through the operations) ----
    std::shared_ptr<db::Recordset> GetCategories() const { return m_categories; }
    std::shared_ptr<db::Recordset> GetCheckCategories() const { return m_checkCategories; }
    std::shared_ptr<db::Recordset> GetEquipment() const { return m_equipment; }
    std::shared_ptr<db::Recordset> GetCrew() const { return m_crew; }
    std::shared_ptr<db::Recordset> GetCheckResults() const { return m_checkResults; }
    std::shared_ptr<db::Recordset> GetCharts() const { return m_charts; }

    // ---- Questions ----
    // The Caption of Settings_<table> for column and language; the column name when there is none.
    std::string GetColHeading(const std::string& table, const std::string& column, const std::string& language);
    // Which list the window shows: 0 charts, 1 equipment, 2 crew; 1 when it cannot be read.
    int GetMainType();
    void SetMainType(int type);
    // Hides the equipment of the categories whose Displayed is off (and sets the title).
    void SetupCategoryFilter();
    // "(CheckCategory<>3) AND (CheckCategory<>7)"; empty while every category is listed.
    const std::string& GetCategoryFilterText() const { return m_filterText; }
    // The period of a check category in days; -1 when there is no such category.
    std::int64_t GetPeriodLength(std::int64_t categoryId);
    bool IsCheckCategoryIdFree(std::int64_t id);
    bool HasEquipmentInCheckCategory(std::int64_t id);
    OpResult DeleteEquipmentOfCheckCategory(std::int64_t id);
    PeriodLookup Periods() {
        return [this](std::int64_t id) { return GetPeriodLength(id); };
    }

    struct DueCount {
        int dueNow = 0;
        int dueSoon = 0;  // due within the days asked for, not yet due
    };
    // Over all equipment, hidden categories included.
    DueCount CountDue(const outside::CSystemTime& now, int days);
    // The same for a database file that is not open, read-only; nullopt when
    // the file is missing or not an equipment database (nothing is created).
    static std::optional<DueCount> CountDueInFile(const std::string& path, const std::string& language,
                                                  const outside::CSystemTime& now, int days);

    // ---- Typed reads ----
    std::optional<EquipmentFields> LoadEquipment(std::int64_t id);
    std::optional<CrewFields> LoadCrew(std::int64_t id);
    std::optional<ChartFields> LoadChart(std::int64_t id);
    std::optional<CheckCategoryFields> LoadCheckCategory(std::int64_t id);
    // The fields of the current row of a record set over Equipment.
    static EquipmentFields EquipmentOfRow(db::Recordset& rs);

    // ---- Writing (id 0: a new row) ----
    OpResult SaveEquipment(std::int64_t id, const EquipmentFields& fields);
    // A grid edit of one field: the check-planning rules run before the row is written.
    // A result entered right after the previous-check date of the same row keeps that date.
    OpResult EditEquipment(std::int64_t id, EquipmentField changed, EquipmentFields fields);
    OpResult DeleteEquipment(std::int64_t id);
    OpResult SaveCrew(std::int64_t id, const CrewFields& fields);
    OpResult DeleteCrew(std::int64_t id);
    OpResult SaveChart(std::int64_t id, const ChartFields& fields);
    OpResult DeleteChart(std::int64_t id);
    // oldId 0: a new category. A changed ID must be free (Refusal::IdInUse).
    OpResult SaveCheckCategory(std::int64_t oldId, const CheckCategoryFields& fields);
    // Deletes the category of the current language; its equipment keeps the number.
    OpResult DeleteCheckCategory(std::int64_t id);
    OpResult SaveCheckResultName(std::int64_t value, const std::string& name);
    // A free ID for a new category (one above the highest).
    std::int64_t NextCheckCategoryId();

private:
    std::string MissingSchema(db::Connection& c) override;
    void ReadVersion(db::Connection& c, StoredVersion& stored) override;
    bool Outdated(const StoredVersion& stored) override;
    int Upgrade(const StoredVersion& stored) override;
    void KeptAsItIs(const StoredVersion& stored) override;
    void OpenRecordsets() override;
    void CloseRecordsets() override;
    void Reloaded() override;
    void Notify(EquipmentChange change, std::int64_t record);
    OpResult Failed(const std::string& operation);
    outside::CSystemTime Now() const;
    void RebuildPeriods();
    std::optional<std::int64_t> RowIdOf(const char* table, std::int64_t id);

    std::string m_language = "English";
    // The row whose previous-check date the last edit entered, if it did.
    std::optional<std::int64_t> m_previousCheckEntered;
    std::string m_documentName = "Equipment";
    std::optional<std::string> m_shipsName;
    std::string m_filterMark;

    std::shared_ptr<db::Recordset> m_categories, m_checkCategories, m_equipment, m_crew, m_checkResults, m_charts,
        m_settings;
    std::string m_filterText;
    std::map<std::int64_t, std::int64_t> m_periods;
    bool m_periodsValid = false;
};

}  // namespace equipment
