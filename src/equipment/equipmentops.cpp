// The writing operations of the equipment document. Each validates its
// fields, writes one statement with bound parameters, tells the views and
// reports failure as an OpResult (and as the document's last error).
#include "equipment/equipmentdoc.h"

#include "base/application.h"
#include "base/errors.h"
#include "equipment/columns.h"

namespace equipment {

namespace {

db::Value Opt(const std::optional<std::int64_t>& v) { return v ? db::Value(*v) : db::Value(); }
db::Value Opt(const std::optional<outside::CSystemTime>& v) { return v ? db::Value(*v) : db::Value(); }
db::Value Text(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }

std::optional<std::int64_t> IntOf(const db::Value& v) {
    if (v.IsNull()) return std::nullopt;
    return v.AsInt();
}
std::optional<outside::CSystemTime> TimeOf(const db::Value& v) {
    if (v.IsNull()) return std::nullopt;
    const outside::CSystemTime t = v.AsTime();
    if (t.IsNoTime()) return std::nullopt;
    return t;
}

}  // namespace

OpResult CEquipmentDoc::Failed(const std::string& operation) {
    const base::ErrorInfo info = base::ClassifyException(std::current_exception(), base::GetUi());
    m_lastErrorCode = info.code;
    m_lastError = base::MakeOperationError(base::GetUi(), operation, info);
    return OpResult::Refused(Refusal::Database, info.text);
}

std::optional<std::int64_t> CEquipmentDoc::RowIdOf(const char* table, std::int64_t id) {
    const db::Value v =
        m_connection->QueryValue(std::string("SELECT rowid FROM ") + db::QuoteIdent(table) + " WHERE ID = ?", {id});
    if (v.IsNull()) return std::nullopt;
    return v.AsInt();
}

EquipmentFields CEquipmentDoc::EquipmentOfRow(db::Recordset& rs) {
    EquipmentFields f;
    f.name = rs.GetField(col::Name).AsText();
    f.name2 = rs.GetField(col::Name2).AsText();
    f.checkCategory = IntOf(rs.GetField(col::CheckCategory));
    f.owner = IntOf(rs.GetField(col::Owner));
    f.certificate = rs.GetField(col::Certificate).AsText();
    f.previousCheck = TimeOf(rs.GetField(col::PreviousCheck));
    f.nextCheck = TimeOf(rs.GetField(col::NextCheck));
    f.checkResult = IntOf(rs.GetField(col::CheckResult));
    f.remarks = rs.GetField(col::Remarks).AsText();
    return f;
}

std::optional<EquipmentFields> CEquipmentDoc::LoadEquipment(std::int64_t id) {
    if (!m_isOpen) return std::nullopt;
    try {
        db::Recordset rs;
        db::Recordset::Options o;
        o.readOnly = true;
        o.where = db::Filter::eq(col::ID, id);
        rs.Open(m_connection, tables::Equipment, o);
        rs.MoveFirst();
        if (!rs.HasCurrent()) return std::nullopt;
        return EquipmentOfRow(rs);
    } catch (...) {
        (void)Failed("LoadEquipment");
        return std::nullopt;
    }
}

std::optional<CrewFields> CEquipmentDoc::LoadCrew(std::int64_t id) {
    if (!m_isOpen) return std::nullopt;
    try {
        db::Statement st(*m_connection, "SELECT FirstName, LastName, Print FROM Crew WHERE ID = ?");
        st.Bind(1, id);
        if (!st.Step()) return std::nullopt;
        CrewFields f;
        f.firstName = st.Column(0).AsText();
        f.lastName = st.Column(1).AsText();
        f.print = st.Column(2).AsBool();
        return f;
    } catch (...) {
        (void)Failed("LoadCrew");
        return std::nullopt;
    }
}

std::optional<ChartFields> CEquipmentDoc::LoadChart(std::int64_t id) {
    if (!m_isOpen) return std::nullopt;
    try {
        db::Statement st(*m_connection,
                         "SELECT Number, Title, Comment, CorrectionDate, CorrectedUntil, MeanLatitude, MeanLongitude, "
                         "Scale FROM Charts WHERE ID = ?");
        st.Bind(1, id);
        if (!st.Step()) return std::nullopt;
        ChartFields f;
        f.number = st.Column(0).AsText();
        f.title = st.Column(1).AsText();
        f.comment = st.Column(2).AsText();
        f.correctionDate = TimeOf(st.Column(3, db::ColumnType::DateTime));
        f.correctedUntil = st.Column(4).AsText();
        f.meanLatitude = st.Column(5).AsText();
        f.meanLongitude = st.Column(6).AsText();
        f.scale = st.Column(7).AsText();
        return f;
    } catch (...) {
        (void)Failed("LoadChart");
        return std::nullopt;
    }
}

std::optional<CheckCategoryFields> CEquipmentDoc::LoadCheckCategory(std::int64_t id) {
    if (!m_isOpen) return std::nullopt;
    try {
        db::Statement st(*m_connection,
                         "SELECT ID, Name, Length, Displayed, TestPlan FROM CheckCategories WHERE Lg = ? AND ID = ?");
        st.Bind(1, m_language);
        st.Bind(2, id);
        if (!st.Step()) return std::nullopt;
        CheckCategoryFields f;
        f.id = st.Column(0).AsInt();
        f.name = st.Column(1).AsText();
        f.length = st.Column(2).AsInt(-1);
        f.displayed = st.Column(3).AsBool();
        f.testPlan = st.Column(4).AsText();
        return f;
    } catch (...) {
        (void)Failed("LoadCheckCategory");
        return std::nullopt;
    }
}

OpResult CEquipmentDoc::SaveEquipment(std::int64_t id, const EquipmentFields& f) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    if (f.checkResult && (*f.checkResult < 0 || *f.checkResult > 4)) return OpResult::Refused(Refusal::OutOfRange, col::CheckResult);
    try {
        const std::vector<db::Value> values = {Text(f.name),         Text(f.name2),        Opt(f.checkCategory),
                                               Opt(f.owner),         Text(f.certificate),  Opt(f.previousCheck),
                                               Opt(f.nextCheck),     Opt(f.checkResult),   Text(f.remarks)};
        if (id == 0) {
            m_connection->Execute(
                "INSERT INTO Equipment (Name, Name2, CheckCategory, Owner, Certificate, PreviousCheck, NextCheck, "
                "CheckResult, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                values);
            id = m_connection->LastInsertRowId();
        } else {
            std::vector<db::Value> params = values;
            params.emplace_back(id);
            if (m_connection->Execute("UPDATE Equipment SET Name = ?, Name2 = ?, CheckCategory = ?, Owner = ?, "
                                      "Certificate = ?, PreviousCheck = ?, NextCheck = ?, CheckResult = ?, Remarks = ? "
                                      "WHERE ID = ?",
                                      params) == 0)
                return OpResult::Refused(Refusal::NoSuchRecord);
        }
    } catch (...) {
        return Failed("SaveEquipment");
    }
    Notify(EquipmentChange::EquipmentSaved, id);
    return OpResult::Done(id);
}

OpResult CEquipmentDoc::EditEquipment(std::int64_t id, EquipmentField changed, EquipmentFields fields) {
    const bool dateJustEntered = id != 0 && m_previousCheckEntered == id;
    m_previousCheckEntered.reset();
    if (changed == EquipmentField::PreviousCheck) m_previousCheckEntered = id;
    ApplyAfterEdit(fields, changed, Periods(), Now(), dateJustEntered);
    return SaveEquipment(id, fields);
}

OpResult CEquipmentDoc::DeleteEquipment(std::int64_t id) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    try {
        if (m_connection->Execute("DELETE FROM Equipment WHERE ID = ?", {id}) == 0)
            return OpResult::Refused(Refusal::NoSuchRecord);
    } catch (...) {
        return Failed("DeleteEquipment");
    }
    Notify(EquipmentChange::EquipmentDeleted, id);
    return OpResult::Done(id);
}

