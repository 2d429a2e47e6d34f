// CSettingsSheet: the options, four pages in this order: General, Logbook,
// Logbook printout, Watches. OK and Apply hand every page its turn in that order; a page
// that refuses (input that does not read, a logbook that cannot be made, a
// change of data folder not confirmed) keeps the sheet open on that page with
// the focus on the offending control, and the pages after it are not applied.
#pragma once

#include "app/colorschemes.h"

#include <QDialog>

#include <functional>
#include <string>

class QDialogButtonBox;
class QTabWidget;

namespace logbook { class CLogbookDoc; }

namespace uiapp {

class CDlgSettingsGeneral;
class CDlgSettingsLogbook;
class CDlgSettingsLogbookPrintout;
class CDlgSettingsWatches;

// What the pages need of the running program.
struct SettingsContext {
    // The open logbook, or nullptr.
    std::function<logbook::CLogbookDoc*()> logbook;
    // Whether the open logbook takes data from an NMEA source.
    std::function<bool()> logbookReceives;
    // Closes the logbook and opens it again from the data folder and sources
    // of the settings now stored; false when the logbook stayed as it was.
    std::function<bool()> reopenLogbook;
    // Puts the active scheme on the screen and tells every window.
    std::function<void()> applyActiveScheme;
    // The display colours before any scheme was laid on them.
    std::function<app::ColorTable()> systemColors;
    // Modal dialogs and choosers run through these, so tests can answer them.
    std::function<int(QDialog&)> execDialog;
    std::function<QString(const QString& title, const QString& start)> chooseFolder;
    std::function<QString(const QString& title, const QString& start)> chooseProgram;
    // The limits of the watches were stored anew.
    std::function<void()> watchLimitsChanged;
};

// The base of the pages: OnApply stores the page's settings, false to refuse.
class CSettingsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual bool OnApply() = 0;
};

class CSettingsSheet : public QDialog {
    Q_OBJECT
public:
    CSettingsSheet(SettingsContext context, QWidget* parent = nullptr);

    CDlgSettingsGeneral* General() const { return m_general; }
    CDlgSettingsLogbook* LogbookPage() const { return m_logbook; }
    CDlgSettingsLogbookPrintout* Printout() const { return m_printout; }
    CDlgSettingsWatches* Watches() const { return m_watches; }
    QTabWidget* Tabs() const { return m_tabs; }

    // Applies every page; false when one refused (the sheet then shows it).
    bool Apply();
    void accept() override;

private:
    SettingsContext m_context;
    QTabWidget* m_tabs;
    CDlgSettingsGeneral* m_general;
    CDlgSettingsLogbook* m_logbook;
    CDlgSettingsLogbookPrintout* m_printout;
    CDlgSettingsWatches* m_watches;
};

}  // namespace uiapp
