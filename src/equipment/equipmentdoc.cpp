// The equipment document: its file's tables, version and record sets, and its questions;
// the writing operations are in equipmentops.cpp.
#include "equipment/equipmentdoc.h"

#include "base/application.h"
#include "base/diaglog.h"
#include "base/errors.h"
#include "outside/versioncompare.h"
#include "base/paths.h"
#include "base/settings.h"
#include "equipment/columns.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <filesystem>

namespace equipment {
namespace fs = std::filesystem;

namespace {

platform::Ui* Ui() { return base::GetUi(); }

base::ErrorInfo Classified() { return base::ClassifyException(std::current_exception(), Ui()); }

const db::CDatabaseFileDoc::Kind kEquipmentFile{"EQ_STD_COPY_FAILED", "EQ_OPEN_FAILED", "EQ_UPGRADE_NOTICE",
                                                 "EQ_UPGRADING",       "Not an equipment database", "equipment database",
                                                 "OpenDBConnection completed successfully"};

}  // namespace

CEquipmentDoc::CEquipmentDoc() : CDatabaseFileDoc(kEquipmentFile) {
    if (base::Application()) {
        const std::string language = base::GetApplication().Settings().GetLanguage();
        if (!language.empty()) m_language = language;
    }
}

CEquipmentDoc::~CEquipmentDoc() { CloseRecordsets(); }

outside::CSystemTime CEquipmentDoc::Now() const {
    if (base::Application() && base::GetApplication().GetClock()) return base::GetApplication().GetClock()->Now();
    return outside::CSystemTime::CurrentLocal();
}

bool CEquipmentDoc::NeedsUpgrade(const std::string& version) {
    // Only versions before the current one; "1.0" was never converted.
    return !version.empty() && version != "1.0" && outside::CompareVersions(version, kCurrentVersion) < 0;
}

std::string CEquipmentDoc::MissingSchema(db::Connection& c) {
    for (const char* table : {tables::Settings, tables::Equipment, tables::CheckCategories, tables::CheckResults,
                              tables::Crew, tables::Charts})
        if (!c.TableExists(table)) return std::string("no table ") + table;
    return {};
}

void CEquipmentDoc::ReadVersion(db::Connection& c, StoredVersion& stored) {
    stored.version = QueryVersion(c, "SELECT DbVersion FROM Settings LIMIT 1");
}

bool CEquipmentDoc::Outdated(const StoredVersion& stored) { return NeedsUpgrade(stored.version); }

int CEquipmentDoc::Upgrade(const StoredVersion& stored) { return DbReorg(stored.version); }

void CEquipmentDoc::KeptAsItIs(const StoredVersion& stored) {
    if (!stored.version.empty() && stored.version != kCurrentVersion)
        base::Log("Equipment database version " + stored.version + " opened as it is\n", 1);
}

void CEquipmentDoc::Reloaded() { Notify(EquipmentChange::Reloaded, 0); }

void CEquipmentDoc::OpenRecordsets() {
    using Opt = db::Recordset::Options;
    auto open = [this](const char* table, const std::string& sort, db::Filter where) {
        auto rs = std::make_shared<db::Recordset>();
        Opt o;
        o.sort = sort;
        o.where = std::move(where);
        base::Log(std::string("Opening ") + table + " table\n", 1);
        rs->Open(m_connection, table, o);
        return rs;
    };
    const db::Filter lang = db::Filter::eq(col::Lg, m_language);
    m_settings = open(tables::Settings, "", db::Filter());
    m_settings->MoveFirst();
    m_categories = open(tables::Categories, col::Name, lang);
    m_checkCategories = open(tables::CheckCategories, col::Name, lang);
    m_equipment = open(tables::Equipment, col::Name, db::Filter());
    m_crew = open(tables::Crew, col::LastName, db::Filter());
    m_checkResults = open(tables::CheckResults, col::Value, lang);
    m_charts = open(tables::Charts, "", db::Filter());
    m_periodsValid = false;
}

void CEquipmentDoc::CloseRecordsets() {
    for (auto* rs : {&m_equipment, &m_checkCategories, &m_categories, &m_charts, &m_settings, &m_crew, &m_checkResults})
        rs->reset();
    m_isOpen = false;
    m_periodsValid = false;
}

int CEquipmentDoc::DbReorg(const std::string& oldVersion) {
    return BackUpAndStamp("Upgrading equipment database from version " + oldVersion, [this] {
        if (m_connection->QueryValue("SELECT count(*) FROM Settings").AsInt() == 0)
            m_connection->Execute("INSERT INTO Settings (DbVersion, MainType) VALUES (?, 1)", {kCurrentVersion});
        else
            m_connection->Execute("UPDATE Settings SET DbVersion = ?", {kCurrentVersion});
    });
}

void CEquipmentDoc::SetTitle(const std::string&) {
    std::string ship;
    if (m_shipsName) ship = *m_shipsName;
    else if (base::Application()) ship = base::GetApplication().Settings().GetDefaultShipsName();
    std::string title = m_documentName + " - \"" + ship + "\"";
    if (!m_filterText.empty()) title += " " + m_filterMark;
    base::CDocument::SetTitle(title);
}

std::string CEquipmentDoc::GetColHeading(const std::string& table, const std::string& column,
                                         const std::string& language) {
    try {
        if (!m_connection || !m_connection->IsOpen()) return column;
        const std::string settingsTable = "Settings_" + table;
        if (!m_connection->TableExists(settingsTable)) return column;
        const db::Value caption = m_connection->QueryValue(
            "SELECT Caption FROM " + db::QuoteIdent(settingsTable) + " WHERE FieldName = ? AND Lg = ? LIMIT 1",
            {column, language});
        return caption.IsNull() ? column : caption.AsText();
    } catch (...) {
        return column;
    }
}

int CEquipmentDoc::GetMainType() {
    try {
        if (!m_settings) return 1;
        m_settings->MoveFirst();
        if (!m_settings->HasCurrent()) return 1;
        const db::Value v = m_settings->GetField(col::MainType);
        if (v.IsNull()) return 1;
        const std::int64_t type = v.AsInt(1);
        return type < 0 || type > 2 ? 1 : static_cast<int>(type);
    } catch (...) {
        return 1;
    }
}

void CEquipmentDoc::SetMainType(int type) {
    if (type < 0 || type > 2) return;
    try {
        if (!m_settings) return;
        m_settings->MoveFirst();
        if (!m_settings->HasCurrent()) m_settings->AddNew();
        m_settings->SetField(col::MainType, type);
        m_settings->Update();
    } catch (...) {
        base::LogContextError("Exception while writing MainType", Classified());
    }
}

void CEquipmentDoc::SetupCategoryFilter() {
    try {
        if (!m_checkCategories || !m_equipment) return;
        std::string text;
        std::vector<db::Filter> parts;
        m_checkCategories->MoveFirst();
        while (!m_checkCategories->IsEOF()) {
            if (!m_checkCategories->GetField(col::Displayed).AsBool()) {
                const std::int64_t id = m_checkCategories->GetField(col::ID).AsInt();
                text += (text.empty() ? "" : " AND ") + std::string("(CheckCategory<>") + std::to_string(id) + ")";
                // Equipment without a category is never hidden by a category.
                parts.push_back(db::Filter::isNull(col::CheckCategory) || db::Filter::ne(col::CheckCategory, id));
            }
            m_checkCategories->MoveNext();
        }
        m_filterText = text;
        m_equipment->SetFilter(parts.empty() ? db::Filter() : db::Filter::allOf(parts));
        SetTitle();
        Notify(EquipmentChange::FilterChanged, 0);
    } catch (...) {
        base::Log("Exception Setup Category filters\n\tErrordesc.: " + Classified().text + "\n", 1);
    }
}

void CEquipmentDoc::RebuildPeriods() {
    m_periods.clear();
    m_periodsValid = false;
    if (!m_checkCategories) return;
    m_checkCategories->MoveFirst();
    while (!m_checkCategories->IsEOF()) {
        const db::Value length = m_checkCategories->GetField(col::Length);
        const std::int64_t id = m_checkCategories->GetField(col::ID).AsInt();
        if (!m_periods.count(id)) m_periods[id] = length.IsNull() ? -1 : length.AsInt(-1);
        m_checkCategories->MoveNext();
    }
    m_periodsValid = true;
}

std::int64_t CEquipmentDoc::GetPeriodLength(std::int64_t categoryId) {
    try {
        if (!m_periodsValid) RebuildPeriods();
        const auto it = m_periods.find(categoryId);
        return it == m_periods.end() ? -1 : it->second;
    } catch (...) {
        base::Log("Exception retrieving PeriodLength\n\tErrordesc.: " + Classified().text + "\n", 1);
        return -1;
    }
}

bool CEquipmentDoc::IsCheckCategoryIdFree(std::int64_t id) {
    try {
        if (!m_connection || !m_connection->IsOpen()) return false;
        return m_connection
                   ->QueryValue("SELECT count(*) FROM CheckCategories WHERE Lg = ? AND ID = ?", {m_language, id})
                   .AsInt(1) == 0;
    } catch (...) {
        return false;
    }
}

bool CEquipmentDoc::HasEquipmentInCheckCategory(std::int64_t id) {
    try {
        if (!m_connection || !m_connection->IsOpen()) return false;
        return m_connection->QueryValue("SELECT count(*) FROM Equipment WHERE CheckCategory = ?", {id}).AsInt() > 0;
    } catch (...) {
        base::Log("Exception Setup Category filters\n\tErrordesc.: " + Classified().text + "\n", 2);
        return false;
    }
}

OpResult CEquipmentDoc::DeleteEquipmentOfCheckCategory(std::int64_t id) {
    OpResult r = ExecuteStatement("DELETE FROM Equipment WHERE CheckCategory = ?", {id});
    if (r) Notify(EquipmentChange::EquipmentDeleted, 0);
    return r;
}

CEquipmentDoc::DueCount CEquipmentDoc::CountDue(const outside::CSystemTime& now, int days) {
    DueCount count;
    try {
        if (!m_connection || !m_connection->IsOpen()) return count;
        db::Recordset all;
        db::Recordset::Options o;
        o.readOnly = true;
        all.Open(m_connection, tables::Equipment, o);
        const PeriodLookup period = Periods();
        for (all.MoveFirst(); !all.IsEOF(); all.MoveNext()) {
            const EquipmentFields row = EquipmentOfRow(all);
            if (IsDueWithin(row, period, now, 0)) ++count.dueNow;
            else if (IsDueWithin(row, period, now, days)) ++count.dueSoon;
        }
    } catch (...) {
        base::LogContextError("Exception while counting due checks", Classified());
    }
    return count;
}

std::optional<CEquipmentDoc::DueCount> CEquipmentDoc::CountDueInFile(const std::string& path,
                                                                     const std::string& language,
                                                                     const outside::CSystemTime& now, int days) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    try {
        auto c = std::make_shared<db::Connection>();
        c->Open(path, db::Connection::Mode::ReadOnly);
        if (!c->TableExists(tables::Equipment) || !c->TableExists(tables::CheckCategories)) return std::nullopt;
        std::map<std::int64_t, std::int64_t> periods;
        {
            db::Statement st(*c, "SELECT ID, Length FROM CheckCategories WHERE Lg = ?");
            st.Bind(1, language);
            while (st.Step()) periods.emplace(st.Column(0).AsInt(), st.Column(1).IsNull() ? -1 : st.Column(1).AsInt(-1));
        }
        const PeriodLookup period = [&periods](std::int64_t id) {
            const auto it = periods.find(id);
            return it == periods.end() ? std::int64_t(-1) : it->second;
        };
        DueCount count;
        db::Recordset all;
        db::Recordset::Options o;
        o.readOnly = true;
        all.Open(c, tables::Equipment, o);
        for (all.MoveFirst(); !all.IsEOF(); all.MoveNext()) {
            const EquipmentFields row = EquipmentOfRow(all);
            if (IsDueWithin(row, period, now, 0)) ++count.dueNow;
            else if (IsDueWithin(row, period, now, days)) ++count.dueSoon;
        }
        return count;
    } catch (...) {
        base::LogContextError("Exception while counting due checks", Classified());
        return std::nullopt;
    }
}

void CEquipmentDoc::Notify(EquipmentChange change, std::int64_t record) {
    if (change == EquipmentChange::CategoriesChanged || change == EquipmentChange::Reloaded) m_periodsValid = false;
    UpdateAllViews(nullptr, EquipmentHint{change, record});
}

}  // namespace equipment
