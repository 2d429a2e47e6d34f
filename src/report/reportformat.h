// The texts of report fields: values of the database in the formats a report
// file asks for. Internal to the report engine.
#pragma once

#include "db/value.h"
#include "report/reportdefinition.h"

#include <optional>
#include <string>

namespace report {

// "UTC", "UTC+2", "UTC−3:30" (a true minus sign).
std::string UtcOffsetLabel(int offsetMinutes);

// The time of a value: a time, or text in the database form; nullopt otherwise.
std::optional<outside::CSystemTime> TimeOfValue(const db::Value& v);

// value formatted as field asks; zone is the value of its zone column (NULL: no label).
// Numbers are written with decimalPoint.
std::string FormatFieldValue(const db::Value& value, const Field& field, const db::Value& zone,
                             const std::string& shortDateFormat, char decimalPoint = '.');

std::string FormatNumber(double value, int decimals);

}  // namespace report
