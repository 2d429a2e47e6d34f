// What the navigation-tool dialogs share: the modal-dialog hook, the texts of
// angles and bodies, and the date field that steps by days.
#pragma once

#include "astro/astrotypes.h"
#include "ui/controls/extedit.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class QComboBox;

namespace uinavtools {

// Modal dialogs of the navigation tools run through here; a test may answer them.
using DialogHook = std::function<int(QDialog&)>;
void SetDialogHook(DialogHook hook);
int ExecDialog(QDialog& dialog);

// A declination as almanacs give it: "N 23° 26.12'", "S 16° 44.53'".
QString DeclinationText(double radians);
// "%02.0f° %02.2f'" of an angle in radians: whole degrees carry the sign.
QString DegMinText(double radians, const char* degreeFormat = "%02.0f");
// The body as a navigator names it: Sun, Moon, or the planet or star name.
QString BodyLabel(celvadra::StarType kind, const std::string& name);
// A catalogue star by its conventional name in the program's language and its
// number in the catalogue, "Ankaa (2)"; the key itself when the name is unknown.
QString StarDisplayName(const std::string& key);

// The index error as navigators give it, positive "on the arc" (the sextant reads
// too high), so that it reduces the altitude; the library, the fix files and the
// IB setting keep the index correction, its opposite. The one conversion serves
// both ways; 0 stays +0 so that no "-0.0" shows.
inline double IndexErrorFromCorrection(double value) { return 0.0 - value; }
// Fills the body list for the kind: planets, the catalogue stars, or nothing.
void FillBodyList(QComboBox& list, celvadra::StarType kind);

// A date in "dd.mm.yyyy"; the Up and Down keys and the wheel step it by one day,
// across month and year ends.
class CDateSpinEdit : public uicontrols::CTimeEdit {
    Q_OBJECT
public:
    explicit CDateSpinEdit(QWidget* parent = nullptr);
    void StepDays(int days);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

// Day and month ("dd.mm"), as the total correction needs them (no year).
class CDayMonthEdit : public uicontrols::CExtEdit {
    Q_OBJECT
public:
    explicit CDayMonthEdit(QWidget* parent = nullptr);
    // A time in a leap year (so 29.02 is accepted) carrying day and month.
    std::optional<outside::CSystemTime> GetValue() const;
    void SetValue(const outside::CSystemTime& t);

protected:
    bool IsContentValid() const override { return GetValue().has_value(); }
};

}  // namespace uinavtools