OpResult CEquipmentDoc::SaveCrew(std::int64_t id, const CrewFields& f) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    try {
        if (id == 0) {
            m_connection->Execute("INSERT INTO Crew (FirstName, LastName, Print) VALUES (?, ?, ?)",
                                  {Text(f.firstName), Text(f.lastName), f.print});
            id = m_connection->LastInsertRowId();
        } else if (m_connection->Execute("UPDATE Crew SET FirstName = ?, LastName = ?, Print = ? WHERE ID = ?",
                                         {Text(f.firstName), Text(f.lastName), f.print, id}) == 0) {
            return OpResult::Refused(Refusal::NoSuchRecord);
        }
    } catch (...) {
        return Failed("SaveCrew");
    }
    Notify(EquipmentChange::CrewSaved, id);
    return OpResult::Done(id);
}

OpResult CEquipmentDoc::DeleteCrew(std::int64_t id) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    try {
        if (m_connection->Execute("DELETE FROM Crew WHERE ID = ?", {id}) == 0)
            return OpResult::Refused(Refusal::NoSuchRecord);
    } catch (...) {
        return Failed("DeleteCrew");
    }
    Notify(EquipmentChange::CrewDeleted, id);
    return OpResult::Done(id);
}

OpResult CEquipmentDoc::SaveChart(std::int64_t id, const ChartFields& f) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    try {
        std::vector<db::Value> values = {Text(f.number),         Text(f.title),        Text(f.comment),
                                         Opt(f.correctionDate),  Text(f.correctedUntil), Text(f.meanLatitude),
                                         Text(f.meanLongitude),  Text(f.scale)};
        if (id == 0) {
            m_connection->Execute("INSERT INTO Charts (Number, Title, Comment, CorrectionDate, CorrectedUntil, "
                                  "MeanLatitude, MeanLongitude, Scale) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                  values);
            id = m_connection->LastInsertRowId();
        } else {
            values.emplace_back(id);
            if (m_connection->Execute("UPDATE Charts SET Number = ?, Title = ?, Comment = ?, CorrectionDate = ?, "
                                      "CorrectedUntil = ?, MeanLatitude = ?, MeanLongitude = ?, Scale = ? WHERE ID = ?",
                                      values) == 0)
                return OpResult::Refused(Refusal::NoSuchRecord);
        }
    } catch (...) {
        return Failed("SaveChart");
    }
    Notify(EquipmentChange::ChartSaved, id);
    return OpResult::Done(id);
}

