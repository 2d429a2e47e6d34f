#include "navcommon.h"

#include "astro/ephemeriden.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QWheelEvent>

#include <cmath>

namespace uinavtools {

namespace {
DialogHook& Hook() {
    static DialogHook hook;
    return hook;
}
}  // namespace

void SetDialogHook(DialogHook hook) { Hook() = std::move(hook); }

int ExecDialog(QDialog& dialog) { return Hook() ? Hook()(dialog) : dialog.exec(); }

QString DegMinText(double radians, const char* degreeFormat) {
    // Rounded once, to the hundredth of a minute shown: 59.996' is the next whole degree, never "60.00'".
    const double hundredths = std::round(std::fabs(radians) * 180.0 / 3.14159265358979323846 * 6000.0);
    const double degrees = std::floor(hundredths / 6000.0);
    const double minutes = (hundredths - degrees * 6000.0) / 100.0;
    QString deg = QString::asprintf(degreeFormat, degrees);
    // Whole degrees of a small negative angle are 0: the sign still belongs there.
    if (radians < 0.0 && hundredths > 0.0) deg.prepend(QLatin1Char('-'));
    return deg + QStringLiteral("\u00B0 ") + QString::asprintf("%02.2f'", minutes);
}

QString DeclinationText(double radians) {
    return (radians < 0.0 ? QStringLiteral("S ") : QStringLiteral("N ")) + DegMinText(std::fabs(radians), "%02.0f");
}

QString StarDisplayName(const std::string& key) {
    // Polaris stands beside the numbered stars, by its name alone.
    if (key == celvadra::CEphemeriden::GetPoleStar().key) return qtTrId("NAVA_POLARIS");
    for (const auto& s : celvadra::CEphemeriden::GetStarCatalogue()) {
        if (s.key != key) continue;
        const QByteArray id = "STAR_" + QByteArray::number(s.number);
        const QString name = qtTrId(id.constData());
        // Without the language's texts the catalogue key stands alone.
        if (name == QString::fromLatin1(id)) break;
        return QStringLiteral("%1 (%2)").arg(name).arg(s.number);
    }
    return QString::fromStdString(key);
}

QString BodyLabel(celvadra::StarType kind, const std::string& name) {
    switch (kind) {
        case celvadra::Sun: return qtTrId("NAVA_SUN");
        case celvadra::Moon: return qtTrId("NAVA_MOON");
        case celvadra::Star: return StarDisplayName(name);
        default: return QString::fromStdString(name);
    }
}

void FillBodyList(QComboBox& list, celvadra::StarType kind) {
    list.clear();
    if (kind == celvadra::Planet) {
        for (const char* p : {"Venus", "Mars", "Jupiter", "Saturn"}) list.addItem(QString::fromLatin1(p), QString::fromLatin1(p));
    } else if (kind == celvadra::Star) {
        // Shown by name and number; the item keeps the catalogue key the library knows.
        for (const auto& s : celvadra::CEphemeriden::GetStarCatalogue()) {
            list.addItem(StarDisplayName(s.key), QString::fromStdString(s.key));
        }
        const std::string pole = celvadra::CEphemeriden::GetPoleStar().key;
        list.addItem(StarDisplayName(pole), QString::fromStdString(pole));
    }
    const bool named = kind == celvadra::Planet || kind == celvadra::Star;
    list.setEnabled(named);
    list.setCurrentIndex(named ? 0 : -1);
}

CDateSpinEdit::CDateSpinEdit(QWidget* parent) : CTimeEdit(parent, Kind::Date) {}

void CDateSpinEdit::StepDays(int days) {
    const auto d = GetValue();
    if (!d) return;
    const outside::CSystemTime moved = *d + days * 86400.0;
    SetValue(moved);
    SetModified(true);
}

void CDateSpinEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        StepDays(e->key() == Qt::Key_Up ? 1 : -1);
        e->accept();
        return;
    }
    CTimeEdit::keyPressEvent(e);
}

void CDateSpinEdit::wheelEvent(QWheelEvent* e) {
    if (e->angleDelta().y() == 0 || isReadOnly()) {
        CTimeEdit::wheelEvent(e);
        return;
    }
    StepDays(e->angleDelta().y() > 0 ? 1 : -1);
    e->accept();
}

CDayMonthEdit::CDayMonthEdit(QWidget* parent) : CExtEdit(parent, 5) {
    setPlaceholderText(QStringLiteral("dd.mm"));
}

std::optional<outside::CSystemTime> CDayMonthEdit::GetValue() const {
    static const QRegularExpression dayMonth(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.?$"));
    const auto m = dayMonth.match(text().trimmed());
    if (!m.hasMatch()) return std::nullopt;
    outside::CSystemTime t(0.0);
    if (!t.SetDate(2024, m.captured(2).toInt(), m.captured(1).toInt())) return std::nullopt;
    return t;
}

void CDayMonthEdit::SetValue(const outside::CSystemTime& t) {
    SetTextValue(QString::asprintf("%02d.%02d", t.GetDay(), t.GetMonth()));
}

}  // namespace uinavtools
