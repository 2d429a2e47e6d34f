#include "extedit.h"

#include <QApplication>
#include <QRegularExpression>
#include <QToolTip>

#include <cmath>
#include <numbers>

namespace uicontrols {

namespace {
// Error background of an edit that failed its check, until a colour scheme says otherwise.
QColor g_errorBackground(0xff, 0xb3, 0xb3);

QString ErrorStyle() {
    return QStringLiteral("QLineEdit { background: %1; }").arg(g_errorBackground.name());
}
}  // namespace

void CExtEdit::SetErrorBackground(const QColor& colour) {
    if (!colour.isValid() || colour == g_errorBackground) return;
    g_errorBackground = colour;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* edit = qobject_cast<CExtEdit*>(w); edit && edit->m_error) edit->setStyleSheet(ErrorStyle());
    }
}

QColor CExtEdit::ErrorBackground() { return g_errorBackground; }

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
    setStyleSheet(error ? ErrorStyle() : QString());
}

QString CExtEdit::ProblemText() const {
    const QString allowed = AllowedText();
    if (IsEmpty() && m_required) return (qtTrId("ENT_REQUIRED") + QLatin1Char(' ') + allowed).trimmed();
    return allowed;
}

bool CExtEdit::Validate() {
    const bool ok = IsEmpty() ? !m_required : IsContentValid();
    SetErrorMark(!ok);
    if (!ok) {
        setFocus();
        selectAll();
        // Red alone does not say what would be right.
        const QString problem = ProblemText();
        if (!problem.isEmpty()) {
            setToolTip(problem);
            QToolTip::showText(mapToGlobal(QPoint(0, height())), problem, this);
        }
        emit invalid(problem);
    }
    return ok;
}

CNumEdit::CNumEdit(QWidget* parent, int decimals, std::optional<double> min, std::optional<double> max)
    : CExtEdit(parent, 24), m_decimals(decimals), m_min(min), m_max(max) {
    setAlignment(Qt::AlignRight);
}

std::optional<double> CNumEdit::GetValue() const { return ReadNumber(text()); }

std::optional<double> CNumEdit::ReadNumber(const QString& text) const {
    QString t = text.trimmed();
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
    if (!value) {
        SetTextValue(QString());
        return;
    }
    QString text = QString::number(std::fabs(*value), 'f', m_decimals);
    const int whole = m_decimals > 0 ? int(text.indexOf(QLatin1Char('.'))) : int(text.size());
    if (whole < m_minDigits) text.prepend(QString(m_minDigits - whole, QLatin1Char('0')));
    if (*value < 0 && QString::number(*value, 'f', m_decimals).startsWith(QLatin1Char('-'))) text.prepend(QLatin1Char('-'));
    SetTextValue(text);
}

QString CNumEdit::AllowedText() const {
    auto number = [this](double v) { return QString::number(v, 'f', m_decimals == 0 ? 0 : -1); };
    if (m_min && m_max) {
        if (m_decimals == 0) return qtTrId("ENT_ALLOWED_WHOLE").arg(number(*m_min), number(*m_max));
        return qtTrId("ENT_ALLOWED_NUMBER").arg(number(*m_min), number(*m_max)).arg(m_decimals);
    }
    if (m_decimals == 0) return qtTrId("ENT_ALLOWED_ANY_WHOLE");
    return qtTrId("ENT_ALLOWED_ANY_NUMBER").arg(m_decimals);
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

std::optional<double> CAngleEdit::ReadNumber(const QString& text) const {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Degrees, then a degree sign or blanks, then minutes below 60 with an optional minute sign.
    static const QRegularExpression degMin(
        QStringLiteral("^([+-]?)(\\d{1,3})(?:\\s*\u00B0\\s*|\\s+)(\\d{1,2}(?:\\.\\d*)?)\\s*['\u2032]?$"));
    const auto m = degMin.match(t);
    if (m.hasMatch()) {
        const double minutes = m.captured(3).toDouble();
        if (minutes >= 60.0) return std::nullopt;
        const double value = m.captured(2).toDouble() + minutes / 60.0;
        return m.captured(1) == QStringLiteral("-") ? -value : value;
    }
    static const QRegularExpression degreesOnly(QStringLiteral("^([+-]?\\d+(?:\\.\\d*)?)\\s*\u00B0$"));
    const auto d = degreesOnly.match(t);
    return CNumEdit::ReadNumber(d.hasMatch() ? d.captured(1) : t);
}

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

QString CTimeEdit::AllowedText() const {
    switch (m_kind) {
        case Kind::Date: return qtTrId("ENT_ALLOWED_DATE");
        case Kind::Time: return qtTrId("ENT_ALLOWED_TIME");
        case Kind::TimeWithSeconds: return qtTrId("ENT_ALLOWED_TIME_SECONDS");
    }
    return {};
}

// No grey sample in the field: an empty position must look empty, not like a fix.
CPositionEdit::CPositionEdit(QWidget* parent) : CExtEdit(parent, 64) { setToolTip(AllowedText()); }

QString CPositionEdit::AllowedText() const { return qtTrId("ENT_ALLOWED_POSITION"); }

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
