// CSystemTime: a local or UT date and time as seconds on one continuous scale.
//
// Scale: seconds since 0001-01-01 00:00:00 of the proleptic Gregorian calendar,
// no leap seconds. The value 0 means "no time" (that instant is never used).
// The scale carries no zone: callers decide whether a value is local, ship's
// time or UT, as the design does.
#pragma once

#include "outside/exported.h"

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>

namespace outside {

// Broken-down fields in the layout of the platform's SYSTEMTIME.
struct SystemTimeFields {
    int year = 1;
    int month = 1;
    int dayOfWeek = 0;  // 0 = Sunday
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

class OUTSIDE_EXPORTED CSystemTime {
public:
    // Current local time, as the helper library's default.
    CSystemTime();
    explicit CSystemTime(double seconds) : m_seconds(seconds) {}
    CSystemTime(int year, int month, int day, int hour = 0, int minute = 0, double second = 0.0);

    static CSystemTime NoTime() { return CSystemTime(0.0); }
    static CSystemTime CurrentLocal();
    static CSystemTime CurrentUtc();

    double GetTime() const { return m_seconds; }
    void SetTime(double seconds) { m_seconds = seconds; }
    bool IsNoTime() const { return m_seconds == 0.0; }

    CSystemTime operator+(double seconds) const { return CSystemTime(m_seconds + seconds); }
    CSystemTime operator-(double seconds) const { return CSystemTime(m_seconds - seconds); }
    CSystemTime& operator+=(double seconds) { m_seconds += seconds; return *this; }
    CSystemTime& operator-=(double seconds) { m_seconds -= seconds; return *this; }
    double operator-(const CSystemTime& other) const { return m_seconds - other.m_seconds; }
    bool operator>(const CSystemTime& o) const { return m_seconds > o.m_seconds; }
    bool operator<(const CSystemTime& o) const { return m_seconds < o.m_seconds; }
    bool operator>=(const CSystemTime& o) const { return m_seconds >= o.m_seconds; }
    bool operator<=(const CSystemTime& o) const { return m_seconds <= o.m_seconds; }
    bool operator==(const CSystemTime& o) const { return m_seconds == o.m_seconds; }
    bool operator!=(const CSystemTime& o) const { return m_seconds != o.m_seconds; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    double GetSecond() const;
    int GetDayOfWeek() const;  // 0 = Sunday
    int GetDayOfYear() const;  // 1 = 1 January

    // False, and nothing changed, for a date that does not exist. Keeps the time of day.
    bool SetDate(int year, int month, int day);
    // Keeps the date. False, and nothing changed, for fields out of range.
    bool SetTime(int hour, int minute, double second);
    void SetToCurrentTime();

    // OLE automation date: days since 1899-12-30, fraction = time of day.
    double GetOleDate() const;
    void SetOleDate(double oleDate);

    SystemTimeFields GetSystemTime() const;
    void SetSystemTime(const SystemTimeFields& fields);

    // Broken-down C fields (whole seconds), for strftime and locale formatting.
    std::tm GetTm() const;

    // POSIX seconds (UTC scale when the value is UT).
    double GetUnixTime() const;
    void SetUnixTime(double unixSeconds);

    // "YYYY-MM-DD HH:MM:SS", the database form (whole seconds, rounded).
    std::string ToIsoText() const;
    // Accepts "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" and the same with 'T'.
    static std::optional<CSystemTime> FromIsoText(const std::string& text);

    // Text form "YYYY-MM-DDTHH:MM:SS.mmm" as one token; Load reads it back.
    // Non-zero on success, as callers expect.
    int Save(std::ostream& out) const;
    int Load(std::istream& in);

    // Whole days since 0001-01-01 for a date; no validity check.
    static std::int64_t DaysFromCivil(int year, int month, int day);
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);

private:
    struct Parts {
        int year, month, day, hour, minute;
        double second;
    };
    Parts Split() const;

    double m_seconds = 0.0;
};

}  // namespace outside
