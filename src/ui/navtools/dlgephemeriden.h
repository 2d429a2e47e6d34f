// CDlgEphemeriden: the ephemeris of one body at one instant (UT), with the
// month table of hourly values written to the data folder as
// "Ephemeris_Type-<kind>_Month-<month>.txt" (a later table of the same kind and
// month replaces it).
//
// Its body kind buttons, body list and date and time fields are shared with the
// astro fix window, which derives from it. Controls carry their numbers as
// object names ("1011" time, "1001" date, "1002"-"1005" kinds, "1006" list,
// "1000" compute).
#pragma once

#include "astro/astrotypes.h"
#include "outside/systemtime.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace uicontrols {
class CTimeEdit;
}

namespace uinavtools {

class CDateSpinEdit;

class CDlgEphemeriden : public QDialog {
    Q_OBJECT
public:
    explicit CDlgEphemeriden(QWidget* parent = nullptr);

    // The checks, the computation, the month table and its message.
    void OnCompute();

    uicontrols::CTimeEdit* TimeEdit() const { return m_time; }
    CDateSpinEdit* DateEdit() const { return m_date; }
    QRadioButton* KindButton(celvadra::StarType kind) const { return m_kinds[static_cast<int>(kind)]; }
    QComboBox* BodyList() const { return m_bodies; }
    // Result texts by their numbers 1012, 1013, 1014, 1016, 1017.
    QString ResultText(int id) const;
    // The file the last computation wrote.
    QString LastTablePath() const { return m_lastTable; }
    // The line under the results that names the month table written.
    QString TableNote() const;

protected:
    struct SharedOnly {};
    // Creates the shared controls without laying them out (for the fix window).
    CDlgEphemeriden(QWidget* parent, SharedOnly);

    // The body kind chosen with a button: the list as the kind needs it.
    virtual void OnBodyKind(celvadra::StarType kind);
    celvadra::StarType Kind() const;
    void SetKind(celvadra::StarType kind);
    // The selected list text, empty when none.
    std::string BodyName() const;
    // Selects the entry whose text equals the name.
    void SelectBody(const std::string& name);
    // Date and time combined; nullopt (and the failing field focused) when one is empty or invalid.
    std::optional<outside::CSystemTime> ReadInstant();
    void ShowInstant(const outside::CSystemTime& t);

    QWidget* BodyBox();
    QWidget* TimeBox();

    uicontrols::CTimeEdit* m_time = nullptr;
    CDateSpinEdit* m_date = nullptr;
    QButtonGroup* m_kindGroup = nullptr;
    std::array<QRadioButton*, 4> m_kinds{};
    QComboBox* m_bodies = nullptr;

private:
    void CreateShared();

    QLabel* m_decl = nullptr;
    QLabel* m_grt = nullptr;
    QLabel* m_hp = nullptr;
    QLabel* m_grtAries = nullptr;
    QLabel* m_sha = nullptr;
    QLabel* m_tableNote = nullptr;
    QString m_lastTable;
};

}  // namespace uinavtools
