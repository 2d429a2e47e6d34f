// CDlgAstroFix: the modeless fix window. The navigator enters a series of
// sights, one line at a time, computes each line of position and the fix, and
// saves or restores the series as a fix file. The plotting sheet beside the
// fields shows the DR, every line that can be computed and the fix; it follows
// every change of the series.
//
// The window owns one CAstroFix. The fields show the fix's current line and the
// fix's dead-reckoning position; reading them writes the line back. A load that
// fails, and a save that fails, leave the series and the target file as they
// were (the file is written beside the target and renamed over it); a load
// never changes the ship's zone. A series with sights outlives the window: it
// is kept in the settings folder when the window closes and shown again when
// it opens. A fix shown stays only while its lines stay as computed: editing a
// line clears it.
#pragma once

#include "astro/astrofix.h"
#include "dlgephemeriden.h"

class QLineEdit;

namespace uicontrols {
class CAngleEdit;
class CExtEdit;
class CNumEdit;
class CPositionEdit;
}  // namespace uicontrols

namespace uinavtools {

class CPlottingSheet;

class CDlgAstroFix : public CDlgEphemeriden {
    Q_OBJECT
public:
    explicit CDlgAstroFix(QWidget* parent = nullptr);

    void OnCompute();
    void OnNext();
    void OnPrevious();
    void OnRemove();
    void OnNewSeries();
    void OnStarFinder();
    void OnLoad();
    void OnSave();
    void OnSaveSheet();
    // The sheet and the table of the sights on paper (F5).
    void OnPrintSheet();
    // Reads a fix file; on failure message 30026 and the series unchanged. True on success.
    bool LoadFile(const std::string& path);
    // Writes the series; on failure message 30025 and no file written. True on success.
    bool SaveFile(const std::string& path);

    celvadra::CAstroFix& Fix() { return m_fix; }
    CPlottingSheet* Sheet() const { return m_sheet; }
    QComboBox* LimbList() const { return m_limb; }
    uicontrols::CAngleEdit* AltitudeEdit() const { return m_altitude; }
    uicontrols::CNumEdit* EyeHeightEdit() const { return m_eye; }
    uicontrols::CNumEdit* IndexErrorEdit() const { return m_index; }
    uicontrols::CNumEdit* DistanceEdit() const { return m_distance; }
    uicontrols::CNumEdit* CourseEdit() const { return m_course; }
    uicontrols::CPositionEdit* DrEdit() const { return m_dr; }
    uicontrols::CPositionEdit* FixPositionEdit() const { return m_fixPosition; }
    QPushButton* Button(int id) const;
    QString MessagesText() const;
    QString FieldText(int id) const;
    // The preset name of the file dialogs: today's "dd_mm_yyyy.fix".
    static QString DefaultFileName(const outside::CSystemTime& today);
    // Where the series is kept between two openings of the window.
    static std::string KeptSeriesPath();
    ~CDlgAstroFix() override;

protected:
    void OnBodyKind(celvadra::StarType kind) override;
    void done(int result) override;

private:
    bool Validate();
    void ShowLine();
    void ReadLine();
    void ClearFixResults();
    void ShowFixResults();
    void UpdateSheet();
    QString FileFolder() const;
    // The skipper changed the current line: its results and the fix no longer hold.
    void OnLineEdited();
    int SightCount() const;
    void KeepSeries();
    void RestoreKeptSeries();

    celvadra::CAstroFix m_fix;
    QComboBox* m_limb;
    uicontrols::CAngleEdit* m_altitude;
    uicontrols::CNumEdit* m_eye;
    uicontrols::CNumEdit* m_index;
    uicontrols::CNumEdit* m_distance;
    uicontrols::CNumEdit* m_course;
    uicontrols::CPositionEdit* m_dr;
    QLineEdit* m_hc;
    QLineEdit* m_deltaH;
    QLineEdit* m_azimuth;
    QLineEdit* m_poleLatitude;
    uicontrols::CPositionEdit* m_fixPosition;
    QLineEdit* m_fixTime;
    QLineEdit* m_messages;
    QLineEdit* m_count;
    QLabel* m_lineLabel;
    QPushButton* m_next;
    QPushButton* m_previous;
    QPushButton* m_remove;
    QPushButton* m_newSeries;
    QPushButton* m_starFinder;
    CPlottingSheet* m_sheet;
    bool m_fixShown = false;
};

}  // namespace uinavtools
