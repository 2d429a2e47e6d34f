#include "extedit.h"

#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace uicontrols {

namespace {
// Error background of an edit that failed its check.
const QString kErrorStyle = QStringLiteral("QLineEdit { background: #ffb3b3; }");
}  // namespace

CExtEdit::CExtEdit(QWidget* parent, int maxLength) : QLineEdit(parent) {
    setMaxLength(maxLength);
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_modified = true;
        SetErrorMark(false);
    });
}

void CExtEdit::SetEmpty() { SetTextValue(QString()); }

void CExtEdit::SetLocked(bool locked) { setReadOnly(locked); }

void CExtEdit::SetTextValue(const QString& text) {
    setText(text);
    m_modified = false;
    SetErrorMark(false);
}

void CExtEdit::SetErrorMark(bool error) {
    if (m_error == error) return;
    m_error = error;
    setStyleSheet(error ? kErrorStyle : QString());
}

bool CExtEdit::Validate() {
    const bool ok = IsEmpty() || IsContentValid();
    SetErrorMark(!ok);
    if (!ok) {
        setFocus();
        selectAll();
    }
    return ok;
}

CNumEdit::CNumEdit(QWidget* parent, int decimals, std::optional<double> min, std::optional<double> max)
    : CExtEdit(parent, 24), m_decimals(decimals), m_min(min), m_max(max) {
    setAlignment(Qt::AlignRight);
}

std::optional<double> CNumEdit::GetValue() const {
    QString t = text().trimmed();
    if (t.isEmpty()) return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

void CNumEdit::SetValue(std::optional<double> value) {
    SetTextValue(value ? QString::number(*value, 'f', m_decimals) : QString());
}

bool CNumEdit::IsContentValid() const {
    const auto v = GetValue();
    if (!v) return false;
    if (m_min && *v < *m_min) return false;
    if (m_max && *v > *m_max) return false;
    return true;
}

CAngleEdit::CAngleEdit(QWidget* parent, int decimals, double minDeg, double maxDeg)
    : CNumEdit(parent, decimals, minDeg, maxDeg) {}

std::optional<double> CAngleEdit::GetValueRadians() const {
    const auto deg = GetValue();
    if (!deg) return std::nullopt;
    return *deg * std::numbers::pi / 180.0;
}

void CAngleEdit::SetValueRadians(std::optional<double> radians) {
    SetValue(radians ? std::optional<double>(*radians * 180.0 / std::numbers::pi) : std::nullopt);
}

CTimeEdit::CTimeEdit(QWidget* parent, Kind kind) : CExtEdit(parent, 10), m_kind(kind) {
    setPlaceholderText(kind == Kind::Date ? QStringLiteral("dd.mm.yyyy")
                                          : kind == Kind::Time ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss"));
}

QString CTimeEdit::Format(const outside::CSystemTime& t, Kind kind) {
    switch (kind) {
        case Kind::Date:
            return QStringLiteral("%1.%2.%3")
                .arg(t.GetDay(), 2, 10, QLatin1Char('0'))
                .arg(t.GetMonth(), 2, 10, QLatin1Char('0'))
                .arg(t.GetYear(), 4, 10, QLatin1Char('0'));
        case Kind::Time:
            return QStringLiteral("%1:%2").arg(t.GetHour(), 2, 10, QLatin1Char('0')).arg(t.GetMinute(), 2, 10, QLatin1Char('0'));
        case Kind::TimeWithSeconds:
            return QStringLiteral("%1:%2:%3")
                .arg(t.GetHour(), 2, 10, QLatin1Char('0'))
                .arg(t.GetMinute(), 2, 10, QLatin1Char('0'))
                .arg(static_cast<int>(t.GetSecond()), 2, 10, QLatin1Char('0'));
    }
    return {};
}

std::optional<outside::CSystemTime> CTimeEdit::GetValue() const {
    const QString t = text().trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (m_kind == Kind::Date) {
        static const QRegularExpression date(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
        const auto m = date.match(t);
        if (!m.hasMatch()) return std::nullopt;
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2) year += year < 70 ? 2000 : 1900;  // "dd.mm.yy" as the mask allows
        outside::CSystemTime v(0.0);
        if (!v.SetDate(year, m.captured(2).toInt(), m.captured(1).toInt())) return std::nullopt;
        return v;
    }
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = time.match(t);
    if (!m.hasMatch()) return std::nullopt;
    outside::CSystemTime v(0.0);
    if (!v.SetTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt())) {
        return std::nullopt;
    }
    return v;
}

void CTimeEdit::SetValue(const std::optional<outside::CSystemTime>& value) {
    SetTextValue(value && !value->IsNoTime() ? Format(*value, m_kind) : QString());
}

bool CTimeEdit::IsContentValid() const { return GetValue().has_value(); }

CPositionEdit::CPositionEdit(QWidget* parent) : CExtEdit(parent, 64) {
    setPlaceholderText(QStringLiteral("54°12.345'N 010°45.678'E"));
}

std::optional<outside::CPosition> CPositionEdit::GetValue() const {
    outside::CPosition p;
    if (!p.SetByText(text().toStdString())) return std::nullopt;
    return p;
}

void CPositionEdit::SetValue(const std::optional<outside::CPosition>& value) {
    SetTextValue(value && value->GetValid() ? QString::fromStdString(value->GetText()) : QString());
}

bool CPositionEdit::IsContentValid() const { return GetValue().has_value(); }

}  // namespace uicontrols
