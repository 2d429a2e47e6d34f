// CLBPageNautik: the navigation page of an entry (time and date, position,
// log, courses and speeds, variation, deviation, leeway, current, wind,
// weather, sea, clouds, pressure, sails, remarks) with the read-only trip and
// day values. Validation fills an empty magnetic or true course from the
// other, and an empty variation from the geomagnetic model.
#pragma once

#include "lbtabpage.h"

#include "outside/systemtime.h"

#include <QHash>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace uicontrols {
class CExtEdit;
class CNumEdit;
class CTimeEdit;
class CPositionEdit;
}  // namespace uicontrols

namespace uilogbook {

class CLBPageNautik : public CLBTabPage {
    Q_OBJECT
public:
    CLBPageNautik(logbook::CLogbookDoc& doc, QWidget* parent = nullptr);

    bool Validate() override;
    void Lock(bool locked) override;
    void Clear() override;
    // The trip and day values of the document's current trip and day.
    void ShowTripAndDay();
    // New entry: the day's run is emptied and the position takes the focus;
    // edit: the time does.
    void PrepareNewEntry();
    void PrepareEdit();

    // Asked by validation: is a new entry being created?
    std::function<bool()> isNewEntry;
    // Validation with an empty date opens the day dialog to choose a day; the
    // answer is the chosen day's date, nullopt when none was chosen.
    std::function<std::optional<outside::CSystemTime>()> chooseDay;
    // The zone label beside the time: the zone the shown time was written in.
    void ShowZone(std::optional<int> minutes);

    uicontrols::CExtEdit* Edit(int id) const { return m_edits.value(id); }
    uicontrols::CTimeEdit* TimeEdit() const { return m_time; }
    uicontrols::CTimeEdit* DateEdit() const { return m_date; }
    uicontrols::CPositionEdit* PositionEdit() const { return m_position; }
    uicontrols::CNumEdit* Number(int id) const;
    QPlainTextEdit* Remarks() const { return m_remarks; }
    QLabel* ZoneLabel() const { return m_zone; }

protected:
    void DoLoad(db::Recordset& entries) override;
    void DoCollect(logbook::EntryFields& fields) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ComputeVariation();
    void SetVariationProblem(const QString& problem);

    QHash<int, uicontrols::CExtEdit*> m_edits;
    uicontrols::CTimeEdit* m_time;
    uicontrols::CTimeEdit* m_date;
    uicontrols::CPositionEdit* m_position;
    QPlainTextEdit* m_remarks;
    QLabel* m_zone;
    // Message 30855 once per edit: the model does not come back while the skipper types.
    bool m_modelFailureShown = false;
    // The trip and day whose figures the page shows beside the entry; 0 for none.
    int m_shownTrip = 0;
    int m_shownDay = 0;
};

}  // namespace uilogbook