OpResult CEquipmentDoc::DeleteChart(std::int64_t id) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    try {
        if (m_connection->Execute("DELETE FROM Charts WHERE ID = ?", {id}) == 0)
            return OpResult::Refused(Refusal::NoSuchRecord);
    } catch (...) {
        return Failed("DeleteChart");
    }
    Notify(EquipmentChange::ChartDeleted, id);
    return OpResult::Done(id);
}

std::int64_t CEquipmentDoc::NextCheckCategoryId() {
    try {
        return m_connection->QueryValue("SELECT coalesce(max(ID), 0) + 1 FROM CheckCategories").AsInt(1);
    } catch (...) {
        return 1;
    }
}

OpResult CEquipmentDoc::SaveCheckCategory(std::int64_t oldId, const CheckCategoryFields& f) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    if (f.id <= 0) return OpResult::Refused(Refusal::OutOfRange, col::ID);
    if (f.length < 0 || f.length > 36500) return OpResult::Refused(Refusal::OutOfRange, col::Length);
    if (f.id != oldId && !IsCheckCategoryIdFree(f.id)) return OpResult::Refused(Refusal::IdInUse, std::to_string(f.id));
    try {
        if (oldId == 0) {
            m_connection->Execute("INSERT INTO CheckCategories (ID, Name, Length, Displayed, TestPlan, Lg) "
                                  "VALUES (?, ?, ?, ?, ?, ?)",
                                  {f.id, Text(f.name), f.length, f.displayed, Text(f.testPlan), m_language});
        } else if (m_connection->Execute("UPDATE CheckCategories SET ID = ?, Name = ?, Length = ?, Displayed = ?, "
                                         "TestPlan = ? WHERE Lg = ? AND ID = ?",
                                         {f.id, Text(f.name), f.length, f.displayed, Text(f.testPlan), m_language,
                                          oldId}) == 0) {
            return OpResult::Refused(Refusal::NoSuchRecord);
        }
    } catch (...) {
        return Failed("SaveCheckCategory");
    }
    Notify(EquipmentChange::CategoriesChanged, f.id);
    return OpResult::Done(f.id);
}

OpResult CEquipmentDoc::DeleteCheckCategory(std::int64_t id) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    try {
        if (m_connection->Execute("DELETE FROM CheckCategories WHERE Lg = ? AND ID = ?", {m_language, id}) == 0)
            return OpResult::Refused(Refusal::NoSuchRecord);
    } catch (...) {
        return Failed("DeleteCheckCategory");
    }
    Notify(EquipmentChange::CategoriesChanged, id);
    return OpResult::Done(id);
}

OpResult CEquipmentDoc::SaveCheckResultName(std::int64_t value, const std::string& name) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    try {
        if (m_connection->Execute("UPDATE CheckResults SET Result = ? WHERE Lg = ? AND Value = ?",
                                  {Text(name), m_language, value}) == 0)
            return OpResult::Refused(Refusal::NoSuchRecord);
    } catch (...) {
        return Failed("SaveCheckResultName");
    }
    Notify(EquipmentChange::ResultsChanged, value);
    return OpResult::Done(value);
}

}  // namespace equipment
